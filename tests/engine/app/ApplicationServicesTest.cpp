/*
 * Runs the whole application headless with a probe scene and checks that command-line options, an
 * environment variable and the game's own settings reach the service back-ends. The probe starts a
 * video, a remote fetch and an analytics event, and notes what it sees in a Seen object owned by
 * the test, which can therefore be read after the run has ended. The test also reads the event
 * record left beside the save file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AppContext.h"
#include "engine/app/AppSwitches.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Backends.h"

using namespace engine;

namespace {

// What the probe scene saw of the back-ends during a run.
struct Seen {
  std::vector<std::string> videoEvents;
  // The starting values here and in multiTouch differ from what the run must deliver, so a probe
  // that never ran cannot pass.
  RemoteValues::FetchResult::Outcome remote = RemoteValues::FetchResult::Outcome::NoSource;
  std::string remoteValue;
  std::string region;
  bool multiTouch = true;
  std::string key;
};

// Asks for a video and shows it as soon as it loads; fetches and activates the remote values.
class Probe : public Component {
 public:
  // Only a reference is kept, so the Seen object has to outlive the component.
  explicit Probe(Seen& seen) : seen_(seen) {}
  void Start() override {
    Backends& b = world().Service<Backends>();
    seen_.region = world().Service<AppContext>().region;
    seen_.multiTouch = world().Service<AppSwitches>().MultiTouch();
    seen_.key = b.GetSettings().upload.apiKey;
    auto& e = b.Videos().GetEvents();
    // Makes a listener that records a fixed name and ignores the event's argument. The pointer is
    // captured, not the text, so pass string literals.
    auto note = [this](const char* what) { return [this, what](const std::string&) { seen_.videoEvents.push_back(what); }; };
    // The listeners are attached before Initialize is called, so an event raised at once is not
    // missed. Each stage starts the next: Initialized loads, Loaded shows.
    Listen(e.Initialized, [this, &b](const std::string&) { b.Videos().Load("unit"); });
    Listen(e.Loaded, [this, &b](const std::string& u) {
      seen_.videoEvents.push_back("Loaded");
      b.Videos().Show(u);
    });
    Listen(e.Shown, note("Shown"));
    Listen(e.RewardReceived, note("Reward"));
    Listen(e.Closed, note("Closed"));
    b.Videos().Initialize("init");
    b.Remote().Fetch([this, &b](const RemoteValues::FetchResult& r) {
      seen_.remote = r.outcome;
      b.Remote().Activate();
      seen_.remoteValue = b.Remote().GetString("game_config");
    });
    b.Analytics().Track("app", "probe_started");
  }

 private:
  Seen& seen_;
};

// The argument list is a copy that lives until Main returns, and argv points into its strings. The
// program name has to go in before the pointers are collected, as inserting later would move the
// strings. The closing null is not counted in argc.
int RunApp(std::vector<std::string> args, const AppSetup& setup) {
  args.insert(args.begin(), "pressmora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return Application::Main(static_cast<int>(args.size()), argv.data(), setup);
}

TEST(ApplicationServicesTest, TheCommandLineReachesTheBackEndsOfARun) {
  // The process id keeps test runs that happen at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("app_services_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string config = (dir / "remote.json").string();
  std::ofstream(config) << R"({"game_config": {"DefaultValues": {"abTestsFilter": 0}}})";

  Seen seen;
  AppSetup setup;
  setup.defaultScene = "Probe";
  setup.defaultDataDir = dir.string();
  setup.defaultAssetDir = PRESSMORA_BUILD_DIR "/assets";
  setup.loadData = [](World& w, std::string& error) {
    BackendSettings s;  // the game's own choice, which the command line overrides
    s.videos.mode = LocalVideoAds::Mode::Watch;
    // With 9 seconds of loading, a run of 5 seconds would never get to Loaded, so the events
    // expected below also prove that the option's 0.5 took effect.
    s.videos.loadSeconds = 9;
    w.Service<AppSwitches>().SetMultiTouch(false);
    return w.Service<Backends>().Configure(s, error);
  };
  setup.registerScenes = [&seen](World& w) {
    w.Scenes().Register("Probe", [&seen](World& world) { world.CreateGameObject("probe")->AddComponent<Probe>(seen); });
  };
  const std::string save = (dir / "s.db").string();
  const std::string key = "ATTRIBUTION0KEY0FROM0THE0SHELL01";
  setenv("PRESSMORA_ANALYTICS_KEY", key.c_str(), 1);
  ASSERT_EQ(RunApp({"--headless", "--save", save, "--seconds", "5", "--region", "de", "--ads", "close",
                 "--ads-load-time", "0.5", "--remote-config", config},
                setup),
            0);
  unsetenv("PRESSMORA_ANALYTICS_KEY");

  EXPECT_EQ(seen.key, key);
  EXPECT_EQ(seen.videoEvents, (std::vector<std::string>{"Loaded", "Shown", "Closed"}));  // closed early: unpaid
  EXPECT_EQ(seen.remote, RemoteValues::FetchResult::Outcome::Fetched);
  // The nested object comes back as compact text, without the spaces it has in the file.
  EXPECT_EQ(seen.remoteValue, R"({"DefaultValues":{"abTestsFilter":0}})");
  EXPECT_EQ(seen.region, "DE");
  EXPECT_FALSE(seen.multiTouch);
  std::ifstream record(save + ".events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(record, line));
  EXPECT_NE(line.find("\"name\":\"probe_started\""), std::string::npos) << line;
  // The key must reach the settings but must not be written into the local event record.
  EXPECT_EQ(line.find(key), std::string::npos);

  // A bad value of a back-end option ends the run before it starts, with exit code 2.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunApp({"--headless", "--ads-fill", "150"}, setup), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("--ads-fill: '150' is not a percentage"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
