// A money counter on a 1080 x 1920 canvas drawn at a quarter size: the player data with 1000
// money, a pool of 20 currency pieces and of sound objects, a flow layer over the whole
// screen, the counter's icon and a button the flows start from.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ObjectPooler.h"
#include "common/UITextGradient.h"
#include "model/economy/UserDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"
#include "simulation/sound/SoundManager.h"
#include "views/CurrencyPanelHandler.h"
#include "views/Zarvo.h"

namespace currency_test {

using namespace engine;
using namespace ZarvoGames;
using ZarvoFlow::Zarvo;

class CurrencyTest : public ::testing::Test {
 protected:
  static constexpr int kPieces = 20;

  void SetUp() override {
    Reset();
    World& w = u.world;
    w.HoldActivation();
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    user->DefaultCurrency = 1000;
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {ObjectPoolItem::Of<Zarvo>(Zarvo::MakeTemplate(), kPieces),
                         ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), 2, "", true)};
    sound = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
    sound->clips.resize(kAudioTypeCount);
    sound->clips[static_cast<int>(AudioTypes::CashCollect)] =
        std::make_shared<AudioClip>("cash", std::vector<int16_t>(AudioClip::kSampleRate / 20, 100));

    flowLayer = RectTransform::Create(w, "Flow", u.root);
    flowLayer->Stretch();
    icon = u.Box("Icon", nullptr, {900, 1800, 100, 100});
    source = u.Box("Source", nullptr, {540, 960, 10, 10});
    RectTransform* text = u.Box("Counter", nullptr, {600, 1800, 300, 100});
    label = text->gameObject()->AddComponent<Label>();
    // Drawn as the game's counter is: a glyph at a time under its gradient, fitted, outlined.
    label->SetOutline(6, {0.1f, 0.1f, 0.2f, 1});
    label->SetBestFit(true);
    text->gameObject()->AddComponent<UITextGradient>()->m_color2 = {1, 0.6f, 0.1f, 1};
    panel = text->gameObject()->AddComponent<CurrencyPanelHandler>();
    panel->currencyText = label;
    panel->currencyIcon = icon->transform();
    panel->willTrackZarvoFlow = true;
    panel->zarvoFlowParent = flowLayer;
    w.ReleaseActivation();
    u.Frame();
  }
  void TearDown() override {
    ObjectPooler::CallAllPooledObjects(true);
    Reset();
  }
  static void Reset() {
    UserDataManager::ResetForTests();
    ObjectPooler::ResetForTests();
    SoundManager::ResetForTests();
  }

  void Frames(int n) { u.Frame(n); }
  double Shown() const { return std::stod(label->GetText()); }
  std::vector<Zarvo*> PiecesOut() const {
    std::vector<Zarvo*> out;
    for (const auto& p : pool->PooledObjects)
      if (auto* z = dynamic_cast<Zarvo*>(p.Get()); z && z->IsHandedOut()) out.push_back(z);
    return out;
  }
  // Frames until every piece is back in the pool; -1 after the limit.
  int FramesUntilAllLanded(int limit = 600) {
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (PiecesOut().empty()) return f;
    }
    return -1;
  }

  ui_test::UiWorld u{270, 480};
  UserDataManager* user = nullptr;
  ObjectPooler* pool = nullptr;
  SoundManager* sound = nullptr;
  RectTransform* flowLayer = nullptr;
  RectTransform* icon = nullptr;
  RectTransform* source = nullptr;
  Label* label = nullptr;
  CurrencyPanelHandler* panel = nullptr;
};

}  // namespace currency_test
