/*
 * Tests loading of the settings file, the static accessors that hand its sections out, and the
 * sound and haptics switches. The fixture builds a world with a settings manager reading the
 * shipped file and a sound manager without real clips. The loading tests then feed altered copies
 * of that file, or small broken ones, to the same manager and check that a refused load leaves the
 * earlier values standing. The toggle tests compare the static state with what the key-value store
 * holds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/store/KeyValueStore.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/sound/SoundManager.h"
#include "model/SettingsManager.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

class SettingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsManager::ResetForTests();
    SoundManager::ResetForTests();
    // The path and the clip slots are filled in while activation is held, so both are in place
    // before the components are released. No test calls LoadSettings for the shipped values; they
    // come from this path.
    w.HoldActivation();
    manager = w.CreateGameObject("Settings")->AddComponent<SettingsManager>();
    manager->settingsPath = PRESSMORA_SOURCE_DIR "/data/settings.json";
    w.CreateGameObject("Sound")->AddComponent<SoundManager>()->clips.resize(kAudioTypeCount);
    w.ReleaseActivation();
  }
  // Calls within one process reuse the same path and overwrite the file, so a text must be loaded
  // before the next one is written.
  std::string Write(const std::string& text) {
    // Tests run side by side in their own processes: each writes its own file.
    const std::string path = testing::TempDir() + "settings_test_" + std::to_string(getpid()) + ".json";
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  // An absent key reads as -1, which cannot be mistaken for a stored 0 or 1.
  int Stored(const char* key) { return w.Service<KeyValueStore>().GetInt(key, -1); }
  World w;
  SettingsManager* manager = nullptr;
};

TEST_F(SettingsManagerTest, HandsOutTheShippedAssets) {
  const GameSettings& g = SettingsManager::Settings();
  // Comparing addresses shows that the accessor returns the manager's own object and not a copy,
  // so later changes to it are seen by callers.
  EXPECT_EQ(&g, &manager->gameSettings);
  EXPECT_EQ(g.CrushedItemsDisappearPoint, 10.0f);
  EXPECT_EQ(g.DoubleEarningDurations, (std::vector<int32_t>{300, 900}));
  // 0.88 rounded to single precision and widened again is 0.8799999952316284. The comparison is
  // exact, so reading the number in double precision would fail here.
  EXPECT_EQ(g.OfflineEarningsFinalMultiplier, 0.8799999952316284);  // single precision kept
  EXPECT_EQ(SettingsManager::LevelSettings().LevelExpMultiplier, 1.5499999523162842);  // single precision kept
  EXPECT_EQ(SettingsManager::LevelSettings().LevelBaseExp, 100u);
  EXPECT_FALSE(SettingsManager::NotificationSettings().Contexts.empty());
  EXPECT_FALSE(SettingsManager::NotificationSettings().Contexts[0].SecondPart.empty());
  EXPECT_EQ(SettingsManager::FollowSettings().MakerAccount, "pressmora.game");
  EXPECT_EQ(SettingsManager::FollowSettings().PartnerAccount, "tolvek.studio");
  EXPECT_FALSE(SettingsManager::FollowSettings().LeaderboardIdAndroid.empty());
}

// The names go into a deep link as they stand: nothing but an account name may pass.
TEST_F(SettingsManagerTest, FollowAccountsMustBePlainAccountNames) {
  std::ifstream in(PRESSMORA_SOURCE_DIR "/data/settings.json");
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string maker = "\"pressmora.game\"";
  // If the quoted name were not in the shipped text, the replace below would get npos as its
  // position and throw.
  ASSERT_NE(shipped.find(maker), std::string::npos);
  // The name is raw JSON with its own quotes, which lets the list below pass a bare 7 as well as
  // strings. The lambda returns a copy, so the shipped text stays unchanged for the next case.
  auto withMaker = [&](const std::string& name) {
    std::string text = shipped;
    return text.replace(text.find(maker), maker.size(), name);
  };
  // A good name with a capital, a digit, an underscore and a dot is loaded first; it is the value
  // that the refused loads below must leave in place.
  ASSERT_TRUE(manager->LoadSettings(Write(withMaker("\"Maker_2.studio\""))));
  EXPECT_EQ(manager->followSettings.MakerAccount, "Maker_2.studio");

  // Refused are an empty name, characters with a meaning in a link, a space, a percent escape, a
  // letter outside ASCII, a name of 31 characters and a number in place of a string.
  const char* bad[] = {"\"\"", "\"a/b\"", "\"a?x=1\"", "\"a&b\"", "\"a b\"", "\"a%20b\"", "\"caf\u00e9\"",
                       "\"abcdefghijklmnopqrstuvwxyz12345\"", "7"};
  for (const char* name : bad) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->LoadSettings(Write(withMaker(name)))) << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("FollowSettings: field 'MakerAccount'"), std::string::npos)
        << name;
    EXPECT_EQ(manager->followSettings.MakerAccount, "Maker_2.studio") << name;
  }

  // The follow page is a web address: the address opener opens nothing else.
  const std::string page = "\"https://pressmora.example/follow/\"";
  ASSERT_NE(shipped.find(page), std::string::npos);
  // An app scheme, an empty string and an address without a scheme are all refused.
  for (const char* url : {"\"instagram://user?username=\"", "\"\"", "\"pressmora.example/follow/\""}) {
    std::string text = shipped;
    text.replace(text.find(page), page.size(), url);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->LoadSettings(Write(text))) << url;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("FollowPageUrl"), std::string::npos) << url;
  }
}

TEST_F(SettingsManagerTest, BadFilesAreRefusedAndKeepTheAssets) {
  // 7 differs from the shipped 10 and from the 1 in the third text below, so either a reload or a
  // half-applied file would show.
  manager->gameSettings.CrushedItemsDisappearPoint = 7;
  // In order: no GameSettings section, a string where a number belongs, a fraction in the list of
  // whole durations, and JSON that breaks off.
  const char* bad[] = {
      R"({"LevelSettings": {}, "NotificationSettings": {"Title": "", "Contexts": []}})",
      R"({"GameSettings": {"OfflineEarningsFinalMultiplier": 1, "CrushedItemsDisappearPoint": "far",
          "BonusItemCrushSlowMotionTime": 1, "BonusItemCrushPopupWaitTime": 1, "BonusItemCrushPopupAnimTime": 1,
          "DoubleEarningDurations": [1]}})",
      R"({"GameSettings": {"OfflineEarningsFinalMultiplier": 1, "CrushedItemsDisappearPoint": 1,
          "BonusItemCrushSlowMotionTime": 1, "BonusItemCrushPopupWaitTime": 1, "BonusItemCrushPopupAnimTime": 1,
          "DoubleEarningDurations": [300, 1.5]},
          "LevelSettings": {"MaximumLevel": 1, "LevelExpMultiplier": 1, "LevelBaseExp": 1},
          "NotificationSettings": {"Title": "", "Contexts": []}})",
      R"({"GameSettings": )",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(manager->LoadSettings(Write(text))) << text;
    EXPECT_EQ(manager->gameSettings.CrushedItemsDisappearPoint, 7.0f) << text;
  }
  EXPECT_FALSE(manager->LoadSettings("/nonexistent/settings.json"));
}

// Uses no fixture, since the point is that the accessors still return usable objects when no
// manager was created.
TEST(SettingsManagerAbsentTest, WithoutAManagerTheDefaultsOfNewAssetsApply) {
  SettingsManager::ResetForTests();
  World w;
  EXPECT_EQ(SettingsManager::Settings().DoubleEarningDurations, (std::vector<int32_t>{300, 900}));
  EXPECT_EQ(SettingsManager::LevelSettings().MaximumLevel, 500);
  EXPECT_TRUE(SettingsManager::NotificationSettings().Contexts.empty());
}

TEST_F(SettingsManagerTest, SoundToggleFlipsTheMuteAndTheSoundSettingsFlag) {
  AudioDevice& device = w.Service<AudioDevice>();
  EXPECT_FALSE(SoundManager::Mute());
  EXPECT_FALSE(SettingsManager::IsSoundOn());  // the flag's own default, 0

  // The return value follows the mute: the first call returns true, stores 1 under both keys and
  // takes the listener volume to 0, and the second undoes all of it.
  EXPECT_TRUE(SettingsManager::ToggleSound());
  EXPECT_TRUE(SoundManager::Mute());
  EXPECT_EQ(Stored(SoundManager::SoundSettingKey), 1);
  EXPECT_EQ(Stored(SettingsManager::SoundSettingsKey), 1);
  EXPECT_EQ(device.GetListenerVolume(), 0.0f);

  EXPECT_FALSE(SettingsManager::ToggleSound());
  EXPECT_EQ(Stored(SoundManager::SoundSettingKey), 0);
  EXPECT_EQ(Stored(SettingsManager::SoundSettingsKey), 0);
  EXPECT_EQ(device.GetListenerVolume(), 1.0f);
}

TEST_F(SettingsManagerTest, HapticsToggleFlipsTheStoredSwitch) {
  EXPECT_TRUE(SettingsManager::IsHapticsOn());
  EXPECT_FALSE(SettingsManager::ToggleHaptics());
  // The stored haptics value runs the other way from the mute: 0 means disabled and 1 means on.
  EXPECT_EQ(Stored(Haptic::ZarvoHapticManager::StoreKey), 0);
  EXPECT_TRUE(Haptic::ZarvoHapticManager::IsDisabled());
  EXPECT_TRUE(SettingsManager::ToggleHaptics());
  EXPECT_EQ(Stored(Haptic::ZarvoHapticManager::StoreKey), 1);
}

}  // namespace
