#include "support/ZipWriter.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace testsupport {

namespace {

// "Made by" a Unix system, zip format version 2.0.
constexpr unsigned long kMadeByUnix = (3u << 8) | 20u;
constexpr unsigned long kDosFolderBit = 0x10;

unsigned long attributesOf(ZipEntry::Kind kind) {
  switch (kind) {
    case ZipEntry::Kind::Folder:
      return (static_cast<unsigned long>(S_IFDIR | 0755) << 16) | kDosFolderBit;
    case ZipEntry::Kind::Link:
      return static_cast<unsigned long>(S_IFLNK | 0777) << 16;
    case ZipEntry::Kind::File:
      break;
  }
  return static_cast<unsigned long>(S_IFREG | 0644) << 16;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!archive) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info{};
    info.external_fa = attributesOf(entry.kind);
    const int method = entry.kind == ZipEntry::Kind::File ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kMadeByUnix, 0, 0) != ZIP_OK) {
      ok = false;
      break;
    }
    if (!entry.bytes.empty() &&
        zipWriteInFileInZip(archive, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) != ZIP_OK) {
      ok = false;
    }
    if (zipCloseFileInZip(archive) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  if (zipClose(archive, nullptr) != ZIP_OK) ok = false;
  return ok;
}

std::string zipBytes(const std::vector<ZipEntry>& entries) {
  TempDir folder;
  const std::string path = folder.file("archive.zip");
  if (!writeZip(path, entries)) return std::string();
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
