#include "sim/Bot.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/services/Backends.h"
#include "engine/ui/Button.h"
#include "model/dev/DeveloperActions.h"
#include "model/economy/MarketManager.h"
#include "model/tutorial/TutorialManager.h"
#include "model/economy/UserDataManager.h"
#include "simulation/FactoryManager.h"
#include "views/PopupBase.h"
#include "views/PopupManager.h"
#include "views/economy/LevelBarGroupHandler.h"
#include "views/economy/MachineUpgradeItem.h"
#include "views/economy/MachineUpgradeMarket.h"
#include "views/economy/MarketHandler.h"
#include "views/economy/ProductItem.h"

namespace pressmora::sim {

using namespace ZarvoGames;
using Economy::BlockUpgradeDetails;
using Economy::MarketManager;

namespace {

// The first live button in the subtree whose name ends in suffix, else the first such button.
engine::Button* ButtonEndingIn(engine::GameObject* root, std::string_view suffix) {
  if (!root) return nullptr;
  engine::Button* found = nullptr;
  if (root->GetName().ends_with(suffix)) found = root->GetComponent<engine::Button>();
  if (found && found->IsActiveAndEnabled() && found->IsInteractable()) return found;
  for (engine::Transform* child : root->transform()->Children())
    if (engine::Button* b = ButtonEndingIn(child->gameObject(), suffix)) {
      if (b->IsActiveAndEnabled() && b->IsInteractable()) return b;
      if (!found) found = b;
    }
  return found;
}

engine::Button* ButtonAt(engine::World& w, const std::string& path) {
  engine::GameObject* go = w.Find(path);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

bool CanPress(const engine::Button* b) { return b && b->IsActiveAndEnabled() && b->IsInteractable(); }

// A press as a player's tap would make it; false when the button would not take it.
bool PressIfLive(engine::Button* b) {
  if (!CanPress(b)) return false;
  b->Press();
  return true;
}

// Whether the item's next level needs a higher player level than the player has.
template <class Item>
bool Blocked(Item& item, int playerLevel) {
  const BlockUpgradeDetails* block = BlockUpgradeDetails::Find(item.Setup->BlockUpgradeDetails, item.GetCurrentLevel());
  return block && playerLevel < block->RequiredUserLevel;
}

}  // namespace

void Bot::Tap(engine::World& w) {
  const engine::Graphics& g = w.Service<engine::Graphics>();
  // The middle of the factory view, above the market panel and clear of the HUD's buttons.
  const engine::Vec2 at{0.5f * static_cast<float>(g.Width()), 0.47f * static_cast<float>(g.Height())};
  engine::Input& input = w.Service<engine::Input>();
  input.FeedPointerDown(0, at);
  input.FeedPointerUp(0, at);
}

void Bot::Step(engine::World& w, int64_t frame, double now) {
  now_ = now;
  // The balance runs measure the game past the tutorial, which a bot would only wait through:
  // it ends it at its first look, as a tester does.
  if (!tutorialEnded_) {
    tutorialEnded_ = true;
    if (Tutorial::TutorialManager::IsTutorialInProgress()) Developer::DeveloperActions::EndTutorial();
  }
  FactoryManager* floors = FactoryManager::Instance();
  UserDataManager* user = UserDataManager::Instance();
  if (!floors || !user) return;
  const bool watching = w.Service<engine::Backends>().Videos().IsShowing();
  const bool popup = Popup::PopupManager::IsAnyPopupOpen();
  if (policy_.tapsPerSecond > 0 && now >= nextTap_) {
    nextTap_ = std::max(nextTap_, now - 1.0) + random_.Range(1 - kTapJitter, 1 + kTapJitter) / policy_.tapsPerSecond;
    // A popup or a video takes every touch; a player waits for it.
    if (!watching && !popup) Tap(w);
  }
  if (frame < nextThink_ || watching) return;
  nextThink_ = frame + random_.Range(kThinkMin, kThinkMax + 1);
  if (HandlePopups()) return;
  if (policy_.collectLevelUps)
    if (auto* bar = w.FindObjectOfType<Economy::LevelBarGroupHandler>(); bar && bar->IsLevelUpActive())
      if (PressIfLive(ButtonAt(w, "LevelUpButton"))) return;

  const double money = user->GetCurrency();
  Choice want = ChooseGoal(money);
  if (!(want == goal_)) {
    goal_ = want;
    goalSince_ = now;
  }
  const int home = std::min(user->GetUnlockedFactories(), floors->NumberOfFloors() - 1);
  if (goal_.kind == Choice::Kind::None || goal_.price > money) {
    // Saving is no failure: it waits where it earns most, on the newest floor.
    goalSince_ = now;
    MoveTo(home);
    return;
  }
  if (Pursue(w, goal_)) {
    goalSince_ = now;
    return;
  }
  if (now - goalSince_ > kGiveUpSeconds) {
    aside_.push_back({goal_, now + kSetAsideSeconds});
    goal_ = {};
  }
}

bool Bot::HandlePopups() {
  Popup::PopupManager* popups = Popup::PopupManager::Instance();
  if (!popups || !popups->HasActivePopup()) {
    askedVideo_ = false;
    popupSince_ = -1;
    return false;
  }
  if (popupSince_ < 0) popupSince_ = now_;
  for (const engine::Ref<Popup::PopupBase>& ref : popups->ActivePopups()) {
    Popup::PopupBase* p = ref.Get();
    if (!p) continue;
    // The reward popups name their buttons alike: the level-up's, the offline earnings'
    // (Offline...) and the flying money's claim.
    engine::Button* collect = ButtonEndingIn(p->gameObject(), "CollectButton");
    if (!collect) collect = ButtonEndingIn(p->gameObject(), "ClaimButton");  // the flying money's
    engine::Button* triple = ButtonEndingIn(p->gameObject(), "TripleButton");
    if (!collect && !triple) {
      // A prompt with nothing to collect (the rating's) is turned down, as most players do.
      if (PressIfLive(ButtonEndingIn(p->gameObject(), "NoThanksButton")) ||
          PressIfLive(ButtonEndingIn(p->gameObject(), "CloseButton")))
        return true;
      // A show that closes by itself (the evolution); one that stays is closed as a player
      // would, with a tap beside it.
      if (now_ - popupSince_ < kPopupPatience) continue;
      p->OnBackgroundTap();
      popupSince_ = now_;
      return true;
    }
    if (policy_.watchVideos && !askedVideo_ && PressIfLive(triple)) {
      askedVideo_ = true;
      return true;
    }
    // No video to be had, or it was not watched to the end: take the plain reward.
    if (PressIfLive(collect)) askedVideo_ = false;
    return true;
  }
  return true;
}

bool Bot::SetAside(const Choice& c, double now) const {
  return std::any_of(aside_.begin(), aside_.end(), [&](const Aside& a) { return a.choice == c && now < a.until; });
}

Bot::Choice Bot::ChooseGoal(double money) {
  std::erase_if(aside_, [this](const Aside& a) { return now_ >= a.until; });
  FactoryManager* floors = FactoryManager::Instance();
  UserDataManager* user = UserDataManager::Instance();
  MarketManager* market = MarketManager::Instance();
  if (!floors || !user || !market) return {};
  const int open = user->GetUnlockedFactories();
  const int level = user->GetCurrentLevel();
  const auto& setups = floors->GetFactorySetup().Factories;
  // The next floor comes first once its level is reached: the bot saves for it.
  if (policy_.unlockFloors && open + 1 < floors->NumberOfFloors() && open + 1 < static_cast<int>(setups.size()) &&
      level >= setups[open + 1].RequiredLevel) {
    Choice c;
    c.kind = Choice::Kind::Unlock;
    c.floor = open + 1;
    c.price = setups[open + 1].UnlockPrice;
    if (!SetAside(c, now_)) return c;
  }
  if (policy_.hireOperators)
    for (int f = 0; f <= open && f < floors->NumberOfFloors(); ++f) {
      IdleMachineDetails* speed = market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, f);
      if (!speed || speed->GetCurrentLevel() != 0 || speed->IsCompleted() || Blocked(*speed, level)) continue;
      Choice c;
      c.kind = Choice::Kind::Machine;
      c.floor = f;
      c.machine = speed;
      c.price = speed->GetCurrentPrice();
      if (c.price <= money && !SetAside(c, now_)) return c;
    }
  Candidates(policy_, scratch_);
  std::erase_if(scratch_, [this](const Choice& c) { return SetAside(c, now_); });
  // A purchase under way is finished while it is still to be had and affordable, rather than
  // turned away from half-way across the floors when another comes within reach.
  for (const Choice& c : scratch_)
    if (c == goal_ && c.price <= money) return c;
  const Choice* pick = Pick(policy_, scratch_, money);
  return pick ? *pick : Choice{};
}

void Bot::Candidates(const BotPolicy& policy, std::vector<Choice>& out) {
  out.clear();
  FactoryManager* floors = FactoryManager::Instance();
  UserDataManager* user = UserDataManager::Instance();
  MarketManager* market = MarketManager::Instance();
  if (!floors || !user || !market) return;
  const int open = std::min(user->GetUnlockedFactories(), floors->NumberOfFloors() - 1);
  const int level = user->GetCurrentLevel();
  auto& products = market->FinalProductList();
  auto& machines = market->FinalMachineUpgrades();
  for (int f = 0; f <= open; ++f) {
    // A floor's income is its spawn rate times the mean power of what it spawns (a shuffled
    // bag of its owned products), as long as the floor's machine crushes what comes.
    const double rate = 60.0 / std::max(1, market->GetProductionInterval(f));
    int owned = 0;
    double sum = 0;
    if (f < static_cast<int>(products.size()))
      for (IdleProductDetails& p : products[f].ProductsForFactory)
        if (p.GetCurrentLevel() >= 0) {
          ++owned;
          sum += p.GetCurrentPower();
        }
    const double mean = owned > 0 ? sum / owned : 0;
    if (f < static_cast<int>(products.size()))
      for (IdleProductDetails& p : products[f].ProductsForFactory) {
        if (p.IsCompleted() || Blocked(p, level)) continue;
        Choice c;
        c.kind = Choice::Kind::Product;
        c.floor = f;
        c.product = &p;
        c.price = p.GetCurrentPrice();
        if (p.GetCurrentLevel() < 0)
          c.gain = rate * (owned == 0 ? p.GetCurrentPower() : (sum + p.GetCurrentPower()) / (owned + 1) - mean);
        else
          c.gain = rate * (p.GetNextPower() - p.GetCurrentPower()) / owned;
        out.push_back(c);
      }
    if (f < static_cast<int>(machines.size()))
      for (IdleMachineDetails& m : machines[f].Details) {
        if (m.IsCompleted() || Blocked(m, level)) continue;
        const MachineUpgradeTypes type = m.Setup->Type;
        if (type == MachineUpgradeTypes::MachineSpeed && m.GetCurrentLevel() == 0 && !policy.hireOperators) continue;
        Choice c;
        c.kind = Choice::Kind::Machine;
        c.floor = f;
        c.machine = &m;
        c.price = m.GetCurrentPrice();
        // More production is more of the same products; the other upgrades help the machine
        // keep up, which the estimate cannot weigh: only the cheapest-first player buys them.
        if (type == MachineUpgradeTypes::Production && m.GetCurrentPower() > 0)
          c.gain = rate * (m.GetNextPower() / m.GetCurrentPower() - 1) * mean;
        out.push_back(c);
      }
  }
}

const Bot::Choice* Bot::Pick(const BotPolicy& policy, const std::vector<Choice>& candidates, double money) {
  const Choice* best = nullptr;
  for (const Choice& c : candidates) {
    switch (policy.buy) {
      case BuyPolicy::Cheapest:
        if (c.price <= money && (!best || c.price < best->price)) best = &c;
        break;
      case BuyPolicy::Best:
      case BuyPolicy::Save:
        if (c.gain <= 0 || c.price <= 0) break;
        if (policy.buy == BuyPolicy::Best && c.price > money) break;
        if (!best || c.gain / c.price > best->gain / best->price) best = &c;
        break;
    }
  }
  return best;
}

bool Bot::MoveTo(int floor) {
  FactoryManager* floors = FactoryManager::Instance();
  if (!floors || floor < 0) return false;
  if (floors->TargetFloor() != floor) {
    floors->ChangeFloor(floor > floors->TargetFloor() ? 1 : -1);  // a flick
    return false;
  }
  return !floors->IsMoving();
}

bool Bot::Pursue(engine::World& w, const Choice& goal) {
  if (!MoveTo(goal.floor)) return false;
  switch (goal.kind) {
    case Choice::Kind::None:
      return false;
    case Choice::Kind::Unlock:
      return PressIfLive(ButtonAt(w, "Unlock" + std::to_string(goal.floor) + "/UnlockButton"));
    case Choice::Kind::Product: {
      auto* tab = w.FindObjectOfType<Economy::MarketHandler>();
      if (!tab || !tab->IsOnScreen()) {
        PressIfLive(ButtonAt(w, "ProductsTab"));
        return false;
      }
      for (const engine::Ref<Economy::ProductItem>& ref : tab->productButtons) {
        Economy::ProductItem* row = ref.Get();
        if (row && row->details == goal.product && row->TakesTouches()) return PressIfLive(row->RowButton());
      }
      return false;
    }
    case Choice::Kind::Machine: {
      auto* tab = w.FindObjectOfType<Economy::MachineUpgradeMarket>();
      if (!tab || !tab->IsOnScreen()) {
        PressIfLive(ButtonAt(w, "OperatorsTab"));
        return false;
      }
      for (const engine::Ref<Economy::MachineUpgradeItem>& ref : tab->machineUpgradeButtons) {
        Economy::MachineUpgradeItem* row = ref.Get();
        if (row && row->Details() == goal.machine && row->TakesTouches()) return PressIfLive(row->UpgradeButton());
      }
      return false;
    }
  }
  return false;
}

}  // namespace pressmora::sim
