// The sources that need no network: nothing ("none": every fetch answers "no source") or a
// local file, read whole at each fetch (so a test or a developer can edit it between runs).
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/services/RemoteDocumentSource.h"

namespace engine {

class MainThreadQueue;

class LocalDocumentSource : public RemoteDocumentSource {
 public:
  // An empty path is "none". A file longer than maxBytes fails, as a long answer would.
  LocalDocumentSource(MainThreadQueue& queue, std::string path, size_t maxBytes = 1 << 20);
  void Fetch(Callback done) override;
  void Cancel() override;
  const std::string& Describe() const override { return name_; }
  bool IsNone() const override { return path_.empty(); }

 private:
  Result Read() const;

  MainThreadQueue& queue_;
  std::string path_;
  std::string name_;
  size_t maxBytes_;
  std::shared_ptr<int> generation_;  // a cancel (or the source's end) drops what was posted
};

}  // namespace engine
