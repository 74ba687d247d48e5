/*
 * Reads the ambience settings from a JSON file and accepts them only as a whole. Load fills a
 * local setup and checks one field after another, stopping at the first problem; the reader keeps
 * that message and Load copies it to the caller's error. The result is moved out only after the
 * last check, so a failed load leaves the caller's setup as it was.
 */
#include "simulation/sound/AmbienceSetup.h"

#include "common/JsonReader.h"

namespace ZarvoGames {

namespace {

using json = JsonReader::json;

bool ReadAmbience(JsonReader& r, const json& value, const std::string& at, AudioTypes& out) {
  std::optional<AudioTypes> type;
  if (value.is_string()) type = AudioTypeFromName(value.get<std::string>());
  // A value that is no string or no known name leaves type empty; a known sound that is no
  // ambience fails the second test. Both get the same message.
  if (!type || !IsAmbience(*type))
    return r.Fail(at, "one of \"Factory1\", \"Factory2\", \"Factory3\" or \"Outside\" is needed");
  out = *type;
  return true;
}

}  // namespace

bool AmbienceSetup::Load(const std::string& path, AmbienceSetup& out, std::string& error) {
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  JsonReader r(path);
  json j;
  AmbienceSetup setup;
  const auto read = [&] {
    if (!r.Parse(text, j)) return false;
    if (!r.Object(j, "", {"FloorAmbience", "LockedAmbience", "CrossfadeTime"})) return false;
    auto floors = j.find("FloorAmbience");
    if (floors == j.end() || !floors->is_array() || floors->empty())
      return r.Fail("FloorAmbience", "a list of one ambience per floor is needed");
    setup.FloorAmbience.resize(floors->size());
    for (size_t i = 0; i < floors->size(); ++i)
      if (!ReadAmbience(r, (*floors)[i], JsonReader::At("FloorAmbience", i), setup.FloorAmbience[i])) return false;
    auto locked = j.find("LockedAmbience");
    if (locked == j.end()) return r.Fail("LockedAmbience", "an ambience is needed");
    if (!ReadAmbience(r, *locked, "LockedAmbience", setup.LockedAmbience)) return false;
    auto fade = j.find("CrossfadeTime");
    // The order of the tests matters: the value is read only once the field is known to exist and
    // to be a number. Both 0 and 10 pass.
    if (fade == j.end() || !fade->is_number() || fade->get<double>() < 0 || fade->get<double>() > 10)
      return r.Fail("CrossfadeTime", "a number of seconds from 0 to 10 is needed");
    setup.CrossfadeTime = fade->get<float>();
    return true;
  };
  if (!read()) {
    error = r.Error();
    return false;
  }
  out = std::move(setup);
  return true;
}

}  // namespace ZarvoGames
