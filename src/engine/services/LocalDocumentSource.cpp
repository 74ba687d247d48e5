/*
 * Reads a whole file at the moment of Fetch but hands the result over through the queue, so the
 * callback does not run inside the call. The number behind generation_ ties each posted job to its
 * source: Cancel raises it, and the source's end lets the weak handle expire.
 */
#include "engine/services/LocalDocumentSource.h"

#include <fstream>
#include <iterator>

#include "engine/services/MainThreadQueue.h"

namespace engine {

LocalDocumentSource::LocalDocumentSource(MainThreadQueue& queue, std::string path, size_t maxBytes)
    : queue_(queue),
      path_(std::move(path)),
      name_(path_.empty() ? "none" : path_),
      maxBytes_(maxBytes),
      generation_(std::make_shared<int>(0)) {}

RemoteDocumentSource::Result LocalDocumentSource::Read() const {
  Result r;
  if (path_.empty()) return r;
  r.kind = Result::Kind::Failed;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    r.error = "cannot read '" + path_ + "'";
    return r;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    r.error = "cannot read '" + path_ + "'";
    return r;
  }
  // Tested before the read, so an oversized file is not loaded into memory.
  if (static_cast<size_t>(size) > maxBytes_) {
    r.error = "'" + path_ + "' is longer than " + std::to_string(maxBytes_) + " bytes";
    return r;
  }
  in.seekg(0, std::ios::beg);
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.kind = Result::Kind::Document;
  return r;
}

void LocalDocumentSource::Fetch(Callback done) {
  std::weak_ptr<int> generation = generation_;
  // A job posted at generation 0 calls back only while the counter is still 0. After one Cancel it
  // is dropped, while a later fetch captures 1 and goes through.
  queue_.Post([generation, expected = *generation_, done = std::move(done), result = Read()] {
    auto g = generation.lock();
    if (g && *g == expected && done) done(result);
  });
}

void LocalDocumentSource::Cancel() { ++*generation_; }

}  // namespace engine
