/*
 * Formats numbers as text, changes single position coordinates, unpacks colour codes and applies a
 * radial push to a physics body. The functions keep no state between calls.
 */
#include "common/ZarvoExtensionMethods.h"

#include <algorithm>
#include <cmath>

#include "common/Constants.h"
#include "common/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace ZarvoGames {

namespace {
constexpr double kLogThousand = 6.907755278982137;  // ln(1000)
}

// Finds a power p of 1000, divides by it and cuts the two-decimal text to four characters: 12340
// gives p = 1, "12.34", then "12.3". 123456 is cut to "123.", which is why a trailing point is
// stripped.
std::string ZarvoExtensionMethods::AbbrivateNum(double num) {
  if (!(num >= 1000)) return NumberFormat::Fixed(num, 0, true);  // also negatives and NaN
  const auto& suffixes = Constants::CURRENCY_ABBREVATIONS;
  const int last = static_cast<int>(suffixes.size());
  // Doubles end near 10^308, far inside the table; infinity takes the last entry.
  double groups = std::log(num) / kLogThousand;
  // Comparing before the cast keeps infinity from being converted to int, which is undefined; the
  // lower bound of 1 keeps the index p - 1 from going below 0.
  int p = std::clamp(groups < last ? static_cast<int>(groups) : last, 1, last);
  double m = num / std::pow(1000.0, p);
  std::string t = NumberFormat::Fixed(m, 2);
  if (t.size() > 4) t.resize(4);
  while (!t.empty() && t.back() == '.') t.pop_back();
  while (!t.empty() && t.front() == '.') t.erase(t.begin());
  t += suffixes[p - 1];
  return t;
}

std::string ZarvoExtensionMethods::ToIntString(double num) {
  std::string t = NumberFormat::Fixed(num, 0);
  return t.empty() ? "0" : t;
}

void ZarvoExtensionMethods::SetX(engine::Transform& transform, float x) {
  engine::Vec3 p = transform.GetPosition();
  p.x = x;
  transform.SetPosition(p);
}

void ZarvoExtensionMethods::SetY(engine::Transform& transform, float y) {
  engine::Vec3 p = transform.GetPosition();
  p.y = y;
  transform.SetPosition(p);
}

void ZarvoExtensionMethods::SetZ(engine::Transform& transform, float z) {
  engine::Vec3 p = transform.GetPosition();
  p.z = z;
  transform.SetPosition(p);
}

// 0xFF800040 gives red 1, green 0.50, blue 0 and alpha 0.25.
engine::Color ZarvoExtensionMethods::ToColor(uint32_t colorCode) {
  auto byte = [colorCode](int shift) { return static_cast<float>((colorCode >> shift) & 0xFFu) / 255.0f; };
  return {byte(24), byte(16), byte(8), byte(0)};
}

void ZarvoExtensionMethods::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              engine::Vec3 explosionPosition, float explosionRadius) {
  // With force 10 and radius 4, a body 1 away gets 10 * 0.75 = 7.5. The distance counts z too, but
  // only x and y are pushed.
  engine::Vec3 d = body.transform()->GetPosition() - explosionPosition;
  float falloff = 1.0f - d.Length() / explosionRadius;
  // The "no force" test also catches a radius of 0, whose NaN or -inf would poison the body.
  if (!(falloff > 0)) return;
  engine::Vec3 force = d.Normalized() * (explosionForce * falloff);
  body.AddForce(force.xy());
}

}  // namespace ZarvoGames
