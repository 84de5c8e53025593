#pragma once
// One blocking HTTP transfer on the calling thread, for workers that run their
// transfers one after another (the download queue). It uses the engine's
// libcurl set-up: TLS verified, no redirects, no proxy for loopback. The
// connect and whole-transfer time-outs are measured on the engine clock, and
// a cancel flag set by another thread ends the transfer within about a second.
//
// The body is handed to a sink block by block as it arrives; just before the
// first block (or at the end, for an answer without a body) the status and
// headers of the answer are handed to the headers hook, which may decline the
// body (it is then received but not handed on) or abort the transfer.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpTransfer {
 public:
  enum class Method { Get, Post, Head };
  enum class BodyUse { Take, Discard, Abort };
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using HeadersHook = std::function<BodyUse(long status, const Headers& headers)>;
  // Returns false to end the transfer (a failed write).
  using BodySink = std::function<bool(const char* data, size_t size)>;

  struct Result {
    // The status of the answer, -1 when none came.
    long code = -1;
    // True when the transfer ran to its end without a transport error.
    bool completed = false;
    bool cancelled = false;
    bool timedOut = false;
    // The sink or the headers hook ended it.
    bool abortedByCaller = false;
    // The transport's words when it did not complete.
    std::string error;
    // Header fields of the answer, in order.
    Headers headers;
    // The last value of a header field (names compare without case); "" when absent.
    std::string header(const std::string& name) const;
  };

  // The body length a "Content-Length" field of `headers` announces (the
  // last one); -1 when there is none or it is not a whole number.
  static int64_t announcedLength(const Headers& headers);

  HttpTransfer(Method method, std::string url);

  // A POST body (sent as a form unless a Content-Type header says otherwise).
  void setBody(std::string body) { body_ = std::move(body); }
  // An extra request header line, "Name: value".
  void addHeader(std::string line) { headerLines_.push_back(std::move(line)); }
  // Seconds on the engine clock; 0 means no limit.
  void setTimeouts(int connectSeconds, int transferSeconds);
  // Not owned; read from the transfer's thread.
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
  void setHeadersHook(HeadersHook hook) { headersHook_ = std::move(hook); }
  void setBodySink(BodySink sink) { sink_ = std::move(sink); }

  Result perform();

 private:
  Method method_;
  std::string url_;
  std::string body_;
  std::vector<std::string> headerLines_;
  int connectTimeoutSeconds_ = 0;
  int transferTimeoutSeconds_ = 0;
  const std::atomic<bool>* cancel_ = nullptr;
  HeadersHook headersHook_;
  BodySink sink_;
};

}  // namespace engine
