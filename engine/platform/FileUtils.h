#pragma once
// File access of the engine: resource lookup through ordered search paths
// (with a cache of resolved full paths that callers purge when the paths or the
// files under them change), the writable folder, whole-file reads and the
// folder operations the game needs. Failures are reported as false or empty
// results with a log line; nothing throws. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct FileEntry {
  std::string name;      // name inside the listed folder
  uint64_t size = 0;     // bytes; 0 for folders
  bool isDirectory = false;
};

class FileUtils {
 public:
  static FileUtils& getInstance();

  // Search paths, in lookup order; each is stored ending in "/". A relative
  // entry is looked up under the resource root (under the process's working
  // folder while no root is set); the root itself is searched after every
  // entry, as the packaged content's own folder. Changing them purges the cache.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // The folder of the packaged content (the app's assets); "" for none.
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return resourceRoot_; }

  // The full path of a resource: an absolute name that exists is returned as it
  // is, a relative one is tried under each search path in order. Empty when not
  // found. Answers are cached until `purgeCachedEntries`.
  std::string fullPathForFilename(const std::string& filename) const;
  void purgeCachedEntries();

  // The folder for files the game writes; always ends in "/".
  void setWritablePath(const std::string& path);
  const std::string& getWritablePath() const { return writablePath_; }

  // Whole-file reads of a resource (looked up through the search paths).
  bool getContents(const std::string& filename, std::string* out) const;
  std::string getStringFromFile(const std::string& filename) const;
  std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

  // True when the resource exists as a regular file (search paths apply).
  bool isFileExist(const std::string& filename) const;

  // Folder operations take full paths; a relative path is taken under the
  // writable folder.
  bool isDirectoryExist(const std::string& path) const;
  // Creates the folder and every missing parent.
  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  // Removes the folder with everything in it (links are removed, not followed).
  bool removeDirectory(const std::string& path) const;
  // Removes everything below and including `path` except the listed paths
  // (files or folders, kept with their contents) and the folders that lead to
  // them.
  bool removeDirectoryExcept(const std::string& path, const std::vector<std::string>& keep) const;
  // Entries of a folder sorted by name; empty when it cannot be read.
  std::vector<FileEntry> listFiles(const std::string& path) const;
  // Writes a whole file (created or replaced); the folder must exist.
  bool writeStringToFile(const std::string& bytes, const std::string& path) const;

  // A path that C stdio (`fopen`) and minizip can open for the given full path.
  std::string getSuitableFOpen(const std::string& path) const;

 private:
  FileUtils();
  std::string resolveWritable(const std::string& path) const;

  std::vector<std::string> searchPaths_;
  std::string resourceRoot_;
  std::string writablePath_;
  mutable std::map<std::string, std::string> fullPathCache_;
};

}  // namespace engine
