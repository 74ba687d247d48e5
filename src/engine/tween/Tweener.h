// The world's tweens: creates them, steps them once a frame in the animation phase (scaled
// time, or unscaled for tweens set so), and finds them by id, tag or target.
//
// Records are pooled and reused, so stepping allocates nothing; only making a tween does
// (its setter and callbacks). Tweens made during a frame's step start on the next frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class World;
class Transform;

class Tweener {
 public:
  explicit Tweener(World& world);
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // The current world's tweener.
  static Tweener& Current();

  // Transforms: the tween's target is the transform's object. Rotations take Euler angles
  // in degrees; a turn about y shows as the x foreshortening of a card flip.
  Tween DOMove(Transform* t, Vec3 to, float duration);
  Tween DOMoveX(Transform* t, float x, float duration);
  Tween DOMoveY(Transform* t, float y, float duration);
  Tween DOLocalMove(Transform* t, Vec3 to, float duration);
  Tween DOLocalMoveX(Transform* t, float x, float duration);
  Tween DOLocalMoveY(Transform* t, float y, float duration);
  Tween DOScale(Transform* t, Vec3 to, float duration);
  Tween DOScale(Transform* t, float to, float duration);
  Tween DORotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  Tween DOLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  // Springs the local scale by `punch` and back, `vibrato` half swings; elasticity 0..1 is
  // how far it swings past the start.
  Tween DOPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Jitters the local position by up to `strength`, `vibrato` shakes, fading out to the start.
  Tween DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10);
  Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato = 10);

  // Any value through a getter and a setter (colours and fades of UI and renderers).
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<double()> get, std::function<void(double)> set, double end, float duration);
  Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

  Sequence CreateSequence();

  // Each returns how many tweens it touched. Tweens inside sequences are reached through
  // their sequence only.
  int Kill(int id, bool complete = false);
  int Kill(const std::string& tag, bool complete = false);
  int KillTarget(const Object* target, bool complete = false);
  int KillTarget(const Transform* target, bool complete = false);
  int KillTarget(const Life& target, bool complete = false);
  int KillAll(bool complete = false);
  int Pause(int id);
  int Pause(const std::string& tag);
  int PauseTarget(const Object* target);
  int Play(int id);
  int Play(const std::string& tag);
  int PlayTarget(const Object* target);
  bool IsTweening(int id) const;
  bool IsTweening(const std::string& tag) const;
  bool IsTweening(const Object* target) const;
  bool IsTweening(const Transform* target) const;
  // Live tweens and sequences (not counting those nested in sequences).
  int ActiveCount() const;

  // The ease of tweens made from now on (OutQuad unless changed); punch and shake are linear.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

  // Steps every tween; the world's animation phase calls it.
  void Tick();

 private:
  friend class TweenHandle;
  friend class Sequence;

  struct Match {
    enum class By { Id, Tag, Target, All } by;
    int id = 0;
    const std::string* tag = nullptr;
    const void* key = nullptr;
    const void* altKey = nullptr;
  };
  enum class Action { Kill, Complete, Pause, Play };

  TweenRecord& NewRecord();
  TweenRecord* NewValue(int components, float duration, const double* end);
  TweenRecord* NewTransformTween(Transform* t, const char* what, int components, float duration, const double* end);
  // axis: 0, 1, 2 for one coordinate, -1 for all three.
  Tween Move(Transform* t, const char* what, bool local, int axis, Vec3 to, float duration);
  Tween Rotate(Transform* t, const char* what, bool local, Vec3 euler, float duration, RotateMode mode);
  static bool Accessible(bool ok);
  Tween HandleOf(const TweenRecord& r);
  TweenRecord* Resolve(uint32_t slot, uint32_t generation) const;
  static bool Matches(const TweenRecord& r, const Match& m);
  int Apply(const Match& m, Action action);
  bool Any(const Match& m) const;
  static Match TargetMatch(const Object* target);

  // Moves a top-level tween to a time and ends it if it completed there.
  void Advance(TweenRecord& r, double elapsed);
  void KillRecord(TweenRecord& r);
  void CompleteRecord(TweenRecord& r);
  void RestartRecord(TweenRecord& r);
  static void MarkDead(TweenRecord& r);
  void Release(TweenRecord& r);
  void Compact();

  // Sequence building; false (logged) when the tween cannot go in.
  bool Place(TweenRecord& seq, const TweenHandle& child, float at, bool join);
  bool PlaceCallback(TweenRecord& seq, float at, std::function<void()> fn, bool first = false);
  void Shift(TweenRecord& seq, float seconds);
  // Keeps items ordered by start; among equal starts after the others, or before with `first`.
  static void InsertItem(TweenRecord& seq, SequenceItem item, bool first = false);

  World& world_;
  Life life_;  // handles check it: a handle outliving its world does nothing
  Ease defaultEase_ = Ease::OutQuad;
  uint32_t nextSeed_ = 1;
  std::vector<std::unique_ptr<TweenRecord>> records_;
  std::vector<uint32_t> free_;
  std::vector<TweenRecord*> active_;   // top level, stepped in creation order
  std::vector<TweenRecord*> pending_;  // made since the last step
};

}  // namespace engine
