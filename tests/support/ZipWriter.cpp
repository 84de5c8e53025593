/*
 * Builds zip archives on disk through minizip, in two ways. Ordinary entries are handed over as
 * plain bytes and minizip compresses and measures them; the zero-filled archive is deflated here
 * and written raw, so that its declared size can differ from what its data inflates to. Both take
 * their Unix modes from one helper, and the in-memory form writes a temporary file and reads it
 * back.
 */
#include "support/ZipWriter.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

namespace {

// "Made by" a Unix system, zip format version 2.0.
constexpr unsigned long kMadeByUnix = (3u << 8) | 20u;
constexpr unsigned long kDosFolderBit = 0x10;

// The Unix mode goes in the high 16 bits and the DOS attributes in the low ones. A file's mode
// 0100644 is 0x81A4, giving 0x81A40000; a folder gives 0x41ED0010 with its DOS bit.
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
    // Method 0 stores folders and links uncompressed, so a link's target stands in the archive as
    // plain bytes.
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
    // An open entry is closed even after a failed write, and the archive is closed on every path
    // after it opened, since zipClose also releases the handle.
    if (zipCloseFileInZip(archive) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  if (zipClose(archive, nullptr) != ZIP_OK) ok = false;
  return ok;
}

bool writeZeroFilledZip(const std::string& path, const std::string& name, uint64_t zeros, uint64_t declaredBytes) {
  constexpr size_t kChunk = 1 << 20;
  const std::vector<unsigned char> chunk(kChunk, 0);
  uLong crc = crc32(0L, Z_NULL, 0);
  // The CRC of the zeros both the data and the index hold.
  for (uint64_t left = zeros < declaredBytes ? zeros : declaredBytes; left > 0;) {
    const size_t part = left < kChunk ? static_cast<size_t>(left) : kChunk;
    crc = crc32(crc, chunk.data(), static_cast<uInt>(part));
    left -= part;
  }
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!archive) return false;
  zip_fileinfo info{};
  info.external_fa = attributesOf(ZipEntry::Kind::File);
  // Raw: the deflated bytes are made here, the sizes and CRC given at the close.
  bool ok = zipOpenNewFileInZip2_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_SPEED, 1, 1) == ZIP_OK;
  z_stream stream{};
  // Negative window bits make a bare deflate stream without zlib's header and trailer, the form a
  // zip entry holds.
  ok = ok && deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
  std::vector<unsigned char> packed(kChunk);
  for (uint64_t left = zeros; ok;) {
    const size_t part = left < kChunk ? static_cast<size_t>(left) : kChunk;
    left -= part;
    stream.next_in = const_cast<unsigned char*>(chunk.data());
    stream.avail_in = static_cast<uInt>(part);
    // The last chunk finishes the stream. With no zeros at all, one pass with empty input still
    // writes a valid empty stream.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      stream.next_out = packed.data();
      stream.avail_out = static_cast<uInt>(packed.size());
      status = deflate(&stream, flush);
      const size_t made = packed.size() - stream.avail_out;
      if (made > 0 && zipWriteInFileInZip(archive, packed.data(), static_cast<unsigned>(made)) != ZIP_OK) ok = false;
    } while (ok && stream.avail_out == 0);
    if (left == 0) {
      ok = ok && status == Z_STREAM_END;
      break;
    }
  }
  deflateEnd(&stream);
  if (zipCloseFileInZipRaw64(archive, declaredBytes, crc) != ZIP_OK) ok = false;
  if (zipClose(archive, nullptr) != ZIP_OK) ok = false;
  return ok;
}

std::string zipBytes(const std::vector<ZipEntry>& entries) {
  // The folder outlives the stream declared after it and is removed once the returned string is
  // built.
  TempDir folder;
  const std::string path = folder.file("archive.zip");
  if (!writeZip(path, entries)) return std::string();
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
