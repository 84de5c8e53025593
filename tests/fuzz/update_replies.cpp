// Arbitrary text as an update check reply and as an archive's progress text:
// the readers never crash, and what they read is what the manager builds
// archives from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "network/UpdateReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  UpdateReplyReader::CheckReply reply;
  std::string why;
  if (UpdateReplyReader::readCheckReply(text, &reply, &why)) {
    const auto tables = UpdateReplyReader::archiveVersions(reply.tableVersions, true);
    const auto resources = UpdateReplyReader::archiveVersions(reply.resourceVersions, false);
    if (tables.size() > reply.tableVersions.size() || resources.size() != reply.resourceVersions.size()) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  UpdateReplyReader::FileProgress progress;
  UpdateReplyReader::readFileProgress(text, &progress);
  return 0;
}
