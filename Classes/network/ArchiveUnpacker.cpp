/*
 * Unpacks a zip archive into a folder in phases, with a journal by which moves cut short can be
 * undone. unpack() runs recover() on the work folder, checks the index and the sizes, stages the
 * entries under "new" and plans the moves; until then the destination's files are untouched.
 * moveIntoPlace() puts the journal on disk before the first move and renames it after the last,
 * and the name found tells recover() whether to undo or only clear up. Files move by rename, so
 * the work folder must be on the destination's file system.
 */
#include "network/ArchiveUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

#ifndef IRONVALE_ARCHIVE_MAX_UNPACKED_MB
#error "IRONVALE_ARCHIVE_MAX_UNPACKED_MB must be defined by the build"
#endif

namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockBytes = 8192;
// "Version made by" of archives written on a Unix system; their external
// attributes carry the file mode in the high 16 bits.
constexpr unsigned long kUnixHost = 3;
constexpr int kStored = 0;

// The work folder's parts.
constexpr const char* kNewFolder = "new";
constexpr const char* kOldFolder = "old";
constexpr const char* kJournal = "journal";
constexpr const char* kJournalBeingWritten = "journal.writing";
constexpr const char* kJournalDone = "journal.done";
constexpr const char* kJournalHeader = "ironvale-unpack 1\n";

// Shared by the whole process: a hook that is set applies to each later unpack until it is
// replaced.
ArchiveUnpacker::MoveHook g_moveHook;

struct IndexEntry {
  std::string relative;  // checked, with "/" separators
  bool folder = false;
  uint64_t declaredBytes = 0;
  unsigned long crc = 0;
  // Taken while the index is walked, so that inflateEntry() can go back to the entry without
  // searching by name.
  unz64_file_pos position{};
};

// Backslashes become separators so that "a\..\b" meets the same ".." check as "a/../b".
std::string normalised(const std::string& name) {
  std::string text = name;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

// The parts of a name, without empty and "." parts.
std::vector<std::string> partsOf(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // "a//./b/" gives "a" and "b". After a trailing "/" `start` equals the size, and the empty part
  // found there is dropped. A ".." part is kept, because refusalOf() looks for it.
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// A count above the number of parts joins them all.
std::string joined(const std::vector<std::string>& parts, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i > 0) text += '/';
    text += parts[i];
  }
  return text;
}

bool isLink(const unz_file_info64& info) {
  if ((info.version >> 8) != kUnixHost) return false;
  const unsigned long mode = info.external_fa >> 16;
  return (mode & S_IFMT) == S_IFLNK;
}

// Stops at the largest value instead of wrapping, or huge declared sizes could add up to a small
// total and pass the cap.
uint64_t saturatedSum(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// Something is at `path` (a link counts as itself, not as what it names).
bool present(const fs::path& path) {
  std::error_code error;
  // A link that names nothing still counts as present; a path whose status cannot be read counts
  // as absent.
  return fs::exists(fs::symlink_status(path, error));
}

// Owns the zip handle, so each early return of unpack() closes it. Copying is barred because two
// owners would close the same handle twice.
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
  // An archive without entries is valid; unpack() then only makes the destination.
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
    // A longer name would have been cut to fit the buffer, so this comes before the name is used.
    if (info.size_filename > ArchiveUnpacker::kMaxNameBytes) {
      *reason = "an entry name is longer than " + std::to_string(ArchiveUnpacker::kMaxNameBytes) + " bytes";
      return false;
    }
    // Built from the stated length and not up to the first NUL, so that refusalOf() can find a NUL
    // inside the name.
    const std::string entryName(name, info.size_filename);
    std::string refusal = ArchiveUnpacker::refusalOf(entryName, reserved);
    if (refusal.empty() && isLink(info)) refusal = "is a link";
    if (!refusal.empty()) {
      *reason = "entry \"" + std::string(name) + "\" " + refusal;
      return false;
    }
    IndexEntry entry;
    const std::string text = normalised(entryName);
    entry.relative = joined(partsOf(text), std::numeric_limits<size_t>::max());
    // A trailing "/" marks a folder. back() has a character to read because refusalOf() has
    // already turned down empty names.
    entry.folder = text.back() == '/';
    entry.declaredBytes = entry.folder ? 0 : info.uncompressed_size;
    entry.crc = info.crc;
    if (unzGetFilePos64(archive, &entry.position) != UNZ_OK) {
      *reason = "an entry of the index cannot be read";
      return false;
    }
    // A name such as "./" has no parts left and means the destination itself, so there is nothing
    // to stage. planMoves() relies on each entry having at least one part.
    if (!entry.relative.empty()) entries->push_back(entry);
    const int next = unzGoToNextFile(archive);
    if (next == UNZ_END_OF_LIST_OF_FILE) return true;
    if (next != UNZ_OK) {
      *reason = "the index is damaged";
      return false;
    }
  }
}

// The nearest folder of `path` (itself included) that exists.
fs::path existingAncestor(fs::path path) {
  std::error_code error;
  // The work folder is normally not made yet, and the free space can only be asked of a path that
  // exists. The root is its own parent, which would keep the loop going without the test inside.
  while (!path.empty() && !fs::is_directory(path, error)) {
    const fs::path parent = path.parent_path();
    if (parent == path) break;
    path = parent;
  }
  return path;
}

// Refuses, before anything is written, entries that declare more than the
// cap or the free space of the disk the work folder is on.
bool checkSizes(const std::vector<IndexEntry>& entries, const fs::path& work, uint64_t cap, uint64_t freeBytes,
                std::string* reason) {
  uint64_t declared = 0;
  for (const IndexEntry& entry : entries) declared = saturatedSum(declared, entry.declaredBytes);
  // A total equal to the cap is still allowed.
  if (declared > cap) {
    *reason = "it unpacks to " + std::to_string(declared) + " bytes, more than the " + std::to_string(cap) +
              " one archive may";
    return false;
  }
  // Zero asks for the real free space to be measured; another value takes the place of the
  // measurement.
  if (freeBytes == 0) {
    std::error_code error;
    const fs::space_info space = fs::space(existingAncestor(work), error);
    if (error) {
      *reason = "the free space cannot be read: " + error.message();
      return false;
    }
    freeBytes = space.available;
  }
  if (declared > freeBytes) {
    *reason = "it unpacks to " + std::to_string(declared) + " bytes, more than the " + std::to_string(freeBytes) +
              " free";
    return false;
  }
  return true;
}

// Writes one entry's bytes into `out`, inflating them here so that an entry
// that inflates past the size it declares is stopped there; false with a
// reason on a read, write, size or CRC fault.
bool inflateEntry(unzFile archive, const IndexEntry& entry, FILE* out, const std::string& path, std::string* reason) {
  const std::string name = "entry \"" + entry.relative + "\"";
  int method = 0;
  int level = 0;
  unz64_file_pos position = entry.position;
  // The last argument opens the entry raw: minizip hands over the packed bytes, and inflating and
  // checking the CRC are left to this function.
  if (unzGoToFilePos64(archive, &position) != UNZ_OK ||
      unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
    *reason = name + " cannot be opened";
    return false;
  }
  if (method != kStored && method != Z_DEFLATED) {
    unzCloseCurrentFile(archive);
    *reason = name + " is packed in an unknown way";
    return false;
  }
  z_stream stream{};
  const bool deflated = method == Z_DEFLATED;
  // Zip entries hold bare deflate data without a zlib header, which the negative window size tells
  // zlib.
  if (deflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    unzCloseCurrentFile(archive);
    *reason = name + " cannot be inflated";
    return false;
  }
  unsigned char packed[kBlockBytes];
  unsigned char plain[kBlockBytes];
  uint64_t written = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  // Stored data has no end mark and counts as ended from the start; deflated data must reach
  // Z_STREAM_END.
  bool ended = !deflated;
  std::string fault;
  // Output bytes pass through here, and the size is tested before the write. `written` therefore
  // never exceeds the declared size and the subtraction cannot wrap: with 100 declared and 90
  // written, 10 more bytes fit and 11 are refused.
  const auto keep = [&](const unsigned char* bytes, size_t size) {
    if (size > entry.declaredBytes - written) {
      fault = name + " inflates past the " + std::to_string(entry.declaredBytes) + " bytes it declares";
      return false;
    }
    if (std::fwrite(bytes, 1, size, out) != size) {
      fault = "cannot write " + path;
      return false;
    }
    written += size;
    crc = crc32(crc, bytes, static_cast<uInt>(size));
    return true;
  };
  while (fault.empty()) {
    const int got = unzReadCurrentFile(archive, packed, sizeof packed);
    if (got < 0) {
      fault = name + " is damaged";
      break;
    }
    if (got == 0) break;
    if (!deflated) {
      // The result can be dropped because a refusal sets `fault`, which ends the loop.
      keep(packed, static_cast<size_t>(got));
      continue;
    }
    if (ended) continue;  // bytes after the end of the stream are not read
    stream.next_in = packed;
    stream.avail_in = static_cast<uInt>(got);
    // Until this block is used up and no output waits behind a full buffer.
    do {
      stream.next_out = plain;
      stream.avail_out = sizeof plain;
      const int status = inflate(&stream, Z_NO_FLUSH);
      // When the output buffer was filled exactly, inflate() is called once more even without
      // input; this status then says that nothing was waiting, and is no fault.
      if (status == Z_BUF_ERROR) break;  // nothing more without more input
      if (status != Z_OK && status != Z_STREAM_END) {
        fault = name + " is damaged";
        break;
      }
      if (!keep(plain, sizeof plain - stream.avail_out)) break;
      ended = status == Z_STREAM_END;
    } while (fault.empty() && !ended && (stream.avail_in > 0 || stream.avail_out == 0));
  }
  if (deflated) inflateEnd(&stream);
  unzCloseCurrentFile(archive);
  // The checks from here on run only while `fault` is empty, so the first cause found is the one
  // reported.
  if (fault.empty() && !ended) fault = name + " is cut short";
  if (fault.empty() && written != entry.declaredBytes) {
    fault = name + " holds " + std::to_string(written) + " of the " + std::to_string(entry.declaredBytes) +
            " bytes it declares";
  }
  if (fault.empty() && crc != entry.crc) fault = name + " fails its CRC";
  if (!fault.empty()) {
    *reason = fault;
    return false;
  }
  return true;
}

bool extractEntry(unzFile archive, const IndexEntry& entry, const fs::path& path, std::string* reason) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    *reason = "cannot write " + path.string();
    return false;
  }
  const bool inflated = inflateEntry(archive, entry, out, path.string(), reason);
  // fclose() writes out what is still buffered, so a full disk may show only here. A reason
  // already given by inflateEntry() is kept.
  if (std::fclose(out) != 0 && inflated) {
    *reason = "cannot write " + path.string();
    return false;
  }
  return inflated;
}

bool stage(unzFile archive, const std::vector<IndexEntry>& entries, const fs::path& staging, std::string* reason) {
  std::error_code error;
  // create_directories() returns false for a folder that already exists, so files left from
  // another run cannot mix with the new ones.
  if (!fs::create_directories(staging, error) || error) {
    *reason = "cannot make " + staging.string();
    return false;
  }
  for (const IndexEntry& entry : entries) {
    const fs::path path = staging / entry.relative;
    // An archive need not list the folders of its files, so a file's parent is made as well.
    fs::create_directories(entry.folder ? path : path.parent_path(), error);
    if (error) {
      *reason = "cannot make the folder of \"" + entry.relative + "\"";
      return false;
    }
    if (!entry.folder && !extractEntry(archive, entry, path, reason)) return false;
  }
  return true;
}

// What the moves change, as the journal holds it: the folders made (full
// paths, outermost first) and the files moved in (relative to the destination).
struct Plan {
  std::string destination;
  std::vector<std::string> folders;
  std::vector<std::string> files;
};

// Refuses entries the destination cannot take as they stand (a file where a
// folder must go, a folder where a file goes, a link on the way) and plans
// the moves.
bool planMoves(const std::vector<IndexEntry>& entries, const fs::path& destination, Plan* plan, std::string* reason) {
  plan->destination = destination.string();
  std::set<std::string> planned;
  const auto addFolder = [&](const fs::path& folder) {
    // The set drops repeats while the vector keeps the order, in which a parent comes before its
    // children.
    if (planned.insert(folder.string()).second) plan->folders.push_back(folder.string());
  };
  std::vector<fs::path> missingAbove;
  // Walks up from the destination to the first path that exists, then adds the missing ones in
  // reverse. For /a/b/c with only /a present it finds c and b, and plans b before c.
  for (fs::path above = destination; !above.empty() && !present(above); above = above.parent_path()) {
    missingAbove.push_back(above);
    if (above.parent_path() == above) break;
  }
  for (auto folder = missingAbove.rbegin(); folder != missingAbove.rend(); ++folder) addFolder(*folder);

  std::set<std::string> files;
  for (const IndexEntry& entry : entries) {
    const std::vector<std::string> parts = partsOf(entry.relative);
    // For the file "x/y.txt" this is 1: "x" must be a folder and "x/y.txt" a file. In a folder
    // entry each part must be a folder.
    const size_t folderParts = entry.folder ? parts.size() : parts.size() - 1;
    for (size_t count = 1; count <= parts.size(); ++count) {
      const std::string relative = joined(parts, count);
      const fs::path path = destination / relative;
      std::error_code error;
      const fs::file_status status = fs::symlink_status(path, error);
      const bool wantsFolder = count <= folderParts;
      if (fs::is_symlink(status)) {
        *reason = "entry \"" + entry.relative + "\" would be written through the link " + relative;
        return false;
      }
      if (!fs::exists(status)) {
        if (wantsFolder) addFolder(path);
        // What is missing cannot be in the way, so only paths that exist go on to the type checks.
        continue;
      }
      if (wantsFolder && !fs::is_directory(status)) {
        *reason = "entry \"" + entry.relative + "\" needs a folder where the destination holds the file " + relative;
        return false;
      }
      if (!wantsFolder && !fs::is_regular_file(status)) {
        *reason = "entry \"" + entry.relative + "\" would replace the folder " + relative;
        return false;
      }
    }
    // A name listed twice is moved once: both entries were staged to the same path, where the
    // later one replaced the earlier.
    if (!entry.folder && files.insert(entry.relative).second) plan->files.push_back(entry.relative);
  }
  return true;
}

// The file "a/b" becomes "E 3 a/b" and a line feed. The length comes first so that a name may hold
// spaces or line feeds.
void appendRecord(std::string& text, char kind, const std::string& value) {
  text += kind;
  text += ' ';
  text += std::to_string(value.size());
  text += ' ';
  text += value;
  text += '\n';
}

std::string journalText(const Plan& plan) {
  std::string text = kJournalHeader;
  appendRecord(text, 'D', plan.destination);
  // Keeps the plan's order, because rollBack() walks the folders backwards to empty the inner ones
  // first.
  for (const std::string& folder : plan.folders) appendRecord(text, 'F', folder);
  for (const std::string& file : plan.files) appendRecord(text, 'E', file);
  return text;
}

bool readJournal(const fs::path& path, Plan* plan) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = kJournalHeader;
  if (text.compare(0, header.size(), header) != 0) return false;
  size_t at = header.size();
  bool destination = false;
  while (at < text.size()) {
    const char kind = text[at];
    // A start past the end of the text gives npos, so a record cut short is refused by the next
    // test.
    const size_t space = text.find(' ', at + 2);
    if (at + 1 >= text.size() || text[at + 1] != ' ' || space == std::string::npos) return false;
    const std::string digits = text.substr(at + 2, space - at - 2);
    // At most nine digits, so std::stoul cannot run out of range.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    const size_t length = std::stoul(digits);
    // The length is compared with what is left before it is used as an index, and the line feed
    // must stand right after the value.
    if (length > text.size() - space - 1 || space + 1 + length >= text.size() || text[space + 1 + length] != '\n') {
      return false;
    }
    std::string value = text.substr(space + 1, length);
    // For "E 3 a/b" at offset 0 the second space is at 3, the value starts at 4, the line feed is
    // at 7 and the next record at 8.
    at = space + 2 + length;
    if (kind == 'D') {
      plan->destination = std::move(value);
      destination = true;
    } else if (kind == 'F') {
      plan->folders.push_back(std::move(value));
    } else if (kind == 'E') {
      // Names of the journal went through the same checks as the archive's.
      if (!ArchiveUnpacker::refusalOf(value, {}).empty()) return false;
      plan->files.push_back(std::move(value));
    } else {
      return false;
    }
  }
  // Without its "D" record the journal has no base for the relative file names and counts as
  // unreadable.
  return destination;
}

// Syncing a folder makes the renames inside it last through a power loss; syncing the file alone
// does not cover its name.
bool syncPath(const fs::path& path, bool folder) {
  const int descriptor = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

// The text is on disk before the rename gives it its real name, so recover() does not meet a
// half-written journal. A crash before the rename leaves only "journal.writing"; nothing has moved
// then, and recover() just clears the folder.
bool writeJournal(const fs::path& work, const Plan& plan) {
  const fs::path temporary = work / kJournalBeingWritten;
  const std::string text = journalText(plan);
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                 ::fsync(fileno(out)) == 0;
  if (std::fclose(out) != 0) written = false;
  std::error_code error;
  if (written) fs::rename(temporary, work / kJournal, error);
  return written && !error && syncPath(work, true);
}

// Puts the destination back as the journal found it: new files out, old ones
// back, the folders made removed (when empty). True when every old file is back.
bool rollBack(const fs::path& work, const Plan& plan) {
  const fs::path destination = plan.destination;
  bool whole = true;
  std::error_code error;
  for (auto file = plan.files.rbegin(); file != plan.files.rend(); ++file) {
    const fs::path target = destination / *file;
    const fs::path aside = work / kOldFolder / *file;
    // While the staged copy is still under "new" the file has not been moved in, so what stands at
    // the target is the old file and must stay.
    if (!present(work / kNewFolder / *file) && present(target)) {
      fs::remove(target, error);
      if (error) whole = false;
    }
    // Covers both a finished replacement and one stopped after the old file went aside but before
    // the new one came.
    if (present(aside)) {
      fs::rename(aside, target, error);
      if (error) whole = false;
    }
  }
  for (auto folder = plan.folders.rbegin(); folder != plan.folders.rend(); ++folder) {
    fs::remove(*folder, error);  // only when empty; a folder that holds something stays
  }
  return whole;
}

// Numbers the steps and asks the hook before each; false makes the caller treat the step as
// failed. Without a hook the steps go ahead.
bool reach(int* step) {
  const int at = (*step)++;
  return !g_moveHook || g_moveHook(at);
}

bool moveIntoPlace(const fs::path& work, const Plan& plan, std::string* reason) {
  // For one new folder and one replaced file the hook sees 0 for the journal, 1 for the folder, 2
  // for the old file going aside, 3 for the new one coming in, 4 for marking the journal done, 5
  // for the clearing and 6 at the end.
  int step = 0;
  const fs::path destination = plan.destination;
  std::error_code error;
  if (!reach(&step) || !writeJournal(work, plan)) {
    // Nothing has moved yet.
    *reason = "cannot write the journal of the moves";
    fs::remove_all(work, error);
    return false;
  }
  bool moved = true;
  for (const std::string& folder : plan.folders) {
    // The comma discards the return value, which is false for a folder already there; only the
    // error code decides.
    if (!reach(&step) || (fs::create_directory(folder, error), error)) {
      *reason = "cannot make the folder " + folder;
      moved = false;
      break;
    }
  }
  for (size_t i = 0; moved && i < plan.files.size(); ++i) {
    const std::string& file = plan.files[i];
    const fs::path target = destination / file;
    // The old file goes aside first, since the rename into place would overwrite it and leave
    // nothing to put back.
    if (present(target)) {
      const fs::path aside = work / kOldFolder / file;
      fs::create_directories(aside.parent_path(), error);
      if (error || !reach(&step) || (fs::rename(target, aside, error), error)) {
        *reason = "cannot move the old " + file + " aside";
        moved = false;
        break;
      }
    }
    if (!reach(&step) || (fs::rename(work / kNewFolder / file, target, error), error)) {
      *reason = "cannot move " + file + " into place";
      moved = false;
    }
  }
  // The turning point: until this rename a crash leads to an undo at the next recover(), after it
  // the new files stay.
  if (moved && (!reach(&step) || (fs::rename(work / kJournal, work / kJournalDone, error), error) ||
                !syncPath(work, true))) {
    *reason = "cannot mark the moves done";
    // If the rename worked and only the sync failed, the moves stand, in line with the name now in
    // the work folder.
    moved = present(work / kJournalDone);
  }
  if (!moved) {
    // The work folder must stay when the undo is incomplete, as it holds the old files and the
    // journal needed to put them back.
    if (!rollBack(work, plan)) {
      *reason += "; the old files wait in " + work.string() + " to be put back at the next start";
      return false;
    }
    fs::remove_all(work, error);
    return false;
  }
  // The new files are in place by now, so trouble with clearing does not change the result; the
  // next recover() removes what is left.
  if (reach(&step)) fs::remove_all(work, error);
  reach(&step);
  return true;
}

}  // namespace

uint64_t ArchiveUnpacker::buildMaxUnpackedBytes() {
  // Widened before the shift, so megabytes turn into bytes in 64 bits: 512 gives 536870912.
  return static_cast<uint64_t>(IRONVALE_ARCHIVE_MAX_UNPACKED_MB) << 20;
}

void ArchiveUnpacker::setMoveHook(MoveHook hook) { g_moveHook = std::move(hook); }

// Returns the end of a sentence that starts with the entry's name, or an empty text when the name
// is accepted.
std::string ArchiveUnpacker::refusalOf(const std::string& name, const std::vector<std::string>& reservedNames) {
  if (name.empty()) return "has no name";
  if (name.find('\0') != std::string::npos) return "holds a NUL";
  const std::string text = normalised(name);
  if (text.front() == '/') return "is absolute";
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    return "carries a drive";
  }
  const std::vector<std::string> parts = partsOf(text);
  for (const std::string& part : parts) {
    // Only a whole ".." part is refused; a name like "a..b" passes.
    if (part == "..") return "leaves its folder";
  }
  for (const std::string& reserved : reservedNames) {
    const std::vector<std::string> pattern = partsOf(reserved);
    // An empty pattern would match each name, and one longer than the name cannot match it.
    if (pattern.empty() || pattern.size() > parts.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < pattern.size() && matches; ++i) matches = pattern[i] == "*" || pattern[i] == parts[i];
    if (matches) return "would replace \"" + joined(parts, pattern.size()) + "\"";
  }
  return std::string();
}

// Returns a text on what was done or went wrong, empty when there is nothing to tell. When the
// undo fails the folder is left, and unpack() refuses to start while it exists.
std::string ArchiveUnpacker::recover(const std::string& workFolder) {
  const fs::path work = workFolder;
  if (!present(work)) return std::string();
  std::error_code error;
  std::string done;
  if (present(work / kJournalDone)) {
    done = "finished an unpack into place that was cut short after its moves";
  } else if (present(work / kJournal)) {
    Plan plan;
    if (!readJournal(work / kJournal, &plan)) return "the journal in " + workFolder + " cannot be read; left as it is";
    if (!rollBack(work, plan)) return "an unpack that was cut short could not be undone wholly; left in " + workFolder;
    done = "undid an unpack into " + plan.destination + " that was cut short";
  }
  // Also reached without a journal: the earlier run had then moved nothing, and its staged files
  // can go.
  fs::remove_all(work, error);
  return done;
}

ArchiveUnpacker::Result ArchiveUnpacker::unpack(const std::string& archivePath, const std::string& destination,
                                                const std::string& workFolder,
                                                const std::vector<std::string>& reservedNames) {
  return unpack(archivePath, destination, workFolder, reservedNames, Limits());
}

ArchiveUnpacker::Result ArchiveUnpacker::unpack(const std::string& archivePath, const std::string& destination,
                                                const std::string& workFolder,
                                                const std::vector<std::string>& reservedNames, const Limits& limits) {
  Result result;
  const fs::path work = workFolder;
  // The text is not needed here, because the test below sees from the folder itself whether
  // recovery worked.
  recover(workFolder);
  if (present(work)) {
    result.reason = "an earlier unpack left " + workFolder + " and could not be undone";
    return result;
  }
  Archive archive(archivePath);
  if (!archive.get()) {
    result.reason = "not a readable archive";
    return result;
  }
  std::vector<IndexEntry> entries;
  if (!readIndex(archive.get(), reservedNames, &entries, &result.reason)) return result;
  // Zero in the limits means the cap set by the build.
  const uint64_t cap = limits.maxUnpackedBytes > 0 ? limits.maxUnpackedBytes : buildMaxUnpackedBytes();
  if (!checkSizes(entries, work, cap, limits.freeBytes, &result.reason)) return result;
  std::error_code error;
  if (entries.empty()) {
    fs::create_directories(destination, error);
    result.unpacked = !error;
    if (error) result.reason = "cannot make " + destination;
    return result;
  }
  fs::path folder = destination;
  // "a/b/" has no file name, and its parent path is "a/b". Without this the walk over missing
  // folders would list the same folder in two spellings.
  if (!folder.has_filename()) folder = folder.parent_path();
  Plan plan;
  // Neither step changes the destination, so after a failure it is enough to delete the work
  // folder. The second is skipped when the first fails, which keeps the first reason.
  const bool ready = stage(archive.get(), entries, work / kNewFolder, &result.reason) &&
                     planMoves(entries, folder, &plan, &result.reason);
  if (!ready) {
    fs::remove_all(work, error);
    return result;
  }
  result.unpacked = moveIntoPlace(work, plan, &result.reason);
  return result;
}
