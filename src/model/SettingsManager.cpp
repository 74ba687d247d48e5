#include "model/SettingsManager.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/AppContext.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/KeyValueStore.h"
#include "framework/haptic/ZarvoHapticManager.h"

namespace ZarvoGames {

namespace {

using nlohmann::json;

// Reads one field of a record; the error names the file, the record and the field.
class Reader {
 public:
  Reader(const json& doc, std::string where, std::string& error) : doc_(doc), where_(std::move(where)), error_(error) {}

  const json* Field(const char* name, bool (json::*isType)() const, const char* typeName) {
    if (!error_.empty()) return nullptr;
    auto it = doc_.find(name);
    if (it == doc_.end()) {
      error_ = where_ + ": missing field '" + name + "'";
      return nullptr;
    }
    if (!((*it).*isType)()) {
      error_ = where_ + ": field '" + name + "' must be " + typeName;
      return nullptr;
    }
    return &*it;
  }
  // Single-precision constants keep their single-precision value in double sums.
  void Single(const char* name, double& out) {
    if (const json* v = Field(name, &json::is_number, "a number")) out = static_cast<double>(v->get<float>());
  }
  void Number(const char* name, float& out) {
    if (const json* v = Field(name, &json::is_number, "a number")) out = v->get<float>();
  }
  void Integer(const char* name, int32_t& out) {
    if (const json* v = Field(name, &json::is_number_integer, "an integer")) out = v->get<int32_t>();
  }
  void Unsigned(const char* name, uint64_t& out) {
    if (const json* v = Field(name, &json::is_number_unsigned, "a positive integer")) out = v->get<uint64_t>();
  }
  void Text(const char* name, std::string& out) {
    if (const json* v = Field(name, &json::is_string, "a text")) out = v->get<std::string>();
  }
  void Integers(const char* name, std::vector<int32_t>& out) {
    const json* v = Field(name, &json::is_array, "a list");
    if (!v) return;
    std::vector<int32_t> values;
    for (const json& e : *v) {
      if (!e.is_number_integer()) {
        error_ = where_ + ": field '" + name + "' must hold integers";
        return;
      }
      values.push_back(e.get<int32_t>());
    }
    out = std::move(values);
  }
  const json* Record(const char* name) { return Field(name, &json::is_object, "an object"); }
  const json* List(const char* name) { return Field(name, &json::is_array, "a list"); }

 private:
  const json& doc_;
  std::string where_;
  std::string& error_;
};

template <class T>
const T& Defaults() {
  static const T value;
  return value;
}

}  // namespace

std::string SettingsManager::DefaultSettingsPath() {
  engine::World* w = engine::World::CurrentOrNull();
  const std::string dir = w ? w->Service<engine::AppContext>().dataDir : std::string();
  return (dir.empty() ? std::string("data") : dir) + "/settings.json";
}

void SettingsManager::Init() { LoadSettings(settingsPath.empty() ? DefaultSettingsPath() : settingsPath); }

bool SettingsManager::LoadSettings(const std::string& path) {
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("%s: cannot read %s", file.c_str(), path.c_str());
    return false;
  }
  json doc = json::parse(in, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("%s: not a JSON object", file.c_str());
    return false;
  }
  std::string error;
  ZarvoGames::GameSettings game;
  ZarvoGames::LevelSettings level;
  ZarvoGames::NotificationSettings notes;
  ZarvoGames::FollowSettings follow;
  Reader top(doc, file, error);
  if (const json* g = top.Record("GameSettings"); g && error.empty())
    ZarvoGames::GameSettings::Parse(file + ": GameSettings", g->dump(), game, error);
  if (const json* l = top.Record("LevelSettings")) {
    Reader r(*l, file + ": LevelSettings", error);
    r.Integer("MaximumLevel", level.MaximumLevel);
    r.Single("LevelExpMultiplier", level.LevelExpMultiplier);
    r.Unsigned("LevelBaseExp", level.LevelBaseExp);
  }
  if (const json* n = top.Record("NotificationSettings")) {
    Reader r(*n, file + ": NotificationSettings", error);
    r.Text("Title", notes.Title);
    if (const json* list = r.List("Contexts")) {
      for (size_t i = 0; i < list->size() && error.empty(); ++i) {
        const json& e = (*list)[i];
        const std::string where = file + ": NotificationSettings: Contexts[" + std::to_string(i) + "]";
        if (!e.is_object()) {
          error = where + ": must be an object";
          break;
        }
        NotificationContext c;
        Reader cr(e, where, error);
        cr.Text("FirstPart", c.FirstPart);
        cr.Text("SecondPart", c.SecondPart);
        cr.Text("ThirdPart", c.ThirdPart);
        notes.Contexts.push_back(std::move(c));
      }
    }
  }
  if (const json* f = top.Record("FollowSettings")) {
    const std::string where = file + ": FollowSettings";
    Reader r(*f, where, error);
    r.Text("MakerAccount", follow.MakerAccount);
    r.Text("PartnerAccount", follow.PartnerAccount);
    r.Text("LeaderboardIdIOS", follow.LeaderboardIdIOS);
    r.Text("LeaderboardIdAndroid", follow.LeaderboardIdAndroid);
    for (const auto& [name, value] : {std::pair{"MakerAccount", &follow.MakerAccount},
                                      std::pair{"PartnerAccount", &follow.PartnerAccount}})
      if (error.empty() && !ZarvoGames::FollowSettings::IsValidAccount(*value))
        error = where + ": field '" + name + "' must be 1 to " +
                std::to_string(ZarvoGames::FollowSettings::kMaxAccountLength) + " letters, digits, '.' or '_'";
  }
  if (!error.empty()) {
    engine::Log::Error("%s", error.c_str());
    return false;
  }
  followSettings = std::move(follow);
  gameSettings = std::move(game);
  levelSettings = level;
  notificationSettings = std::move(notes);
  return true;
}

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
