/*
 * Turns the pool keys of crushed objects into particle effects. A table gives each key a list of
 * layers; Build makes one object tree per effect, AddLayer turns each layer into a one-shot
 * particle system, and MakeEffect adds the handler that the pool works with. AddPoolRows gives the
 * pool one row per distinct key with a factory, so it must run before the pool creates its items.
 * The same layer kinds also serve the splash and the special product's effects, which
 * BuildParticleManager makes once per call and hands to the manager. No system here plays by
 * itself on waking.
 */
#include "scenes/CrushEffects.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/DrawOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "model/CrushObject.h"
#include "simulation/effects/ParticleManager.h"
#include "simulation/effects/ParticleSystemHandler.h"
#include "simulation/BonusProductGlow.h"
#include "simulation/effects/RainbowParticleExtraEffect.h"

namespace pressmora {

using namespace engine;
namespace DrawOrder = ZarvoGames::DrawOrder;
using ZarvoGames::ParticleManager;
using ZarvoGames::ParticleSystemHandler;
using ZarvoGames::RainbowParticleExtraEffect;

namespace {

constexpr int kSortingOrder = DrawOrder::Effect;  // above products and the belt's splashes, below money texts
// AddSpecialGlow puts its halo one below this and its twinkles one above, so the product is drawn
// between them.
constexpr int kProductOrder = DrawOrder::Product;

// How a particle changes over its life.
enum class Life {
  Chunk,    // full size, shrinks away at the end
  Splat,    // pops in, fades out
  Twinkle,  // grows and shrinks quickly
  Puff,     // swells and fades (fire, smoke)
  // AddLayer gives this kind a point emitter and no start rotation, whatever the layer's angle
  // says.
  Wave,     // a ring that widens from the centre and fades
};

// Bounds for a random value drawn per particle; equal bounds give a fixed value, as Wave uses for
// its size and life.
struct Range {
  float min, max;
};

// One particle system of an effect.
struct Layer {
  // Kept as a bare pointer, so the text must outlive the layer; the layer kinds below pass string
  // literals.
  const char* sprite;  // null: the soft dot
  // Needs at least one colour. Repeating a colour makes it more frequent, because Palette gives
  // each entry an equal share.
  std::vector<Color> colors;
  // The most pieces one burst throws, and also the room reserved in the system; a burst may throw
  // up to a quarter fewer.
  int count;
  Range speed;
  Range size;
  Range life;
  // Negative values make particles rise, as smoke and fire do.
  float gravity;  // times the world's gravity
  float spin;     // degrees per second, either way
  float angle;    // cone half-angle; 180 sprays all around
  Life shape;
};

// One row of the table. The key is a view, so it has to refer to text that stays alive, such as a
// literal.
struct Look {
  std::string_view key;
  std::vector<Layer> layers;
  bool rainbow = false;
};

// Layer kinds, so the table reads as what flies out.
Layer Chunks(const char* sprite, std::vector<Color> c, int n, float size = 0.32f) {
  // Size is the middle value that the range is spread around: the default 0.32 gives pieces from
  // 0.224 to 0.416. Strong gravity and fast spin in both directions make them tumble like solid
  // debris.
  return {sprite, std::move(c), n, {4.5f, 8}, {size * 0.7f, size * 1.3f}, {0.45f, 0.75f}, 2.2f, 540, 70, Life::Chunk};
}
// Slower and less spun than chunks, with a narrower cone, so soft matter lands closer to the
// burst.
Layer Blobs(const char* sprite, std::vector<Color> c, int n, float size = 0.4f) {
  return {sprite, std::move(c), n, {3, 6}, {size * 0.7f, size * 1.3f}, {0.4f, 0.65f}, 1.8f, 120, 60, Life::Splat};
}
// No spin, and the strongest gravity of the layer kinds, so the drops fall away quickly.
Layer Drops(std::vector<Color> c, int n, float size = 0.26f) {
  return {"fx/drop", std::move(c), n, {5, 9}, {size * 0.7f, size * 1.3f}, {0.35f, 0.6f}, 2.6f, 0, 55, Life::Splat};
}
// Without gravity and with a full circle to spray into, these drift outwards on all sides and
// don't fall.
Layer Sparkles(std::vector<Color> c, int n, float size = 0.3f) {
  return {"fx/spark", std::move(c), n, {2, 5}, {size * 0.6f, size * 1.3f}, {0.3f, 0.55f}, 0, 180, 180, Life::Twinkle};
}
// Fast but short-lived: at 7 to 11 units a second for 0.2 to 0.4 seconds, a spark's start speed
// takes it between 1.4 and 4.4 units.
Layer Sparks(std::vector<Color> c, int n) {
  return {"fx/spark", std::move(c), n, {7, 11}, {0.14f, 0.26f}, {0.2f, 0.4f}, 1.2f, 720, 80, Life::Chunk};
}
// Slow, slightly rising, and the longest-lived kind, so it is still there when the fire and sparks
// of the same burst have gone.
Layer Smoke(std::vector<Color> c, int n, float size = 0.9f) {
  return {"fx/smoke", std::move(c), n, {0.8f, 2}, {size * 0.7f, size * 1.2f}, {0.6f, 1.0f}, -0.08f, 60, 90, Life::Puff};
}
// Names no sprite, so AddLayer leaves the system's default in place.
Layer Fire(std::vector<Color> c, int n, float size = 0.7f) {
  return {nullptr, std::move(c), n, {2.5f, 5}, {size * 0.7f, size * 1.2f}, {0.3f, 0.5f}, -0.05f, 0, 180, Life::Puff};
}
// A single particle that stands still. Size is the ring's final width, because its size curve ends
// at 1: at 2.2 it opens from 0.33.
Layer Wave(Color c, float size = 2.2f) {
  return {"fx/ring", {c}, 1, {0, 0}, {size, size}, {0.3f, 0.3f}, 0, 0, 0, Life::Wave};
}

// Palettes, in the products' own colours.
const Color kShell{1, 0.96f, 0.86f}, kWhite{1, 1, 1}, kYolk{1, 0.76f, 0.12f}, kPinkShell{0.98f, 0.58f, 0.74f};
const Color kGold{1, 0.82f, 0.2f}, kGoldDeep{0.91f, 0.62f, 0.07f}, kRuby{0.9f, 0.1f, 0.3f}, kAmethyst{0.66f, 0.3f, 0.95f};
const Color kEmerald{0.2f, 0.85f, 0.5f}, kSapphire{0.25f, 0.5f, 1}, kNeonPink{1, 0.3f, 0.85f}, kNeonCyan{0.3f, 1, 0.95f};
const Color kBun{0.88f, 0.56f, 0.24f}, kLettuce{0.38f, 0.78f, 0.24f}, kPatty{0.45f, 0.24f, 0.12f}, kCheese{1, 0.82f, 0.2f};
const Color kTomato{0.9f, 0.16f, 0.12f}, kOrangeFruit{1, 0.5f, 0.12f}, kSeed{1, 0.93f, 0.6f}, kWater{0.7f, 0.9f, 1};
const Color kVanilla{1, 0.96f, 0.84f}, kStrawberry{1, 0.6f, 0.72f}, kMint{0.6f, 0.95f, 0.78f}, kChocolate{0.42f, 0.24f, 0.14f};
const Color kWafer{0.86f, 0.64f, 0.34f}, kGlass{0.75f, 0.93f, 1}, kSpark{1, 0.95f, 0.5f}, kCircuit{0.2f, 0.7f, 0.3f};
const Color kPhoneGrey{0.55f, 0.58f, 0.62f}, kPhoneRed{0.85f, 0.15f, 0.18f}, kBill{0.45f, 0.8f, 0.4f};
const Color kRed{0.95f, 0.2f, 0.2f}, kYellow{1, 0.88f, 0.2f}, kGreen{0.3f, 0.85f, 0.35f}, kBlue{0.25f, 0.55f, 1};
const Color kOrange{1, 0.55f, 0.15f}, kPurple{0.65f, 0.3f, 0.9f}, kSteel{0.72f, 0.75f, 0.8f}, kBrass{0.85f, 0.65f, 0.3f};
const Color kDough{0.95f, 0.8f, 0.55f}, kFrosting{1, 0.62f, 0.78f}, kCherry{0.85f, 0.08f, 0.2f}, kCream{1, 0.98f, 0.92f};
const Color kFlame{1, 0.55f, 0.1f}, kFlameHot{1, 0.85f, 0.3f}, kEmber{0.9f, 0.25f, 0.05f}, kSmoke{0.45f, 0.45f, 0.48f};
const Color kSoot{0.25f, 0.25f, 0.27f}, kCarton{0.95f, 0.7f, 0.25f}, kGrape{0.55f, 0.2f, 0.7f}, kLime{0.6f, 0.95f, 0.2f};
const Color kDiamond{0.8f, 0.97f, 1}, kIce{0.55f, 0.85f, 1}, kChip{0.98f, 0.82f, 0.4f}, kCheeseDust{1, 0.6f, 0.15f};
const Color kMilk{0.98f, 0.98f, 0.96f}, kButter{1, 0.92f, 0.55f}, kChocoMilk{0.62f, 0.42f, 0.28f}, kWood{0.6f, 0.4f, 0.22f};
const Color kWoodDark{0.42f, 0.27f, 0.14f};

// Built on the first call and then kept, so pointers returned by Find stay valid. A key must equal
// the text from CrushPoolKey exactly, and if one appeared twice the first row would win. A closing
// true adds the rainbow. Coins and stars are tinted white, which keeps the sprites' own colours.
// The first layer matters most to Build, because it goes on the effect's root object.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      // Eggs: shell shards and yolk; the painted egg also sprays egg white.
      {"EggCrush1", {Chunks("fx/shard", {kShell, kWhite}, 7), Blobs("fx/blob", {kYolk}, 4, 0.42f)}},
      {"EggCrush2", {Chunks("fx/shard", {kPinkShell, kShell, kPinkShell}, 9), Blobs("fx/blob", {kYolk}, 5, 0.45f),
                     Drops({kWhite}, 5)}},
      // Hamburgers: bun crumbs, lettuce and patty; cheese and tomato on the better buns.
      {"HamburgerCrush1", {Chunks("fx/crumb", {kBun, kPatty}, 8), Chunks("fx/shard", {kLettuce}, 4, 0.36f)}},
      {"HamburgerCrush2", {Chunks("fx/crumb", {kBun, kPatty, kWhite}, 9), Chunks("fx/shard", {kLettuce, kCheese, kTomato}, 7, 0.36f),
                           Drops({kTomato}, 4)}},
      {"HamburgerCrush4", {Chunks("fx/crumb", {kAmethyst, kPatty}, 9), Chunks("fx/shard", {kLettuce, kNeonCyan}, 6, 0.36f),
                           Sparkles({kNeonPink, kNeonCyan, kGold}, 8)},
       true},
      // Fruit: juice drops and pulp; the gold fruit glitters.
      {"FruitCrush1", {Drops({kTomato}, 8), Blobs("fx/blob", {kTomato, kEmber}, 4), Chunks("fx/crumb", {kSeed}, 5, 0.14f)}},
      {"FruitCrush2", {Drops({kOrangeFruit, kWater}, 10), Blobs("fx/blob", {kOrangeFruit}, 5), Chunks("fx/crumb", {kSeed}, 6, 0.14f)}},
      {"FruitCrush3", {Drops({kGoldDeep, kOrangeFruit}, 10), Blobs("fx/blob", {kGold}, 5), Sparkles({kGold, kWhite}, 7)}},
      // Ice cream: cream blobs, sprinkles, wafer.
      {"IceCreamCrush2", {Blobs("fx/blob", {kVanilla, kStrawberry}, 7, 0.46f), Chunks("fx/confetti", {kRed, kYellow, kBlue, kGreen}, 8, 0.2f)}},
      {"IceCreamCrush3", {Blobs("fx/blob", {kMint, kChocolate, kStrawberry}, 8, 0.46f), Chunks("fx/crumb", {kWafer}, 5, 0.26f),
                          Sparkles({kGold, kWhite}, 6)}},
      // Phones: glass and sparks; circuit bits, then gold.
      {"PhoneCrush1", {Chunks("fx/shard", {kGlass, kPhoneGrey}, 9, 0.3f), Sparks({kSpark, kWhite}, 8)}},
      {"PhoneCrush2", {Chunks("fx/shard", {kGlass, kPhoneRed}, 9, 0.3f), Chunks("fx/crumb", {kCircuit}, 5, 0.2f), Sparks({kSpark}, 10)}},
      {"PhoneCrush3", {Chunks("fx/shard", {kGold, kGlass, kGoldDeep}, 10, 0.32f), Sparks({kSpark, kWhite}, 12), Wave(kSpark, 1.8f)}},
      // Money: coins and notes, more of them each tier.
      {"MoneyCrush1", {Chunks("engine/coin", {kWhite}, 6, 0.36f), Chunks("fx/confetti", {kBill}, 5, 0.4f)}},
      {"MoneyCrush2", {Chunks("engine/coin", {kWhite}, 9, 0.38f), Chunks("fx/confetti", {kBill}, 7, 0.42f), Sparkles({kGold}, 6)}},
      {"MoneyCrush3", {Chunks("engine/coin", {kWhite}, 12, 0.4f), Chunks("fx/confetti", {kBill, kGold}, 8, 0.44f),
                       Sparkles({kGold, kWhite}, 8), Wave(kGold)}},
      // Colour toys: confetti and stars with a rainbow sweep.
      {"ColorToyCrush3", {Chunks("fx/confetti", {kRed, kOrange, kYellow, kGreen, kBlue, kPurple}, 14, 0.3f),
                          Chunks("engine/star", {kWhite}, 4, 0.4f)},
       true},
      // Balls: rubber bits; a bounce ring, then neon.
      {"BallCrush1", {Chunks("fx/crumb", {kRed, kWhite}, 9, 0.3f)}},
      {"BallCrush2", {Chunks("fx/crumb", {kOrange, kBlue, kWhite}, 10, 0.3f), Wave(kOrange, 1.6f)}},
      {"BallCrush3", {Chunks("fx/crumb", {kNeonPink, kNeonCyan, kLime}, 11, 0.32f), Sparkles({kNeonPink, kNeonCyan}, 8), Wave(kNeonCyan, 1.8f)}},
      // Clocks: gears and springs; glass, then gold.
      {"ClockCrush1", {Chunks("fx/gear", {kSteel}, 5, 0.36f), Chunks("fx/spring", {kSteel}, 3, 0.34f)}},
      {"ClockCrush2", {Chunks("fx/gear", {kBrass, kSteel}, 6, 0.38f), Chunks("fx/spring", {kBrass}, 3, 0.34f),
                       Chunks("fx/shard", {kGlass}, 5, 0.24f)}},
      {"ClockCrush3", {Chunks("fx/gear", {kGold, kGoldDeep}, 7, 0.4f), Chunks("fx/spring", {kGold}, 4, 0.36f), Sparkles({kGold, kWhite}, 8)}},
      // Pastries: crumbs and frosting.
      {"PatisserieCrush1", {Chunks("fx/crumb", {kDough, kWafer}, 9, 0.26f), Blobs("fx/blob", {kFrosting}, 4, 0.36f)}},
      {"PatisserieCrush3", {Chunks("fx/crumb", {kChocolate, kDough}, 9, 0.26f), Blobs("fx/blob", {kCream}, 5, 0.4f),
                            Chunks("fx/confetti", {kRed, kYellow, kBlue}, 6, 0.18f)}},
      {"PatisserieCrush4", {Chunks("fx/crumb", {kDough, kChocolate}, 10, 0.26f), Blobs("fx/blob", {kFrosting, kCherry, kCream}, 6, 0.42f),
                            Sparkles({kGold, kWhite}, 8)}},
      // Explosives: fire, smoke and sparks, bigger every tier.
      {"ExplosiveCrush1", {Fire({kFlame, kFlameHot}, 6), Smoke({kSmoke}, 4)}},
      {"ExplosiveCrush2", {Fire({kFlame, kFlameHot, kEmber}, 8), Smoke({kSmoke, kSoot}, 5), Sparks({kSpark, kFlameHot}, 8)}},
      {"ExplosiveCrush3", {Fire({kFlame, kFlameHot, kEmber}, 9, 0.85f), Smoke({kSmoke, kSoot}, 6, 1.05f), Sparks({kSpark}, 10),
                           Wave(kFlameHot, 2.6f)}},
      {"ExplosiveCrush4", {Fire({kFlame, kFlameHot, kEmber}, 11, 1.0f), Smoke({kSoot, kSmoke}, 7, 1.2f), Sparks({kSpark, kWhite}, 12),
                           Chunks("fx/shard", {kSoot, kRuby}, 6, 0.3f), Wave(kFlameHot, 3.0f)}},
      // Juice boxes: juice and carton bits.
      {"JuiceCrush1", {Drops({kOrange, kYellow}, 10), Chunks("fx/shard", {kCarton}, 4, 0.3f)}},
      {"JuiceCrush3", {Drops({kGrape, kNeonPink}, 11), Chunks("fx/shard", {kCarton, kWhite}, 5, 0.3f), Blobs("fx/blob", {kGrape}, 3)}},
      {"JuiceCrush4", {Drops({kLime, kNeonCyan}, 12), Chunks("fx/shard", {kAmethyst}, 5, 0.3f), Sparkles({kNeonCyan, kWhite}, 8)}},
      // Diamonds: glitter.
      {"DiamondCrush1", {Sparkles({kDiamond, kWhite, kIce}, 14, 0.36f), Chunks("fx/shard", {kDiamond, kIce}, 8, 0.28f)}, true},
      // Snacks: chips and crumbs.
      {"SnackCrush1", {Chunks("fx/shard", {kChip}, 8, 0.34f), Chunks("fx/crumb", {kChip}, 5, 0.14f)}},
      {"SnackCrush2", {Chunks("fx/shard", {kCheeseDust, kChip}, 9, 0.34f), Chunks("fx/crumb", {kCheeseDust}, 7, 0.14f)}},
      {"SnackCrush3", {Chunks("fx/shard", {kPurple, kChip}, 9, 0.36f), Chunks("fx/crumb", {kPurple}, 6, 0.14f), Sparkles({kGold}, 7)}},
      // Dairy: milk.
      {"DairyCrush1", {Drops({kMilk}, 10), Blobs("fx/blob", {kMilk}, 4)}},
      {"DairyCrush2", {Drops({kMilk, kButter}, 11), Blobs("fx/blob", {kButter}, 4), Chunks("fx/crumb", {kButter}, 5, 0.2f)}},
      {"DairyCrush3", {Drops({kChocoMilk, kMilk}, 12), Blobs("fx/blob", {kCream, kChocoMilk}, 5), Sparkles({kGold, kWhite}, 7)}},
      // Pirate chests: coins and planks, then gems.
      {"PirateCrush1", {Chunks("engine/coin", {kWhite}, 7, 0.36f), Chunks("fx/plank", {kWood, kWoodDark}, 4, 0.5f)}},
      {"PirateCrush2", {Chunks("engine/coin", {kWhite}, 9, 0.38f), Chunks("fx/plank", {kWood, kWoodDark}, 5, 0.5f),
                        Chunks("fx/shard", {kRuby, kEmerald, kSapphire}, 5, 0.28f)}},
      {"PirateCrush3", {Chunks("engine/coin", {kWhite}, 12, 0.4f), Chunks("fx/plank", {kWood, kWoodDark}, 5, 0.52f),
                        Chunks("fx/shard", {kRuby, kEmerald, kSapphire, kAmethyst}, 6, 0.3f), Sparkles({kGold, kWhite}, 8), Wave(kGold)}},
  };
  return looks;
}

// Turns a list of colours into equal bands of a gradient. Three colours get keys at 1/3, 2/3 and
// 1, so a position of 0.5 falls in the second band. The painted egg lists its pink twice among
// three, which gives pink two thirds of the range. A single colour needs no gradient and is
// returned as it is.
MinMaxColor Palette(const std::vector<Color>& colors) {
  if (colors.size() == 1) return colors[0];
  std::vector<GradientColorKey> keys;
  const float n = static_cast<float>(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) keys.push_back({colors[i], static_cast<float>(i + 1) / n});
  // Fixed mode keeps the bands hard; blending would produce mixed tones that are not in the list.
  // The single alpha key leaves the colours opaque, and fading is left to the curves over life.
  return MinMaxColor::FromGradient(ColorGradient(std::move(keys), {{1, 0}}, GradientMode::Fixed));
}

// A one-shot burst from the emitter, left in the world where it flew.
ParticleSystem* AddLayer(GameObject* go, const Layer& l) {
  // Reserves just enough room for one full burst, and never less than one particle.
  auto* ps = go->AddComponent<ParticleSystem>(std::max(l.count, 1));
  ParticleSettings& s = ps->Settings();
  s.looping = false;
  s.playOnAwake = false;
  // With no looping and no steady rate, the burst at time 0 is all that comes out; the duration
  // only has to cover it.
  s.duration = 0.1f;
  s.rateOverTime = 0;
  // Throws between about three quarters of the count and all of it, so repeated crushes differ a
  // little. Integer division rounds the cut down: 14 gives 11 to 14, 7 gives 6 or 7, and a single
  // ring stays exactly 1.
  s.bursts = {{0, std::max(1, l.count - l.count / 4), l.count, 1, 0.01f}};
  s.startLifetime = MinMaxFloat::Between(l.life.min, l.life.max);
  s.startSpeed = MinMaxFloat::Between(l.speed.min, l.speed.max);
  s.startSize = MinMaxFloat::Between(l.size.min, l.size.max);
  s.startRotation = MinMaxFloat::Between(0, 360);
  // The range is symmetric, so a spin of 540 yields anything from -540 to 540 and the pieces don't
  // all turn the same way.
  s.rotationOverLifetime = MinMaxFloat::Between(-l.spin, l.spin);
  s.startColor = Palette(l.colors);
  s.gravityModifier = l.gravity;
  s.simulationSpace = SimulationSpace::World;
  // A full spray uses a circle, since a cone only opens to one side. Sparkles and Fire come here;
  // Smoke, with 90, still takes the cone.
  if (l.angle >= 180) {
    s.shape.type = EmitterShape::Circle;
    s.shape.radius = 0.25f;
  } else {
    s.shape.type = EmitterShape::Cone;
    s.shape.angle = l.angle;
    s.shape.radius = 0.3f;
  }
  // Has to come after the general settings above, because Wave replaces the emitter shape and the
  // start rotation chosen there.
  switch (l.shape) {
    case Life::Chunk:
      // Curve times are fractions of a particle's life: one that lives 0.6 seconds keeps its full
      // size for 0.42 seconds and then shrinks to a fifth.
      s.sizeOverLifetime = ParticleCurve({{0, 1}, {0.7f, 1}, {1, 0.2f}});
      s.alphaOverLifetime = ParticleCurve({{0, 1}, {0.75f, 1}, {1, 0}});
      break;
    case Life::Splat:
      // Overshoots to 1.1 early on, which gives the pop, and then settles smaller while the alpha
      // fades.
      s.sizeOverLifetime = ParticleCurve({{0, 0.5f}, {0.15f, 1.1f}, {1, 0.7f}});
      s.alphaOverLifetime = ParticleCurve({{0, 1}, {0.6f, 1}, {1, 0}});
      break;
    case Life::Twinkle:
      // No alpha curve is needed, because the size is zero at both ends of the life.
      s.sizeOverLifetime = ParticleCurve({{0, 0}, {0.25f, 1.2f}, {1, 0}});
      break;
    case Life::Puff:
      // Grows to more than three times its first size while thinning out, so the cloud dissolves
      // and doesn't shrink.
      s.sizeOverLifetime = ParticleCurve({{0, 0.5f}, {1, 1.6f}});
      s.alphaOverLifetime = ParticleCurve({{0, 0.95f}, {0.5f, 0.7f}, {1, 0}});
      break;
    case Life::Wave:
      // A point keeps the ring centred on the burst; the cone's radius set above would shift it to
      // one side.
      s.shape.type = EmitterShape::Point;
      s.startRotation = 0;
      s.sizeOverLifetime = ParticleCurve({{0, 0.15f}, {1, 1}});
      s.alphaOverLifetime = ParticleCurve({{0, 0.9f}, {1, 0}});
      break;
  }
  // Without a name there is nothing to look up, and the system keeps its default sprite.
  if (l.sprite) s.sprite = World::Current().Service<SpriteLibrary>().Get(l.sprite);
  s.sortingOrder = l.shape == Life::Puff ? kSortingOrder - 1 : kSortingOrder;  // flames and smoke behind the debris
  return ps;
}

// A ribbon of rainbow colours that sweeps half a turn around the burst.
void AddRainbow(GameObject* root) {
  // The tip sits 0.9 units from the pivot, so turning the pivot swings it along an arc of that
  // radius, and the trail on the tip draws the ribbon. The effect component therefore belongs on
  // the pivot.
  GameObject* pivot = World::Current().CreateGameObject("Rainbow", root->transform());
  GameObject* tip = World::Current().CreateGameObject("Trail", pivot->transform());
  tip->transform()->SetLocalPosition({0.9f, 0, 0});
  auto* trail = tip->AddComponent<TrailRenderer>(32);
  TrailSettings& t = trail->Settings();
  // Each stretch of ribbon lasts 0.45 seconds, so the tail follows the tip and disappears soon
  // after it stops.
  t.time = 0.45f;
  t.minVertexDistance = 0.05f;
  t.widthStart = 0.34f;
  t.widthEnd = 0.05f;
  t.color = ColorGradient({{kRed, 0}, {kOrange, 0.2f}, {kYellow, 0.4f}, {kGreen, 0.6f}, {kBlue, 0.8f}, {kPurple, 1}},
                          {{1, 0}, {0.9f, 0.6f}, {0, 1}});
  t.sortingOrder = kSortingOrder - 1;
  // Off until the effect wants it; otherwise merely moving the object into place could draw a
  // ribbon.
  trail->SetEmitting(false);
  pivot->AddComponent<RainbowParticleExtraEffect>()->trail = trail;
}

// The caller gets a root without a parent and sets one itself if needed. Layers may be a temporary
// list, since they are only read during the call.
GameObject* Build(const char* name, const std::vector<Layer>& layers, bool rainbow) {
  World& w = World::Current();
  GameObject* root = w.CreateGameObject(name);
  for (size_t i = 0; i < layers.size(); ++i) {
    // The first layer goes on the root itself and the rest on children of the same name.
    // BuildParticleManager relies on this when it asks a root for its ParticleSystem, so every
    // effect needs at least one layer.
    GameObject* holder = i == 0 ? root : w.CreateGameObject(name, root->transform());
    AddLayer(holder, layers[i]);
  }
  if (rainbow) AddRainbow(root);
  return root;
}

// Returns a pointer into the lasting table, or null for an unknown key.
const Look* Find(std::string_view key) {
  for (const Look& l : Looks())
    if (l.key == key) return &l;
  return nullptr;
}

}  // namespace

// Collects the keys once and keeps them, so the returned span stays valid after the call.
std::span<const std::string_view> CrushEffects::PoolKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    for (int i = 0; i < ZarvoGames::kCrushObjectCount; ++i) {
      const std::string_view k = ZarvoGames::CrushPoolKey(i);
      // Objects without a key are skipped, and objects sharing one count once, in order of first
      // appearance: A, empty, B, A becomes A, B. Otherwise the pool would get several rows under
      // the same name.
      if (!k.empty() && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
    return out;
  }();
  return keys;
}

// Gives null for a key without a row in Looks, so a new key in CrushPoolKey needs a row there too.
GameObject* CrushEffects::MakeEffect(std::string_view key) {
  const Look* look = Find(key);
  if (!look) return nullptr;
  // A view need not end in a zero character, so the key is copied into a string first; that
  // temporary lasts until Build returns.
  GameObject* root = Build(std::string(key).c_str(), look->layers, look->rainbow);
  root->AddComponent<ParticleSystemHandler>();  // last: it looks up the rainbow among the children
  return root;
}

void CrushEffects::AddPoolRows(ZarvoGames::ObjectPooler& pool, int perKey) {
  for (std::string_view key : PoolKeys()) {
    // The factory captures the key by value, because it can run long after this loop has ended and
    // the loop variable is gone.
    pool.ItemsToPool.push_back(ZarvoGames::ObjectPoolItem::Of<ParticleSystemHandler>(
        [key] { return MakeEffect(key); }, perKey, std::string(key), true));
  }
}

void CrushEffects::AddSpecialGlow(GameObject* product, float height) {
  const Vec2 middle{0, height * 0.5f};
  // A warm halo behind the bag: a few big soft dots that swell and fade in turn, there from
  // the first frame and riding with the product.
  auto* glow = product->AddComponent<ParticleSystem>(16);
  ParticleSettings& g = glow->Settings();
  g.looping = true;
  g.prewarm = true;
  g.playOnAwake = false;
  g.duration = 1;
  // Seven dots a second, each living 0.9 to 1.3 seconds, keep roughly six to nine overlapping, so
  // the halo has no gaps and stays within the 16 reserved.
  g.rateOverTime = 7;
  g.startLifetime = MinMaxFloat::Between(0.9f, 1.3f);
  g.startSpeed = MinMaxFloat::Between(0.02f, 0.12f);
  g.startSize = MinMaxFloat::Between(height * 1.5f, height * 1.9f);
  // Both colours are about half transparent, since several dots lie over each other at a time.
  g.startColor = MinMaxColor::Between({1, 0.86f, 0.3f, 0.55f}, {1, 0.7f, 0.12f, 0.45f});
  g.simulationSpace = SimulationSpace::Local;
  g.shape.type = EmitterShape::Circle;
  g.shape.radius = 0.12f;
  g.shape.offset = middle;
  g.sizeOverLifetime = ParticleCurve({{0, 0.8f}, {0.5f, 1}, {1, 0.85f}});
  // Starts and ends at zero, so the large dots never pop in or out.
  g.alphaOverLifetime = ParticleCurve({{0, 0}, {0.35f, 1}, {1, 0}});
  g.sortingOrder = kProductOrder - 1;
  // Gold and white twinkles round it that stay where they sparkled, so a moving bag leaves a
  // short glittering wake.
  auto* sparkles = product->AddComponent<ParticleSystem>(24);
  ParticleSettings& s = sparkles->Settings();
  s.looping = true;
  s.playOnAwake = false;
  s.duration = 1;
  // At most about eight twinkles are alive at once, 11 a second for up to 0.75 seconds, well
  // within the 24 reserved.
  s.rateOverTime = 11;
  s.startLifetime = MinMaxFloat::Between(0.45f, 0.75f);
  s.startSpeed = MinMaxFloat::Between(0.1f, 0.45f);
  s.startSize = MinMaxFloat::Between(0.16f, 0.32f);
  s.startRotation = MinMaxFloat::Between(0, 90);
  s.rotationOverLifetime = MinMaxFloat::Between(-120, 120);
  s.startColor = Palette({kGold, kWhite, kSpark});
  s.simulationSpace = SimulationSpace::World;
  s.shape.type = EmitterShape::Circle;
  s.shape.radius = height * 0.55f;
  s.shape.offset = middle;
  s.sizeOverLifetime = ParticleCurve({{0, 0}, {0.3f, 1.2f}, {1, 0}});
  s.sprite = World::Current().Service<SpriteLibrary>().Get("fx/spark");
  s.sortingOrder = kProductOrder + 1;
  // Added after the systems, so they are enabled by the time it plays them.
  auto* special = product->AddComponent<ZarvoGames::SpecialProduct>();
  // Both systems were told not to play on waking, so this component needs the pointers to start
  // them. All three sit on the same product object.
  special->glowParticle = glow;
  special->sparkleParticle = sparkles;
}

// Builds the effects that are not pooled by key: one copy of each, kept under the manager's object
// and reached through its fields.
void CrushEffects::BuildParticleManager(World& w) {
  GameObject* go = w.CreateGameObject("ParticleManager");
  auto* manager = go->AddComponent<ParticleManager>();

  // The splash: white drops and blobs, tinted per crush with the product's colour.
  GameObject* splash = Build("Splash", {Drops({kWhite}, 9, 0.28f)}, false);
  splash->transform()->SetParent(go->transform());
  GameObject* sub = w.CreateGameObject("SplashBlobs", splash->transform());
  // Added by hand and not as a second layer in Build, which returns only the root, while the
  // manager needs this system itself. Both splash layers are white so that a tint shows as the
  // product's plain colour.
  ParticleSystem* subPs = AddLayer(sub, Blobs("fx/blob", {kWhite}, 5, 0.34f));
  manager->splashParticleMain = splash->AddComponent<ParticleSystemHandler>();
  manager->splashParticleSub = subPs;

  // Where the special product appears: a golden ring and twinkles.
  GameObject* appear = Build("SpecialAppear", {Sparkles({kGold, kWhite}, 14, 0.4f), Wave(kGold, 2.4f)}, false);
  appear->transform()->SetParent(go->transform());
  // The root carries the first layer, here the sparkles; the ring is on a child object.
  manager->specialAppearParticle = appear->GetComponent<ParticleSystem>();

  // Its crush: a shower of coins and stars.
  GameObject* special = Build("SpecialCrush", {Chunks("engine/coin", {kWhite}, 14, 0.42f), Chunks("engine/star", {kWhite}, 6, 0.42f),
                                               Sparkles({kGold, kWhite}, 10), Wave(kGold, 3.0f)},
                              false);
  special->transform()->SetParent(go->transform());
  // This is the coin layer, for the same reason; stars, sparkles and ring are children below it.
  // Changing the order of the layers would change which system the manager holds.
  manager->specialParticle = special->GetComponent<ParticleSystem>();
}

}  // namespace pressmora
