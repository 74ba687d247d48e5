/*
 * Builds one star per power threshold of a product and keeps the stars and the fill bar in step
 * with the product's level. Setup instantiates the stars from the template, and UpdateUI later
 * works only on those it finds in productStars, so a row has to be bound before a refresh can
 * light anything. The stars and the bar both follow GetTargetPowerMultiplierIndex(0), which keeps
 * them in agreement.
 */
#include "views/economy/ProductProgressionController.h"

#include "model/economy/IdleProductDetails.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ZarvoGames::Economy {

void ProductProgressionController::Setup(IdleProductDetails* details) {
  // Runs ahead of the null checks, so binding a row to nothing still removes the previous
  // product's stars.
  Clear();
  if (!details || !details->Setup) return;
  const std::vector<int>& thresholds = details->Setup->PowerMultiplierLevels;
  if (thresholds.empty()) return;
  if (!starTemplate) {
    engine::Log::Error("ProductProgressionController: no star template for %zu thresholds", thresholds.size());
    return;
  }
  productStars.reserve(thresholds.size());
  for (size_t i = 0; i < thresholds.size(); ++i) {
    engine::GameObject* go = world().Instantiate(starTemplate, transform());
    ProductStar* star = go ? go->GetComponent<ProductStar>() : nullptr;
    if (!star) {
      engine::Log::Error("ProductProgressionController: the star template has no ProductStar");
      if (go) world().DestroyImmediate(go);
      continue;
    }
    // The height grows with the threshold index: stars 0, 1 and 2 sit at 30, 50 and 70.
    star->SetRectY(kFirstStarY + kStarStep * static_cast<float>(i));
    productStars.push_back(star);
  }
}

// Reads details.Setup unchecked; UpdateUI tests it before calling.
float ProductProgressionController::FillFor(IdleProductDetails& details) {
  const std::vector<int>& thresholds = details.Setup->PowerMultiplierLevels;
  const int k = details.GetTargetPowerMultiplierIndex(0);
  if (k >= static_cast<int>(thresholds.size())) return 1;
  const int b = thresholds[k];
  const int c = k > 0 ? thresholds[k - 1] : 0;
  // Ascending thresholds keep b above c; an unsorted list must not divide by zero.
  if (b <= c) return kFullFill;
  // With thresholds 10 and 25 and level 16, k is 1, so the fraction is (16 - 10) / (25 - 10) = 0.4
  // and the fill is 0.11 + 0.78 * 0.4 = 0.422.
  const float fraction = static_cast<float>(details.GetCurrentLevel() - c) / static_cast<float>(b - c);
  return engine::Mathf::Lerp(kEmptyFill, kFullFill, fraction);
}

void ProductProgressionController::UpdateUI(IdleProductDetails* details) {
  if (!details || !details->Setup) return;
  if (barImage) barImage->SetFillAmount(FillFor(*details));
  const int k = details->GetTargetPowerMultiplierIndex(0);
  for (size_t i = 0; i < productStars.size(); ++i)
    if (ProductStar* star = productStars[i].Get()) star->UpdateStar(static_cast<int>(i) < k);
}

void ProductProgressionController::Clear() {
  for (engine::Ref<ProductStar>& star : productStars)
    if (ProductStar* s = star.Get()) world().DestroyImmediate(s->gameObject());
  productStars.clear();
}

void ProductProgressionController::TurnOff() {
  if (gameObject()->IsActiveSelf()) gameObject()->SetActive(false);
}

void ProductProgressionController::TurnOn() {
  if (!gameObject()->IsActiveSelf()) gameObject()->SetActive(true);
}

bool ProductProgressionController::IsShown() const { return gameObject()->IsActiveSelf(); }

}  // namespace ZarvoGames::Economy
