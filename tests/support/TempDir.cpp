/*
 * Gives tests a private folder and scoped environment variables, each undone by a destructor, and
 * finds the folders that fixtures are read from. File names are appended to a stored path that
 * already ends in a slash.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/ironvale-test-XXXXXX";
  // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing, which would end the
  // process from a destructor.
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path full = path_ + relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(path_ + relative, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
  // The old value is copied before setenv, which may invalidate getenv's pointer. wasSet_ tells a
  // variable set to "" from an unset one.
  if (const char* previous = std::getenv(name_.c_str())) {
    wasSet_ = true;
    previous_ = previous;
  }
  setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (wasSet_) {
    setenv(name_.c_str(), previous_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

std::string buildResources() {
  const std::string folder = IRONVALE_BUILD_RESOURCES "/";
  return std::filesystem::is_directory(folder) ? folder : std::string();
}

std::string sourceDir() {
  const char* dir = std::getenv("IRONVALE_SOURCE_DIR");
  return dir && *dir ? std::string(dir) : std::filesystem::current_path().string();
}

}  // namespace testsupport
