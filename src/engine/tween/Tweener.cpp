/*
 * Makes tweens and sequences, steps them from a hook in the Animation phase and recycles their
 * records. A creation call fills a record, puts it in pending_ and returns a handle of slot and
 * generation. Tick moves pending_ into active_, lets TweenRunner advance the records and ends
 * those that finished. Killing marks a record dead and makes its handles stale at once, but
 * Compact frees it after the walk, so callbacks can kill tweens while records are in use. Tweens
 * nested in a sequence are driven by that sequence, not by Tick.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Starting capacity, not a limit: the lists grow past it.
constexpr size_t kReserve = 64;

void Put(double* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 Take3(const double* v) { return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}; }
// Goes through Object* so that the stored address equals the one TargetMatch takes from an
// Object*. A derived pointer turned straight into void* could differ if the base sits at an
// offset.
const void* KeyOf(const Object* o) { return o; }

}  // namespace

Tweener::Tweener(World& world) : world_(world), life_(std::make_shared<LifeToken>()) {
  records_.reserve(kReserve);
  free_.reserve(kReserve);
  active_.reserve(kReserve);
  pending_.reserve(kReserve);
  world_.AddHook(Phase::Animation, 0, [this] { Tick(); });
}

// Handles are given this token along with the pointer to the tweener, so they can tell when that
// pointer is no longer valid.
Tweener::~Tweener() { life_->alive = false; }

Tweener& Tweener::Current() { return World::Current().Service<Tweener>(); }

// ---- Records and handles

TweenRecord& Tweener::NewRecord() {
  // Records sit behind unique_ptr, so their addresses hold while records_ grows; active_, pending_
  // and parent links rely on that. A reused record was reset by Release but keeps its slot and
  // generation. Waiting in pending_ leaves the caller time to set it up before its first step.
  TweenRecord* r;
  if (!free_.empty()) {
    r = records_[free_.back()].get();
    free_.pop_back();
  } else {
    records_.push_back(std::make_unique<TweenRecord>());
    r = records_.back().get();
    r->slot = static_cast<uint32_t>(records_.size() - 1);
  }
  r->alive = true;
  r->pooled = false;
  r->ease = defaultEase_;
  pending_.push_back(r);
  return *r;
}

TweenRecord* Tweener::NewValue(int components, float duration, const double* end) {
  TweenRecord& r = NewRecord();
  r.components = components;
  // A negative duration counts as 0, which Locate treats as finished at once. components must not
  // exceed kMaxComponents, the size of the arrays.
  r.duration = std::max(0.0f, duration);
  for (int i = 0; i < components; ++i) r.end[i] = end[i];
  return &r;
}

TweenRecord* Tweener::NewTransformTween(Transform* t, const char* what, int components, float duration,
                                        const double* end) {
  if (!t) {
    Log::Error("%s: no transform to tween", what);
    return nullptr;
  }
  TweenRecord* r = NewValue(components, duration, end);
  // The accessors hold a bare Transform pointer. TargetAlive checks this life before a step calls
  // them, so they do not run on a destroyed transform.
  r->guard = t->GetLife();
  r->targetKey = KeyOf(t->gameObject());
  r->targetLife = t->GetLife();
  return r;
}

Tween Tweener::HandleOf(const TweenRecord& r) { return Tween(TweenHandle(this, life_, r.slot, r.generation)); }

// MarkDead raises the generation: a handle made at generation 3 finds 4 after the kill and gets
// null, even when the slot serves a new tween.
TweenRecord* Tweener::Resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= records_.size()) return nullptr;
  TweenRecord* r = records_[slot].get();
  return r->alive && r->generation == generation ? r : nullptr;
}

// ---- Transforms

Tween Tweener::Move(Transform* t, const char* what, bool local, int axis, Vec3 to, float duration) {
  const double all[] = {to.x, to.y, to.z};
  // An axis of -1 means all three components, so it must not be used as an index. Axis 1 with {0,
  // 5, 0} gives a single end value of 5.
  const double one[] = {axis >= 0 ? all[axis] : 0};
  TweenRecord* r = NewTransformTween(t, what, axis < 0 ? 3 : 1, duration, axis < 0 ? all : one);
  if (!r) return {};
  // One axis reads the others afresh on every step, so tweens on different axes combine.
  r->get = [t, local, axis](double* v) {
    Vec3 p = local ? t->GetLocalPosition() : t->GetPosition();
    if (axis < 0)
      Put(v, p);
    else
      v[0] = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  r->set = [t, local, axis](const double* v) {
    Vec3 p;
    if (axis < 0) {
      p = Take3(v);
    } else {
      p = local ? t->GetLocalPosition() : t->GetPosition();
      float* into[] = {&p.x, &p.y, &p.z};
      *into[axis] = static_cast<float>(v[0]);
    }
    if (local)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  };
  return HandleOf(*r);
}

Tween Tweener::DOMove(Transform* t, Vec3 to, float duration) { return Move(t, "DOMove", false, -1, to, duration); }
// Move reads just the component that axis names; the zeros are placeholders.
Tween Tweener::DOMoveX(Transform* t, float x, float duration) {
  return Move(t, "DOMoveX", false, 0, {x, 0, 0}, duration);
}
Tween Tweener::DOMoveY(Transform* t, float y, float duration) {
  return Move(t, "DOMoveY", false, 1, {0, y, 0}, duration);
}
Tween Tweener::DOLocalMove(Transform* t, Vec3 to, float duration) {
  return Move(t, "DOLocalMove", true, -1, to, duration);
}
Tween Tweener::DOLocalMoveX(Transform* t, float x, float duration) {
  return Move(t, "DOLocalMoveX", true, 0, {x, 0, 0}, duration);
}
Tween Tweener::DOLocalMoveY(Transform* t, float y, float duration) {
  return Move(t, "DOLocalMoveY", true, 1, {0, y, 0}, duration);
}

Tween Tweener::DOScale(Transform* t, Vec3 to, float duration) {
  const double end[] = {to.x, to.y, to.z};
  TweenRecord* r = NewTransformTween(t, "DOScale", 3, duration, end);
  if (!r) return {};
  // Called by Capture when the delay is over, so the tween starts from the scale at that moment.
  r->get = [t](double* v) { Put(v, t->GetLocalScale()); };
  r->set = [t](const double* v) { t->SetLocalScale(Take3(v)); };
  return HandleOf(*r);
}

Tween Tweener::DOScale(Transform* t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }

Tween Tweener::Rotate(Transform* t, const char* what, bool local, Vec3 euler, float duration, RotateMode mode) {
  const double end[] = {euler.x, euler.y, euler.z};
  TweenRecord* r = NewTransformTween(t, what, 3, duration, end);
  if (!r) return {};
  // In Fast mode 350 to 10 turns 20 degrees forward. FastBeyond360 takes the plain difference, so
  // 0 to 720 makes two full turns.
  r->angles = mode == RotateMode::Fast;
  r->get = [t, local](double* v) { Put(v, local ? t->GetLocalEulerAngles() : t->GetEulerAngles()); };
  r->set = [t, local](const double* v) {
    if (local)
      t->SetLocalEulerAngles(Take3(v));
    else
      t->SetEulerAngles(Take3(v));
  };
  return HandleOf(*r);
}

Tween Tweener::DORotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return Rotate(t, "DORotate", false, euler, duration, mode);
}

Tween Tweener::DOLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return Rotate(t, "DOLocalRotate", true, euler, duration, mode);
}

Tween Tweener::DOPunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
  const double none[] = {0, 0, 0};
  TweenRecord* r = NewTransformTween(t, "DOPunchScale", 3, duration, none);
  if (!r) return {};
  r->shape = TweenShape::Punch;
  // Replaces the default ease, since a curved one would space the swings unevenly. PunchWave
  // already does the fading.
  r->ease = Ease::Linear;
  // Set up front, because Capture computes change for Lerp alone and keeps it for the other
  // shapes.
  Put(r->change, punch);
  r->vibrato = vibrato;
  r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  r->get = [t](double* v) { Put(v, t->GetLocalScale()); };
  r->set = [t](const double* v) { t->SetLocalScale(Take3(v)); };
  return HandleOf(*r);
}

Tween Tweener::DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato) {
  const double none[] = {0, 0, 0};
  TweenRecord* r = NewTransformTween(t, "DOShakePosition", 3, duration, none);
  if (!r) return {};
  r->shape = TweenShape::Shake;
  r->ease = Ease::Linear;
  Put(r->change, strength);
  r->vibrato = vibrato;
  // A new seed for each shake, so two running together do not move in step.
  r->seed = nextSeed_++;
  r->get = [t](double* v) { Put(v, t->GetLocalPosition()); };
  r->set = [t](const double* v) { t->SetLocalPosition(Take3(v)); };
  return HandleOf(*r);
}

// One strength shakes x and y and leaves z still.
Tween Tweener::DOShakePosition(Transform* t, float duration, float strength, int vibrato) {
  return DOShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato);
}

// ---- Any value

bool Tweener::Accessible(bool ok) {
  // Calling an empty std::function throws, so To stops here and returns an empty handle instead of
  // failing later in a step.
  if (!ok) Log::Error("To: a tween needs a getter and a setter");
  return ok;
}

// No guard or target life is set here, so what the accessors reach has to outlive the tween unless
// a target is set afterwards.
Tween Tweener::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  if (!Accessible(get && set)) return {};
  const double e[] = {end};
  TweenRecord* r = NewValue(1, duration, e);
  r->get = [g = std::move(get)](double* v) { v[0] = g(); };
  r->set = [s = std::move(set)](const double* v) { s(static_cast<float>(v[0])); };
  return HandleOf(*r);
}

// The setter gets the double itself, without the narrowing of the float overload.
Tween Tweener::To(std::function<double()> get, std::function<void(double)> set, double end, float duration) {
  if (!Accessible(get && set)) return {};
  const double e[] = {end};
  TweenRecord* r = NewValue(1, duration, e);
  r->get = [g = std::move(get)](double* v) { v[0] = g(); };
  r->set = [s = std::move(set)](const double* v) { s(v[0]); };
  return HandleOf(*r);
}

Tween Tweener::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  if (!Accessible(get && set)) return {};
  const double e[] = {end.x, end.y};
  TweenRecord* r = NewValue(2, duration, e);
  r->get = [g = std::move(get)](double* v) {
    Vec2 p = g();
    v[0] = p.x;
    v[1] = p.y;
  };
  r->set = [s = std::move(set)](const double* v) { s({static_cast<float>(v[0]), static_cast<float>(v[1])}); };
  return HandleOf(*r);
}

Tween Tweener::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  if (!Accessible(get && set)) return {};
  const double e[] = {end.x, end.y, end.z};
  TweenRecord* r = NewValue(3, duration, e);
  r->get = [g = std::move(get)](double* v) { Put(v, g()); };
  r->set = [s = std::move(set)](const double* v) { s(Take3(v)); };
  return HandleOf(*r);
}

Tween Tweener::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  if (!Accessible(get && set)) return {};
  const double e[] = {end.r, end.g, end.b, end.a};
  // Four channels fill the value arrays completely.
  TweenRecord* r = NewValue(4, duration, e);
  r->get = [g = std::move(get)](double* v) {
    Color c = g();
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
  };
  r->set = [s = std::move(set)](const double* v) {
    s({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])});
  };
  return HandleOf(*r);
}

// Starts with duration 0 and grows as items are added. One that is still empty when first stepped
// past its delay is done at once.
Sequence Tweener::CreateSequence() {
  TweenRecord& r = NewRecord();
  r.isSequence = true;
  r.ease = Ease::Linear;
  return Sequence(TweenHandle(this, life_, r.slot, r.generation));
}

// ---- Sequence building

void Tweener::InsertItem(TweenRecord& seq, SequenceItem item, bool first) {
  // Decides the order among equal starts. Adding 1 to starts 0, 1, 1, 2 gives index 1 with first
  // and index 3 without.
  auto at = first ? std::lower_bound(seq.items.begin(), seq.items.end(), item.start,
                                     [](const SequenceItem& i, float t) { return i.start < t; })
                  : std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                     [](float t, const SequenceItem& i) { return t < i.start; });
  // Must come before the move below. An item at 2 with length 3 stretches a duration of 4 to 5.
  seq.duration = std::max(seq.duration, item.start + item.length);
  seq.items.insert(at, std::move(item));
}

bool Tweener::Place(TweenRecord& seq, const TweenHandle& child, float at, bool join) {
  // A nested sequence is refused because its parent took its length when it was placed; growing it
  // later would not move the parent's timeline.
  if (seq.started || seq.parent) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
    return false;
  }
  // Slots count within one tweener, so a handle from another could name an unrelated record here.
  TweenRecord* c = child.owner_ == this ? Resolve(child.slot_, child.generation_) : nullptr;
  if (!c || c == &seq || c->parent || c->started) {
    Log::Warning("Sequence: the tween to add has ended, started, or is in a sequence already");
    return false;
  }
  // An endless length would make the sequence's duration infinite, so this must happen before
  // TotalLength is read.
  if (c->loops < 0) {
    Log::Warning("Sequence: an endless tween plays once inside a sequence");
    c->loops = 1;
  }
  if (join) at = seq.lastStart;
  c->parent = &seq;
  // The pause flag is read by Tick, which skips nested tweens; from here on the sequence alone
  // decides when this one moves.
  c->paused = false;
  SequenceItem item;
  item.start = std::max(0.0f, at);
  // A delay of 1 and 2 loops of 3 s give a length of 7.
  item.length = static_cast<float>(c->TotalLength());
  item.tween = c;
  seq.lastStart = item.start;
  InsertItem(seq, std::move(item));
  return true;
}

bool Tweener::PlaceCallback(TweenRecord& seq, float at, std::function<void()> fn, bool first) {
  if (seq.started || seq.parent) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
    return false;
  }
  SequenceItem item;
  // The length stays 0 and lastStart is untouched, so a Join after a callback still lines up with
  // the last tween placed.
  item.start = std::max(0.0f, at);
  item.callback = std::move(fn);
  InsertItem(seq, std::move(item), first);
  return true;
}

void Tweener::Shift(TweenRecord& seq, float seconds) {
  if (seq.started || seq.parent) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
    return;
  }
  seconds = std::max(0.0f, seconds);
  // An equal shift keeps the items sorted. Starts 0 and 2 with duration 5, shifted by 1, become 1
  // and 3 with duration 6.
  for (SequenceItem& item : seq.items) item.start += seconds;
  seq.lastStart += seconds;
  seq.duration += seconds;
}

// ---- Stepping

void Tweener::Tick() {
  const TimeState& time = world_.GetTime();
  // Tweens made by callbacks during the walk land in pending_ and wait for the next Tick, so
  // active_ does not grow under the loop.
  for (TweenRecord* r : pending_) active_.push_back(r);
  pending_.clear();
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = *active_[i];
    if (!r.alive || r.parent) continue;
    if (!r.TargetAlive()) {
      MarkDead(r);  // silently, paused or not: its callbacks may reach into the dead target
      continue;
    }
    if (r.paused) continue;
    const float dt = r.unscaled ? time.unscaledDeltaTime : time.deltaTime;
    // A tween that has not started is stepped even at zero time, so with no delay it takes its
    // start value and fires onStart while the clock stands still. Started ones are skipped, which
    // keeps onUpdate quiet.
    if (dt <= 0 && r.started) continue;
    Advance(r, r.elapsed + std::max(0.0f, dt));
  }
  Compact();
}

void Tweener::Advance(TweenRecord& r, double elapsed) {
  // While busy is set, complete and restart requests from callbacks are just noted; they are
  // carried out below, once the runner has let go of the record.
  r.busy = true;
  const TweenRunner::Status status = TweenRunner::GoTo(r, elapsed, true);
  r.busy = false;
  if (!r.alive) return;  // killed from one of its callbacks
  if (status == TweenRunner::Status::Stopped) {
    MarkDead(r);  // its target died
    return;
  }
  // Restart wins over complete and over the normal end, so a restart asked for in onComplete plays
  // again instead of being killed.
  if (r.pendingRestart) {
    r.pendingRestart = r.pendingComplete = false;
    RestartRecord(r);
  } else if (r.pendingComplete) {
    r.pendingComplete = false;
    CompleteRecord(r);
  } else if (status == TweenRunner::Status::Completed) {
    KillRecord(r);
  }
}

// Raising the generation cuts off the handles at once. Items and callbacks stay until Release,
// since a step further up the stack may still be using them. The alive check below keeps nested
// tweens from being marked twice.
void Tweener::MarkDead(TweenRecord& r) {
  r.alive = false;
  ++r.generation;
  for (SequenceItem& item : r.items)
    if (item.tween && item.tween->alive) MarkDead(*item.tween);
}

void Tweener::KillRecord(TweenRecord& r) {
  if (!r.alive) return;
  // Marked dead before onKill runs, so killing the same tween again from inside it returns at the
  // check above.
  MarkDead(r);
  if (r.onKill) {
    std::function<void()> fn = std::move(r.onKill);
    r.onKill = nullptr;
    fn();
  }
}

void Tweener::CompleteRecord(TweenRecord& r) {
  if (!r.alive) return;
  if (r.busy) {
    r.pendingComplete = true;
    return;
  }
  // Gives an endless tween a finite end: in cycle 4 it gets 5 loops and stops at the end of the
  // current cycle. The limit is applied before the cast to int.
  if (r.loops < 0) r.loops = static_cast<int>(std::min<int64_t>(r.cycle + 1, std::numeric_limits<int>::max()));
  // Goes through a normal step, so the end value is applied and the remaining callbacks fire
  // before the kill.
  Advance(r, r.TotalLength());
}

void Tweener::RestartRecord(TweenRecord& r) {
  if (!r.alive) return;
  if (r.busy) {
    r.pendingRestart = true;
    return;
  }
  TweenRunner::Rewind(r);
  // A paused tween runs again after a restart.
  r.paused = false;
}

void Tweener::Release(TweenRecord& r) {
  if (r.pooled) return;  // a nested tween can be met again after its sequence let it go
  // Nested records go first, because Reset clears the items that lead to them.
  for (SequenceItem& item : r.items)
    if (item.tween) Release(*item.tween);
  r.Reset();
  r.pooled = true;
  free_.push_back(r.slot);
}

// Closes the gaps in place and keeps the order, so tweens that write the same value go on
// overriding each other as before.
void Tweener::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenRecord* r = active_[i];
    if (!r->alive) {
      if (!r->parent) Release(*r);  // nested ones go with their sequence
      continue;
    }
    // Nested since the last pass: it leaves the list, and the sequence's items lead to it from now
    // on.
    if (r->parent) continue;
    active_[kept++] = r;
  }
  active_.resize(kept);
}

// ---- Finding tweens

bool Tweener::Matches(const TweenRecord& r, const Match& m) {
  // Nested tweens are not matched on their own; an action on the sequence covers them.
  if (!r.alive || r.parent) return false;
  switch (m.by) {
    // hasId keeps a tween without an id from matching id 0.
    case Match::By::Id: return r.hasId && r.id == m.id;
    case Match::By::Tag: return !r.tag.empty() && r.tag == *m.tag;
    case Match::By::Target: return r.targetKey && (r.targetKey == m.key || r.targetKey == m.altKey);
    case Match::By::All: return true;
  }
  return false;
}

// A tween's key may be the object's address or that of its life token, so both are compared.
Tweener::Match Tweener::TargetMatch(const Object* target) {
  Match m{Match::By::Target};
  m.key = target;
  m.altKey = target ? target->GetLife().get() : nullptr;
  return m;
}

int Tweener::Apply(const Match& m, Action action) {
  // Without a target there is nothing to look for, so the result is 0.
  if (m.by == Match::By::Target && !m.key) return 0;
  int count = 0;
  // Callbacks may make or kill tweens meanwhile: walk by index over what exists now.
  for (std::vector<TweenRecord*>* list : {&active_, &pending_}) {
    // The size is fixed first, so tweens that callbacks add to this list are left alone.
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      TweenRecord& r = *(*list)[i];
      if (!Matches(r, m)) continue;
      ++count;
      switch (action) {
        case Action::Kill: KillRecord(r); break;
        case Action::Complete: CompleteRecord(r); break;
        case Action::Pause: r.paused = true; break;
        case Action::Play: r.paused = false; break;
      }
    }
  }
  return count;
}

// Looks in pending_ too, so a tween counts from the moment it is made. Paused ones count as well.
bool Tweener::Any(const Match& m) const {
  for (const TweenRecord* r : active_)
    if (Matches(*r, m)) return true;
  for (const TweenRecord* r : pending_)
    if (Matches(*r, m)) return true;
  return false;
}

int Tweener::Kill(int id, bool complete) {
  Match m{Match::By::Id};
  m.id = id;
  // Complete jumps to the end and fires the callbacks on the way; Kill leaves the value where it
  // is.
  return Apply(m, complete ? Action::Complete : Action::Kill);
}

int Tweener::Kill(const std::string& tag, bool complete) {
  Match m{Match::By::Tag};
  // Match points at the caller's string rather than copying it, so it must not outlive this call.
  m.tag = &tag;
  return Apply(m, complete ? Action::Complete : Action::Kill);
}

int Tweener::KillTarget(const Object* target, bool complete) {
  return Apply(TargetMatch(target), complete ? Action::Complete : Action::Kill);
}

int Tweener::KillTarget(const Transform* target, bool complete) {
  // Transform tweens are keyed by their game object, so the search uses that too. A null transform
  // gives 0.
  return KillTarget(target ? static_cast<const Object*>(target->gameObject()) : nullptr, complete);
}

int Tweener::KillTarget(const Life& target, bool complete) {
  Match m{Match::By::Target};
  m.key = target.get();
  return Apply(m, complete ? Action::Complete : Action::Kill);
}

int Tweener::KillAll(bool complete) { return Apply(Match{Match::By::All}, complete ? Action::Complete : Action::Kill); }

int Tweener::Pause(int id) {
  Match m{Match::By::Id};
  m.id = id;
  // A paused tween keeps its elapsed time, so Play goes on from the same point.
  return Apply(m, Action::Pause);
}

int Tweener::Pause(const std::string& tag) {
  Match m{Match::By::Tag};
  m.tag = &tag;
  return Apply(m, Action::Pause);
}

int Tweener::PauseTarget(const Object* target) { return Apply(TargetMatch(target), Action::Pause); }

int Tweener::Play(int id) {
  Match m{Match::By::Id};
  m.id = id;
  return Apply(m, Action::Play);
}

int Tweener::Play(const std::string& tag) {
  Match m{Match::By::Tag};
  m.tag = &tag;
  return Apply(m, Action::Play);
}

int Tweener::PlayTarget(const Object* target) { return Apply(TargetMatch(target), Action::Play); }

bool Tweener::IsTweening(int id) const {
  Match m{Match::By::Id};
  m.id = id;
  return Any(m);
}

bool Tweener::IsTweening(const std::string& tag) const {
  Match m{Match::By::Tag};
  m.tag = &tag;
  return Any(m);
}

bool Tweener::IsTweening(const Object* target) const { return target && Any(TargetMatch(target)); }

bool Tweener::IsTweening(const Transform* target) const {
  return target && IsTweening(static_cast<const Object*>(target->gameObject()));
}

int Tweener::ActiveCount() const {
  int n = 0;
  // Skips dead records still waiting for Compact. A sequence counts as one, whatever it holds.
  for (const TweenRecord* r : active_) n += r->alive && !r->parent;
  for (const TweenRecord* r : pending_) n += r->alive && !r->parent;
  return n;
}

}  // namespace engine
