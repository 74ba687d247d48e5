/*
 * Takes the game from a command line to an exit code. Main parses the arguments and passes them to
 * Run, which sets process-wide limits and puts a Runner, the owner of the World, on the stack.
 * Runner::Run loads the script, brings up video, services, driver and first scene, then repeats
 * events, script playback and one world frame. Signals, callbacks and game code ask for the end
 * through flags which that loop reads between frames, so once it has begun the run leaves through
 * Finish and its save.
 */
#include "engine/app/Application.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_misc.h>

#include <atomic>
#include <cctype>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include "engine/app/AppContext.h"
#include "engine/app/AppSwitches.h"
#include "engine/app/CommandLine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/TextParse.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Backends.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/DeviceRegion.h"
#include "engine/system/Random.h"
#include "engine/system/UrlOpener.h"
#include "engine/system/BootClock.h"
#include "engine/system/WallClock.h"

namespace engine {

namespace {

// Volatile makes the loop read the flag anew each time. Nothing sets it back to 0, so after a stop
// signal a later run in the same process ends before its first frame.
volatile std::sig_atomic_t gStopSignal = 0;

// Only sets the flag: saving, logging or allocating in a signal handler could deadlock on a lock
// the interrupted code holds.
void OnSignal(int) { gStopSignal = 1; }

// At the debug level, every this many frames (a minute of headless frames): the world's
// object count and the resident memory, so a long run shows whether either grows.
constexpr long long kStatsFrames = 3600;

// The second number in statm counts resident pages, so 25600 pages of 4096 bytes are logged as
// 25600 * 4 = 102400 KiB. If the file cannot be opened or read, the line still appears, with 0
// KiB.
void LogRunStats(const World& world, long long frame) {
  if (Log::GetLevel() < LogLevel::Debug) return;
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  Log::Debug("frame %lld: %d objects, %ld KiB resident", frame, world.ObjectCount(),
             resident * (sysconf(_SC_PAGESIZE) / 1024));
}

// Keeps references to the options and the setup, so both must outlive it. The callbacks given to
// the driver and the script player capture this object, so it must not move while they are in use.
class Runner {
 public:
  Runner(const Options& o, const AppSetup& s) : options_(o), setup_(s) {}
  int Run();

 private:
  bool StartServices(std::string& error);
  void SetPaused(bool paused);
  bool PumpEvents();
  int Finish(int code);

  const Options& options_;
  const AppSetup& setup_;
  World world_;
  bool paused_ = false;
  bool quit_ = false;
};

// Stops at the first step that fails, with the reason in error; Run then returns 1 without going
// through Finish. The overrides and the save path are set before loadData, which configures the
// back-ends.
bool Runner::StartServices(std::string& error) {
  AppContext& ctx = world_.Service<AppContext>();
  ctx.options = options_;
  ctx.dataDir = options_.dataDir.empty() ? setup_.defaultDataDir : options_.dataDir;
  ctx.assetDir = setup_.defaultAssetDir;
  ctx.region = options_.region.empty() ? DeviceRegion::FromEnvironment() : options_.region;

  world_.Service<Random>().SetSeed(options_.seed.value_or(Random::kDefaultSeed));
  world_.Service<WallClock>().SetOffset(options_.clockOffsetSeconds);
  // An absence moves both clocks, while --clock-offset shifts the wall clock alone. With
  // --clock-offset 3600 and --away 600 the wall clock is given 3600 and then 600 more, the boot
  // clock just 600.
  world_.Service<WallClock>().AddOffset(options_.awaySeconds);
  world_.Service<BootClock>().AddOffset(options_.awaySeconds);

  KeyValueStore& store = world_.Service<KeyValueStore>();
  std::string path = options_.savePath.empty() ? KeyValueStore::DefaultPath() : options_.savePath;
  if (!store.Open(path, error)) return false;

  // The service back-ends: the command line's choices, and the save beside which the event
  // record and outbox live. The game configures them from its data in loadData.
  Backends& backends = world_.Service<Backends>();
  BackendOverrides overrides = options_.backends;
  overrides.seed = options_.seed;
  if (const char* key = std::getenv("PRESSMORA_ANALYTICS_KEY"); key && *key) overrides.analyticsKey = key;
  backends.SetOverrides(overrides);
  backends.SetSavePath(path);

  Graphics& g = world_.Service<Graphics>();
  GraphicsOptions go;
  go.headless = options_.headless;
  go.width = options_.windowWidth;
  go.height = options_.windowHeight;
  if (!g.Init(go)) {
    error = "cannot start the renderer";
    return false;
  }
  Input& input = world_.Service<Input>();
  input.SetOutputHeight(g.Height());
  // Addresses open in the player's apps only in a window; headless runs just record them.
  if (!options_.headless)
    world_.Service<UrlOpener>().SetHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

  AudioDevice& audio = world_.Service<AudioDevice>();
  if (options_.headless)
    audio.OpenNull();
  else
    audio.Open();

  world_.Service<Fonts>().SetAssetDirectory(ctx.assetDir);
  SpriteLibrary& sprites = world_.Service<SpriteLibrary>();
  if (!sprites.LoadDirectory(ctx.assetDir)) {
    error = "cannot load the sprites from '" + ctx.assetDir + "'";
    return false;
  }
  // Both hooks are optional, and calling an empty std::function would throw. Data loads first, so
  // scene registration can rely on it.
  if (setup_.loadData && !setup_.loadData(world_, error)) return false;
  if (setup_.registerScenes) setup_.registerScenes(world_);
#if defined(__GLIBC__)
  malloc_trim(0);  // what the workers' heaps held while decoding
#endif
  return true;
}

// Repeated calls with the same state do nothing, so a minimize that also loses the focus pauses
// once. The world hears of the pause before the save, so what its handlers store is written too.
// Run's loop keeps calling Frame while paused.
void Runner::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_.SendApplicationPause(paused);
  if (paused) world_.Service<KeyValueStore>().Save();
}

// Window and system events; false when the window was closed.
bool Runner::PumpEvents() {
  Graphics& g = world_.Service<Graphics>();
  Input& input = world_.Service<Input>();
  SDL_Event e;
  int winW = 0, winH = 0;
  if (g.Window()) SDL_GetWindowSize(g.Window(), &winW, &winH);
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // RefreshSize has to come first, because Input is then given the new output height. The
          // window size is read again for the input events that follow in this same loop.
          g.RefreshSize();
          input.SetOutputHeight(g.Height());
          SDL_GetWindowSize(g.Window(), &winW, &winH);
          break;
        default:
          break;
      }
      continue;
    }
    input.HandleSdlEvent(e, g.Width(), g.Height(), winW, winH);
  }
  return true;
}

// The quit message goes out before the save, so values stored in response are kept. Up to three
// retries, each after 500 ms, delay the exit by about 1.5 s at most plus the saves themselves. A
// failed save turns code 0 into 1 but leaves an earlier failure code as it is.
int Runner::Finish(int code) {
  world_.SendApplicationQuit();
  KeyValueStore& store = world_.Service<KeyValueStore>();
  // A last few tries: a disk that is full for a moment may have room again.
  bool saved = store.Save();
  for (int i = 0; !saved && i < 3; ++i) {
    SDL_Delay(500);
    saved = store.Save();
  }
  if (!saved) {
    std::fprintf(stderr, "pressmora: %s (%s); what changed since the last save is lost\n",
                 store.GetSaveFailure().c_str(), text::Printable(store.GetPath()).c_str());
    if (code == 0) code = 1;
  }
  return code;
}

int Runner::Run() {
  std::string error;
  Script script;
  // Checked before any window opens, so a bad script ends the run with code 2 and no side effects
  // on the save.
  if (!options_.scriptPath.empty() && !Script::Load(options_.scriptPath, script, error)) {
    std::fprintf(stderr, "pressmora: %s\n", error.c_str());
    return 2;
  }
  if (!options_.headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pressmora: no display available (%s); run with --headless\n", SDL_GetError());
    return 1;
  }
  if (!StartServices(error)) {
    std::fprintf(stderr, "pressmora: %s\n", error.c_str());
    return 1;
  }
  std::string scene = options_.scene.empty() ? setup_.defaultScene : options_.scene;
  if (!world_.Scenes().IsRegistered(scene)) {
    std::string known;
    for (const std::string& n : world_.Scenes().RegisteredNames()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "pressmora: unknown scene %s (known: %s)\n", text::Quoted(scene).c_str(), known.c_str());
    return 2;
  }
  FrameDriver* driver = setup_.driver;
  if (driver && !driver->Prepare(world_, {[this](bool p) { SetPaused(p); }, [this] { quit_ = true; }}, error)) {
    std::fprintf(stderr, "pressmora: %s\n", error.c_str());
    return 1;
  }
  world_.Scenes().Load(scene);

  // Must be read before the next line moves the script away.
  bool hasScript = !script.Empty();
  ScriptPlayer player(world_, std::move(script), {[this](bool p) { SetPaused(p); }, [this] { quit_ = true; }});

  Graphics& g = world_.Service<Graphics>();
  const double step = 1.0 / 60.0;
  const int64_t frameLimit = CommandLine::FrameLimit(options_);
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 started = last;
  int64_t frame = 0;
  int code = 0;
  while (!quit_ && !gStopSignal) {
    if (frameLimit >= 0 && frame >= frameLimit) break;
    if (!options_.headless && !PumpEvents()) break;
    if (world_.Service<AppContext>().quitRequested) break;

    double now = world_.GetTime().unscaledTime;
    if (driver && !driver->BeforeFrame(world_, frame)) break;
    if (!player.Advance(now, error)) {
      std::fprintf(stderr, "pressmora: %s\n", error.c_str());
      code = 2;
      break;
    }
    // The last frame of a run with --screenshot is the one that is written.
    bool lastFrame = quit_ || (frameLimit >= 0 && frame + 1 >= frameLimit) ||
                     (hasScript && frameLimit < 0 && player.Finished());
    // The last frame has to be known before it is drawn, since the screenshot is requested ahead
    // of it: with --frames 3, frame 2 is last because 2 + 1 >= 3. A quit_ set by the driver or the
    // script in this pass still gets its frame. A finished script ends the run only when no frame
    // limit is given.
    if (lastFrame && !options_.screenshotPath.empty()) {
      std::filesystem::path p(options_.screenshotPath);
      std::error_code ec;
      if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
      g.RequestScreenshot(options_.screenshotPath);
    }

    float dt = static_cast<float>(step);
    if (!options_.headless) {
      Uint64 nowTicks = SDL_GetPerformanceCounter();
      double real = static_cast<double>(nowTicks - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = nowTicks;
      // Caps the step, so after a stall of 3 s the game advances by 0.25 s, not 3. The first frame
      // has no predecessor to measure and takes the fixed step.
      dt = static_cast<float>(std::min(real, 0.25));
      if (frame == 0) dt = static_cast<float>(step);
    }
    world_.Frame(dt);
    if (driver) driver->AfterFrame(world_, frame);
    ++frame;
    if (frame % kStatsFrames == 0) LogRunStats(world_, static_cast<long long>(frame));
    if (lastFrame) break;
    if (!options_.headless) {
      // Without vsync, keep to the target frame rate.
      const double target = 1.0 / world_.Service<AppSwitches>().TargetFrameRate();
      // Counts from the time stamp taken before Frame, so the frame's own work is included. At 60
      // frames a second, 10 ms of work leaves 6.67 ms, cut to a delay of 6 ms.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
  }
  if (g.LastScreenshotFailed() && code == 0) code = 1;
  // The driver sees the code after a failed screenshot has been counted and may replace it; the
  // quit message and the save come after.
  if (driver) code = driver->Finish(world_, code);
  double wall = static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(SDL_GetPerformanceFrequency());
  Log::Debug("%lld frames in %.2f s of wall time (%.1f frames a second)", static_cast<long long>(frame), wall,
             wall > 0 ? frame / wall : 0.0);
  return Finish(code);
}

}  // namespace

// Calling this again just installs the same handler and keeps a signal already noted. SA_RESTART
// lets many interrupted system calls resume instead of failing with EINTR.
void Application::CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool Application::StopRequested() { return gStopSignal != 0; }

int Application::Main(int argc, char** argv, const AppSetup& setup) {
  CatchStopSignals();
  Options options;
  std::string error;
  if (!CommandLine::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "pressmora: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::string help = CommandLine::HelpText();
    if (help.empty() || help.back() != '\n') help += '\n';
    help += setup.helpFooter;
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  return Run(options, setup);
}

int Application::Run(const Options& options, const AppSetup& setup) {
  CatchStopSignals();
#if defined(__GLIBC__)
  // Images (decoded art, screenshots) are large and short-lived or freed on another thread
  // than made them: a fixed threshold keeps them in their own mappings, which go back to the
  // system when freed, instead of growing the heaps that glibc would keep.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The workers run only at start-up: two heaps serve them, not one kept per thread.
  mallopt(M_ARENA_MAX, 2);
#endif
  Log::SetLevel(options.logLevel);
  int code;
  {
    // The inner block destroys the Runner and its World before SDL_Quit, so destructors can still
    // use SDL.
    Runner runner(options, setup);
    code = runner.Run();
  }
  SDL_Quit();
  return code;
}

}  // namespace engine
