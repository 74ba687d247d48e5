/*
 * Turns the product and machine-upgrade JSON files into setup objects and refuses a file whose
 * numbers, keys or block levels would break the game's economy. A Reader goes down through floors,
 * rows and setups; each read step returns false on failure, which stops the && chains, so the
 * first error is the one reported with its path. Values are checked as soon as a setup is read,
 * block order once a floor is complete, and save keys and floor counts across both files at the
 * end. Results are built in local objects and moved to the caller only on success.
 */
#include "model/economy/EconomyConfigLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <span>

#include "common/Constants.h"
#include "common/JsonReader.h"
#include "model/economy/FormulaHelper.h"
#include "engine/render/SpriteLibrary.h"

namespace ZarvoGames::Economy {

namespace {

using json = JsonReader::json;

// The position of a name is the value that ReadMachineSetup casts to MachineUpgradeTypes, so the
// order here must follow that enum. Inserting a name in the middle would change the type of the
// machines after it.
constexpr const char* kMachineTypeNames[] = {"MachineSize",     "MachineSpeed",   "LineSpeed", "Production",
                                             "SpeedUpDuration", "BonusFrequency", "LevelUp",   "SoftMachineSpeed"};

// One file being read (the game's strict reader), with the economy's own kinds of field.
class Reader : public JsonReader {
 public:
  // The sprite library may be null; Sprite then accepts any name that could be read and skips the
  // check against the library.
  Reader(std::string_view file, const engine::SpriteLibrary* sprites) : JsonReader(file), sprites_(sprites) {}

  bool Sprite(const json& obj, const std::string& path, const char* key, std::string& out) {
    if (!String(obj, path, key, out, true)) return false;
    if (!sprites_) return true;
    std::string why;
    if (!sprites_->Validate({out}, why)) return Fail(Join(path, key), why);
    return true;
  }
  // A sound by its name ("Egg1Crush") or its number.
  bool Sound(const json& obj, const std::string& path, const char* key, ZarvoGames::AudioTypes& out) {
    using ZarvoGames::AudioTypes;
    using ZarvoGames::AudioTypeFromName;
    // With the field absent, out keeps the value it came with, so the default in the struct
    // stands.
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_string()) {
      auto t = AudioTypeFromName(it->get<std::string>());
      if (!t) return Fail(Join(path, key), "unknown sound '" + it->get<std::string>() + "'");
      out = *t;
      return true;
    }
    // A sound given by number goes through the range check before the cast, so a number outside
    // the known sounds never becomes an enum value.
    int n = static_cast<int>(out);
    if (!Ranged(obj, path, key, EconomyConfigLoader::kAudioTypeCount, "sound", n)) return false;
    out = static_cast<AudioTypes>(n);
    return true;
  }

  // Each save key once per file; across files Load checks again.
  bool SaveKey(const std::string& key, const std::string& path) {
    // emplace leaves an existing entry as it is, so on a duplicate it->second is still the path of
    // the first use, which the message quotes.
    auto [it, added] = saveKeys_.emplace(key, path);
    if (!added) return Fail(path, "duplicate save key '" + key + "' (first at " + it->second + ")");
    return true;
  }

 private:
  // Borrowed from the caller, who must keep the library alive while the file is read.
  const engine::SpriteLibrary* sprites_;
  std::map<std::string, std::string> saveKeys_;
};

bool ReadColor(Reader& r, const json& j, const std::string& path, engine::Color& out) {
  // The kind is tested first because get<std::string> throws on a value that is not a string; this
  // way a wrong kind becomes an ordinary error with a path.
  if (!j.is_string() || !engine::Color::FromHex(j.get<std::string>().c_str(), out))
    return r.Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return true;
}

// ["#rrggbb", ...] evenly spaced, or {"ColorKeys": [{"Color", "Time"}], "AlphaKeys": [{"Alpha",
// "Time"}], "Mode": "Blend" | "Fixed"}.
bool ReadGradient(Reader& r, const json& obj, const std::string& path, engine::ColorGradient& out) {
  auto it = obj.find("Gradient");
  if (it == obj.end()) return true;
  const std::string here = Reader::Join(path, "Gradient");
  const json& j = *it;
  if (j.is_array()) {
    std::vector<engine::Color> colors(j.size());
    // All colours are read before out is assigned, so one bad entry leaves the gradient as it was.
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadColor(r, j[i], Reader::At(here, i), colors[i])) return false;
    out = engine::ColorGradient::FromColors(colors);
    return true;
  }
  if (!r.Object(j, here, {"ColorKeys", "AlphaKeys", "Mode"})) return false;
  std::vector<engine::GradientColorKey> colors;
  std::vector<engine::GradientAlphaKey> alphas;
  bool ok = r.List(j, here, "ColorKeys", false, false, [&](const json& k, const std::string& p) {
    engine::GradientColorKey key;
    // In nlohmann::json, find on something that is not an object gives end(), so this lookup may
    // come before the Object check, which then reports the wrong kind. A missing colour is
    // reported only after that.
    auto c = k.find("Color");
    if (!r.Object(k, p, {"Color", "Time"}) || !r.Float(k, p, "Time", key.time, true)) return false;
    if (c == k.end()) return r.Fail(Reader::Join(p, "Color"), "missing field");
    if (!ReadColor(r, *c, Reader::Join(p, "Color"), key.color)) return false;
    colors.push_back(key);
    return true;
  });
  // Each further step starts with ok &&, so after a failure nothing else is read and the first
  // message is kept.
  ok = ok && r.List(j, here, "AlphaKeys", false, false, [&](const json& k, const std::string& p) {
    engine::GradientAlphaKey key;
    if (!r.Object(k, p, {"Alpha", "Time"}) || !r.Float(k, p, "Alpha", key.alpha, true) ||
        !r.Float(k, p, "Time", key.time, true))
      return false;
    alphas.push_back(key);
    return true;
  });
  static constexpr const char* kModes[] = {"Blend", "Fixed"};
  // Index 0 is "Blend", which therefore applies when the field is left out. The index is cast to
  // GradientMode below, so kModes has to follow the order of that enum.
  int mode = 0;
  ok = ok && r.Enum(j, here, "Mode", kModes, mode, false);
  if (!ok) return false;
  out = engine::ColorGradient(std::move(colors), std::move(alphas), static_cast<engine::GradientMode>(mode));
  return true;
}

bool ReadSpriteDetail(Reader& r, const json& j, const std::string& path, SpriteDetail& out) {
  return r.Object(j, path, {"Image", "Gradient", "CrushedImage"}) && r.Sprite(j, path, "Image", out.Image) &&
         ReadGradient(r, j, path, out.Gradient) && r.Sprite(j, path, "CrushedImage", out.CrushedImage);
}

bool ReadProductDetail(Reader& r, const json& j, const std::string& path, ProductDetail& out) {
  static constexpr const char* kCrushTypes[] = {"Regular", "Timed"};
  // Both enum fields are read as plain numbers starting at 0 and cast after the chain. Leaving a
  // field out thus selects value 0 ("Regular" for the crush type), whatever default the struct
  // itself carries.
  int crushType = 0, particle = 0;
  bool ok = r.Object(j, path,
                     {"SpriteDetails", "MarketItemImage", "PoolKey", "HasParticles", "HasSplashEffect",
                      "HasCrushedItem", "HasExplosion", "IsSpecialProduct", "explosionRadius", "Particle",
                      "CrushType", "MinusFactor", "LimitCollision", "HorizontalExtendMultiplier", "CrushTime",
                      "StuckSound", "CrushSound"}) &&
            r.List(j, path, "SpriteDetails", true, true, [&](const json& e, const std::string& p) {
              return ReadSpriteDetail(r, e, p, out.SpriteDetails.emplace_back());
            }) &&
            r.Sprite(j, path, "MarketItemImage", out.MarketItemImage) &&
            r.String(j, path, "PoolKey", out.PoolKey, true) && r.Bool(j, path, "HasParticles", out.HasParticles) &&
            r.Bool(j, path, "HasSplashEffect", out.HasSplashEffect) &&
            r.Bool(j, path, "HasCrushedItem", out.HasCrushedItem) && r.Bool(j, path, "HasExplosion", out.HasExplosion) &&
            r.Bool(j, path, "IsSpecialProduct", out.IsSpecialProduct) &&
            r.Float(j, path, "explosionRadius", out.explosionRadius) &&
            r.Ranged(j, path, "Particle", EconomyConfigLoader::kCrushObjectCount, "particle effect", particle) &&
            r.Enum(j, path, "CrushType", kCrushTypes, crushType, false) &&
            r.Int(j, path, "MinusFactor", out.MinusFactor) && r.Float(j, path, "LimitCollision", out.LimitCollision) &&
            r.Float(j, path, "HorizontalExtendMultiplier", out.HorizontalExtendMultiplier) &&
            r.Float(j, path, "CrushTime", out.CrushTime) &&
            r.Sound(j, path, "StuckSound", out.StuckSound) && r.Sound(j, path, "CrushSound", out.CrushSound);
  // These casts also run after a failed read. That does no harm, since a false ok makes the parse
  // drop the whole result.
  out.CrushType = static_cast<ProductCrushType>(crushType);
  out.Particle = static_cast<ZarvoGames::CrushObject>(particle);
  return ok;
}

// The lowest and highest value of a curve over levels 0 .. MaxLevel (a locked item prices
// level 0, a complete one shows level MaxLevel as its next power). Both kinds of curve are
// monotonic in the level, so the ends bound it.
struct Range {
  double low, high;
};

// Evaluates the curve at its two ends and sorts them, so a falling curve works too. With base 10,
// step -5, four levels and factor 1, the ends are 10 and -10, giving {-10, 10}. This is valid only
// while the curve is monotonic; a curve that turned in between could leave the range unnoticed.
Range CurveRange(double base, double step, bool exponential, int maxLevel, double topFactor) {
  const auto at = [&](int level, double factor) {
    // The factor counts only for a linear curve, and only at the top end, because at level 0 the
    // step is multiplied by 0.
    return exponential ? FormulaHelper::CalculateValue(base, step, level) : base + factor * step * level;
  };
  const double a = at(0, 1), b = at(maxLevel, topFactor);
  return {std::min(a, b), std::max(a, b)};
}

Range PriceRange(const UpgradeableItemSetup& s) {
  return CurveRange(s.PriceBaseValue, s.PriceMultiplier, s.IsPriceExponential, s.MaxLevel, 1);
}

// Each threshold reached doubles a linear power.
Range PowerRange(const UpgradeableItemSetup& s) {
  // Two thresholds give a factor of 4: base 1, step 2 and MaxLevel 10 end at 1 + 4 * 2 * 10 = 81.
  // All listed thresholds count, including those beyond MaxLevel, so this is a bound and not
  // necessarily a power that is reached. The cap of 2000 keeps the count within int; a double
  // overflows to infinity at 2^1024, so a larger exponent would change nothing.
  const int doublings = static_cast<int>(std::min<size_t>(s.PowerMultiplierLevels.size(), 2000));
  return CurveRange(s.PowerBaseValue, s.PowerIncreaseValue, s.IsPowerExponential, s.MaxLevel, std::ldexp(1.0, doublings));
}

bool CheckRange(Reader& r, const std::string& path, const char* field, const char* what, Range range) {
  // Both comparisons are written negated so that NaN fails them as well; range.low < 0 would let
  // it pass.
  if (!(range.low >= 0)) return r.Fail(Reader::Join(path, field), std::string(what) + " falls below 0 at some level");
  if (!(range.high <= EconomyConfigLoader::kMaxValue))
    return r.Fail(Reader::Join(path, field), std::string(what) + " rises above 1e300 at some level (money would overflow)");
  return true;
}

bool CheckSetupValues(Reader& r, const std::string& path, const UpgradeableItemSetup& s) {
  // The level count comes first because the following checks rely on it: DefaultLevel is compared
  // with it and the curves are evaluated at it. With MaxLevel 10, a DefaultLevel from -1 to 9 is
  // accepted.
  if (s.MaxLevel < 1) return r.Fail(Reader::Join(path, "MaxLevel"), "a level count of 1 or more is needed");
  if (s.DefaultLevel < -1 || s.DefaultLevel >= s.MaxLevel)
    return r.Fail(Reader::Join(path, "DefaultLevel"), "a level from -1 (not owned) to MaxLevel - 1 is needed");
  if (s.PriceBaseValue < 0) return r.Fail(Reader::Join(path, "PriceBaseValue"), "a price of 0 or more is needed");
  // The signs must be settled before PriceRange runs, since it looks only at the two ends of the
  // curve and depends on the curve being monotonic.
  if (s.PriceMultiplier < 0) return r.Fail(Reader::Join(path, "PriceMultiplier"), "a multiplier of 0 or more is needed");
  // A negative growth factor would swing the power between signs from level to level.
  if (s.IsPowerExponential && s.PowerIncreaseValue < 0)
    return r.Fail(Reader::Join(path, "PowerIncreaseValue"), "a multiplier of 0 or more is needed");
  // A linear power may fall from level to level as long as it does not drop below 0: base 10, step
  // -1 and MaxLevel 10 end exactly at 0 and pass here. ReadMachineSetup is stricter for the types
  // that move the floor.
  return CheckRange(r, path, "PriceBaseValue", "the price", PriceRange(s)) &&
         CheckRange(r, path, "PowerBaseValue", "the power", PowerRange(s));
}

// The field names that products and machines share. Both setup readers refuse names they do not
// know, so a field newly read in ReadSetupFields must be added here too, or files that use it are
// rejected.
constexpr std::initializer_list<const char*> kSetupFields = {
    "DefaultLevel",       "SaveKey",           "MaxLevel",          "PriceBaseValue",        "PriceMultiplier",
    "PowerBaseValue",     "PowerIncreaseValue", "IsPowerExponential", "IsPriceExponential", "PowerMultiplierLevels",
    "BlockUpgradeDetails", "TextFormat"};

// Reads the shared fields first and judges them afterwards, because the value checks compare
// fields with each other and need the complete set, including defaults for those left out.
bool ReadSetupFields(Reader& r, const json& j, const std::string& path, UpgradeableItemSetup& out) {
  bool ok = r.Int(j, path, "DefaultLevel", out.DefaultLevel) && r.String(j, path, "SaveKey", out.SaveKey, true) &&
            r.Int(j, path, "MaxLevel", out.MaxLevel) && r.Double(j, path, "PriceBaseValue", out.PriceBaseValue) &&
            r.Double(j, path, "PriceMultiplier", out.PriceMultiplier) &&
            r.Double(j, path, "PowerBaseValue", out.PowerBaseValue) &&
            r.Double(j, path, "PowerIncreaseValue", out.PowerIncreaseValue) &&
            r.Bool(j, path, "IsPowerExponential", out.IsPowerExponential) &&
            r.Bool(j, path, "IsPriceExponential", out.IsPriceExponential) &&
            r.List(j, path, "PowerMultiplierLevels", false, false,
                   [&](const json& e, const std::string& p) {
                     if (!e.is_number_integer()) return r.Fail(p, "expected an integer");
                     int t = e.get<int>();
                     // Equal thresholds are refused too: 10, 25, 25 fails at the third entry.
                     if (!out.PowerMultiplierLevels.empty() && t <= out.PowerMultiplierLevels.back())
                       return r.Fail(p, "thresholds must ascend (" + std::to_string(t) + " after " +
                                            std::to_string(out.PowerMultiplierLevels.back()) + ")");
                     out.PowerMultiplierLevels.push_back(t);
                     return true;
                   }) &&
            r.List(j, path, "BlockUpgradeDetails", false, false,
                   [&](const json& e, const std::string& p) {
                     // The entry is added before it is read, so a failure leaves a half-filled
                     // block behind; it disappears with the discarded result.
                     BlockUpgradeDetails& b = out.BlockUpgradeDetails.emplace_back();
                     return r.Object(e, p, {"BlockObjectLevel", "RequiredUserLevel"}) &&
                            r.Int(e, p, "BlockObjectLevel", b.BlockObjectLevel, true) &&
                            r.Int(e, p, "RequiredUserLevel", b.RequiredUserLevel, true);
                   }) &&
            r.String(j, path, "TextFormat", out.TextFormat);
  if (!ok) return false;
  const std::string keyPath = Reader::Join(path, "SaveKey");
  // The search also finds nothing in an empty key, so this one test covers both an empty key and
  // one made only of white space.
  if (out.SaveKey.find_first_not_of(" \t\r\n") == std::string::npos) return r.Fail(keyPath, "blank save key");
  // An item level saved under such a key would overwrite the game's own state, or be read back
  // from it.
  if (EconomyConfigLoader::IsReservedKey(out.SaveKey))
    return r.Fail(keyPath, "'" + out.SaveKey + "' is a key the game keeps its own state under");
  // The key is recorded only after it has proved usable, so the duplicate message cannot hide the
  // blank or reserved one.
  return r.SaveKey(out.SaveKey, keyPath) && CheckSetupValues(r, path, out);
}

// Unwraps an item, whose one known field is "Setup", and passes the inner object and its path to
// readSetup. Products and machines share this step and differ only in the callback.
template <class Fn>
bool ReadItemSetup(Reader& r, const json& item, const std::string& path, Fn&& readSetup) {
  if (!r.Object(item, path, {"Setup"})) return false;
  const json* setup = r.Field(item, path, "Setup", true);
  return setup && readSetup(*setup, Reader::Join(path, "Setup"));
}

bool ReadProductSetup(Reader& r, const json& j, const std::string& path, ProductSetup& out) {
  // The allowed names are the shared ones plus the product's own, joined here so that the shared
  // list stays in one place.
  std::vector<const char*> known(kSetupFields);
  known.push_back("ObjectDetail");
  if (!j.is_object()) return r.Fail(path, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = it.key().starts_with('_');  // '_' keys are comments
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return r.Fail(Reader::Join(path, it.key().c_str()), "unknown field");
  }
  if (!ReadSetupFields(r, j, path, out)) return false;
  const json* detail = r.Field(j, path, "ObjectDetail", true);
  if (!detail) return false;
  const std::string here = Reader::Join(path, "ObjectDetail");
  // A new object for each product, created before the list is read because the callback below
  // writes its tiers through this pointer.
  out.ObjectDetail = std::make_shared<ObjectDetail>();
  return r.Object(*detail, here, {"SpriteDetails"}) &&
         r.List(*detail, here, "SpriteDetails", true, true, [&](const json& e, const std::string& p) {
           return ReadProductDetail(r, e, p, out.ObjectDetail->SpriteDetails.emplace_back());
         });
}

bool ReadMachineSetup(Reader& r, const json& j, const std::string& path, MachineUpgradeSetup& out) {
  std::vector<const char*> known(kSetupFields);
  // The names only machines have; they must match the fields read below.
  known.insert(known.end(), {"Image", "Header", "Type"});
  if (!j.is_object()) return r.Fail(path, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = it.key().starts_with('_');  // '_' keys are comments
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return r.Fail(Reader::Join(path, it.key().c_str()), "unknown field");
  }
  int type = 0;
  bool ok = ReadSetupFields(r, j, path, out) && r.Sprite(j, path, "Image", out.Image) &&
            r.String(j, path, "Header", out.Header, true) && r.Enum(j, path, "Type", kMachineTypeNames, type, true);
  // Set before the test of ok, as type holds a valid index even if the read failed: it starts at
  // 0.
  out.Type = static_cast<MachineUpgradeTypes>(type);
  if (!ok) return false;
  // A line or a machine at 0 never moves, so nothing on the floor is ever crushed.
  const bool moves = out.Type == MachineUpgradeTypes::LineSpeed || out.Type == MachineUpgradeTypes::MachineSpeed ||
                     out.Type == MachineUpgradeTypes::MachineSize;
  // CheckSetupValues has already accepted a power of 0, so the lower end is tested again, now
  // strictly. A LineSpeed with base 10, step -1 and MaxLevel 10 passes there and fails here.
  if (moves && !(PowerRange(out).low > 0))
    return r.Fail(Reader::Join(path, "PowerBaseValue"),
                  std::string(kMachineTypeNames[type]) + " of 0 stops the floor: a power above 0 at every level is needed");
  return true;
}

// A floor's rows are laid out cheapest first, so the player levels that open them rise with
// the row order too: for every item level, a row's block asks at least what the earlier rows'
// blocks on that level ask. A row with no block on level 0 is bought at once, so it may only
// follow rows that are bought at once as well.
bool CheckBlocksRise(Reader& r, const FactoryProducts& floor, const std::string& floorPath) {
  struct Highest {
    int required;
    size_t row;
  };
  // For each item level, the requirement of the latest row that has a block on it. Since a lower
  // one is refused, the latest is also the highest.
  std::map<int, Highest> highest;  // by item level
  const std::string rows = Reader::Join(floorPath, "ProductsForFactory");
  for (size_t i = 0; i < floor.ProductsForFactory.size(); ++i) {
    // Setup is not null here: ParseProducts gives every row one before reading it, and calls this
    // check only after the whole list was read.
    const std::vector<BlockUpgradeDetails>& blocks = floor.ProductsForFactory[i].Setup->BlockUpgradeDetails;
    const std::string setup = Reader::At(rows, i) + ".Setup";
    // Level 0 is the first purchase, because an item not owned stands at -1 and a block is matched
    // against level + 1.
    const bool boughtAtOnce =
        std::none_of(blocks.begin(), blocks.end(), [](const BlockUpgradeDetails& b) { return b.BlockObjectLevel == 0; });
    // Only a requirement above 0 stands in the way: after a row that opens at player level 0, a
    // row with no block is still in order. This case needs its own test, since the loop below sees
    // only blocks that exist.
    if (auto it = highest.find(0); boughtAtOnce && it != highest.end() && it->second.required > 0)
      return r.Fail(Reader::Join(setup, "BlockUpgradeDetails"),
                    "no block on level 0, but " + Reader::At(rows, it->second.row) + " before it opens at level " +
                        std::to_string(it->second.required) + " (block levels must rise with the row order)");
    for (size_t b = 0; b < blocks.size(); ++b) {
      const BlockUpgradeDetails& block = blocks[b];
      // The first block seen on an item level has nothing to be compared with; try_emplace stores
      // it and the loop goes on.
      auto [it, added] = highest.try_emplace(block.BlockObjectLevel, Highest{block.RequiredUserLevel, i});
      if (added) continue;
      // Requirements of 2, 5 and 4 on the same item level fail at the third row, with the second
      // named as the one it falls below. Equal values pass.
      if (block.RequiredUserLevel < it->second.required)
        return r.Fail(Reader::At(Reader::Join(setup, "BlockUpgradeDetails"), b) + ".RequiredUserLevel",
                      std::to_string(block.RequiredUserLevel) + " on level " + std::to_string(block.BlockObjectLevel) +
                          " is below " + std::to_string(it->second.required) + " of " +
                          Reader::At(rows, it->second.row) + " (block levels must rise with the row order)");
      it->second = {block.RequiredUserLevel, i};
    }
  }
  return true;
}

// The caller reports the failure (once).
bool Finish(bool ok, const Reader& r, std::string& error) {
  // On success the caller's error text is left untouched.
  if (!ok) error = r.Error();
  return ok;
}

}  // namespace

bool EconomyConfigLoader::IsReservedKey(std::string_view key) {
  for (const char* reserved : Constants::Keys::kGameState)
    if (key == reserved) return true;
  return false;
}

// Builds everything in a local result, so a failed parse leaves out as the caller had it. fileName
// is not opened here; it only gives the reader a name for its messages.
bool EconomyConfigLoader::ParseProducts(std::string_view fileName, std::string_view text, ProductABSetup& out,
                                        std::string& error, const engine::SpriteLibrary* sprites) {
  Reader r(fileName, sprites);
  ProductABSetup result;
  json root;
  bool ok = r.Parse(text, root) && r.Object(root, "", {"VersionKey", "ProductsForFactory"}) &&
            r.String(root, "", "VersionKey", result.VersionKey) &&
            r.List(root, "", "ProductsForFactory", true, true, [&](const json& floor, const std::string& p) {
              // This reference into the vector holds until the next floor is added, which happens
              // only after this callback has returned.
              FactoryProducts& f = result.ProductsForFactory.emplace_back();
              return r.Object(floor, p, {"ProductsForFactory"}) &&
                     r.List(floor, p, "ProductsForFactory", true, false, [&](const json& item, const std::string& ip) {
                       auto setup = std::make_shared<ProductSetup>();
                       // The row is created with the setup still empty and shares it, so what
                       // ReadProductSetup fills in through *setup appears in the row.
                       f.ProductsForFactory.emplace_back(setup);
                       return ReadItemSetup(r, item, ip, [&](const json& s, const std::string& sp) {
                         return ReadProductSetup(r, s, sp, *setup);
                       });
                     }) &&
                     CheckBlocksRise(r, f, p);
            });
  if (ok) out = std::move(result);
  return Finish(ok, r, error);
}

// Works like ParseProducts, with machine rows in place of products and without the check that
// block levels rise.
bool EconomyConfigLoader::ParseMachineUpgrades(std::string_view fileName, std::string_view text,
                                               MachineUpgradeABSetup& out, std::string& error,
                                               const engine::SpriteLibrary* sprites) {
  Reader r(fileName, sprites);
  MachineUpgradeABSetup result;
  json root;
  bool ok = r.Parse(text, root) && r.Object(root, "", {"VersionKey", "MachineUpgradeList"}) &&
            r.String(root, "", "VersionKey", result.VersionKey) &&
            r.List(root, "", "MachineUpgradeList", true, true, [&](const json& floor, const std::string& p) {
              FactoryMachineUpgrades& f = result.MachineUpgradeList.emplace_back();
              return r.Object(floor, p, {"Details"}) &&
                     r.List(floor, p, "Details", true, false, [&](const json& item, const std::string& ip) {
                       // Shared with the row added next, which therefore sees the fields as they
                       // are read.
                       auto setup = std::make_shared<MachineUpgradeSetup>();
                       f.Details.emplace_back(setup);
                       return ReadItemSetup(r, item, ip, [&](const json& s, const std::string& sp) {
                         return ReadMachineSetup(r, s, sp, *setup);
                       });
                     });
            });
  if (ok) out = std::move(result);
  return Finish(ok, r, error);
}

bool EconomyConfigLoader::LoadProducts(const std::string& path, ProductABSetup& out, std::string& error,
                                       const engine::SpriteLibrary* sprites) {
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  return ParseProducts(path, text, out, error, sprites);
}

bool EconomyConfigLoader::LoadMachineUpgrades(const std::string& path, MachineUpgradeABSetup& out, std::string& error,
                                              const engine::SpriteLibrary* sprites) {
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  return ParseMachineUpgrades(path, text, out, error, sprites);
}

// Loads both files and then checks what neither can show alone. Products and machines are replaced
// together or not at all: any failure returns before the moves at the end, so the caller never
// holds one new half beside an old one.
bool EconomyConfigLoader::Load(const std::string& productsPath, const std::string& machinesPath,
                               ProductABSetup& products, MachineUpgradeABSetup& machines, std::string& error,
                               const engine::SpriteLibrary* sprites) {
  ProductABSetup p;
  MachineUpgradeABSetup m;
  // A failure in the products file stops here, so the machines file is not read and error
  // describes the first problem.
  if (!LoadProducts(productsPath, p, error, sprites) || !LoadMachineUpgrades(machinesPath, m, error, sprites))
    return false;
  // Levels of both kinds share one store, so a key must be unique over both files.
  std::map<std::string, std::string> productKeys;
  // Keys within one file are already unique, because the reader refused repeats, so each emplace
  // here adds an entry. The path is stored along with the key for the message below.
  for (size_t f = 0; f < p.ProductsForFactory.size(); ++f)
    for (size_t i = 0; i < p.ProductsForFactory[f].ProductsForFactory.size(); ++i)
      productKeys.emplace(p.ProductsForFactory[f].ProductsForFactory[i].Setup->SaveKey,
                          "ProductsForFactory[" + std::to_string(f) + "].ProductsForFactory[" + std::to_string(i) +
                              "].Setup.SaveKey");
  for (size_t f = 0; f < m.MachineUpgradeList.size(); ++f)
    for (size_t i = 0; i < m.MachineUpgradeList[f].Details.size(); ++i) {
      const std::string& key = m.MachineUpgradeList[f].Details[i].Setup->SaveKey;
      auto it = productKeys.find(key);
      if (it == productKeys.end()) continue;
      error = machinesPath + ": MachineUpgradeList[" + std::to_string(f) + "].Details[" + std::to_string(i) +
              "].Setup.SaveKey: duplicate save key '" + key + "' (also " + productsPath + ": " + it->second + ")";
      return false;
    }
  // The two lists must have the same number of floors: five floors of products and four of machine
  // upgrades fail the load.
  if (p.ProductsForFactory.size() != m.MachineUpgradeList.size()) {
    error = machinesPath + ": MachineUpgradeList: " + std::to_string(m.MachineUpgradeList.size()) +
            " floors, but " + productsPath + " has " + std::to_string(p.ProductsForFactory.size());
    return false;
  }
  products = std::move(p);
  machines = std::move(m);
  return true;
}

}  // namespace ZarvoGames::Economy
