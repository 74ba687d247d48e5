// Named physics layers (0..31) and the matrix of which layers collide.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  Layers();
  // Names a layer slot; returns false if the index is out of range.
  bool Define(int index, const std::string& name);
  // -1 for an unknown name.
  int NameToLayer(const std::string& name) const;
  const std::string& LayerToName(int index) const;
  uint32_t GetMask(std::initializer_list<const char*> names) const;
  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  uint32_t CollisionMask(int layer) const { return matrix_[layer & 31]; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace engine
