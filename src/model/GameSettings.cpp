/*
 * Reads the tuning values from JSON and decides which copy the game sees. Load reads the file and
 * hands its text to Parse, which checks types first and ranges second. Current prefers the scene's
 * settings manager, then the copy held by the world, then built-in defaults when there is no
 * world.
 */
#include "model/GameSettings.h"

#include <algorithm>

#include "common/JsonReader.h"
#include "engine/app/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "model/SettingsManager.h"

namespace ZarvoGames {

namespace {

// The world's copy of the settings, for a world without a settings manager (tests, tools).
struct GameSettingsHolder {
  explicit GameSettingsHolder(engine::World&) {}
  GameSettings value;
  // The scene's settings manager, looked for once: its asset wins over the file.
  engine::Ref<SettingsManager> manager;
  // Set even when the search finds no manager, so the search is not repeated on each call of
  // Current.
  bool lookedForManager = false;
};

}  // namespace

bool GameSettings::Parse(const std::string& fileName, const std::string& text, GameSettings& out,
                         std::string& error) {
  JsonReader r(fileName);
  JsonReader::json root;
  // Work on a copy: fields missing from the text keep what out already holds, and a failure leaves
  // out untouched.
  GameSettings s = out;
  float multiplier = static_cast<float>(s.OfflineEarningsFinalMultiplier);  // single precision, as the asset stores it
  // The chain stops at the first failure, so the range checks below run only on values that were
  // read successfully.
  bool ok = r.Parse(text, root) &&
            r.Object(root, "", {"OfflineEarningsFinalMultiplier", "CrushedItemsDisappearPoint", "BonusItemCrushSlowMotionTime",
                                "BonusItemCrushPopupWaitTime", "BonusItemCrushPopupAnimTime", "DoubleEarningDurations"}) &&
            r.Float(root, "", "OfflineEarningsFinalMultiplier", multiplier) &&
            r.Float(root, "", "CrushedItemsDisappearPoint", s.CrushedItemsDisappearPoint) &&
            r.Float(root, "", "BonusItemCrushSlowMotionTime", s.BonusItemCrushSlowMotionTime) &&
            r.Float(root, "", "BonusItemCrushPopupWaitTime", s.BonusItemCrushPopupWaitTime) &&
            r.Float(root, "", "BonusItemCrushPopupAnimTime", s.BonusItemCrushPopupAnimTime) &&
            r.IntList(root, "", "DoubleEarningDurations", s.DoubleEarningDurations);
  // Money and time never run backwards.
  if (ok && !(multiplier >= 0)) ok = r.Fail("OfflineEarningsFinalMultiplier", "a multiplier of 0 or more is needed");
  const struct {
    const char* name;
    float value;
  } times[] = {{"BonusItemCrushSlowMotionTime", s.BonusItemCrushSlowMotionTime},
               {"BonusItemCrushPopupWaitTime", s.BonusItemCrushPopupWaitTime},
               {"BonusItemCrushPopupAnimTime", s.BonusItemCrushPopupAnimTime}};
  // Written as !(value >= 0) so that NaN, which fails every comparison, is refused along with
  // negative numbers.
  for (const auto& t : times)
    if (ok && !(t.value >= 0)) ok = r.Fail(t.name, "a number of seconds of 0 or more is needed");
  // Unlike the times above, 0 is refused here: {300, 0} fails at index 1.
  for (size_t i = 0; ok && i < s.DoubleEarningDurations.size(); ++i)
    if (s.DoubleEarningDurations[i] <= 0)
      ok = r.Fail(JsonReader::At("DoubleEarningDurations", i), "a number of seconds above 0 is needed");
  if (!ok) {
    error = r.Error();
    return false;
  }
  // Written back only when the text gives it. Otherwise a double already in out, such as 0.88,
  // would be rounded to the nearest float, about 0.879999995.
  if (root.contains("OfflineEarningsFinalMultiplier")) s.OfflineEarningsFinalMultiplier = static_cast<double>(multiplier);
  out = std::move(s);
  return true;
}

bool GameSettings::Load(const std::string& path, GameSettings& out, std::string& error) {
  // Keeps only the file name for messages. Without a slash, npos + 1 wraps to 0 and the whole path
  // is used.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  return Parse(file, text, out, error);
}

// Returns a reference into the manager or the world's holder, so it must not be kept beyond their
// lifetime.
const GameSettings& GameSettings::Current() {
  static const GameSettings defaults;
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return defaults;
  GameSettingsHolder& holder = w->Service<GameSettingsHolder>();
  if (!holder.lookedForManager) {
    holder.lookedForManager = true;
    holder.manager = SettingsManager::Instance();
  }
  if (SettingsManager* m = holder.manager.Get()) return m->gameSettings;
  return holder.value;
}

// Replaces only the world's copy: while a settings manager is found, Current goes on returning the
// manager's values. Without a world the call does nothing.
void GameSettings::SetCurrent(const GameSettings& settings) {
  if (engine::World* w = engine::World::CurrentOrNull()) w->Service<GameSettingsHolder>().value = settings;
}

}  // namespace ZarvoGames
