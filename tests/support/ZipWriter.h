#pragma once
// Writes small zip archives for tests with minizip: files, folder entries and
// links (a Unix link mode in the external attributes, the target as content),
// under any name, including names a sound archive would never hold.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ZipEntry {
  enum class Kind { File, Folder, Link };
  std::string name;
  std::string bytes;  // a file's content, a link's target
  Kind kind = Kind::File;
};

// Writes the archive at `path`; false when minizip fails.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// An archive of one deflated file of `zeros` zero bytes whose index declares
// `declaredBytes` (and the CRC of the zeros both hold): a small download
// that unpacks to a lot, or one whose entry inflates past what it declares.
bool writeZeroFilledZip(const std::string& path, const std::string& name, uint64_t zeros, uint64_t declaredBytes);

// The archive's bytes, written through a temporary file.
std::string zipBytes(const std::vector<ZipEntry>& entries);

}  // namespace testsupport
