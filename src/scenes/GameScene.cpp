/*
 * Turns the data files into a running game scene. LoadData reads the files into the GameData
 * service and checks them against one another; Build calls it if that has not happened yet, and
 * then creates camera, pools, managers, HUD and floors before tying them together. The order in
 * Build matters: the HUD is given the camera, and the floor list must be full before the floor HUD
 * and the game manager's wiring go through it. The file loaders in this file gather values in
 * locals and store them in GameData once the whole file has passed.
 */
#include "scenes/GameScene.h"

#include <fstream>
#include <set>

#include "common/DrawOrder.h"
#include "model/bonus/BoostManager.h"
#include "model/bonus/DoubleEarningsManager.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "common/ObjectPooler.h"
#include "common/JsonReader.h"
#include "model/economy/EconomyConfigLoader.h"
#include "views/economy/FloorMarketHandler.h"
#include "model/economy/MarketManager.h"
#include "model/economy/LevelManager.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/UserDataManager.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/EventManager.h"
#include "framework/GameCenterManager.h"
#include "framework/FrameworkResources.h"
#include "framework/ZarvoFramework.h"
#include "framework/rating/ReviewNagManager.h"
#include "simulation/BonusManager.h"
#include "simulation/CrushedProduct.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameLayers.h"
#include "simulation/GameManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/InitialTouchReporter.h"
#include "simulation/ProductShadow.h"
#include "simulation/SplashEffect.h"
#include "simulation/effects/ParticleManager.h"
#include "simulation/effects/SplatterSystem.h"
#include "simulation/input/InputManager.h"
#include "simulation/sound/FactoryAmbience.h"
#include "simulation/sound/SoundManager.h"
#include "simulation/sound/SoundObject.h"
#include "scenes/FloorArt.h"
#include "scenes/FloorBuilder.h"
#include "scenes/GameData.h"
#include "scenes/CrushEffects.h"
#include "scenes/FloorHudBuilder.h"
#include "scenes/FrameworkWiring.h"
#include "scenes/HudBuilder.h"
#include "scenes/OfflinePopupBuilder.h"
#include "views/economy/FloorIndicator.h"
#include "simulation/effects/MoneyGained.h"
#include "views/Zarvo.h"
#include "model/tutorial/TutorialManager.h"
#include "views/NotificationPanelHandler.h"
#include "views/RatioFitter.h"
#include "model/SettingsManager.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

namespace {

// Makes the common base of several pooled objects. It uses World::Current() because the pool's
// makers take no arguments. A null sprite leaves the renderer empty, for objects whose picture
// depends on the product.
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
  GameObject* go = Pooled("Product", nullptr, DrawOrder::Product);
  go->SetTag(GameLayers::ProductTag);
  auto* body = go->AddComponent<Rigidbody2D>();
  // Keeps products upright when they bump into things; physics may still move them.
  body->SetFreezeRotation(true);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({0.9f, 1.0f});
  // Half the box's height of 1, so the collider spans 0 to 1 above the pivot.
  box->SetOffset({0, 0.5f});
  box->SetFriction(0.9f);
  go->AddComponent<IdleProduct>();
  return go;
}

void BuildPool(World& w, const GameData& data) {
  GameObject* go = w.CreateGameObject("ObjectPooler");
  auto* pool = go->AddComponent<ObjectPooler>();
  // A set, because tiers may share a pool key and the special product may use one of the ordinary
  // keys. A key gets one row however often it turns up.
  std::set<std::string> keys;
  auto collect = [&](const ::ProductABSetup& set) {
    for (const auto& floor : set.ProductsForFactory)
      for (const auto& item : floor.ProductsForFactory)
        for (const auto& tier : item.Setup->ObjectDetail->SpriteDetails) keys.insert(tier.PoolKey);
  };
  collect(data.products);
  collect(data.special);
  for (const std::string& key : keys) pool->ItemsToPool.push_back(ObjectPoolItem::Of<IdleProduct>(MakeProduct, data.pools.productsPerKey, key, true));
  // LoadData has refused a bonus file without a first floor or without a product on it, so both
  // [0] lookups on the floors and products hold.
  const ProductDetail& special = data.special.ProductsForFactory[0].ProductsForFactory[0].Setup->ObjectDetail->SpriteDetails[0];
  const engine::Sprite* look = special.SpriteDetails.empty() ? nullptr : w.Service<SpriteLibrary>().Get(special.SpriteDetails[0].Image);
  // Without a picture to measure, the glow is sized for a height of 1.
  const float height = look ? look->SizeInUnits().y : 1.0f;
  // Swaps the maker of a row that already exists, so this must come after the rows for the keys
  // are added. The glow belongs to the pool key: an ordinary product with the same key would get
  // it too.
  for (auto& row : pool->ItemsToPool)
    if (row.Key == special.PoolKey)
      row.ObjectToPool = [height] {
        GameObject* go = MakeProduct();
        CrushEffects::AddSpecialGlow(go, height);
        return go;
      };
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<ProductShadow>(
      [] {
        GameObject* s = Pooled("Shadow", "game/product_shadow", DrawOrder::ProductShadow);
        s->AddComponent<ProductShadow>();
        return s;
      },
      data.pools.shadows, "", true));
  // Made without a sprite, since the remains look different from product to product.
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<CrushedProduct>(
      [] {
        GameObject* r = Pooled("Remains", nullptr, DrawOrder::Remains);
        r->AddComponent<CrushedProduct>();
        return r;
      },
      data.pools.remains, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<SplashEffect>(
      [] {
        GameObject* s = Pooled("Splash", "game/splash_1", DrawOrder::Splash);
        s->AddComponent<SplashEffect>()->splashSprites = {"game/splash_1", "game/splash_2", "game/splash_3"};
        return s;
      },
      data.pools.splashes, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), data.pools.sounds, "", true));
  SplatterSystem::AddPoolRows(*pool, data.pools.stains);
  CrushEffects::AddPoolRows(*pool, data.pools.crushEffectsPerKey);
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<MoneyGained>(
      [] {
        // MakeTemplate returns a maker, and the second pair of brackets runs it. The wrapper
        // exists so that the layer can be set on the new object.
        GameObject* text = MoneyGained::MakeTemplate()();
        text->SetLayer(HudBuilder::kOverHudLayer);  // over the floor buttons
        return text;
      },
      data.pools.moneyTexts, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<Economy::FloorIndicator>(FloorHudBuilder::MakeFloorIndicator, data.pools.floorIndicators, "", true));
  pool->ItemsToPool.push_back(ObjectPoolItem::Of<ZarvoFlow::Zarvo>(ZarvoFlow::Zarvo::MakeTemplate(), data.pools.currencyPieces, "", true));
}

// Creates the manager objects and returns the game manager, which Build goes on to wire to the
// HUD, the floors and the popups. Values from GameData and the app's options are put into the
// managers' fields here.
GameManager* BuildManagers(World& w, GameData& data) {
  const AppContext& app = w.Service<AppContext>();
  w.CreateGameObject("EventDelegateManager")->AddComponent<EventDelegateManager>();
  // The framework of the first scene lives on; a game scene started on its own makes one and
  // runs the start-up chain itself.
  if (!Framework::ZarvoFramework::Instance()) FrameworkWiring::MakeFramework(w)->startChainOnStart = true;
  w.CreateGameObject("EventManager")->AddComponent<EventManager>();
  auto* user = w.CreateGameObject("UserDataManager")->AddComponent<UserDataManager>();
  user->DefaultCurrency = data.defaultCurrency;
  auto* sound = w.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
  sound->recipePath = app.dataDir + "/sounds.json";
  w.CreateGameObject("SettingsManager")->AddComponent<SettingsManager>();
  w.CreateGameObject("InputManager")->AddComponent<InputManager>();
  w.CreateGameObject("InitialTouchReporter")->AddComponent<InitialTouchReporter>();  // closes the start screen
  CrushEffects::BuildParticleManager(w);
  SplatterSystem::Create(w);
  MoneyGained::ShowPayments(*w.CreateGameObject("MoneyManager")->AddComponent<Economy::MoneyManager>());
  auto* levels = w.CreateGameObject("LevelManager")->AddComponent<Economy::LevelManager>();
  auto* nag = w.CreateGameObject("ReviewNagManager")->AddComponent<Rating::ReviewNagManager>();
  // The level is looked up anew at each call, and the answer is 0 while there is no user data
  // manager.
  nag->currentLevel = [] {
    const UserDataManager* u = UserDataManager::Instance();
    return u ? u->GetCurrentLevel() : 0;
  };
  // Joins the two managers from outside: the level manager raises the request, and the rating
  // manager's function answers it.
  levels->OnRatingCheckRequested.Add(&Rating::ReviewNagManager::Request);
  w.CreateGameObject("GameCenterManager")->AddComponent<Framework::GameCenterManager>();
  w.CreateGameObject("DoubleEarningsManager")->AddComponent<Bonus::DoubleEarningsManager>();
  auto* boosts = w.CreateGameObject("BoostManager")->AddComponent<Bonus::BoostManager>();
  boosts->boosters = data.boosters;
  // Whether boosts are offered comes from the app's options, not from the data files.
  boosts->makesOffers = app.options.offers;
  w.CreateGameObject("TutorialManager")->AddComponent<Tutorial::TutorialManager>();
  auto* market = w.CreateGameObject("MarketManager")->AddComponent<Economy::MarketManager>();
  market->productSetup = data.products;
  market->machineSetup = data.machines;
  auto* game = w.CreateGameObject("GameManager")->AddComponent<GameManager>();
  // Kept in a field because Build fetches it again from the game manager to wire the offline
  // popup.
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
  // Floors are centred on y = 0, one floor height, two and so on, so the middle of the stack is
  // half of all but one floor. With three floors of height H that is H, and the panel of 4H runs
  // from -H to 3H, half a floor beyond the stack at both ends.
  go->transform()->SetPosition({0, (height - FloorBuilder::kFloorHeight) * 0.5f, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite("game/plain");
  sr->SetDrawMode(SpriteDrawMode::Sliced);
  sr->SetSize({kWidth, height + FloorBuilder::kFloorHeight});  // a shake never shows its edge
  sr->SetSortingOrder(DrawOrder::Background);
  // Starts hidden; the game manager receives it as backgroundJustColorPanel.
  go->SetActive(false);
  return go;
}

void WireGameManager(World& w, GameManager& game, const HudParts& hud, const std::vector<Ref<Factory>>& floors) {
  // Gathers the wall pictures for the game manager. A floor that is gone, has no container or has
  // no such child is passed over, so a position in backgroundImages need not be the floor's
  // number.
  for (const Ref<Factory>& floor : floors) {
    GameObject* container = floor ? floor->factoryContainer.Get() : nullptr;
    if (Transform* wall = container ? container->transform()->Find(FloorArt::kWallPictures) : nullptr)
      game.backgroundImages.emplace_back(wall->gameObject());
  }
  game.backgroundJustColorPanel = BuildPlainBackground(w, static_cast<int>(floors.size()));
  if (hud.notificationHandler) hud.notificationHandler->Follow(game);
}

// Reads one data file with the game's strict reader; read(r, root) fills the outputs.
template <class Fn>
bool LoadFile(const std::string& path, std::string& error, Fn&& read) {
  std::string text;
  // A file that cannot be read has its message written by ReadFile; later failures take theirs
  // from the reader.
  if (!JsonReader::ReadFile(path, text, error)) return false;
  JsonReader r(path);
  JsonReader::json root;
  // Parsing and reading share one failure path, so a callback that returns false should have left
  // its message in r, as the Fail calls do.
  if (r.Parse(text, root) && read(r, root)) return true;
  error = r.Error();
  return false;
}

bool LoadFactorySetup(const std::string& path, GameData& data, std::string& error) {
  using json = JsonReader::json;
  // Filled in place of data itself, so a file that fails halfway leaves the earlier values alone.
  FactorySetup setup;
  std::vector<std::string> machines;
  double currency = 0;
  // One chain of && that stops at the first failure, so the message is about the first fault met.
  // The currency's range is tested last, after the floors.
  const bool ok = LoadFile(path, error, [&](JsonReader& r, const json& j) {
    return r.Object(j, "", {"DefaultCurrency", "Factories"}) && r.Double(j, "", "DefaultCurrency", currency, true) &&
           r.List(j, "", "Factories", true, true, [&](const json& f, const std::string& at) {
             // A setup row and a machine name are appended together. That keeps the two lists
             // parallel, and Build reads both with one floor index.
             FactorySettings& row = setup.Factories.emplace_back();
             std::string& machine = machines.emplace_back();
             if (!(r.Object(f, at, {"RequiredLevel", "UnlockPrice", "Machine"}) &&
                   r.Int(f, at, "RequiredLevel", row.RequiredLevel, true) &&
                   r.Double(f, at, "UnlockPrice", row.UnlockPrice, true) && r.String(f, at, "Machine", machine, true)))
               return false;
             // Refusing unknown names here is what allows Build to dereference the result of
             // ParseMachineKind without a test.
             if (!FloorBuilder::ParseMachineKind(machine))
               return r.Fail(JsonReader::Join(at, "Machine"), "one of \"Press\", \"Hammer\" or \"Pipe\" is needed");
             if (row.RequiredLevel < 0) return r.Fail(JsonReader::Join(at, "RequiredLevel"), "a level of 0 or more is needed");
             // Written as the negation of a valid range so that a NaN is refused as well: it fails
             // both comparisons, and a plain test for too small or too large would let it pass.
             if (!(row.UnlockPrice >= 0 && row.UnlockPrice <= Economy::EconomyConfigLoader::kMaxValue))
               return r.Fail(JsonReader::Join(at, "UnlockPrice"), "a price from 0 to 1e300 is needed");
             return true;
           }) &&
           ((currency >= 0 && currency <= Economy::EconomyConfigLoader::kMaxValue) ||
            r.Fail("DefaultCurrency", "an amount from 0 to 1e300 is needed"));
  });
  if (!ok) return false;
  data.defaultCurrency = currency;
  // Reached when the whole file has passed; the lists are moved, as the locals are not needed
  // again.
  data.factorySetup.Factories = std::move(setup.Factories);
  data.floorMachines = std::move(machines);
  return true;
}

// Every row grows on demand, so a start-up size only saves work in play; the bounds keep a
// typo from making the start take minutes and gigabytes. The per-key rows are made once for
// every pool key (some sixty products, forty effects).
constexpr int kMaxPoolSize = 1000;
// Lower than the other bound because it is multiplied by the number of keys: sixty products at 100
// already make 6000 objects.
constexpr int kMaxPoolSizePerKey = 100;

bool LoadPools(const std::string& path, GameData& data, std::string& error) {
  // A working copy that the table below points into. data.pools changes in one step at the end, or
  // not at all.
  GameData::PoolSizes sizes = data.pools;
  // Pairs a key of the file with its target and upper bound, so that one loop can read and check
  // them. A new size needs its key both here and in the list given to r.Object.
  const struct {
    const char* name;
    int* out;
    int max;
  } fields[] = {{"ProductsPerKey", &sizes.productsPerKey, kMaxPoolSizePerKey},
                {"ProductShadow", &sizes.shadows, kMaxPoolSize},
                {"CrushedProduct", &sizes.remains, kMaxPoolSize},
                {"SplashEffect", &sizes.splashes, kMaxPoolSize},
                {"SoundObject", &sizes.sounds, kMaxPoolSize},
                {"MoneyGained", &sizes.moneyTexts, kMaxPoolSize},
                {"Zarvo", &sizes.currencyPieces, kMaxPoolSize},
                {"Splatter", &sizes.stains, kMaxPoolSize},
                {"CrushEffectsPerKey", &sizes.crushEffectsPerKey, kMaxPoolSizePerKey},
                {"FloorIndicator", &sizes.floorIndicators, kMaxPoolSize}};
  const bool ok = LoadFile(path, error, [&](JsonReader& r, const JsonReader::json& j) {
    if (!r.Object(j, "", {"ProductsPerKey", "ProductShadow", "CrushedProduct", "SplashEffect", "SoundObject", "MoneyGained",
                          "Zarvo", "Splatter", "CrushEffectsPerKey", "FloorIndicator"}))
      return false;
    for (const auto& f : fields) {
      if (!r.Int(j, "", f.name, *f.out, true)) return false;
      // Both ends are allowed: 0 makes nothing at the start, and 1000 is the most for a row that
      // is not per key, so -1 and 1001 are refused.
      if (*f.out < 0 || *f.out > f.max)
        return r.Fail(f.name, "a whole number from 0 to " + std::to_string(f.max) + " is needed");
    }
    return true;
  });
  if (ok) data.pools = sizes;
  return ok;
}

bool LoadBoosters(const std::string& path, GameData& data, std::string& error, const SpriteLibrary* sprites) {
  using json = JsonReader::json;
  // The position in this list is cast straight to BoosterType further down, so a change in the
  // enum's order must be followed here.
  static constexpr const char* kTypes[] = {"ZarvoFlood", "ManagerFrenzy"};  // BoosterType, in order
  std::vector<Bonus::Booster> boosters;
  const bool ok = LoadFile(path, error, [&](JsonReader& r, const json& j) {
    // The button's four layers: a sprite of the game's art each.
    auto sprite = [&](const json& b, const std::string& at, const char* key, std::string& out) {
      if (!r.String(b, at, key, out, true)) return false;
      std::string why;
      // With no sprite library the name is taken as it is. Otherwise Validate explains a refusal
      // in why, and Fail turns it into a message that names the row and key.
      return !sprites || sprites->Validate({out}, why) || r.Fail(JsonReader::Join(at, key), why);
    };
    return r.Object(j, "", {"Boosters"}) &&
           r.List(j, "", "Boosters", true, true, [&](const json& b, const std::string& at) {
             int type = 0;
             Bonus::Booster& booster = boosters.emplace_back();
             if (!(r.Object(b, at, {"Type", "Duration", "ButtonImage", "ButtonBackground", "ButtonFillImage", "ShineImage"}) &&
                   r.Enum(b, at, "Type", kTypes, type, true) && r.Int(b, at, "Duration", booster.Duration, true) &&
                   sprite(b, at, "ButtonImage", booster.ButtonImage) &&
                   sprite(b, at, "ButtonBackground", booster.ButtonBackground) &&
                   sprite(b, at, "ButtonFillImage", booster.ButtonFillImage) &&
                   sprite(b, at, "ShineImage", booster.ShineImage)))
               return false;
             booster.Type = static_cast<Bonus::BoosterType>(type);
             // Zero is refused too, so a booster that gets through lasts at least one second.
             if (booster.Duration <= 0) return r.Fail(JsonReader::Join(at, "Duration"), "a number of seconds above 0 is needed");
             return true;
           });
  });
  if (ok) data.boosters = std::move(boosters);
  return ok;
}

}  // namespace

// Stops at the first file that fails and returns false with the reason in error. Files read before
// that may already have filled their part of GameData, but loaded stays false, so the data does
// not count as ready.
bool GameScene::LoadData(World& w, std::string& error) {
  GameData& data = w.Service<GameData>();
  const std::string dir = w.Service<AppContext>().dataDir;
  const SpriteLibrary* sprites = &w.Service<SpriteLibrary>();
  if (!Economy::EconomyConfigLoader::Load(dir + "/products.json", dir + "/machine_upgrades.json", data.products,
                                          data.machines, error, sprites))
    return false;
  if (!Economy::EconomyConfigLoader::LoadProducts(dir + "/bonus_product.json", data.special, error, sprites))
    return false;
  // BuildPool and Build take the first product of the first floor without looking, so its presence
  // is settled here. The comma expression sets the message and returns false.
  if (data.special.ProductsForFactory.empty() || data.special.ProductsForFactory[0].ProductsForFactory.empty())
    return error = dir + "/bonus_product.json: ProductsForFactory: one product is needed", false;
  if (!LoadFactorySetup(dir + "/factory_setup.json", data, error)) return false;
  if (!LoadPools(dir + "/pools.json", data, error)) return false;
  if (!LoadBoosters(dir + "/boosters.json", data, error, sprites)) return false;
  // Floors are built from the factory rows while their products come from the other file, so the
  // two counts must agree: five rows beside four product floors stop the start.
  if (data.factorySetup.Factories.size() != data.products.ProductsForFactory.size())
    return error = dir + "/factory_setup.json: Factories: one row per floor of products.json is needed", false;
  if (!AmbienceSetup::Load(dir + "/ambience.json", data.ambience, error)) return false;
  // Read again by the settings manager when the scene starts; a bad file stops the game here.
  if (!SettingsManager::CheckSettings(dir + "/settings.json", error)) return false;
  // The same for the sound recipes, rendered when the sound manager starts.
  if (!SoundManager::CheckRecipes(dir + "/sounds.json", error)) return false;
  // The ambience is listed by floor as well and must match the same count.
  if (data.ambience.FloorAmbience.size() != data.factorySetup.Factories.size())
    return error = dir + "/ambience.json: FloorAmbience: one per floor of factory_setup.json is needed", false;
  // Comes last, after the game's own files have passed their checks.
  if (!w.Service<Framework::FrameworkResources>().LoadAndConfigureBackends(error)) return false;
  data.loaded = true;
  return true;
}

// Creates the whole scene in the given world. If the data cannot be loaded, it builds nothing and
// asks the app to quit.
void GameScene::Build(World& w) {
  GameData& data = w.Service<GameData>();
  // Skipped when LoadData has already succeeded for this world, so the files are not read twice.
  if (!data.loaded) {
    std::string error;
    if (!LoadData(w, error)) {
      Log::Error("%s", error.c_str());
      w.Service<AppContext>().quitRequested = true;
      return;
    }
  }
  // Done before the first object of the scene is made, so the layers are in place when products
  // and floors use them.
  FloorBuilder::DefineLayers(w);
  // Until the tutorial's screens exist the game starts with it finished.
  Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);

  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->SetTag(Camera::kMainTag);
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetBackgroundColor({0.2f, 0.23f, 0.3f, 1});
  cam->AddComponent<RatioFitter>();  // narrow windows keep the floor's width, wide ones its height

  // The pool rows are set up ahead of the managers and floors.
  BuildPool(w, data);
  GameManager* game = BuildManagers(w, data);

  const HudParts hud = HudBuilder::Build(w, cam->GetComponent<Camera>());
  auto* floors = w.CreateGameObject("FactoryManager")->AddComponent<FactoryManager>();
  floors->cameraTransform = cam->transform();
  if (hud.floorMarket) hud.floorMarket->Follow(*floors);
  floors->factorySetup = data.factorySetup;
  // The same first product that BuildPool gave the glow, so the two places must pick it alike.
  floors->SpecialProductDetails = data.special.ProductsForFactory[0].ProductsForFactory[0];
  for (size_t f = 0; f < data.factorySetup.Factories.size(); ++f) {
    // The stored name is turned into a machine kind again here; LoadFactorySetup has already made
    // sure that this succeeds.
    Factory* floor = FloorBuilder::Build(w, static_cast<int>(f), *FloorBuilder::ParseMachineKind(data.floorMachines[f]));
    if (hud.floorMarket) hud.floorMarket->Follow(*floor);  // one market panel for the whole stack
    // Appended in floor order, so the index in factories is the floor's number. The ambience
    // lambda below depends on that.
    floors->factories.push_back(floor);
  }
  // A changeable copy, because hud is const. WireGameManager gets the copy as FloorHudBuilder left
  // it, so it has to run second.
  HudParts parts = hud;
  FloorHudBuilder::Build(w, parts, floors->factories);
  WireGameManager(w, *game, parts, floors->factories);
  if (Bonus::OfflineEarningsHandler* offline = game->offlineEarnings.Get()) OfflinePopupBuilder::Wire(*offline);
  FrameworkWiring::WireGame(w, *game);

  auto* ambience = w.CreateGameObject("FactoryAmbience")->AddComponent<FactoryAmbience>();
  ambience->setup = data.ambience;
  // The lambdas hold a Ref and not the raw pointer, so they can tell when the factory manager is
  // gone; the shown floor is then 0.
  ambience->shownFloor = [floors = Ref<FactoryManager>(floors)] { return floors ? floors->TargetFloor() : 0; };
  ambience->isFloorOpen = [floors = Ref<FactoryManager>(floors)](int floor) {
    // The index is tested before the list is touched. A missing manager, a number outside the
    // stack and a floor that no longer exists all end as null, which counts as closed.
    Factory* f = floors && floor >= 0 && floor < floors->NumberOfFloors() ? floors->factories[floor].Get() : nullptr;
    return f && f->IsFactoryUnlocked();
  };
}

}  // namespace pressmora
