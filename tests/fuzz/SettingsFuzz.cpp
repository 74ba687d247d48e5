// The settings file over any text, as the start-up check reads it: it passes or fails with one
// message naming the file.
#include "FuzzTarget.h"
#include "model/SettingsManager.h"

FUZZ_TARGET(settings) {
  fuzz::Input in(data, size);
  const std::string path = fuzz::WriteScratch("settings.json", in.Rest());
  std::string error;
  if (!ZarvoGames::SettingsManager::CheckSettings(path, error)) FUZZ_CHECK(error.starts_with("settings.json"));
  return 0;
}
