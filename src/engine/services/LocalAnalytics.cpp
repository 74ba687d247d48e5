/*
 * Turns tracked events into finished JSON lines and hands them on once per frame. Track builds the
 * line at the time of the call and only puts it in pending_; the Commit hook then runs Flush,
 * which passes the batch to the outbox and the journal, and ticks the uploader. As the flush comes
 * first, events of a frame can already be part of the batch sent by that same Tick.
 */
#include "engine/services/LocalAnalytics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/system/WallClock.h"

namespace engine {

namespace {

// Before the key-value store's commit, after everything else of the frame.
constexpr int kHookOrder = 900;

std::string UtcText(WallClock::TimePoint t) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  // Division rounds towards zero, so times before 1970 need one second less: -1 ms gives second -1
  // and, below, 999 ms, that is 23:59:59.999 on the last day of 1969.
  const std::time_t secs = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(((ms % 1000) + 1000) % 1000));
  return text;
}

}  // namespace

std::string LocalAnalytics::NewSessionId() {
  std::random_device device;
  std::string id;
  char part[16];
  for (int i = 0; i < 4; ++i) {
    // Padding keeps the length at 32 whatever is drawn: 255 becomes 000000ff.
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    id += part;
  }
  return id;
}

LocalAnalytics::LocalAnalytics(World& world, const Settings& settings) : world_(world), session_(NewSessionId()) {
  pending_.reserve(32);
  std::string error;
  if (!settings.journalPath.empty() && !journal_.Open(settings.journalPath, error)) Log::Error("%s", error.c_str());
  if (!settings.upload.url.empty()) {
    if (settings.queuePath.empty())
      Log::Error("LocalAnalytics: an upload address but no queue file: events are not uploaded");
    else if (!queue_.Open(settings.queuePath, error))
      Log::Error("%s; events are not uploaded", error.c_str());
    else
      uploader_ = std::make_unique<EventUploader>(world.Service<MainThreadQueue>(), queue_, settings.upload);
  }
  // The hook holds a weak handle beside this: once the destructor has reset alive_, a later call
  // returns before it touches the object.
  std::weak_ptr<bool> alive = alive_;
  world_.AddHook(Phase::Commit, kHookOrder, [this, alive] {
    if (alive.expired()) return;
    Flush();
    if (uploader_) uploader_->Tick(world_.GetTime().unscaledTime);
  });
}

LocalAnalytics::~LocalAnalytics() {
  alive_.reset();
  Flush();
}

void LocalAnalytics::Track(std::string_view channel, std::string_view name, const nlohmann::json& params,
                           std::optional<double> value) {
  ++seq_;
  char id[48];
  std::snprintf(id, sizeof id, "%s-%06lld", session_.c_str(), static_cast<long long>(seq_));
  using nlohmann::json;
  // Quotes and escapes a string as JSON. Bytes that are not valid UTF-8 are replaced; the default
  // handler would throw on them.
  const auto text = [](std::string_view v) { return json(v).dump(-1, ' ', false, json::error_handler_t::replace); };
  char uptime[32];
  std::snprintf(uptime, sizeof uptime, "%.3f", world_.GetTime().unscaledTime);
  std::string line;
  line.reserve(192);
  line.append("{\"id\":\"").append(id).append("\",\"session\":\"").append(session_);
  line.append("\",\"time\":\"").append(UtcText(world_.Service<WallClock>().Now()));
  line.append("\",\"uptime\":").append(uptime);
  line.append(",\"channel\":").append(text(channel)).append(",\"name\":").append(text(name));
  if (params.is_object() && !params.empty())
    line.append(",\"params\":").append(params.dump(-1, ' ', false, json::error_handler_t::replace));
  // NaN and infinity are written as null, so the line stays valid JSON.
  if (value) line.append(",\"value\":").append(json(*value).dump());
  line += '}';
  pending_.emplace_back(id, std::move(line));
}

void LocalAnalytics::Flush() {
  if (pending_.empty()) return;
  // The outbox first: a line in the record is then always in the outbox too.
  if (queue_.IsOpen()) queue_.Add(pending_);
  for (const auto& [id, line] : pending_) journal_.Write(line);
  journal_.Flush();
  pending_.clear();
}

}  // namespace engine
