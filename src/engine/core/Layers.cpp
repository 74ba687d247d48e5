/*
 * Holds the layer names and a 32 by 32 bit matrix in which bit b of row a says whether a and b
 * collide. Every pair collides until SetCollision clears it.
 */
#include "engine/core/Layers.h"

namespace engine {

Layers::Layers() {
  matrix_.fill(0xFFFFFFFFu);
  names_[0] = "Default";
  names_[2] = "Ignore Raycast";
  names_[5] = "UI";
}

bool Layers::Define(int index, const std::string& name) {
  if (index < 0 || index >= kCount) return false;
  names_[index] = name;
  return true;
}

int Layers::NameToLayer(const std::string& name) const {
  // Unnamed slots hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int index) const {
  static const std::string none;
  return index >= 0 && index < kCount ? names_[index] : none;
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) const {
  uint32_t mask = 0;
  for (const char* n : names) {
    int i = NameToLayer(n);
    // "Default" and "UI" give 1 | 32 = 33; unknown names add nothing.
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

void Layers::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  // Both rows are written so that Collides gives the same answer in either order.
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

// Indices wrap here, so 32 reads as layer 0, whereas SetCollision ignores it.
bool Layers::Collides(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

}  // namespace engine
