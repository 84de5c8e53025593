/*
 * Overlays the build tree's Resources on the source ones through one symbolic link per top-level
 * source entry, finding the build tree by walking up from the running executable.
 */
#include "HostAssets.h"

#include <filesystem>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

// The build tree's Resources: the nearest folder beside the executable's
// folders that holds built tables.
fs::path builtResources() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (executable.empty()) return {};
  for (fs::path folder = executable.parent_path(); !folder.empty() && folder != folder.root_path();
       folder = folder.parent_path()) {
    // Both marks must be in the same folder: a Resources/csv without CMakeCache.txt beside it is
    // passed over.
    if (fs::is_directory(folder / "Resources" / "csv", error) && fs::exists(folder / "CMakeCache.txt", error)) {
      return folder / "Resources";
    }
  }
  return {};
}

}  // namespace

std::string assembleAssets(const std::string& sourceResources, const std::string& writable) {
  if (sourceResources.empty()) return sourceResources;
  const fs::path built = builtResources();
  if (built.empty()) return sourceResources;
  std::error_code error;
  const fs::path assets = fs::path(writable) / "assets";
  fs::remove_all(assets, error);
  // This returns false for a folder that already exists, so leftovers that could not be removed
  // also end in the source folder.
  if (!fs::create_directories(assets, error)) return sourceResources;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceResources, error)) {
    const fs::path name = entry.path().filename();
    // A built "csv" stands in for the whole source folder of that name. Source paths are made
    // absolute because a relative link would resolve from the assets folder.
    const fs::path target = fs::exists(built / name, error) ? built / name : fs::absolute(entry.path(), error);
    fs::create_symlink(target, assets / name, error);
    if (error) return sourceResources;
  }
  return assets.string();
}

}  // namespace host
