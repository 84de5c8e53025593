#pragma once
// Unpacks one downloaded update archive (zip, read with minizip) into a
// folder, whole or not at all. The archive's index is read and checked before
// anything is written: an entry whose name climbs out of the folder ("..", a
// backslash counts as "/"), is absolute or carries a drive, holds a NUL, is a
// link, or begins with one of the reserved names refuses the whole archive.
// The entries are then written into a staging folder and their CRCs checked;
// only when every entry is in place there are the files moved into the
// destination (renames on one file system). A failure at any point (a damaged
// entry, a full disk) removes the staging folder and leaves the destination
// as it was. Existing files are overwritten; nothing else is deleted.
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

  // `destination` and `stagingFolder` are full paths; the staging folder must
  // lie on the destination's file system and is replaced if it exists.
  // `reservedNames` are first path parts no entry may have.
  static Result unpack(const std::string& archivePath, const std::string& destination, const std::string& stagingFolder,
                       const std::vector<std::string>& reservedNames);

  // Why an entry name is refused, or "" when it may be unpacked.
  static std::string refusalOf(const std::string& name, const std::vector<std::string>& reservedNames);
};
