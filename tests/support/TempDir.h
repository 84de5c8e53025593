#pragma once
// A fresh temporary folder per test, removed with everything in it afterwards.
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, ending in "/".
  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return path_ + relative; }
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::string path_;
};

// An environment variable set to `value` while this lives (a child process,
// such as a death test's, inherits it), then put back as it was.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  bool wasSet_ = false;
  std::string previous_;
};

// The repository root (for fixtures under tests/fixtures and Resources/).
std::string sourceDir();
// The build folder's "Resources/" (enciphered tables, map data), or empty
// when the build has not made it.
std::string buildResources();

}  // namespace testsupport
