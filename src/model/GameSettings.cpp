#include "model/GameSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
  bool lookedForManager = false;
};

template <class T>
bool Read(const nlohmann::json& j, const std::string& file, const char* field, T& out, std::string& error) {
  try {
    out = j.get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = file + ": field " + field + " has the wrong type";
    return false;
  }
}

}  // namespace

bool GameSettings::Parse(const std::string& fileName, const std::string& text, GameSettings& out,
                         std::string& error) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = fileName + ": not a JSON object";
    return false;
  }
  GameSettings s = out;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    bool ok = true;
    if (!key.empty() && key[0] == '_') continue;  // comments
    if (key == "OfflineEarningsFinalMultiplier") {
      float f = 0;  // kept in single precision, as the asset stores it
      ok = v.is_number() && Read(v, fileName, key.c_str(), f, error);
      s.OfflineEarningsFinalMultiplier = static_cast<double>(f);
    } else if (key == "CrushedItemsDisappearPoint") {
      ok = v.is_number() && Read(v, fileName, key.c_str(), s.CrushedItemsDisappearPoint, error);
    } else if (key == "BonusItemCrushSlowMotionTime") {
      ok = v.is_number() && Read(v, fileName, key.c_str(), s.BonusItemCrushSlowMotionTime, error);
    } else if (key == "BonusItemCrushPopupWaitTime") {
      ok = v.is_number() && Read(v, fileName, key.c_str(), s.BonusItemCrushPopupWaitTime, error);
    } else if (key == "BonusItemCrushPopupAnimTime") {
      ok = v.is_number() && Read(v, fileName, key.c_str(), s.BonusItemCrushPopupAnimTime, error);
    } else if (key == "DoubleEarningDurations") {
      ok = v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number_integer(); }) &&
           Read(v, fileName, key.c_str(), s.DoubleEarningDurations, error);
    } else {
      error = fileName + ": unknown field " + key;
      return false;
    }
    if (!ok) {
      error = fileName + ": field " + key + " has the wrong type";
      return false;
    }
  }
  out = std::move(s);
  return true;
}

bool GameSettings::Load(const std::string& path, GameSettings& out, std::string& error) {
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::ifstream in(path);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(file, text.str(), out, error);
}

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

void GameSettings::SetCurrent(const GameSettings& settings) {
  if (engine::World* w = engine::World::CurrentOrNull()) w->Service<GameSettingsHolder>().value = settings;
}

}  // namespace ZarvoGames
