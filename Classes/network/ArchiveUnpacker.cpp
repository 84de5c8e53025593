#include "network/ArchiveUnpacker.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockBytes = 8192;
// "Version made by" of archives written on a Unix system; their external
// attributes carry the file mode in the high 16 bits.
constexpr unsigned long kUnixHost = 3;

struct IndexEntry {
  std::string relative;  // checked, with "/" separators
  bool folder = false;
  unz64_file_pos position{};
};

std::string normalised(const std::string& name) {
  std::string text = name;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

// The parts of a checked name, without empty and "." parts, joined again.
std::string joinedParts(const std::string& text) {
  std::string joined;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (!part.empty() && part != ".") {
      if (!joined.empty()) joined += '/';
      joined += part;
    }
    start = end + 1;
  }
  return joined;
}

bool isLink(const unz_file_info64& info) {
  if ((info.version >> 8) != kUnixHost) return false;
  const unsigned long mode = info.external_fa >> 16;
  return (mode & S_IFMT) == S_IFLNK;
}

class Archive {
 public:
  explicit Archive(const std::string& path) : file_(unzOpen64(path.c_str())) {}
  ~Archive() {
    if (file_) unzClose(file_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  unzFile get() const { return file_; }

 private:
  unzFile file_;
};

// Reads and checks the whole index; false with a reason on the first fault.
bool readIndex(unzFile archive, const std::vector<std::string>& reserved, std::vector<IndexEntry>* entries,
               std::string* reason) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) {
    *reason = "the index cannot be read";
    return false;
  }
  if (global.number_entry == 0) return true;
  if (unzGoToFirstFile(archive) != UNZ_OK) {
    *reason = "the index cannot be read";
    return false;
  }
  for (;;) {
    unz_file_info64 info{};
    char name[ArchiveUnpacker::kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      *reason = "an entry of the index cannot be read";
      return false;
    }
    if (info.size_filename > ArchiveUnpacker::kMaxNameBytes) {
      *reason = "an entry name is longer than " + std::to_string(ArchiveUnpacker::kMaxNameBytes) + " bytes";
      return false;
    }
    const std::string entryName(name, info.size_filename);
    std::string refusal = ArchiveUnpacker::refusalOf(entryName, reserved);
    if (refusal.empty() && isLink(info)) refusal = "is a link";
    if (!refusal.empty()) {
      *reason = "entry \"" + std::string(name) + "\" " + refusal;
      return false;
    }
    IndexEntry entry;
    const std::string text = normalised(entryName);
    entry.relative = joinedParts(text);
    entry.folder = text.back() == '/';
    if (unzGetFilePos64(archive, &entry.position) != UNZ_OK) {
      *reason = "an entry of the index cannot be read";
      return false;
    }
    if (!entry.relative.empty()) entries->push_back(entry);
    const int next = unzGoToNextFile(archive);
    if (next == UNZ_END_OF_LIST_OF_FILE) return true;
    if (next != UNZ_OK) {
      *reason = "the index is damaged";
      return false;
    }
  }
}

// Copies one entry into `path`; false with a reason on a read, write or CRC fault.
bool extractEntry(unzFile archive, const IndexEntry& entry, const fs::path& path, std::string* reason) {
  unz64_file_pos position = entry.position;
  if (unzGoToFilePos64(archive, &position) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
    *reason = "entry \"" + entry.relative + "\" cannot be opened";
    return false;
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    unzCloseCurrentFile(archive);
    *reason = "cannot write " + path.string();
    return false;
  }
  char block[kBlockBytes];
  bool written = true;
  int got = 0;
  while ((got = unzReadCurrentFile(archive, block, sizeof block)) > 0) {
    if (std::fwrite(block, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
      written = false;
      break;
    }
  }
  if (std::fclose(out) != 0) written = false;
  const int closed = unzCloseCurrentFile(archive);
  if (!written) {
    *reason = "cannot write " + path.string();
    return false;
  }
  if (got < 0) {
    *reason = "entry \"" + entry.relative + "\" is damaged";
    return false;
  }
  if (closed == UNZ_CRCERROR) {
    *reason = "entry \"" + entry.relative + "\" fails its CRC";
    return false;
  }
  if (closed != UNZ_OK) {
    *reason = "entry \"" + entry.relative + "\" cannot be read";
    return false;
  }
  return true;
}

bool stage(unzFile archive, const std::vector<IndexEntry>& entries, const fs::path& staging, std::string* reason) {
  std::error_code error;
  fs::remove_all(staging, error);
  if (!fs::create_directories(staging, error) || error) {
    *reason = "cannot make " + staging.string();
    return false;
  }
  for (const IndexEntry& entry : entries) {
    const fs::path path = staging / entry.relative;
    fs::create_directories(entry.folder ? path : path.parent_path(), error);
    if (error) {
      *reason = "cannot make the folder of \"" + entry.relative + "\"";
      return false;
    }
    if (!entry.folder && !extractEntry(archive, entry, path, reason)) return false;
  }
  return true;
}

bool moveIntoPlace(const std::vector<IndexEntry>& entries, const fs::path& staging, const fs::path& destination,
                   std::string* reason) {
  std::set<std::string> moved;
  std::error_code error;
  for (const IndexEntry& entry : entries) {
    const fs::path target = destination / entry.relative;
    fs::create_directories(entry.folder ? target : target.parent_path(), error);
    if (error) {
      *reason = "cannot make the folder of " + target.string();
      return false;
    }
    if (entry.folder || !moved.insert(entry.relative).second) continue;
    fs::rename(staging / entry.relative, target, error);
    if (error) {
      *reason = "cannot move " + entry.relative + " into place: " + error.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ArchiveUnpacker::refusalOf(const std::string& name, const std::vector<std::string>& reservedNames) {
  if (name.empty()) return "has no name";
  if (name.find('\0') != std::string::npos) return "holds a NUL";
  const std::string text = normalised(name);
  if (text.front() == '/') return "is absolute";
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    return "carries a drive";
  }
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (part == "..") return "leaves its folder";
    if (!part.empty() && part != ".") {
      if (first) {
        for (const std::string& reserved : reservedNames) {
          if (part == reserved) return "would replace \"" + reserved + "\"";
        }
      }
      first = false;
    }
    start = end + 1;
  }
  return std::string();
}

ArchiveUnpacker::Result ArchiveUnpacker::unpack(const std::string& archivePath, const std::string& destination,
                                                const std::string& stagingFolder,
                                                const std::vector<std::string>& reservedNames) {
  Result result;
  Archive archive(archivePath);
  if (!archive.get()) {
    result.reason = "not a readable archive";
    return result;
  }
  std::vector<IndexEntry> entries;
  if (!readIndex(archive.get(), reservedNames, &entries, &result.reason)) return result;
  std::error_code error;
  fs::create_directories(destination, error);
  if (error) {
    result.reason = "cannot make " + destination;
    return result;
  }
  if (entries.empty()) {
    result.unpacked = true;
    return result;
  }
  const bool ok = stage(archive.get(), entries, stagingFolder, &result.reason) &&
                  moveIntoPlace(entries, stagingFolder, destination, &result.reason);
  fs::remove_all(stagingFolder, error);
  result.unpacked = ok;
  return result;
}
