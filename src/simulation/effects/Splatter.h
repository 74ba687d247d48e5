// One stain on a machine: a tinted sprite lent from the pool. The system grows it in and
// fades it out; the stain itself only holds its look.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/PoolableObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace ZarvoGames::Splatter {

class Splatter : public PoolableObject {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void SetSprite(std::string_view sprite);
  void SetColor(engine::Color color);
  engine::Color GetColor() const;

  // Grows the local scale from initialScale to endScale over fadeDuration seconds.
  engine::Routine FadeIn(float fadeDuration, engine::Vec3 initialScale, engine::Vec3 endScale);
  // Waits, fades the alpha to 0, then returns the stain to the pool.
  engine::Routine FadeOut(float fadeOutStartDelay, float fadeOutDuration);

  // Counts the loans, so a routine of an earlier loan leaves a re-lent stain alone.
  uint32_t Loan() const { return loan_; }

  void Init() override { ++loan_; }
  void CleanUp() override {}

 private:
  uint32_t loan_ = 0;
};

}  // namespace ZarvoGames::Splatter
