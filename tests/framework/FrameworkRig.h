// One start of the game's services: a world on a save file (so a second start sees what the
// first stored), the framework made on the real back-ends with the given settings, the
// analytics events recorded, and a consent prompt that the test answers.
#pragma once
#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/services/BackendSettings.h"
#include "engine/services/Backends.h"
#include "engine/store/KeyValueStore.h"
#include "framework/FrameworkResources.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/gdpr/ConsentPrompt.h"
#include "support/RecordingAnalytics.h"

namespace framework_test {

struct TestPrompt : ZarvoGames::GDPR::ConsentPrompt {
  std::function<void()> accepted;
  int shown = 0;
  bool Show(std::function<void()> onAccepted) override {
    ++shown;
    accepted = std::move(onAccepted);
    return true;
  }
};

// The settings of the game's data file, so the tests see the shipped region list.
inline ZarvoGames::Framework::ZarvoFrameworkSettings ShippedSettings() {
  ZarvoGames::Framework::ZarvoFrameworkSettings s;
  std::string error;
  EXPECT_TRUE(ZarvoGames::Framework::ZarvoFrameworkSettings::Load(
      PRESSMORA_SOURCE_DIR "/data/ZarvoFrameworkSettingsAndroid.json", s, error))
      << error;
  return s;
}

class FrameworkRig {
 public:
  static constexpr float kFrame = 1 / 60.f;
  using Framework = ZarvoGames::Framework::ZarvoFramework;

  explicit FrameworkRig(std::string savePath) : savePath_(std::move(savePath)) {}
  ~FrameworkRig() { Stop(); }

  ZarvoGames::Framework::ZarvoFrameworkSettings settings = ShippedSettings();
  engine::BackendSettings backends;
  std::string region = "US";
  std::vector<test_support::RecordedEvent> events;
  std::shared_ptr<TestPrompt> prompt = std::make_shared<TestPrompt>();

  // Makes the world and the framework; the chain starts with StartGDPR.
  Framework* Start() {
    Stop();
    ResetClassWide();
    events.clear();
    world_ = std::make_unique<engine::World>();
    engine::World& w = *world_;
    w.Service<engine::AppContext>().region = region;
    std::string error;
    EXPECT_TRUE(w.Service<engine::KeyValueStore>().Open(savePath_, error)) << error;
    w.Service<ZarvoGames::Framework::FrameworkResources>().Set(settings);
    engine::Backends& b = w.Service<engine::Backends>();
    b.Configure(backends, error);
    b.SetAnalytics(std::make_unique<test_support::RecordingAnalytics>(events));
    framework_ = w.CreateGameObject("ZarvoFramework")->AddComponent<Framework>();
    framework_->consentPrompt = prompt;
    prompt->shown = 0;
    prompt->accepted = nullptr;
    return framework_;
  }
  void Stop() {
    world_.reset();
    ResetClassWide();
  }

  engine::World& world() { return *world_; }
  Framework* framework() { return framework_; }
  engine::KeyValueStore& store() { return world_->Service<engine::KeyValueStore>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Frames until done holds (the back-ends' worker threads answer in wall time), at most limit.
  bool StepUntil(const std::function<bool()>& done, float limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds / kFrame) && !done(); ++i) {
      Step();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool HasEvent(const std::string& name) const {
    for (const auto& e : events)
      if (e.name == name) return true;
    return false;
  }

 private:
  static void ResetClassWide() { Framework::ResetForTests(); }

  std::string savePath_;
  std::unique_ptr<engine::World> world_;
  Framework* framework_ = nullptr;
};

// A save path of its own for each test, removed at the end.
class SaveDir {
 public:
  SaveDir() {
    dir_ = std::filesystem::temp_directory_path() /
           ("framework_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~SaveDir() { std::filesystem::remove_all(dir_); }
  std::string Save() const { return (dir_ / "save.db").string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace framework_test
