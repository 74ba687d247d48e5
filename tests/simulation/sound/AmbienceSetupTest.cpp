/*
 * Loads the shipped ambience file and then a row of faulty documents through a temporary file. A
 * failed load must return false, name the path and the field at fault, and leave the setup as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "simulation/sound/AmbienceSetup.h"

using namespace ZarvoGames;

TEST(AmbienceSetupTest, ShippedFileGivesEveryFloorAHall) {
  AmbienceSetup setup;
  std::string error;
  ASSERT_TRUE(AmbienceSetup::Load(PRESSMORA_SOURCE_DIR "/data/ambience.json", setup, error)) << error;
  ASSERT_EQ(setup.FloorAmbience.size(), 4u);
  for (AudioTypes hall : setup.FloorAmbience) EXPECT_NE(hall, AudioTypes::Outside);
  EXPECT_EQ(setup.LockedAmbience, AudioTypes::Outside);
  EXPECT_GT(setup.CrossfadeTime, 0);
}

TEST(AmbienceSetupTest, ErrorsNameTheFileAndTheField) {
  // After the first, each document has a single fault, so the message has to come from the field
  // under test.
  const struct {
    const char* doc;
    const char* error;  // after "<path>: "
  } cases[] = {
      {R"([1])", "expected an object"},
      {R"({"LockedAmbience": "Outside", "CrossfadeTime": 1})", "FloorAmbience: a list of one ambience per floor"},
      {R"({"FloorAmbience": [], "LockedAmbience": "Outside", "CrossfadeTime": 1})", "FloorAmbience: a list"},
      {R"({"FloorAmbience": ["Factory1", "Egg1Crush"], "LockedAmbience": "Outside", "CrossfadeTime": 1})",
       "FloorAmbience[1]: one of \"Factory1\""},
      {R"({"FloorAmbience": ["Factory1"], "LockedAmbience": 3, "CrossfadeTime": 1})", "LockedAmbience: one of"},
      {R"({"FloorAmbience": ["Factory1"], "CrossfadeTime": 1})", "LockedAmbience: an ambience is needed"},
      {R"({"FloorAmbience": ["Factory1"], "LockedAmbience": "Outside", "CrossfadeTime": -1})",
       "CrossfadeTime: a number of seconds from 0 to 10"},
      {R"({"FloorAmbience": ["Factory1"], "LockedAmbience": "Outside"})", "CrossfadeTime: a number"},
  };
  // The process id keeps test runs that go on side by side from writing to the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pressmora_ambience_" + std::to_string(::getpid()) + ".json")).string();
  for (const auto& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << c.doc;
    AmbienceSetup setup;
    // No document holds a 7, so a value taken over from a faulty file would show.
    setup.CrossfadeTime = 7;
    std::string error;
    EXPECT_FALSE(AmbienceSetup::Load(path, setup, error)) << c.doc;
    // Searching backwards from position 0 can match only at the start, so the table may give just
    // the beginning of a message.
    EXPECT_EQ(error.rfind(path + ": " + c.error, 0), 0u) << error;
    EXPECT_EQ(setup.CrossfadeTime, 7) << "a bad file changed the setup";
  }
  std::filesystem::remove(path);
  std::string error;
  AmbienceSetup setup;
  EXPECT_FALSE(AmbienceSetup::Load(path, setup, error));
  EXPECT_EQ(error, path + ": cannot be read: No such file or directory");
}
