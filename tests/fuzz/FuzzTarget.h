// A fuzz target, built two ways from the same source:
//   - with PRESSMORA_FUZZ (clang, -fsanitize=fuzzer): one libFuzzer executable per target;
//   - in the normal build: registered in the replay program (FuzzReplay.cpp), which runs every
//     file of a corpus through it once, so the seeds and every input that once failed are
//     replayed by the test suite.
// A target returns 0; a broken expectation calls FuzzCheck, which aborts with a message, so
// libFuzzer keeps the input and the replay fails.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

using TargetFn = int (*)(const uint8_t*, size_t);
bool Register(const char* name, TargetFn fn);

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: fuzz expectation failed: %s\n", file, line, what);
  std::abort();
}

// The input taken apart: a few bytes for choices, the rest as text.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint64_t Bits64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
    return v;
  }
  // Up to the next byte equal to end (not included), or the rest.
  std::string_view Until(uint8_t end) {
    const size_t from = pos_;
    while (pos_ < size_ && data_[pos_] != end) ++pos_;
    const std::string_view s(reinterpret_cast<const char*>(data_ + from), pos_ - from);
    if (pos_ < size_) ++pos_;
    return s;
  }
  std::string_view Rest() {
    const std::string_view s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
    pos_ = size_;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(__FILE__, __LINE__, #cond))

#ifdef PRESSMORA_FUZZ_ENGINE
#define FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define FUZZ_TARGET(name)                                                     \
  static int FuzzOne_##name(const uint8_t* data, size_t size);                \
  [[maybe_unused]] static const bool fuzzRegistered_##name = ::fuzz::Register(#name, FuzzOne_##name); \
  static int FuzzOne_##name(const uint8_t* data, size_t size)
#endif

namespace fuzz {
// A folder of this process for the files a target writes (under $PRESSMORA_FUZZ_SCRATCH when
// set, else in memory where the system has /dev/shm), made at the first call and removed when
// the process ends.
const std::string& ScratchDir();
// Writes bytes to ScratchDir()/name and returns the path.
std::string WriteScratch(const std::string& name, std::string_view bytes);
}  // namespace fuzz
