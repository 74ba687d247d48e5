// The floating "+12.3k$" above a crushed product: it turns gold, rises and fades, then
// returns itself to the pool 0.65 s after it was shown. It runs on unscaled time, so slow
// motion and a paused time scale do not hold texts on screen.
#pragma once
#include <string>

#include "common/PoolableObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"

namespace ZarvoGames::Economy {
class MoneyManager;
}

namespace ZarvoGames {

class MoneyGained : public PoolableObject {
 public:
  static constexpr float kColorTime = 0.25f;
  static constexpr float kRise = 1.5f;
  static constexpr float kRiseDelay = 0.05f;
  static constexpr float kRiseTime = 0.7f;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeTime = 0.15f;

  engine::Color targetColor{1.0f, 0.84f, 0.22f, 1};  // the colour the text turns to
  engine::Ref<engine::TextMesh> moneyAmountText;
  double moneyToAdd = 0;  // the amount shown

  // The pool's template: a world text in bright gold with a dark outline, drawn above the
  // products.
  static engine::Template MakeTemplate(const char* name = "MoneyGained");

  // Shows amount at the world position and starts the rise; see the class note.
  void ShowAlt(double amount, engine::Vec3 position);
  // Shows a text from the pool for every payment of the money manager, and lists it in the
  // manager's GainedMoneys; the scene builder wires it. A dry pool shows nothing.
  static void ShowPayments(Economy::MoneyManager& money);

  void Init() override;
  void CleanUp() override;

 private:
  void Finish();

  std::string text_;  // reused, so a short text costs no allocation
};

}  // namespace ZarvoGames
