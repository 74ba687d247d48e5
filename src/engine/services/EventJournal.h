// The local record of analytics events: one JSON object per line, appended to a file and
// flushed after every batch, so the lines of a run can be read while it goes on and survive
// it being killed. A file past its size cap is renamed to "<path>.1" (replacing an older one)
// and a fresh one begun, so the record never grows without bound.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class EventJournal {
 public:
  static constexpr int64_t kDefaultMaxBytes = 16 << 20;

  EventJournal() = default;
  ~EventJournal();
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  // Opens for appending (making folders); false with the reason.
  bool Open(const std::string& path, std::string& error, int64_t maxBytes = kDefaultMaxBytes);
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& GetPath() const { return path_; }
  void Close();

  // One line; written through at the next Flush.
  void Write(std::string_view line);
  void Flush();

 private:
  void Rotate();

  std::FILE* file_ = nullptr;
  std::string path_;
  int64_t size_ = 0;
  int64_t maxBytes_ = kDefaultMaxBytes;
  bool failing_ = false;  // a write failed; logged once
};

}  // namespace engine
