// A machine's evil face: eyes and a mouth that every few seconds fade in with a random look,
// size, tilt and opacity, hold a moment and fade away. The mouth pumps all the time, seen or not.
#pragma once
#include <memory>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/EvilFaceSettings.h"

namespace ZarvoGames {

class EvilFaceHandler : public ZGBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> eye;    // children of the face
  engine::Ref<engine::SpriteRenderer> mouth;
  std::shared_ptr<const EvilFaceSettings> settings;
  float currentAlpha = 0;  // the opacity of the current appearance

  // The mouth's vertical scale at game time t: 1 at rest, MouthScaleMax fully open.
  static float MouthScaleAt(const EvilFaceSettings& s, double t);

  void Start() override;
  void Update() override;

 private:
  engine::Routine AppearanceLoop();
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  void Randomise();
  void SetAlpha(float alpha);
};

}  // namespace ZarvoGames
