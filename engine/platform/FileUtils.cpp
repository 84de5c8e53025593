/*
 * Resolves resource names to full paths and does the file and folder work on disk. Reads go
 * through fullPathForFilename, which tries the search paths, then the resource root, and remembers
 * what it finds; changing the paths or the root empties that cache. Writes, removals and listings
 * go through resolveWritable instead, so they neither use the search paths nor touch the cache. A
 * caller that adds or removes files under a search path therefore has to purge the cache itself.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
const char* const kTag = "FileUtils";

// An empty path stays empty instead of becoming "/", so an empty search path comes to mean the
// resource root and not the root of the file system.
std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Lexical form used to compare paths: normalised, without a trailing slash.
std::string comparable(const std::string& path) {
  std::string text = fs::path(path).lexically_normal().generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Both paths must be in comparable form. The check for a slash right after the prefix keeps
// siblings apart: "/a/bc" starts with "/a/b", but the character after the prefix is "c", so it is
// not inside.
bool isInside(const std::string& inner, const std::string& outer) {
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() {
  std::error_code error;
  writablePath_ = withTrailingSlash(fs::temp_directory_path(error).string());
  if (error || writablePath_.empty()) writablePath_ = "/tmp/";
  writablePath_ += "ironvale/";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
  // A name cached under the old paths could now belong to a different folder, so no earlier answer
  // may survive.
  purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  const std::string entry = withTrailingSlash(path);
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), entry);
  } else {
    searchPaths_.push_back(entry);
  }
  purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return {};
  if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
  // Only hits are stored. A name that was not found is searched again on the next call, while a
  // cached path is returned without looking at the disk, even if the file has gone since.
  const auto cached = fullPathCache_.find(filename);
  if (cached != fullPathCache_.end()) return cached->second;
  const auto found = [&](const std::string& folder) {
    const std::string candidate = folder + filename;
    if (!isRegularFile(candidate)) return false;
    fullPathCache_.emplace(filename, candidate);
    return true;
  };
  for (const std::string& searchPath : searchPaths_) {
    // With the root "/app/assets/" and the search path "res/", the name "a.png" is tried as
    // "/app/assets/res/a.png"; a search path of "/data/" ignores the root and gives "/data/a.png".
    const bool relative = searchPath.empty() || searchPath.front() != '/';
    if (found(relative ? resourceRoot_ + searchPath : searchPath)) return fullPathCache_[filename];
  }
  if (!resourceRoot_.empty() && found(resourceRoot_)) return fullPathCache_[filename];
  return {};
}

void FileUtils::purgeCachedEntries() { fullPathCache_.clear(); }

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  resourceRoot_ = path.empty() ? std::string() : withTrailingSlash(path);
  purgeCachedEntries();
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withTrailingSlash(path); }

// Clears the output first and again after a failed read, so on false it is empty and never holds
// part of a file. An empty file gives true with empty output, which getStringFromFile and
// getDataFromFile cannot tell from a failure.
bool FileUtils::getContents(const std::string& filename, std::string* out) const {
  out->clear();
  const std::string fullPath = fullPathForFilename(filename);
  if (fullPath.empty()) {
    IV_LOGD(kTag, "not found: %s", filename.c_str());
    return false;
  }
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    IV_LOGW(kTag, "cannot open %s", fullPath.c_str());
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    IV_LOGW(kTag, "read failed: %s", fullPath.c_str());
    out->clear();
    return false;
  }
  return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string bytes;
  getContents(filename, &bytes);
  return bytes;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
  std::string bytes;
  getContents(filename, &bytes);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

// An empty path yields the writable folder itself, which matters to the callers that remove
// things.
std::string FileUtils::resolveWritable(const std::string& path) const {
  if (!path.empty() && path.front() == '/') return path;
  return writablePath_ + path;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code error;
  return fs::is_directory(resolveWritable(path), error);
}

bool FileUtils::createDirectory(const std::string& path) const {
  const std::string full = resolveWritable(path);
  std::error_code error;
  fs::create_directories(full, error);
  // Success is judged by the folder being there afterwards, because create_directories also
  // returns false when the folder already existed.
  if (fs::is_directory(full)) return true;
  IV_LOGW(kTag, "cannot create folder %s: %s", full.c_str(), error.message().c_str());
  return false;
}

bool FileUtils::removeFile(const std::string& path) const {
  const std::string full = resolveWritable(path);
  std::error_code error;
  // The status is taken without following links, so a link that points to a folder counts as a
  // file here and the link itself is removed.
  if (fs::is_directory(fs::symlink_status(full, error))) {
    IV_LOGW(kTag, "not a file: %s", full.c_str());
    return false;
  }
  if (!fs::remove(full, error)) {
    // Removing a missing file returns false without setting an error, hence the separate text for
    // that case.
    IV_LOGD(kTag, "cannot remove %s: %s", full.c_str(), error ? error.message().c_str() : "no such file");
    return false;
  }
  return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
  const std::string full = resolveWritable(path);
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(full, error))) return false;
  fs::remove_all(full, error);
  if (error) {
    IV_LOGW(kTag, "cannot remove folder %s: %s", full.c_str(), error.message().c_str());
    return false;
  }
  return true;
}

// Works from the root down with a list of folders still to visit. Keeping "/w/d/a/b" under "/w/d"
// removes "/w/d/x" whole, visits "/w/d/a" because it leads to the kept entry, and there removes
// everything but "b". Kept entries are matched by path text alone, so one that does not exist
// still keeps the folders leading to it. A failure is noted in the result and the walk goes on
// with the rest.
bool FileUtils::removeDirectoryExcept(const std::string& path, const std::vector<std::string>& keep) const {
  const std::string root = comparable(resolveWritable(path));
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(root, error))) return false;
  std::vector<std::string> kept;
  for (const std::string& entry : keep) kept.push_back(comparable(resolveWritable(entry)));

  bool ok = true;
  // Walks one folder: kept entries stay whole, folders on the way to a kept
  // entry are descended into, everything else goes.
  std::vector<std::string> pending{root};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    // The names are collected before anything is removed, so the folder does not change while it
    // is being iterated.
    std::vector<std::string> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      children.push_back(comparable(it->path().string()));
    }
    if (error) {
      IV_LOGW(kTag, "cannot list %s: %s", folder.c_str(), error.message().c_str());
      ok = false;
      // The error is shared by the whole walk and ends the listing loop when set, so it must be
      // cleared before the next folder.
      error.clear();
      continue;
    }
    for (const std::string& child : children) {
      const bool isKept = std::find(kept.begin(), kept.end(), child) != kept.end();
      if (isKept) continue;
      const bool leadsToKept =
          std::any_of(kept.begin(), kept.end(), [&](const std::string& k) { return isInside(k, child); });
      if (leadsToKept && fs::is_directory(fs::symlink_status(child, error))) {
        pending.push_back(child);
        continue;
      }
      fs::remove_all(child, error);
      if (error) {
        IV_LOGW(kTag, "cannot remove %s: %s", child.c_str(), error.message().c_str());
        ok = false;
        error.clear();
      }
    }
  }
  // The root itself goes when nothing inside it was kept.
  const bool anyKeptInside =
      std::any_of(kept.begin(), kept.end(), [&](const std::string& k) { return k == root || isInside(k, root); });
  if (!anyKeptInside) {
    fs::remove_all(root, error);
    if (error) ok = false;
  }
  return ok;
}

std::vector<FileEntry> FileUtils::listFiles(const std::string& path) const {
  std::vector<FileEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(resolveWritable(path), error), end; !error && it != end; it.increment(error)) {
    FileEntry entry;
    entry.name = it->path().filename().string();
    std::error_code statusError;
    entry.isDirectory = it->is_directory(statusError);
    if (!entry.isDirectory) {
      const auto size = it->file_size(statusError);
      entry.size = statusError ? 0 : static_cast<uint64_t>(size);
    }
    entries.push_back(std::move(entry));
  }
  if (error) {
    IV_LOGD(kTag, "cannot list %s: %s", path.c_str(), error.message().c_str());
    // A listing that breaks off midway is dropped whole, so callers never take a partial list for
    // a complete one.
    return {};
  }
  std::sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return entries;
}

bool FileUtils::writeStringToFile(const std::string& bytes, const std::string& path) const {
  const std::string full = resolveWritable(path);
  std::FILE* file = std::fopen(full.c_str(), "wb");
  if (!file) {
    IV_LOGW(kTag, "cannot write %s", full.c_str());
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only when the file is closed, so a failed close counts as a
  // failed write too. The old content is already gone by then, since opening with "wb" truncates
  // the file.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) IV_LOGW(kTag, "short write to %s", full.c_str());
  return written && closed;
}

std::string FileUtils::getSuitableFOpen(const std::string& path) const { return path; }

}  // namespace engine
