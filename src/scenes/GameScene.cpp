#include "scenes/GameScene.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "bonus/BoostManager.h"
#include "bonus/DoubleEarningsManager.h"
#include "bonus/OfflineEarningsHandler.h"
#include "common/ObjectPooler.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/FloorMarketHandler.h"
#include "economy/MarketManager.h"
#include "economy/LevelManager.h"
#include "economy/MoneyManager.h"
#include "economy/UserDataManager.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/EventManager.h"
#include "framework/GameCenterManager.h"
#include "framework/ZarvoFramework.h"
#include "game/BonusManager.h"
#include "game/CrushedProduct.h"
#include "game/EventDelegateManager.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/GameLayers.h"
#include "game/GameManager.h"
#include "game/IdleProduct.h"
#include "game/InitialTouchReporter.h"
#include "game/ProductShadow.h"
#include "game/SplashEffect.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/SplatterSystem.h"
#include "game/input/InputManager.h"
#include "game/sound/FactoryAmbience.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundObject.h"
#include "scenes/FloorArt.h"
#include "scenes/FloorBuilder.h"
#include "scenes/GameData.h"
#include "scenes/CrushEffects.h"
#include "scenes/FloorHudBuilder.h"
#include "scenes/HudBuilder.h"
#include "economy/FloorIndicator.h"
#include "game/effects/MoneyGained.h"
#include "ui/Zarvo.h"
#include "tutorial/TutorialManager.h"
#include "ui/NotificationPanelHandler.h"
#include "ui/RatioFitter.h"
#include "ui/SettingsManager.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

namespace {

GameObject* Pooled(const char* name, const char* sprite, int order) {
  GameObject* go = World::Current().CreateGameObject(name);
  auto* sr = go->AddComponent<SpriteRenderer>();
  if (sprite) sr->SetSprite(sprite);
  sr->SetSortingOrder(order);
  return go;
}

// A product on the line: tagged, on the product layer, a dynamic body and a collider that
// stands on its bottom edge (product sprites pivot at the bottom).
GameObject* MakeProduct() {
  GameObject* go = Pooled("Product", nullptr, 10);
  go->SetTag(GameLayers::ProductTag);
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetFreezeRotation(true);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({0.9f, 1.0f});
  box->SetOffset({0, 0.5f});
  box->SetFriction(0.9f);
  go->AddComponent<IdleProduct>();
  return go;
}

void BuildPool(World& w, const GameData& data) {
  GameObject* go = w.CreateGameObject("ObjectPooler");
  auto* pool = go->AddComponent<ObjectPooler>();
  std::set<std::string> keys;
  auto collect = [&](const ::ProductABSetup& set) {
    for (const auto& floor : set.ProductsForFactory)
      for (const auto& item : floor.ProductsForFactory)
        for (const auto& tier : item.Setup->ObjectDetail->SpriteDetails) keys.insert(tier.PoolKey);
  };
  collect(data.products);
  collect(data.special);
  for (const std::string& key : keys) pool->ItemsToPool.push_back(ObjectPoolItem::Of<IdleProduct>(MakeProduct, data.pools.productsPerKey, key, true));
  const ProductDetail& special = data.special.ProductsForFactory[0].ProductsForFactory[0].Setup->ObjectDetail->SpriteDetails[0];
  const Sprite* look = special.SpriteDetails.empty() ? nullptr : w.Service<SpriteLibrary>().Get(special.SpriteDetails[0].Image);
  const float height = look ? look->SizeInUnits().y : 1.0f;
  for (auto& row : pool->ItemsToPool)
    if (row.Key == special.PoolKey)
      row.ObjectToPool = [height] {
        GameObject* go = MakeProduct();
        CrushEffects::AddSpecialGlow(go, height);
        return go;
      };
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<ProductShadow>(
      [] {
        GameObject* s = Pooled("Shadow", "game/product_shadow", 6);
        s->AddComponent<ProductShadow>();
        return s;
      },
      data.pools.shadows, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<CrushedProduct>(
      [] {
        GameObject* r = Pooled("Remains", nullptr, 7);
        r->AddComponent<CrushedProduct>();
        return r;
      },
      data.pools.remains, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<SplashEffect>(
      [] {
        GameObject* s = Pooled("Splash", "game/splash_1", 8);
        s->AddComponent<SplashEffect>()->splashSprites = {"game/splash_1", "game/splash_2", "game/splash_3"};
        return s;
      },
      data.pools.splashes, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), data.pools.sounds, "", true));
  SplatterSystem::AddPoolRows(*pool, data.pools.stains);
  CrushEffects::AddPoolRows(*pool, data.pools.crushEffectsPerKey);
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<MoneyGained>(
      [] {
        GameObject* text = MoneyGained::MakeTemplate()();
        text->SetLayer(HudBuilder::kOverHudLayer);  // over the floor buttons
        return text;
      },
      data.pools.moneyTexts, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<Economy::FloorIndicator>(FloorHudBuilder::MakeFloorIndicator, 4, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<ZarvoFlow::Zarvo>(ZarvoFlow::Zarvo::MakeTemplate(), data.pools.currencyPieces, "", true));
}

GameManager* BuildManagers(World& w, GameData& data) {
  const AppContext& app = w.Service<AppContext>();
  w.CreateGameObject("EventDelegateManager")->AddComponent<EventDelegateManager>();
  w.CreateGameObject("ZarvoFramework")->AddComponent<Framework::ZarvoFramework>();
  w.CreateGameObject("EventManager")->AddComponent<Framework::EventManager>();
  auto* user = w.CreateGameObject("UserDataManager")->AddComponent<UserDataManager>();
  user->DefaultCurrency = data.defaultCurrency;
  auto* sound = w.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
  sound->recipePath = app.dataDir + "/sounds.json";
  w.CreateGameObject("SettingsManager")->AddComponent<SettingsManager>();
  w.CreateGameObject("InputManager")->AddComponent<InputManager>();
  w.CreateGameObject("InitialTouchReporter")->AddComponent<InitialTouchReporter>();  // closes the start screen
  CrushEffects::BuildParticleManager(w);
  SplatterSystem::Create(w);
  w.CreateGameObject("MoneyManager")->AddComponent<Economy::MoneyManager>();
  w.CreateGameObject("LevelManager")->AddComponent<Economy::LevelManager>();
  w.CreateGameObject("GameCenterManager")->AddComponent<Framework::GameCenterManager>();
  w.CreateGameObject("DoubleEarningsManager")->AddComponent<Bonus::DoubleEarningsManager>();
  auto* boosts = w.CreateGameObject("BoostManager")->AddComponent<Bonus::BoostManager>();
  boosts->boosters = {{Bonus::BoosterType::ZarvoFlood, 30}, {Bonus::BoosterType::ManagerFrenzy, 30}};
  w.CreateGameObject("TutorialManager")->AddComponent<Tutorial::TutorialManager>();
  auto* market = w.CreateGameObject("MarketManager")->AddComponent<Economy::MarketManager>();
  market->productSetup = data.products;
  market->machineSetup = data.machines;
  auto* game = w.CreateGameObject("GameManager")->AddComponent<GameManager>();
  game->offlineEarnings = w.CreateGameObject("OfflineEarnings")->AddComponent<Bonus::OfflineEarningsHandler>();
  game->bonusManager = w.CreateGameObject("BonusManager")->AddComponent<BonusManager>();
  return game;
}

// Shown instead of the floors' wall pictures when a background colour is stored: one plain
// panel behind the whole stack, wider than any window shows.
GameObject* BuildPlainBackground(World& w, int floorCount) {
  constexpr float kWidth = 40;
  const float height = FloorBuilder::kFloorHeight * static_cast<float>(floorCount);
  GameObject* go = w.CreateGameObject("PlainBackground");
  go->transform()->SetPosition({0, (height - FloorBuilder::kFloorHeight) * 0.5f, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite("game/plain");
  sr->SetDrawMode(SpriteDrawMode::Sliced);
  sr->SetSize({kWidth, height + FloorBuilder::kFloorHeight});  // a shake never shows its edge
  sr->SetSortingOrder(-100);
  go->SetActive(false);
  return go;
}

void WireGameManager(World& w, GameManager& game, const HudParts& hud, const std::vector<Ref<Factory>>& floors) {
  for (const Ref<Factory>& floor : floors) {
    GameObject* container = floor ? floor->factoryContainer.Get() : nullptr;
    if (Transform* wall = container ? container->transform()->Find(FloorArt::kWallPictures) : nullptr)
      game.backgroundImages.emplace_back(wall->gameObject());
  }
  game.backgroundJustColorPanel = BuildPlainBackground(w, static_cast<int>(floors.size()));
  game.notificationPanel = hud.notificationHandler;
}

bool LoadFactorySetup(const std::string& path, GameData& data, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = path + ": cannot be read", false;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = path + ": not a JSON object", false;
  auto currency = j.find("DefaultCurrency");
  if (currency == j.end() || !currency->is_number()) return error = path + ": DefaultCurrency: a number is needed", false;
  data.defaultCurrency = currency->get<double>();
  auto floors = j.find("Factories");
  if (floors == j.end() || !floors->is_array() || floors->empty())
    return error = path + ": Factories: a list of floors is needed", false;
  data.factorySetup.Factories.clear();
  data.floorMachines.clear();
  for (size_t i = 0; i < floors->size(); ++i) {
    const auto& f = (*floors)[i];
    const std::string at = path + ": Factories[" + std::to_string(i) + "]";
    if (!f.is_object() || !f.contains("RequiredLevel") || !f["RequiredLevel"].is_number_integer())
      return error = at + ".RequiredLevel: a whole number is needed", false;
    if (!f.contains("UnlockPrice") || !f["UnlockPrice"].is_number())
      return error = at + ".UnlockPrice: a number is needed", false;
    auto machine = f.find("Machine");
    if (machine == f.end() || !machine->is_string() || !FloorBuilder::ParseMachineKind(machine->get<std::string>()))
      return error = at + ".Machine: one of \"Press\", \"Hammer\" or \"Pipe\" is needed", false;
    data.factorySetup.Factories.push_back({f["RequiredLevel"].get<int32_t>(), f["UnlockPrice"].get<double>()});
    data.floorMachines.push_back(machine->get<std::string>());
  }
  return true;
}

bool LoadPools(const std::string& path, GameData& data, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = path + ": cannot be read", false;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = path + ": not a JSON object", false;
  struct Field {
    const char* name;
    int* out;
  } fields[] = {{"ProductsPerKey", &data.pools.productsPerKey}, {"ProductShadow", &data.pools.shadows},
                {"CrushedProduct", &data.pools.remains},       {"SplashEffect", &data.pools.splashes},
                {"SoundObject", &data.pools.sounds},           {"MoneyGained", &data.pools.moneyTexts},
                {"Zarvo", &data.pools.currencyPieces},         {"Splatter", &data.pools.stains}};
  for (const Field& f : fields) {
    auto it = j.find(f.name);
    if (it == j.end() || !it->is_number_integer() || it->get<int>() < 0)
      return error = path + ": " + f.name + ": a whole number of 0 or more is needed", false;
    *f.out = it->get<int>();
  }
  return true;
}

}  // namespace

bool GameScene::LoadData(World& w, std::string& error) {
  GameData& data = w.Service<GameData>();
  const std::string dir = w.Service<AppContext>().dataDir;
  const SpriteLibrary* sprites = &w.Service<SpriteLibrary>();
  if (!Economy::EconomyConfigLoader::Load(dir + "/products.json", dir + "/machine_upgrades.json", data.products,
                                          data.machines, error, sprites))
    return false;
  if (!Economy::EconomyConfigLoader::LoadProducts(dir + "/bonus_product.json", data.special, error, sprites))
    return false;
  if (data.special.ProductsForFactory.empty() || data.special.ProductsForFactory[0].ProductsForFactory.empty())
    return error = dir + "/bonus_product.json: ProductsForFactory: one product is needed", false;
  if (!LoadFactorySetup(dir + "/factory_setup.json", data, error)) return false;
  if (!LoadPools(dir + "/pools.json", data, error)) return false;
  if (data.factorySetup.Factories.size() != data.products.ProductsForFactory.size())
    return error = dir + "/factory_setup.json: Factories: one row per floor of products.json is needed", false;
  if (!AmbienceSetup::Load(dir + "/ambience.json", data.ambience, error)) return false;
  if (data.ambience.FloorAmbience.size() != data.factorySetup.Factories.size())
    return error = dir + "/ambience.json: FloorAmbience: one per floor of factory_setup.json is needed", false;
  data.loaded = true;
  return true;
}

void GameScene::Build(World& w) {
  GameData& data = w.Service<GameData>();
  if (!data.loaded) {
    std::string error;
    if (!LoadData(w, error)) {
      Log::Error("%s", error.c_str());
      w.Service<AppContext>().quitRequested = true;
      return;
    }
  }
  FloorBuilder::DefineLayers(w);
  // Until the tutorial's screens exist the game starts with it finished.
  Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);

  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->SetTag(Camera::kMainTag);
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetBackgroundColor({0.2f, 0.23f, 0.3f, 1});
  cam->AddComponent<RatioFitter>();  // narrow windows keep the floor's width, wide ones its height

  BuildPool(w, data);
  GameManager* game = BuildManagers(w, data);

  const HudParts hud = HudBuilder::Build(w, cam->GetComponent<Camera>());
  auto* floors = w.CreateGameObject("FactoryManager")->AddComponent<FactoryManager>();
  floors->cameraTransform = cam->transform();
  floors->floorMarket = hud.floorMarket;
  floors->factorySetup = data.factorySetup;
  floors->SpecialProductDetails = data.special.ProductsForFactory[0].ProductsForFactory[0];
  for (size_t f = 0; f < data.factorySetup.Factories.size(); ++f) {
    Factory* floor = FloorBuilder::Build(w, static_cast<int>(f), *FloorBuilder::ParseMachineKind(data.floorMachines[f]));
    floor->floorMarket = hud.floorMarket;  // one market panel for the whole stack
    floors->factories.push_back(floor);
  }
  HudParts parts = hud;
  FloorHudBuilder::Build(w, parts, floors->factories);
  WireGameManager(w, *game, parts, floors->factories);

  auto* ambience = w.CreateGameObject("FactoryAmbience")->AddComponent<FactoryAmbience>();
  ambience->setup = data.ambience;
  ambience->shownFloor = [floors = Ref<FactoryManager>(floors)] { return floors ? floors->TargetFloor() : 0; };
  ambience->isFloorOpen = [floors = Ref<FactoryManager>(floors)](int floor) {
    Factory* f = floors && floor >= 0 && floor < floors->NumberOfFloors() ? floors->factories[floor].Get() : nullptr;
    return f && f->IsFactoryUnlocked();
  };
}

}  // namespace pressmora
