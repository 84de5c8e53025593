// Throughput of applying an update: unpacking a table archive whole (index
// check, staging with size and CRC checks, journalled moves into place, the
// old files replaced on every run after the first) and the MD5 check of a
// downloaded file, each over a few megabytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Md5Digest.h"
#include "network/ArchiveUnpacker.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// `count` table-like files of `size` bytes each, of text that compresses as tables do.
std::vector<testsupport::ZipEntry> tableEntries(int count, size_t size) {
  std::vector<testsupport::ZipEntry> entries;
  for (int file = 0; file < count; ++file) {
    std::string text;
    for (int row = 0; text.size() < size; ++row) {
      text += std::to_string(file * 10000 + row) + ",Unit " + std::to_string(row) + "," +
              std::to_string((row * 7919) % 5000) + ",1.25\n";
    }
    text.resize(size);
    entries.push_back({"csv/CFGTable" + std::to_string(file) + ".data", text});
  }
  return entries;
}

void BM_UnpackTableArchive(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const size_t size = 16384;
  testsupport::TempDir folder;
  const std::string archive = folder.file("csv_1.zip");
  testsupport::writeZip(archive, tableEntries(count, size));
  for (auto _ : state) {
    const ArchiveUnpacker::Result result =
        ArchiveUnpacker::unpack(archive, folder.file("dest/"), folder.file("staging"), {});
    if (!result.unpacked) state.SkipWithError(result.reason.c_str());
  }
  state.SetBytesProcessed(state.iterations() * count * static_cast<int64_t>(size));
  state.counters["files"] = count;
}
BENCHMARK(BM_UnpackTableArchive)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_Md5OfDownloadedFile(benchmark::State& state) {
  testsupport::TempDir folder;
  const size_t size = 8u << 20;
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
  folder.write("res_1.zip", bytes);
  std::string digest;
  for (auto _ : state) {
    Md5Digest::ofFile(folder.file("res_1.zip"), &digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_Md5OfDownloadedFile)->Unit(benchmark::kMillisecond);

}  // namespace
