/*
 * Runs one blocking transfer through libcurl and reports how it ended. perform puts a
 * TransferState on its stack and gives its address to the libcurl callbacks, which collect
 * headers, pass body blocks to the sink and watch the limits. A callback stops the transfer by its
 * return value, after setting a flag in the result that says why. Once libcurl returns, perform
 * turns the flags into one outcome and an error text. The hooks, the body and the cancel flag are
 * used by address, so they must stay in place until perform returns.
 */
#include "engine/http/HttpTransfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdint>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/http/CurlSetup.h"

namespace engine {

namespace {

// Line ends are stripped at the back only, blanks and tabs on both sides: " 42\r\n" gives "42",
// and a line of nothing but blanks gives "".
std::string trimmed(const char* data, size_t size) {
  size_t begin = 0;
  while (begin < size && (data[begin] == ' ' || data[begin] == '\t')) ++begin;
  size_t end = size;
  while (end > begin &&
         (data[end - 1] == '\r' || data[end - 1] == '\n' || data[end - 1] == ' ' || data[end - 1] == '\t')) {
    --end;
  }
  return std::string(data + begin, end - begin);
}

// What the libcurl callbacks share during one perform.
struct TransferState {
  CURL* easy = nullptr;
  const HttpTransfer::HeadersHook* headersHook = nullptr;
  const HttpTransfer::BodySink* sink = nullptr;
  // Null when the caller set no flag; the transfer then ends only by itself, by a limit or by a
  // hook.
  const std::atomic<bool>* cancel = nullptr;
  // Milliseconds; 0 switches the limit off, as with transferLimitMs.
  int64_t connectLimitMs = 0;
  int64_t transferLimitMs = 0;
  HttpTransfer::Result result;
  // Take until the hook has answered, so a transfer without a hook passes its whole body to the
  // sink.
  HttpTransfer::BodyUse bodyUse = HttpTransfer::BodyUse::Take;
  bool headersHanded = false;
  // Ends the connect limit and later chooses between the two time-out texts.
  bool connected = false;
  int64_t startMs = 0;

  // Hands the status and headers to the hook once, before any body.
  void handHeaders() {
    if (headersHanded) return;
    // Set before the hook is called. Both onBody and the end of perform come through here, and the
    // flag keeps the second call from asking the hook again.
    headersHanded = true;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.code = status;
    if (*headersHook) bodyUse = (*headersHook)(status, result.headers);
  }
};

size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t bytes = size * count;
  const std::string line = trimmed(data, bytes);
  if (line.compare(0, 5, "HTTP/") == 0) {
    // A new status line (after an interim 100 answer): its headers start afresh.
    state->result.headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
    // "Content-Length: 42" is stored as the pair "Content-Length" and "42". The blank line that
    // closes the headers has no colon and is passed over, and a line that starts with a colon has
    // no name and is dropped too.
    state->result.headers.emplace_back(line.substr(0, colon),
                                       trimmed(line.data() + colon + 1, line.size() - colon - 1));
  }
  // libcurl takes any other count as a failure and ends the transfer, so ignored lines are
  // reported as consumed as well.
  return bytes;
}

// libcurl calls this for each block as it arrives, and the first block triggers the headers hook.
// Returning the full size goes on; returning 0 for a block with data makes libcurl stop with a
// write error, which perform reports through abortedByCaller.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t bytes = size * count;
  state->handHeaders();
  switch (state->bodyUse) {
    case HttpTransfer::BodyUse::Discard:
      // Claiming the bytes without using them keeps the transfer running to its normal end.
      return bytes;
    case HttpTransfer::BodyUse::Abort:
      state->result.abortedByCaller = true;
      return 0;
    case HttpTransfer::BodyUse::Take:
      break;
  }
  // An empty sink is allowed: the body is then received and dropped.
  if (*state->sink && !(*state->sink)(data, bytes)) {
    state->result.abortedByCaller = true;
    return 0;
  }
  return bytes;
}

// libcurl calls this when the connection stands and the request is about to go out. From here on
// only the whole-transfer limit counts.
int onConnected(void* user, char*, char*, int, int) {
  static_cast<TransferState*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

// Called by libcurl at least about once a second: the engine-clock time-outs
// and the cancel flag are looked at here.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  // Looked at before the clock, so a transfer that is both cancelled and late is reported as
  // cancelled. The pointer is read without a lock; the flag must outlive the transfer.
  if (state->cancel && state->cancel->load(std::memory_order_acquire)) {
    state->result.cancelled = true;
    return 1;
  }
  const int64_t elapsedMs = nowMilliseconds() - state->startMs;
  // Both limits count from the same start. With 30 and 60 seconds, a transfer still unconnected at
  // 30000 ms ends there; one that connected at 29000 ms may go on until 60000 ms in total, not
  // 60000 ms more.
  const bool connectExpired = !state->connected && state->connectLimitMs > 0 && elapsedMs >= state->connectLimitMs;
  const bool transferExpired = state->transferLimitMs > 0 && elapsedMs >= state->transferLimitMs;
  if (connectExpired || transferExpired) {
    state->result.timedOut = true;
    // Any value but 0 makes libcurl abort the transfer.
    return 1;
  }
  return 0;
}

}  // namespace

std::string HttpTransfer::Result::header(const std::string& name) const {
  std::string value;
  for (const auto& field : headers) {
    // No early exit: a later field of the same name overwrites the earlier one.
    if (strcasecmp(field.first.c_str(), name.c_str()) == 0) value = field.second;
  }
  return value;
}

int64_t HttpTransfer::announcedLength(const Headers& headers) {
  const char* text = nullptr;
  for (const auto& field : headers) {
    if (strcasecmp(field.first.c_str(), "Content-Length") == 0) text = field.second.c_str();
  }
  // An empty value needs its own test: strtoll would read it as 0 and stop at the terminator,
  // which looks like a valid length of 0.
  if (!text || *text == '\0') return -1;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // The number must reach the end of the text: "42" gives 42, while "42 bytes" and "-5" give -1.
  return (*end == '\0' && value >= 0) ? value : -1;
}

HttpTransfer::HttpTransfer(Method method, std::string url) : method_(method), url_(std::move(url)) {}

void HttpTransfer::setTimeouts(int connectSeconds, int transferSeconds) {
  // Negative values become 0, which means no limit.
  connectTimeoutSeconds_ = connectSeconds > 0 ? connectSeconds : 0;
  transferTimeoutSeconds_ = transferSeconds > 0 ? transferSeconds : 0;
}

// Blocks until the transfer has ended, and runs the hooks on the calling thread. Each call uses a
// new libcurl handle and a new state, so nothing carries over from an earlier call.
HttpTransfer::Result HttpTransfer::perform() {
  ensureCurlReady();
  TransferState progress;
  progress.headersHook = &headersHook_;
  progress.sink = &sink_;
  progress.cancel = cancel_;
  progress.connectLimitMs = int64_t(connectTimeoutSeconds_) * 1000;
  progress.transferLimitMs = int64_t(transferTimeoutSeconds_) * 1000;
  CURL* easy = curl_easy_init();
  if (!easy) {
    progress.result.error = "transfer could not start";
    return progress.result;
  }
  progress.easy = easy;
  // libcurl writes into this buffer during the transfer, so it has to live as long as the handle.
  // It starts empty so that an unwritten buffer can be told apart below.
  char errorText[CURL_ERROR_SIZE] = {};
  applyCommonCurlOptions(easy, url_.c_str(), errorText);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &progress);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &progress);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &onConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &progress);
  // libcurl leaves the progress callback off by default; without this line neither the time-outs
  // nor the cancel flag would be looked at.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress);
  curl_slist* headerList = nullptr;
  // curl_slist_append copies each line, but the handle only points to the list, so the list is
  // freed after the transfer.
  for (const std::string& line : headerLines_) headerList = curl_slist_append(headerList, line.c_str());
  if (headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
  switch (method_) {
    case Method::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case Method::Head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case Method::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it as a
      // C string. libcurl does not copy the body, which stays in body_ meanwhile.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.c_str());
      break;
  }

  // Taken right before the transfer so that the set-up above does not count against the limits.
  progress.startMs = nowMilliseconds();
  const CURLcode code = curl_easy_perform(easy);
  // An answer without a body still reaches the hook.
  long status = 0;
  if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) progress.handHeaders();
  Result& result = progress.result;
  // A transfer that broke off after its status line keeps that status: code can be 200 while
  // completed is false.
  if (status <= 0) result.code = -1;
  if (code == CURLE_OK && !result.abortedByCaller) {
    // The order of the branches matters: a cancel, a time-out and a refusal all reach libcurl as
    // plain aborts, so the flags are asked before its own error text is used.
    result.completed = true;
  } else if (result.cancelled) {
    result.error = "cancelled";
  } else if (result.timedOut) {
    result.error = progress.connected ? "timed out" : "connect timed out";
  } else if (result.abortedByCaller) {
    result.error = "ended by the receiver";
  } else {
    result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  }
  curl_slist_free_all(headerList);
  curl_easy_cleanup(easy);
  return result;
}

}  // namespace engine
