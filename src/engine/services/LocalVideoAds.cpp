/*
 * Simulates an ad service on the frame clock. Load and Show mostly just record a unit's new state
 * and due time; Update, run once a frame by the world's Animation hook, compares those times with
 * the clock and raises the events. A unit goes from Idle through Loading and Ready to Showing,
 * then back to Idle, and showing_ holds the index of the one unit on screen. A tap on the overlay
 * comes back through the handlers added in Show. Identifiers are copied to id_ before a raise,
 * because a listener may add units and move the list.
 */
#include "engine/services/LocalVideoAds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/VideoAdOverlay.h"

namespace engine {

namespace {

constexpr int kHookOrder = 500;

struct NamedMode {
  LocalVideoAds::Mode mode;
  const char* name;
};
constexpr NamedMode kModes[] = {
    {LocalVideoAds::Mode::Watch, "watch"},     {LocalVideoAds::Mode::Close, "close"},
    {LocalVideoAds::Mode::NoFill, "none"},     {LocalVideoAds::Mode::LoadFail, "fail"},
    {LocalVideoAds::Mode::PlayFail, "playfail"},
};

}  // namespace

// Compares the whole text, case included; out keeps its value when nothing matches.
bool LocalVideoAds::ParseMode(std::string_view text, Mode& out) {
  for (const NamedMode& m : kModes)
    if (text == m.name) {
      out = m.mode;
      return true;
    }
  return false;
}

const char* LocalVideoAds::ModeName(Mode mode) {
  for (const NamedMode& m : kModes)
    if (m.mode == mode) return m.name;
  return "?";
}

LocalVideoAds::LocalVideoAds(World& world) : LocalVideoAds(world, Settings{}) {}

LocalVideoAds::LocalVideoAds(World& world, const Settings& settings)
    : world_(world), settings_(settings), random_(settings.seed ^ 0xA5A5A5A55A5A5A5Aull) {
  units_.reserve(4);
  id_.reserve(64);
  // The world's hooks outlive a provider that is replaced: the hook checks it is still there.
  std::weak_ptr<bool> alive = alive_;
  world_.AddHook(Phase::Animation, kHookOrder, [this, alive] {
    if (!alive.expired()) Update();
  });
}

LocalVideoAds::~LocalVideoAds() {
  // Expires the hook's weak pointer, so the hook left in the world no longer calls Update on this
  // object.
  alive_.reset();
  if (VideoAdOverlay* o = overlay_.Get()) {
    // The handlers capture this, so they are removed before the overlay is destroyed.
    o->OnCloseTapped().RemoveAll();
    o->OnClipTapped().RemoveAll();
    world_.Destroy(o->gameObject());
  }
}

double LocalVideoAds::Now() const { return world_.GetTime().unscaledTime; }

void LocalVideoAds::Initialize(std::string_view initUnit) {
  // initDue_ is negative unless a start is pending, so a repeated call neither restarts the wait
  // nor changes the init unit.
  if (initialized_ || initDue_ >= 0) return;
  initUnit_.assign(initUnit);
  initDue_ = Now() + settings_.initSeconds;
  Log::Debug("LocalVideoAds: starting (mode %s, fill %g%%, load %g s, video %g s)", ModeName(settings_.mode),
             settings_.fillPercent, settings_.loadSeconds, settings_.videoSeconds);
}

// Adding a unit can move the list, which invalidates references from earlier calls; code that must
// remember a unit keeps its index.
LocalVideoAds::Unit& LocalVideoAds::UnitFor(std::string_view adUnit) {
  for (Unit& u : units_)
    if (u.id == adUnit) return u;
  units_.push_back({});
  units_.back().id.assign(adUnit);
  return units_.back();
}

const LocalVideoAds::Unit* LocalVideoAds::FindUnit(std::string_view adUnit) const {
  for (const Unit& u : units_)
    if (u.id == adUnit) return &u;
  return nullptr;
}

void LocalVideoAds::Load(std::string_view adUnit) {
  Unit& u = UnitFor(adUnit);
  if (u.state != State::Idle) return;
  if (!initialized_) {
    // Only noted here: Update raises LoadFailed, so the caller never hears back from inside its
    // own call.
    u.loadRefused = true;
    return;
  }
  u.state = State::Loading;
  u.due = Now() + settings_.loadSeconds;
  Log::Debug("LocalVideoAds: %s: loading at %.2f s", u.id.c_str(), Now());
}

bool LocalVideoAds::IsReady(std::string_view adUnit) const {
  const Unit* u = FindUnit(adUnit);
  return u && u->state == State::Ready;
}

void LocalVideoAds::Show(std::string_view adUnit) {
  Unit& u = UnitFor(adUnit);
  if (u.state != State::Ready) {
    // playError stores only a pointer, so it must point to text that lives on, such as these
    // literals. Update raises it as FailedToPlay.
    u.playError = u.state == State::Showing ? "the video is showing already" : "no video loaded";
    return;
  }
  if (showing_ >= 0) {
    u.playError = "another video is showing";
    return;
  }
  if (settings_.mode == Mode::PlayFail) {
    u.state = State::Idle;  // a video that fails to play is used up
    u.playError = "the video could not be played";
    return;
  }
  u.state = State::Showing;
  u.start = Now();
  const bool closes = settings_.mode == Mode::Close;
  // The earlier time wins: a 5 s video with a 2 s close ends 2 s in, but a 1 s video ends after 1
  // s.
  u.due = u.start + (closes ? std::min(settings_.closeAfterSeconds, settings_.videoSeconds) : settings_.videoSeconds);
  showing_ = static_cast<int>(&u - units_.data());
  shownPending_ = true;
  // The overlay is built at the first show and reused, so its handlers are added once and each tap
  // is reported once.
  if (!overlay_) {
    overlay_ = VideoAdOverlay::Create(world_);
    overlay_->OnCloseTapped().Add([this] { CloseEarly(); });
    overlay_->OnClipTapped().Add([this] {
      if (showing_ < 0) return;
      id_ = units_[showing_].id;
      events_.Clicked.Raise(id_);
    });
  }
  if (VideoAdOverlay* o = overlay_.Get()) o->Show(settings_.videoSeconds);
  Log::Debug("LocalVideoAds: %s: showing at %.2f s", u.id.c_str(), Now());
}

// Counts to the video's full length, not to u.due: in Close mode a 5 s video closed after 2 s
// still has 3 s left.
double LocalVideoAds::Remaining() const {
  if (showing_ < 0) return 0;
  return std::max(0.0, units_[showing_].start + settings_.videoSeconds - Now());
}

void LocalVideoAds::CloseEarly() {
  if (showing_ >= 0) EndShow(showing_, false);
}

// The state and showing_ are reset before any event is raised, so a listener can load or show
// again at once.
void LocalVideoAds::EndShow(int index, bool rewarded) {
  units_[index].state = State::Idle;
  showing_ = -1;
  if (VideoAdOverlay* o = overlay_.Get()) o->Hide();
  id_ = units_[index].id;
  Log::Debug("LocalVideoAds: %s: %s at %.2f s", id_.c_str(), rewarded ? "watched" : "closed early", Now());
  if (shownPending_) {  // closed within its first frame: Shown still comes first
    shownPending_ = false;
    events_.Shown.Raise(id_);
  }
  if (rewarded) events_.RewardReceived.Raise(id_);
  events_.Closed.Raise(id_);
}

// A load's answer: filled or not, by the mode and the fill rate.
void LocalVideoAds::Answer(int index) {
  const Mode mode = settings_.mode;
  bool filled = mode == Mode::Watch || mode == Mode::Close || mode == Mode::PlayFail;
  // At 100 nothing is drawn. At 30 a draw of 29.9 fills and one of 30 does not; at 0 no draw
  // fills.
  if (filled && settings_.fillPercent < 100) filled = random_.Range(0.0f, 100.0f) < settings_.fillPercent;
  Unit& u = units_[index];
  id_ = u.id;
  if (filled) {
    u.state = State::Ready;
    u.due = settings_.expireSeconds > 0 ? Now() + settings_.expireSeconds : -1;
    Log::Debug("LocalVideoAds: %s: loaded at %.2f s", id_.c_str(), Now());
    events_.Loaded.Raise(id_);
    return;
  }
  u.state = State::Idle;
  const char* error = mode == Mode::LoadFail ? "network error: the video could not be fetched" : "no fill";
  Log::Debug("LocalVideoAds: %s: load failed at %.2f s: %s", id_.c_str(), Now(), error);
  events_.LoadFailed.Raise(id_, error);
}

// Shown is raised before the loop, so it precedes the reward and the close even when the video is
// already due to end.
void LocalVideoAds::Update() {
  const double now = Now();
  if (initDue_ >= 0 && now >= initDue_) {
    initDue_ = -1;
    initialized_ = true;
    id_ = initUnit_;
    events_.Initialized.Raise(id_);
  }
  if (showing_ >= 0 && shownPending_) {
    shownPending_ = false;
    id_ = units_[showing_].id;
    events_.Shown.Raise(id_);
  }
  // By index: a listener may load another unit, which can grow the list.
  for (size_t i = 0; i < units_.size(); ++i) {
    // Nothing may be read through u after a raise in the same pass, as the list may have moved.
    Unit& u = units_[i];
    if (u.loadRefused) {
      // Cleared before the raise, so a refusal noted by the listener is kept for a later pass. The
      // unit's timer is looked at in the next update.
      u.loadRefused = false;
      id_ = u.id;
      events_.LoadFailed.Raise(id_, "not initialised");
      continue;
    }
    if (u.playError) {
      const char* error = u.playError;
      u.playError = nullptr;
      id_ = u.id;
      events_.FailedToPlay.Raise(id_, error);
      continue;
    }
    switch (u.state) {
      case State::Loading:
        if (now >= u.due) Answer(static_cast<int>(i));
        break;
      case State::Ready:
        if (u.due >= 0 && now >= u.due) {
          u.state = State::Idle;
          id_ = u.id;
          events_.Expired.Raise(id_);
        }
        break;
      case State::Showing:
        // Only Watch mode pays at the due time; in Close mode this is the simulated player closing
        // the video.
        if (now >= u.due) EndShow(static_cast<int>(i), settings_.mode == Mode::Watch);
        break;
      case State::Idle:
        break;
    }
  }
  // Runs after the loop, so a video that has just ended no longer moves the countdown.
  if (VideoAdOverlay* o = overlay_.Get(); o && showing_ >= 0) o->SetRemaining(Remaining());
}

}  // namespace engine
