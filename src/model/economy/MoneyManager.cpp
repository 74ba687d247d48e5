/*
 * Credits earnings and announces where their money text should appear. AddMoney scales the amount,
 * pays it, then looks for a spot clear of the texts in GainedMoneys and raises OnMoneyText with
 * the sum paid and that position. The positions are gathered afresh for each search, into a buffer
 * that is reused.
 */
#include "model/economy/MoneyManager.h"

#include <algorithm>
#include <cmath>

#include "model/economy/UserDataManager.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"

namespace ZarvoGames::Economy {

namespace {
constexpr size_t kExpectedTexts = 32;
}

void MoneyManager::Init() {
  GainedMoneys.reserve(kExpectedTexts);
  textPositions_.reserve(kExpectedTexts);
}

void MoneyManager::FollowEarningsMultiplier(const engine::Object* owner, const int* multiplier) {
  multiplierOwner = owner;
  earningsMultiplier = multiplier;
}

void MoneyManager::AddMoney(double amount, float productPosY) {
  MoneyManager* self = Instance();
  // The multiplier is read through a raw pointer, so its owner must be alive; otherwise the amount
  // is paid unscaled.
  const int m = multiplierOwner && earningsMultiplier ? *earningsMultiplier : 1;
  const double paid = m * amount;
  if (UserDataManager* user = UserDataManager::Instance()) user->AddCurrency(paid, CurrencySetType::Animated);

  // The payment is already made, so without a manager only the text is lost.
  if (!self) return;
  const engine::Vec3 at = self->FindTextPosition(productPosY);
  self->OnMoneyText.Raise(paid, at);
}

engine::Vec3 MoneyManager::FindTextPosition(float productPosY) {
  // DrawPosition reads posY, so it has to be set before the first draw.
  posY = productPosY;
  CollectTextPositions();
  // The texts stand offsetY above their products, so a candidate is compared where it will
  // be shown, not at the product's height.
  const engine::Vec3 lift(0, offsetY, 0);
  engine::Vec3 p = DrawPosition() + lift;
  // The redraws are capped, so on a crowded screen the last candidate is used even if it overlaps.
  for (int tests = 0; tests < kPositionTests && !IsPositionFree(p, textPositions_); ++tests) p = DrawPosition() + lift;
  return p;
}

bool MoneyManager::IsPositionFree(engine::Vec3 candidate, std::span<const engine::Vec3> texts) {
  return std::none_of(texts.begin(), texts.end(), [&](const engine::Vec3& t) {
    // A text blocks a candidate only when it is close on both axes.
    return std::fabs(t.x - candidate.x) < kFreeDistanceX && std::fabs(t.y - candidate.y) < kFreeDistanceY;
  });
}

engine::Vec3 MoneyManager::DrawPosition() {
  engine::Random& random = engine::Random::Current();
  random.Range(0, 100);  // drawn and unused; kept so the random sequence stays the same
  // Sides alternate on every draw, retries included: x falls around 1.6 to 2.0, then -1.55 to
  // -1.15.
  const float x = spawnOnRight ? random.Range(160.0f, 200.0f) : random.Range(-115.0f, -155.0f);
  spawnOnRight = !spawnOnRight;
  return {x / 100.0f, posY, 0};
}

void MoneyManager::CollectTextPositions() {
  // Dead references go first, because the loop below dereferences each entry.
  std::erase_if(GainedMoneys, [](const engine::Ref<PoolableObject>& r) { return !r; });
  textPositions_.clear();
  for (const auto& text : GainedMoneys) textPositions_.push_back(text->transform()->GetPosition());
}

}  // namespace ZarvoGames::Economy
