#pragma once
// One file fetched over HTTP straight into a file on disk, on the calling
// thread (a worker's), with the engine's libcurl set-up (TLS verified, no
// redirects). Only an answer with status 200 is kept (206 to a resumed
// request); any other success (204 No Content, say) counts as done and leaves
// no file. A transfer that is cut after its body began asks for the rest with
// "Range: bytes=N-" and "If-Range" with the first answer's strong ETag or its
// Last-Modified, a bounded number of times; a 200 to such a request starts the
// file over. Without either validator the rest could come from another version
// of the file, so the file is fetched whole again instead. The bytes kept must
// equal the length the answers announce. On any failure the file is removed.
//
// The hook `onNewBytes` hears of every byte written beyond what had been
// written before, so a byte fetched again after a start-over is not counted
// twice.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class FileDownload {
 public:
  static constexpr int kDefaultResumeAttempts = 3;

  struct Options {
    std::string url;
    // A POST body; empty means GET.
    std::string body;
    int connectTimeoutSeconds = 0;
    int transferTimeoutSeconds = 0;
    // Range requests after a cut, at most.
    int resumeAttempts = kDefaultResumeAttempts;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(size_t bytes)> onNewBytes;
  };

  struct Outcome {
    bool succeeded = false;
    // The answer left a file at the path (a success with a body of 200/206).
    bool kept = false;
    // The file could be opened for writing.
    bool opened = false;
    // The file could not be opened or written.
    bool fileError = false;
    // The status of the last answer, -1 when none came.
    long code = -1;
    std::string error;
    // Bytes in the file when the fetch ended.
    int64_t bytes = 0;
    // The whole length the answers announced, -1 when they did not say.
    int64_t announcedLength = -1;
    // The "Content-MD5" of the whole body (from a 200 answer), "" when not sent.
    std::string contentMd5;
    // Requests made again after a cut: range requests, or whole ones when
    // the first answer gave no validator.
    int resumes = 0;
  };

  // Fetches into `path` (created or emptied first).
  static Outcome fetch(const std::string& path, const Options& options);
};

}  // namespace engine
