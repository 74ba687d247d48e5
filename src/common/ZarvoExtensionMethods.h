// Small shared functions: the money text, integer texts, random picks and shuffles, and a few
// transform, colour and physics helpers.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/system/Random.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace ZarvoGames {

class ZarvoExtensionMethods {
 public:
  // The money text: below 1000 the rounded number with group separators ("999", "-1,234");
  // from 1000 up at most four characters plus a thousands suffix ("1.50k", "12.3m", "123b").
  static std::string AbbrivateNum(double num);
  // num rounded half away from zero, without group separators; "0" rather than an empty text.
  static std::string ToIntString(double num);

  static engine::Color ChangeAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
  // One coordinate of the world position; the other two stay.
  static void SetX(engine::Transform& transform, float x);
  static void SetY(engine::Transform& transform, float y);
  static void SetZ(engine::Transform& transform, float z);
  // 0xRRGGBBAA, each byte / 255.
  static engine::Color ToColor(uint32_t colorCode);
  static engine::Color ToColor(int32_t colorCode) { return ToColor(static_cast<uint32_t>(colorCode)); }

  // Pushes the body away from the point, linearly weaker towards the radius: none at the
  // centre itself and none at or beyond the radius.
  static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vec3 explosionPosition,
                                float explosionRadius);

  // A uniformly chosen element, or T{} for an empty list, which draws no random number.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    const T* pick = PickRandom(list);
    return pick ? *pick : T{};
  }
  // A uniformly chosen element among those passing the filter, or T{} when none passes.
  template <class T, class Pred>
  static T GetRandom(const std::vector<T>& list, Pred&& pred) {
    int matches = 0;
    for (const T& e : list) matches += pred(e) ? 1 : 0;
    if (matches == 0) return T{};
    int k = engine::Random::Current().Range(0, matches);
    for (const T& e : list)
      if (pred(e) && k-- == 0) return e;
    return T{};
  }
  // As GetRandom, without copying: null for an empty list.
  template <class T>
  static const T* PickRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[engine::Random::Current().Range(0, static_cast<int>(list.size()))];
  }

  // Fisher-Yates from the end, in place; lists of 0 or 1 elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    engine::Random& random = engine::Random::Current();
    while (n > 1) {
      int k = random.Range(0, n);
      --n;
      std::swap(list[k], list[n]);
    }
  }
};

}  // namespace ZarvoGames
