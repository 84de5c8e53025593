/*
 * Turns a finished download into the file the replay reads. The address is first reduced to a
 * plain name, which keeps the path inside the download folder, and only then are files touched.
 */
#include "network/DownloadedRecording.h"

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "network/KHttpRequest.h"

namespace DownloadedRecording {

namespace {

constexpr const char* kTag = "DownloadedRecording";
constexpr size_t kCopyBlock = 256;

// Copies `from` to `to` byte for byte; false when either cannot be opened or a write fails.
bool copyFile(const std::string& from, const std::string& to) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(from.c_str(), "rb"), &std::fclose);
  if (!in) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(to.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  char block[kCopyBlock];
  size_t read = 0;
  // Only the bytes just read are written: a 600-byte file goes as 256, 256 and 88, then a read of
  // 0 ends the loop.
  while ((read = std::fread(block, 1, sizeof block, in.get())) > 0) {
    if (std::fwrite(block, 1, read, out.get()) != read) return false;
  }
  // A read of 0 means either end of file or an error, so the two are told apart here.
  if (std::ferror(in.get()) != 0) return false;
  // Closing flushes buffered bytes and can fail, so its result counts; release keeps the
  // unique_ptr from closing the file twice.
  return std::fclose(out.release()) == 0;
}

}  // namespace

std::string fileName(const std::string& url) {
  const size_t slash = url.find_last_of('/');
  std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  // "a/b/fight.dat" gives "fight.dat", while "a/b/" and "a/.." give "". A name such as "x..y" is
  // refused too.
  if (name.empty() || name == "." || name.find("..") != std::string::npos ||
      name.find_first_of("\\/:") != std::string::npos || name.find('\0') != std::string::npos) {
    return std::string();
  }
  return name;
}

bool install(const std::string& url) {
  const std::string name = fileName(url);
  if (name.empty()) {
    IV_LOGW(kTag, "the recording's address ends in no plain file name; not played");
    return false;
  }
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string downloaded = files.getWritablePath() + KHttpRequest::kDownloadFolder + name;
  if (!files.isFileExist(downloaded)) return false;
  const std::string target = files.getWritablePath() + kReplayFile;
  if (files.isFileExist(target)) files.removeFile(target);
  if (!copyFile(downloaded, target)) {
    IV_LOGW(kTag, "the downloaded recording could not be copied to %s", kReplayFile);
    return false;
  }
  // Removed only after a complete copy, so a failed copy can be tried again from the download.
  files.removeFile(downloaded);
  return true;
}

}  // namespace DownloadedRecording
