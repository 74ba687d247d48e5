/*
 * Reads the configuration file into four records, hands them out through static accessors, and
 * keeps the sound and haptics switches. Init picks the path and calls LoadSettings, which parses
 * everything into a local Assets and moves it into the manager only when the whole file is good.
 * CheckSettings runs the same parse and drops the result. The sound flag is cached in the manager,
 * while the mute switch lives in the world's key-value store and is read from there at each use,
 * so it works without a manager.
 */
#include "model/SettingsManager.h"

#include <utility>

#include "common/JsonReader.h"
#include "engine/app/AppContext.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/UrlOpener.h"
#include "framework/haptic/ZarvoHapticManager.h"

namespace ZarvoGames {

namespace {

// One default-built value per record type, made on first use and kept until the program ends, so
// the accessors can return a reference even when no manager exists.
template <class T>
const T& Defaults() {
  static const T value;
  return value;
}

}  // namespace

std::string SettingsManager::DefaultSettingsPath() {
  engine::World* w = engine::World::CurrentOrNull();
  // Without a world, or with an empty dataDir, the path is "data/settings.json", relative to the
  // working directory.
  const std::string dir = w ? w->Service<engine::AppContext>().dataDir : std::string();
  return (dir.empty() ? std::string("data") : dir) + "/settings.json";
}

// The result is dropped on purpose of start-up going on: after a failed load, already logged, the
// records simply keep the values they had.
void SettingsManager::Init() { LoadSettings(settingsPath.empty() ? DefaultSettingsPath() : settingsPath); }

namespace {

// Staging area for one read. A failure halfway leaves it partly filled, which is harmless because
// callers use it only after ReadAssets returns true.
struct Assets {
  ZarvoGames::GameSettings game;
  ZarvoGames::LevelSettings level;
  ZarvoGames::NotificationSettings notes;
  ZarvoGames::FollowSettings follow;
};

bool ReadAssets(const std::string& path, Assets& out, std::string& error) {
  // Only the file name goes into messages: "data/settings.json" gives "settings.json". With no
  // slash, find_last_of returns npos, npos + 1 wraps to 0 and the whole path is kept.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  using json = JsonReader::json;
  ZarvoGames::GameSettings& game = out.game;
  ZarvoGames::LevelSettings& level = out.level;
  ZarvoGames::NotificationSettings& notes = out.notes;
  ZarvoGames::FollowSettings& follow = out.follow;
  JsonReader r(file);
  json doc;
  // From here on ok guards every lookup: once one step fails, the later sections are skipped, so
  // the error reported belongs to the first failure.
  bool ok = r.Parse(text, doc) &&
            r.Object(doc, "", {"GameSettings", "LevelSettings", "NotificationSettings", "FollowSettings"});
  // The game settings read themselves (their messages already name this file and record).
  const json* g = ok ? r.Field(doc, "", "GameSettings", true) : nullptr;
  // Parse takes text, so the section is dumped back to a string. Its failure message goes straight
  // into error and not into r, which is why gameOk is kept apart for the end of the function.
  const bool gameOk = g && ZarvoGames::GameSettings::Parse(file + ": GameSettings", g->dump(), game, error);
  ok = gameOk;
  // Single-precision constants keep their single-precision value in double sums.
  float multiplier = static_cast<float>(level.LevelExpMultiplier);
  const json* l = ok ? r.Field(doc, "", "LevelSettings", true) : nullptr;
  ok = l && r.Object(*l, "LevelSettings", {"MaximumLevel", "LevelExpMultiplier", "LevelBaseExp"}) &&
       r.Int(*l, "LevelSettings", "MaximumLevel", level.MaximumLevel, true) &&
       r.Float(*l, "LevelSettings", "LevelExpMultiplier", multiplier, true) &&
       r.Unsigned(*l, "LevelSettings", "LevelBaseExp", level.LevelBaseExp, true);
  if (ok && level.MaximumLevel < 1) ok = r.Fail("LevelSettings.MaximumLevel", "a level of 1 or more is needed");
  // Written as a negated comparison so that a NaN is refused too; multiplier <= 0 would let it
  // through.
  if (ok && !(multiplier > 0)) ok = r.Fail("LevelSettings.LevelExpMultiplier", "a multiplier above 0 is needed");
  // The value passes through a float on its way to the double: 1.1 in the file is kept as about
  // 1.1000000238. Reading it directly as a double would shift every sum built on it.
  level.LevelExpMultiplier = static_cast<double>(multiplier);
  const json* n = ok ? r.Field(doc, "", "NotificationSettings", true) : nullptr;
  ok = n && r.Object(*n, "NotificationSettings", {"Title", "Contexts"}) &&
       r.String(*n, "NotificationSettings", "Title", notes.Title, true) &&
       r.List(*n, "NotificationSettings", "Contexts", true, false, [&](const json& e, const std::string& p) {
         // The reference is good only until the next emplace_back, so it must not be kept beyond
         // this call.
         NotificationContext& c = notes.Contexts.emplace_back();
         return r.Object(e, p, {"FirstPart", "SecondPart", "ThirdPart"}) && r.String(e, p, "FirstPart", c.FirstPart, true) &&
                r.String(e, p, "SecondPart", c.SecondPart, true) && r.String(e, p, "ThirdPart", c.ThirdPart, true);
       });
  // An account name goes into a deep link as it stands: see FollowSettings::IsValidAccount.
  const auto account = [&](const json& rec, const char* name, std::string& out) {
    const json* v = r.Field(rec, "FollowSettings", name, true);
    if (!v) return false;
    // The type is tested before get, so a string is only asked of a value that is one. Here out is
    // the lambda's own parameter, not the Assets.
    if (!v->is_string() || !ZarvoGames::FollowSettings::IsValidAccount(v->get<std::string>()))
      return r.Fail("FollowSettings", std::string("field '") + name + "' must be 1 to " +
                                          std::to_string(ZarvoGames::FollowSettings::kMaxAccountLength) +
                                          " letters, digits, '.' or '_'");
    out = v->get<std::string>();
    return true;
  };
  const json* f = ok ? r.Field(doc, "", "FollowSettings", true) : nullptr;
  ok = f &&
       r.Object(*f, "FollowSettings",
                {"FollowPageUrl", "MakerAccount", "PartnerAccount", "LeaderboardIdIOS", "LeaderboardIdAndroid"}) &&
       r.String(*f, "FollowSettings", "FollowPageUrl", follow.FollowPageUrl, true) &&
       (engine::UrlOpener::IsWebAddress(follow.FollowPageUrl) ||
        r.Fail("FollowSettings", "field 'FollowPageUrl' must be an http(s) address")) &&
       account(*f, "MakerAccount", follow.MakerAccount) && account(*f, "PartnerAccount", follow.PartnerAccount) &&
       r.String(*f, "FollowSettings", "LeaderboardIdIOS", follow.LeaderboardIdIOS, true) &&
       r.String(*f, "FollowSettings", "LeaderboardIdAndroid", follow.LeaderboardIdAndroid, true);
  // When the game section was found but its Parse failed, error already holds the message, and
  // copying r.Error() would overwrite it. In the other failures the message is in r.
  if (!ok && !(g && !gameOk)) error = r.Error();
  return ok;
}

}  // namespace

bool SettingsManager::CheckSettings(const std::string& path, std::string& error) {
  Assets assets;
  return ReadAssets(path, assets, error);
}

// All or nothing: the members change only after a complete read. They are assigned in place, so
// references from the accessors then show the new values, but iterators or element references into
// their lists must not be held across a reload.
bool SettingsManager::LoadSettings(const std::string& path) {
  Assets assets;
  std::string error;
  if (!ReadAssets(path, assets, error)) {
    engine::Log::Error("%s", error.c_str());
    return false;
  }
  followSettings = std::move(assets.follow);
  gameSettings = std::move(assets.game);
  levelSettings = assets.level;
  notificationSettings = std::move(assets.notes);
  return true;
}

// The reference points into the manager while there is one and must not outlive it. Without a
// manager the caller gets built-in defaults, not the contents of the file. The three accessors
// below work the same way.
const ZarvoGames::GameSettings& SettingsManager::Settings() {
  SettingsManager* m = Instance();
  return m ? m->gameSettings : Defaults<ZarvoGames::GameSettings>();
}

const ZarvoGames::LevelSettings& SettingsManager::LevelSettings() {
  SettingsManager* m = Instance();
  return m ? m->levelSettings : Defaults<ZarvoGames::LevelSettings>();
}

const ZarvoGames::NotificationSettings& SettingsManager::NotificationSettings() {
  SettingsManager* m = Instance();
  return m ? m->notificationSettings : Defaults<ZarvoGames::NotificationSettings>();
}

const ZarvoGames::FollowSettings& SettingsManager::FollowSettings() {
  SettingsManager* m = Instance();
  return m ? m->followSettings : Defaults<ZarvoGames::FollowSettings>();
}

bool SettingsManager::IsSoundOn() {
  SettingsManager* m = Instance();
  if (!m) return false;
  if (!m->isInitialLoadDoneSound_) {
    m->isInitialLoadDoneSound_ = true;
    m->isSoundOn_ = m->world().Service<engine::KeyValueStore>().GetInt(SoundSettingsKey, 0) == 1;
  }
  return m->isSoundOn_;
}

void SettingsManager::SetIsSoundOn(bool on) {
  SettingsManager* m = Instance();
  if (!m) return;
  // Marks the flag as loaded, so that a later IsSoundOn returns this value without going to the
  // store.
  m->isInitialLoadDoneSound_ = true;
  m->isSoundOn_ = on;
  m->world().Service<engine::KeyValueStore>().SetInt(SoundSettingsKey, on ? 1 : 0);
}

bool SettingsManager::SoundMuted() {
  engine::World* w = engine::World::CurrentOrNull();
  return w && w->Service<engine::KeyValueStore>().GetInt(MuteSettingKey, 0) == 1;
}

void SettingsManager::SetSoundMuted(bool mute) {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return;
  // Stored before it is applied, because ApplySoundMute reads the switch back from the store; the
  // other way round it would set the volume of the old state.
  w->Service<engine::KeyValueStore>().SetInt(MuteSettingKey, mute ? 1 : 0);
  ApplySoundMute(*w);
}

void SettingsManager::ApplySoundMute(engine::World& w) {
  const bool mute = w.Service<engine::KeyValueStore>().GetInt(MuteSettingKey, 0) == 1;
  w.Service<engine::AudioDevice>().SetListenerVolume(mute ? 0.0f : 1.0f);
}

bool SettingsManager::ToggleSound() {
  const bool mute = !SoundMuted();
  SetSoundMuted(mute);
  // Each switch is flipped from its own stored state, not derived from the other: on an empty
  // store both go from 0 to 1.
  SetIsSoundOn(!IsSoundOn());
  return mute;
}

bool SettingsManager::ToggleHaptics() {
  const bool on = Haptic::ZarvoHapticManager::IsDisabled();  // off becomes on
  Haptic::ZarvoHapticManager::SetIsDisabled(!on);
  return on;
}

bool SettingsManager::IsHapticsOn() { return !Haptic::ZarvoHapticManager::IsDisabled(); }

}  // namespace ZarvoGames
