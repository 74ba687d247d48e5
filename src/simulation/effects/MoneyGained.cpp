/*
 * Builds, shows and retires the floating payment texts. ShowPayments subscribes to the money
 * manager; each payment borrows a text from the pool, shows it with ShowAlt and lists it with the
 * manager. Three tweens then run side by side for colour, rise and fade, and the fade's completion
 * calls Finish, which unlists the text and deactivates it.
 */
#include "simulation/effects/MoneyGained.h"

#include <algorithm>

#include "common/DrawOrder.h"
#include "common/ObjectPooler.h"
#include "common/TypeName.h"
#include "common/ZarvoExtensionMethods.h"
#include "model/economy/MoneyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames {

namespace {
constexpr engine::Color kGold{1.0f, 0.84f, 0.22f, 1};
constexpr engine::Color kOutline{0.36f, 0.2f, 0.04f, 1};
constexpr int kSortingOrder = DrawOrder::MoneyText;  // over the products and their effects
}  // namespace

engine::Template MoneyGained::MakeTemplate(const char* name) {
  // The lambda keeps the pointer, not a copy of the characters, so name must outlive the template;
  // a string literal does.
  return [name] {
    engine::GameObject* go = engine::World::Current().CreateGameObject(name);
    auto* text = go->AddComponent<engine::TextMesh>();
    engine::TextStyle style;
    style.size = 64;
    style.color = engine::Color::White();  // the tint animates from white to targetColor
    style.outlineWidth = 6;
    style.outlineColor = kOutline;
    text->SetStyle(style);
    text->SetFontSize(0.55f);
    text->SetSortingOrder(kSortingOrder);
    auto* money = go->AddComponent<MoneyGained>();
    money->moneyAmountText = text;
    money->targetColor = kGold;
    return go;
  };
}

// The previous use left the label gold and faded out, so a reused text is reset to white here.
void MoneyGained::Init() {
  if (engine::TextMesh* t = moneyAmountText.Get()) t->SetColor(engine::Color::White());
}

void MoneyGained::CleanUp() { engine::Tweener::Current().KillTarget(gameObject()); }

void MoneyGained::ShowAlt(double amount, engine::Vec3 position) {
  moneyToAdd = amount;
  engine::TextMesh* text = moneyAmountText.Get();
  if (text) {
    text->SetAlpha(1);
    text_.reserve(24);
    text_.assign("+");
    text_ += ZarvoExtensionMethods::AbbrivateNum(amount);
    text_ += '$';
    text->SetText(text_);
  }
  transform()->SetPosition(position);

  engine::Tweener& tweens = engine::Tweener::Current();
  engine::GameObject* self = gameObject();
  // The tweens hold their own reference and test it on each call, so a label that is gone is
  // skipped rather than dereferenced.
  engine::Ref<engine::TextMesh> label = moneyAmountText;
  if (text) {
    // Writes the whole colour, alpha included. It ends at 0.25 s, before the fade begins at 0.5 s,
    // so the two never compete over alpha.
    tweens
        .To([label] { return label ? label->GetColor() : engine::Color::White(); },
            [label](engine::Color c) { if (label) label->SetColor(c); }, targetColor, kColorTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(self)
        .SetUpdate(true);
  }
  // Rises 1.5 units from the given height and ends at z 0, whatever z the text was shown at. It
  // would last until 0.05 + 0.7 = 0.75 s, but the fade completes at 0.5 + 0.15 = 0.65 s.
  tweens.DOMove(transform(), {position.x, position.y + kRise, 0}, kRiseTime)
      .SetDelay(kRiseDelay)
      .SetEase(engine::Ease::OutCirc)
      .SetUpdate(true);
  // The fade ends the text's life, before the rise has finished.
  tweens
      .To([label] { return label ? label->GetColor().a : 0.0f; },
          [label](float a) { if (label) label->SetAlpha(a); }, 0.0f, kFadeTime)
      .SetDelay(kFadeDelay)
      .SetEase(engine::Ease::Linear)
      .SetTarget(self)
      .SetUpdate(true)
      .OnComplete([this] { Finish(); });
}

void MoneyGained::ShowPayments(Economy::MoneyManager& money) {
  // The handler captures a reference it can test, and the subscription is tied to the manager's
  // life.
  engine::Ref<Economy::MoneyManager> manager = &money;
  money.OnMoneyText.Add([manager](double paid, engine::Vec3 at) {
    ObjectPooler* pool = ObjectPooler::Instance();
    // Untyped: a dry pool is normal in a burst of crushes and not worth a log line each.
    PoolableObject* pooled = pool ? pool->GetPooledObject(FullTypeNameOf<MoneyGained>()) : nullptr;
    MoneyGained* text = pooled ? pooled->gameObject()->GetComponent<MoneyGained>() : nullptr;
    // An object lent without the expected component goes straight back, or it would stay borrowed
    // with nothing to return it.
    if (pooled && !text) pooled->Deactivate();
    if (!text || !manager) return;
    text->ShowAlt(paid, at);
    manager->GainedMoneys.push_back(text);
  }, money.GetLife());
}

void MoneyGained::Finish() {
  if (Economy::MoneyManager* money = Economy::MoneyManager::Instance()) {
    auto& list = money->GainedMoneys;
    // Unlisted before deactivating, so the manager's list doesn't keep a text that has gone back
    // for reuse. References that have died meanwhile are swept out in the same pass.
    std::erase_if(list, [this](const engine::Ref<PoolableObject>& r) { return !r || r.Get() == this; });
  }
  Deactivate();  // CleanUp stops the rise that is still running
}

}  // namespace ZarvoGames
