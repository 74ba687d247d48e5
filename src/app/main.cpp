// Pressmora: start-up. The engine runs the command line and the main loop; this file
// names the scenes and where the data and assets are.
#include "engine/app/Application.h"
#include "scenes/DeveloperCommands.h"
#include "scenes/Scenes.h"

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
  return engine::Application::Main(argc, argv, setup);
}
