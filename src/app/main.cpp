// Pressmora: start-up. The engine runs the command line and the main loop; this file
// names the scenes and where the data and assets are, and starts the balance simulator for
// `pressmora sim`.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/SimCommandLine.h"
#include "engine/app/Application.h"
#include "scenes/DeveloperCommands.h"
#include "scenes/Scenes.h"
#include "sim/SimRun.h"
#include "sim/Sweep.h"

namespace {

int SimMain(int argc, char** argv, const engine::AppSetup& setup) {
  pressmora::sim::SimOptions options;
  std::string error;
  if (!pressmora::SimCommandLine::Parse(std::vector<std::string>(argv, argv + argc), options, error)) {
    std::fprintf(stderr, "pressmora sim: %s (see pressmora sim --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(pressmora::SimCommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (!options.summarize.empty()) return pressmora::sim::Sweep::Summarize(options.summarize);
  if (options.runs > 1) return pressmora::sim::Sweep::Run(options, pressmora::SimCommandLine::ToArgs);
  return pressmora::sim::SimRun::Play(options, setup);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a stop signal during the start-up must still end through the quit path.
  engine::Application::CatchStopSignals();
  engine::AppSetup setup;
  setup.defaultScene = pressmora::Scenes::kDefault;
  setup.defaultDataDir = PRESSMORA_DATA_DIR;
  setup.defaultAssetDir = PRESSMORA_ASSET_DIR;
  setup.registerScenes = pressmora::Scenes::RegisterAll;
  setup.loadData = pressmora::Scenes::LoadData;
  setup.commands = pressmora::DeveloperCommands::All();
  setup.helpFooter = "\npressmora sim [options]: the balance simulator (pressmora sim --help)\n";
  if (argc >= 2 && std::string_view(argv[1]) == "sim") return SimMain(argc - 2, argv + 2, setup);
  return engine::Application::Main(argc, argv, setup);
}
