// The money counter. It keeps its own shown value and moves it only by the differences the
// player data announces, so income can count up over a second, appear at once, or arrive
// piece by piece with a flow of currency pieces.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "views/ZarvoFlowHandler.h"
#include "views/ZarvoFlowType.h"

namespace engine {
class Camera;
class Label;
class RectTransform;
class Transform;
struct Sprite;
}  // namespace engine

namespace ZarvoGames {

class CurrencyPanelHandler : public ZGBehaviour {
 public:
  static constexpr float kCountUpTime = 1;

  engine::Ref<engine::Label> currencyText;
  bool willAbbrivate = false;  // "1.50k"
  bool willFormat = false;     // when not abbreviating: "1,234" rather than "1234"
  std::string specialFormat;   // e.g. "${0}"; empty or blank: the number alone
  engine::Ref<engine::Transform> currencyIcon;  // where the pieces fly to
  bool willTrackZarvoFlow = false;
  const engine::Sprite* flowSprite = nullptr;
  double zarvoPerPoint = 100;
  uint32_t maxZarvoAmount = 50;
  ZarvoFlowType flowType = ZarvoFlowType::Distorted;
  engine::Ref<engine::Camera> targetCamera;
  engine::Ref<engine::RectTransform> zarvoFlowParent;

  // Writes the counter text for this value.
  void OnCurrencyUpdate(double currency);
  void OnVisibleCurrencyUpdate(double delta, bool instant);
  void OnCurrencyUpdateZarvoFlow(double currency, engine::Transform* from, uint32_t zarvoAmountOverride);
  // A piece arrived: the counter counts up by its value.
  void ZarvoFlowHandler_OnZarvoReach(double amount);

  double ShownCurrency() const { return shownCurrency; }
  bool IsCounting() const { return currentRoutine != 0; }
  ZarvoFlowHandler* FlowHandler() const { return zarvoFlowHandler.get(); }

  // The counter text for a value with these settings, into out (whose storage is reused).
  static void FormatCurrency(double currency, bool abbreviate, bool format, std::string_view special,
                             std::string& out);

  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine CountUp(double delta);
  void Settle();

  engine::RoutineId currentRoutine = 0;
  double shownCurrency = 0;
  double animatingCurrency = 0;
  std::unique_ptr<ZarvoFlowHandler> zarvoFlowHandler;
  std::string text_;
};

}  // namespace ZarvoGames
