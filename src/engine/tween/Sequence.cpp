/*
 * Turns each builder call into a placement on the sequence's timeline, carried out by the owning
 * Tweener. Each call looks the record up again, so on an ended sequence it does nothing but still
 * returns the sequence for chaining. Append and AppendCallback place at the current duration, so
 * the order of calls shapes the result.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/Tweener.h"

namespace engine {

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (TweenRecord* s = Record()) owner_->Place(*s, tween, s->duration, false);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (TweenRecord* s = Record()) owner_->Place(*s, tween, 0, true);
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
  if (TweenRecord* s = Record()) owner_->Place(*s, tween, time, false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A negative interval counts as 0. With a duration of 2, an interval of 0.5 makes the next
  // Append start at 2.5.
  if (TweenRecord* s = ForTiming("AppendInterval")) s->duration += seconds > 0 ? seconds : 0;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenRecord* s = Record()) owner_->Shift(*s, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenRecord* s = Record()) owner_->PlaceCallback(*s, s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (TweenRecord* s = Record()) owner_->PlaceCallback(*s, time, std::move(fn));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  if (TweenRecord* s = Record()) owner_->PlaceCallback(*s, 0, std::move(fn), true);
  return *this;
}

}  // namespace engine
