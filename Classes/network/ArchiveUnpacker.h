#pragma once
// Unpacks one downloaded update archive (zip, read with minizip) into a
// folder, whole or not at all, also across a kill of the process.
//
// The archive's index is read and checked before anything is written: an
// entry whose name climbs out of the folder ("..", a backslash counts as
// "/"), is absolute or carries a drive, holds a NUL, is a link, or matches a
// reserved name refuses the whole archive; so does an archive whose entries
// declare more bytes than the build allows one archive or than the disk has
// free. The entries are then inflated into a work folder ("new/"), each
// bounded by the size it declares and checked against its CRC, and checked
// against what the destination holds (a file where a folder must go, or the
// other way round, or a link on the way, refuses the archive). Only then is
// the destination changed, under a journal in the work folder: the old files
// are moved aside ("old/"), the new ones moved in (renames on one file
// system), and the journal is marked done. A failure on the way moves every
// old file back; a kill on the way is undone, or finished when the journal
// was marked done, by `recover` at the next start (and before the next
// unpack). Nothing else in the destination is touched.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ArchiveUnpacker {
 public:
  // Longest entry name read.
  static constexpr size_t kMaxNameBytes = 512;

  struct Result {
    bool unpacked = false;
    // Why the archive was refused or not unpacked ("" when it was).
    std::string reason;
  };

  struct Limits {
    // The most the entries of one archive may declare together; 0 takes the
    // build's setting (IRONVALE_ARCHIVE_MAX_UNPACKED_MB).
    uint64_t maxUnpackedBytes = 0;
    // Tests: the free space to hold the entries against in place of the
    // disk's; 0 reads the disk's.
    uint64_t freeBytes = 0;
  };

  // The build's bound on what one archive unpacks to, in bytes.
  static uint64_t buildMaxUnpackedBytes();

  // `destination` and `workFolder` are full paths; the work folder must lie
  // on the destination's file system and belongs to the unpacker (what an
  // earlier unpack left there is recovered first, then it is emptied).
  // `reservedNames` are leading path parts no entry may have; a part "*"
  // stands for any one part ("*/db" refuses "a/db/x").
  static Result unpack(const std::string& archivePath, const std::string& destination, const std::string& workFolder,
                       const std::vector<std::string>& reservedNames, const Limits& limits);
  // With the build's limits.
  static Result unpack(const std::string& archivePath, const std::string& destination, const std::string& workFolder,
                       const std::vector<std::string>& reservedNames);

  // Brings the destination of an unpack that was cut short in `workFolder`
  // to the old state (moves not yet marked done) or the new one (marked
  // done), and removes the work folder. Returns what it did, "" when there
  // was nothing to do.
  static std::string recover(const std::string& workFolder);

  // Why an entry name is refused, or "" when it may be unpacked.
  static std::string refusalOf(const std::string& name, const std::vector<std::string>& reservedNames);

  // Tests: asked before each step of the moves with its number, counted from
  // 0 (writing the journal, each folder made, each old file moved aside,
  // each new file moved in, marking the journal done, removing the work
  // folder); a false return fails that step. Null removes it.
  using MoveHook = std::function<bool(int step)>;
  static void setMoveHook(MoveHook hook);
};
