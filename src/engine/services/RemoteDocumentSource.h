// Where the remote document comes from: nowhere, a local file or an HTTP(S) address. A fetch
// answers on the main thread at a later drain of the MainThreadQueue, never inside Fetch, so
// the caller sees one order of events whatever the source.
#pragma once
#include <functional>
#include <string>

namespace engine {

class RemoteDocumentSource {
 public:
  struct Result {
    enum class Kind { NoSource, Document, Failed };
    Kind kind = Kind::NoSource;
    std::string body;   // the document (Document)
    std::string error;  // why there is none (Failed)
    int status = 0;     // the HTTP status, for an address
  };
  using Callback = std::function<void(const Result&)>;

  virtual ~RemoteDocumentSource() = default;
  // done runs exactly once, unless Cancel comes first. A fetch while one runs is answered too.
  virtual void Fetch(Callback done) = 0;
  // Forgets the callbacks of the fetches that have not answered.
  virtual void Cancel() = 0;
  // "none", the file's path or the address, for log lines.
  virtual const std::string& Describe() const = 0;
  // There is nothing to fetch from: every fetch answers NoSource, so a caller need not wait.
  virtual bool IsNone() const { return false; }
};

}  // namespace engine
