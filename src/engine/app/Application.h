// Start-up and the main loop: parses the command line, opens the store, the renderer, the
// audio device and the assets, loads the first scene and runs frames until the run ends.
// Headless frames are exactly 1/60 s and run as fast as the CPU allows.
#pragma once
#include <functional>
#include <string>

#include "engine/app/GameCommand.h"

namespace engine {

class FrameDriver;
class World;
struct Options;

struct AppSetup {
  std::string defaultScene;            // the normal start
  std::string defaultDataDir;          // when --data is not given
  std::string defaultAssetDir;         // built sprites and fonts
  // Registers the scenes; runs before the first scene loads.
  std::function<void(World&)> registerScenes;
  // Loads and checks the game data; false with a message naming the file and field.
  std::function<bool(World&, std::string& error)> loadData;
  // The game's own options and script verbs.
  GameCommands commands;
  // Printed after the options by --help (the program's other commands).
  std::string helpFooter;
  // Plays the run in place of a script (not owned; null: none).
  FrameDriver* driver = nullptr;
};

class Application {
 public:
  // Returns the process exit code: 0 on a normal end, 1 on a failure while running,
  // 2 on bad options or a bad script.
  static int Main(int argc, char** argv, const AppSetup& setup);
  // The same run from options already parsed (tools that build their own command line).
  static int Run(const Options& options, const AppSetup& setup);
  // SIGINT, SIGTERM and SIGHUP end the run through its quit path (the store saved), however
  // early they come: main calls this first, before anything else. Main calls it too.
  static void CatchStopSignals();
  // A stop signal has come.
  static bool StopRequested();
};

}  // namespace engine
