// The product evolution show: the old and the new look swap faster and faster with rising
// whooshes while two glows spin up, the new look settles, the tier's new star drops into its
// slot with a chime, and the popup fades out and closes itself. It takes no input.
//
// Everything runs on game time, one step per frame; each phase hands the time it overran to
// the next, so the show lasts its 5.275 s whatever the frame rate.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "views/BlurOnce.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Economy {

class PopupProductEvolve : public Popup::PopupBase {
 public:
  // A sparkle effect made of UI images: particle systems draw in the world, under the canvas,
  // where the popup's backdrop would hide them. Its pieces rest hidden until Play.
  class SparkleBurst : public engine::Component {
   public:
    enum class Style {
      Burst,  // the pieces fly out from the centre, shrinking and fading
      Cloud,  // the pieces twinkle one after another at points around the centre
    };
    Style style = Style::Burst;
    float radius = 200;      // canvas units: how far a burst flies, how wide a cloud spreads
    float duration = 0.6f;   // seconds of game time
    std::vector<engine::Ref<engine::Image>> pieces;

    void Play();
    bool IsPlaying() const { return playing_; }
    void Update() override;

   private:
    void Pose(size_t i, float t);
    float time_ = 0;
    bool playing_ = false;
  };

  static constexpr float kFadeInTime = 0.5f;
  static constexpr int kSwapCount = 4;
  static constexpr float kFirstSwapHalf = 0.4f;
  static constexpr float kLastSwapHalf = 0.1f;  // the lerp's end, never reached by a swap
  static constexpr float kGlowTime = 2.3f;      // the four swaps together
  static constexpr float kGlowSpin = 90;        // degrees per second
  static constexpr float kBurstTime = 0.1f;
  static constexpr float kBurstScale = 2;
  static constexpr float kShrinkTime = 0.4f;
  static constexpr float kStarStartScale = 3;
  static constexpr float kStarWait = 0.5f;
  static constexpr float kStarSettleTime = 0.375f;
  static constexpr float kFadeOutTime = 0.5f;
  static constexpr float kWooshPitch = 1.0f;
  static constexpr float kWooshPitchStep = 0.25f;
  static constexpr float kEvolvePitch = 1.5f;
  static constexpr float kChimePitch = 2.0f;

  // Scene set-up.
  const engine::Sprite* from = nullptr;  // the old tier's first sprite
  const engine::Sprite* to = nullptr;    // the new tier's first sprite
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> glow1;
  engine::Ref<engine::Image> glow2;
  engine::Ref<engine::Image> fromImage;
  engine::Ref<engine::Image> toImage;
  engine::Ref<engine::Image> baseImage;
  std::vector<engine::Ref<engine::Image>> stars;      // one per tier above 0, in tier order
  std::vector<engine::Ref<engine::Image>> baseStars;  // the empty slots
  engine::Ref<SparkleBurst> starParticle1;
  engine::Ref<SparkleBurst> shineCloud;
  // Switched off when the fade-out begins, so the game is drawn again under the fading popup.
  engine::Ref<Popup::BlurOnce> backdrop;
  // Canvas units per native unit of a sprite put in by SetSprite: 1 for UI art; product
  // sprites are world art and need more to fill the popup.
  float spriteScale = 1;

  // Looks up from and to by name; an unknown name is logged and leaves that picture empty.
  void SetSprites(std::string_view fromName, std::string_view toName);
  // Prepares the popup and starts the show; totalLevels is the product's threshold count.
  void Init(int newLevel, int totalLevels);
  // The sprite in the image, the image's rect at the sprite's own size times spriteScale.
  void SetSprite(engine::Image* image, const engine::Sprite* sprite);
  // Asks for an interstitial once, when the popup really closes.
  void Close(float delay) override;

  int NewLevel() const { return newLevel; }

  void OnEnable() override;
  void OnPreInit() override;

 private:
  engine::Routine MainRoutine();
  engine::Routine StarRoutine(float carried);
  void SpinGlows(float dt);
  void SetGlows(float alpha, float scale);
  void StartShow();

  int newLevel = 0;
  engine::RoutineId mainRoutine_ = 0;
  engine::RoutineId starRoutine_ = 0;
  bool initialised_ = false;
  bool showPending_ = false;  // Init came before the popup was shown
  bool interstitialAsked_ = false;
};

}  // namespace ZarvoGames::Economy
