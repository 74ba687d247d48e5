/*
 * Reads the ambience choice of each floor from a JSON file and checks it field by field. Load
 * opens and parses the file, then passes each sound name through ReadAmbience, which also builds
 * the message for a bad one. The first problem ends the load.
 */
#include "game/sound/AmbienceSetup.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace ZarvoGames {

namespace {

// A value that is not a string leaves type empty and is refused like an unknown name. A real sound
// that is no ambience, such as "ButtonClick", is refused too.
bool ReadAmbience(const nlohmann::json& value, const std::string& at, AudioTypes& out, std::string& error) {
  std::optional<AudioTypes> type;
  if (value.is_string()) type = AudioTypeFromName(value.get<std::string>());
  if (!type || !IsAmbience(*type))
    return error = at + ": one of \"Factory1\", \"Factory2\", \"Factory3\" or \"Outside\" is needed", false;
  out = *type;
  return true;
}

}  // namespace

bool AmbienceSetup::Load(const std::string& path, AmbienceSetup& out, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = path + ": cannot be read", false;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = path + ": not a JSON object", false;
  // Filled on the side and moved to out at the end, so a failed load leaves out unchanged.
  AmbienceSetup setup;
  auto floors = j.find("FloorAmbience");
  if (floors == j.end() || !floors->is_array() || floors->empty())
    return error = path + ": FloorAmbience: a list of one ambience per floor is needed", false;
  setup.FloorAmbience.resize(floors->size());
  for (size_t i = 0; i < floors->size(); ++i)
    if (!ReadAmbience((*floors)[i], path + ": FloorAmbience[" + std::to_string(i) + "]", setup.FloorAmbience[i], error))
      return false;
  auto locked = j.find("LockedAmbience");
  if (locked == j.end()) return error = path + ": LockedAmbience: an ambience is needed", false;
  if (!ReadAmbience(*locked, path + ": LockedAmbience", setup.LockedAmbience, error)) return false;
  auto fade = j.find("CrossfadeTime");
  if (fade == j.end() || !fade->is_number() || fade->get<double>() < 0 || fade->get<double>() > 10)
    return error = path + ": CrossfadeTime: a number of seconds from 0 to 10 is needed", false;
  setup.CrossfadeTime = fade->get<float>();
  out = std::move(setup);
  return true;
}

}  // namespace ZarvoGames
