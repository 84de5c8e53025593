// Arbitrary bytes as a downloaded update archive: the unpacker never crashes,
// never writes outside its destination (or leaves its staging folder), and
// never leaves a link behind. Run with IRONVALE_FUZZ_WRITE_SEEDS=<folder> it
// writes a few small archives there as a starting corpus, then exits.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "network/ArchiveUnpacker.h"
#include "support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

fs::path g_base;

void writeSeeds(const std::string& folder) {
  using testsupport::ZipEntry;
  fs::create_directories(folder);
  testsupport::writeZip(folder + "/tables.zip", {{"csv/CFGUnit.data", "rows"}, {"csv/CFGItem.data", "more rows"}});
  testsupport::writeZip(folder + "/folders.zip", {{"a/", "", ZipEntry::Kind::Folder}, {"a/b/c.txt", "deep"}});
  testsupport::writeZip(folder + "/link.zip", {{"link", "../outside", ZipEntry::Kind::Link}});
  testsupport::writeZip(folder + "/climb.zip", {{"ok.txt", "x"}, {"a/../../evil", "x"}});
}

// Everything left below the base folder lies in the destination.
void checkConfined() {
  const fs::path destination = g_base / "a" / "b" / "dest";
  for (const auto& item : fs::recursive_directory_iterator(g_base)) {
    const fs::path path = item.path();
    if (fs::is_symlink(item.symlink_status())) std::abort();
    if (path == g_base / "in.zip" || path == g_base / "a" || path == g_base / "a" / "b") continue;
    const std::string relative = fs::relative(path, destination).generic_string();
    if (relative == ".." || relative.rfind("../", 0) == 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  if (const char* seeds = std::getenv("IRONVALE_FUZZ_WRITE_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  char pattern[] = "/tmp/ironvale-fuzz-archive-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_base = pattern;
  fs::create_directories(g_base / "a" / "b");
  std::atexit([] {
    std::error_code error;
    fs::remove_all(g_base, error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path archive = g_base / "in.zip";
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fs::path folder = g_base / "a" / "b";
  ArchiveUnpacker::unpack(archive.string(), (folder / "dest").string() + "/", (folder / "staging").string(),
                          {"settings.json", "db", "zipPack"});
  checkConfined();
  std::error_code error;
  fs::remove_all(folder / "dest", error);
  return 0;
}
