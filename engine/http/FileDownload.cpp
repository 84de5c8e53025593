/*
 * Streams an HTTP answer into a file and carries on after a cut. Each pass of the loop in `fetch`
 * builds a new transfer: its headers hook judges the status, its sink appends the body, and the
 * code after `perform` either ends the fetch or goes round again. The `Target`, the validator and
 * the outcome outlive the passes, which is how a later request knows where to continue and what to
 * expect.
 */
#include "engine/http/FileDownload.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/http/HttpTransfer.h"

namespace engine {

namespace {

constexpr long kStatusOk = 200;
constexpr long kStatusPartial = 206;
constexpr long kLastSuccess = 299;

int64_t parseLength(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Trailing text makes the length unknown: "12x" stops at the x and gives -1, as a negative
  // number does.
  return (*end == '\0' && value >= 0) ? value : -1;
}

// "bytes first-last/total": the first byte and the total (-1 for "*").
bool parseContentRange(const std::string& text, int64_t* first, int64_t* total) {
  long long from = 0, to = 0;
  char whole[32] = {};
  if (std::sscanf(text.c_str(), "bytes %lld-%lld/%31s", &from, &to, whole) != 3 || from < 0 || to < from) {
    return false;
  }
  *first = from;
  *total = std::string(whole) == "*" ? -1 : parseLength(whole);
  return true;
}

// A validator "If-Range" may carry: a strong entity tag, else the date.
std::string validatorOf(const HttpTransfer::Headers& headers) {
  std::string etag, modified;
  for (const auto& field : headers) {
    if (strcasecmp(field.first.c_str(), "ETag") == 0) etag = field.second;
    if (strcasecmp(field.first.c_str(), "Last-Modified") == 0) modified = field.second;
  }
  // A weak tag (W/"abc") does not promise identical bytes, so the date is used instead. With no
  // date either, the result is empty and a cut leads to a whole new fetch.
  if (!etag.empty() && etag.compare(0, 2, "W/") != 0) return etag;
  return modified;
}

// The name matches in any case; the last of repeated fields wins, and a missing one gives "".
std::string headerOf(const HttpTransfer::Headers& headers, const char* name) {
  std::string value;
  for (const auto& field : headers) {
    if (strcasecmp(field.first.c_str(), name) == 0) value = field.second;
  }
  return value;
}

// The file and the counts of one fetch.
class Target {
 public:
  explicit Target(FILE* file) : file_(file) {}

  bool startOver() {
    written_ = 0;
    // The flush comes first, or bytes still buffered could land in the file after it was emptied.
    // Without the seek the next write would leave a gap at the front.
    return std::fflush(file_) == 0 && ftruncate(fileno(file_), 0) == 0 && std::fseek(file_, 0, SEEK_SET) == 0;
  }
  bool append(const char* data, size_t size, const std::function<void(size_t)>& onNewBytes) {
    if (std::fwrite(data, 1, size, file_) != size) return false;
    const int64_t end = written_ + static_cast<int64_t>(size);
    // `counted_` is a high-water mark that `startOver` leaves alone. After 1000 bytes and a
    // start-over, a block ending at 600 reports nothing, and the next, ending at 1200, reports
    // 200.
    if (end > counted_) {
      if (onNewBytes) onNewBytes(static_cast<size_t>(end - counted_));
      counted_ = end;
    }
    written_ = end;
    return true;
  }
  bool finish() { return std::fflush(file_) == 0; }
  int64_t written() const { return written_; }

 private:
  FILE* file_;
  int64_t written_ = 0;
  int64_t counted_ = 0;
};

}  // namespace

FileDownload::Outcome FileDownload::fetch(const std::string& path, const Options& options) {
  Outcome outcome;
  // This mode empties a file already at the path. If opening fails, the return below skips the
  // removal at the end.
  FILE* file = std::fopen(path.c_str(), "w+b");
  if (!file) {
    outcome.fileError = true;
    outcome.error = "cannot open " + path;
    return outcome;
  }
  outcome.opened = true;
  Target target(file);
  std::string validator;
  bool writeFailed = false;
  bool noFile = false;

  for (;;) {
    // The rest is asked for only under a validator, so two versions of a
    // file are never spliced; without one the file is fetched whole again.
    const int64_t resumeFrom = validator.empty() ? 0 : target.written();
    if (resumeFrom == 0 && target.written() > 0 && !target.startOver()) {
      writeFailed = true;
      break;
    }
    HttpTransfer transfer(options.body.empty() ? HttpTransfer::Method::Get : HttpTransfer::Method::Post, options.url);
    if (!options.body.empty()) transfer.setBody(options.body);
    transfer.setTimeouts(options.connectTimeoutSeconds, options.transferTimeoutSeconds);
    transfer.setCancelFlag(options.cancel);
    if (resumeFrom > 0) {
      transfer.addHeader("Range: bytes=" + std::to_string(resumeFrom) + "-");
      transfer.addHeader("If-Range: " + validator);
    }
    bool bodyAccepted = false;
    noFile = false;
    std::string refusal;
    transfer.setHeadersHook([&](long status, const HttpTransfer::Headers& headers) {
      if (resumeFrom > 0 && status == kStatusPartial) {
        int64_t first = 0, total = -1;
        // With 400 bytes on disk only a range starting at 400 may be appended; any other would
        // leave a gap or repeat bytes.
        if (!parseContentRange(headerOf(headers, "Content-Range"), &first, &total) || first != resumeFrom) {
          refusal = "the rest was answered from the wrong place";
          return HttpTransfer::BodyUse::Abort;
        }
        if (total >= 0) outcome.announcedLength = total;
        bodyAccepted = true;
        return HttpTransfer::BodyUse::Take;
      }
      // A 206 that no Range header asked for lands here too, since a part cannot stand for the
      // whole file.
      if (status >= kStatusOk && status <= kLastSuccess && status != kStatusOk) {
        // Done, with nothing to keep (204 No Content and its kin).
        noFile = true;
        bodyAccepted = true;
        return HttpTransfer::BodyUse::Discard;
      }
      if (status != kStatusOk) return HttpTransfer::BodyUse::Discard;
      // The whole body (again): the file starts over.
      if (resumeFrom > 0 && !target.startOver()) {
        writeFailed = true;
        return HttpTransfer::BodyUse::Abort;
      }
      outcome.announcedLength = HttpTransfer::announcedLength(headers);
      outcome.contentMd5 = headerOf(headers, "Content-MD5");
      validator = validatorOf(headers);
      bodyAccepted = true;
      return HttpTransfer::BodyUse::Take;
    });
    transfer.setBodySink([&](const char* data, size_t size) {
      if (target.append(data, size, options.onNewBytes)) return true;
      writeFailed = true;
      return false;
    });

    const HttpTransfer::Result result = transfer.perform();
    outcome.code = result.code;
    if (result.completed && noFile) {
      outcome.succeeded = true;
      break;
    }
    if (result.completed && bodyAccepted && !writeFailed) {
      // Both numbers cover the whole file, not the last answer: 400 bytes kept plus 600 resumed
      // are checked against the 1000 from Content-Range. An unknown length (-1) skips the check.
      if (outcome.announcedLength >= 0 && target.written() != outcome.announcedLength) {
        outcome.error =
            "got " + std::to_string(target.written()) + " of " + std::to_string(outcome.announcedLength) + " bytes";
        break;
      }
      // Flushing before success is declared lets a late write error, such as a full disk, still
      // fail the fetch.
      if (!target.finish()) {
        writeFailed = true;
        break;
      }
      outcome.succeeded = true;
      break;
    }
    if (result.completed) {
      outcome.error = "status " + std::to_string(result.code);
      break;
    }
    if (writeFailed || !refusal.empty() || result.cancelled) {
      outcome.error = writeFailed ? std::string("cannot write ") + path : !refusal.empty() ? refusal : result.error;
      break;
    }
    // Cut after the body began: ask for the rest while attempts are left.
    const bool cutShort = bodyAccepted && target.written() > 0 &&
                          (outcome.announcedLength < 0 || target.written() < outcome.announcedLength);
    // With `resumeAttempts` at 3, up to four requests go out. A transfer that fails before its
    // first body byte is not repeated.
    if (!cutShort || outcome.resumes >= options.resumeAttempts) {
      outcome.error = result.error;
      break;
    }
    ++outcome.resumes;
  }

  outcome.bytes = target.written();
  // A failed start-over or flush leaves the loop without a message, so one is filled in here.
  if (writeFailed) {
    outcome.fileError = true;
    if (outcome.error.empty()) outcome.error = "cannot write " + path;
  }
  std::fclose(file);
  outcome.kept = outcome.succeeded && !noFile;
  // A 204 succeeds but keeps nothing, so its empty file goes the same way as a failed one.
  if (!outcome.kept) std::remove(path.c_str());
  return outcome;
}

}  // namespace engine
