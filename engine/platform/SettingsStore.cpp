/*
 * Keeps settings as text in a map that is loaded from a JSON file on construction and written back
 * by flush. The typed setters turn their value into text and pass it to set, which marks the store
 * dirty only on a real change; the typed getters parse the text again and fall back to the
 * caller's default when it does not fit. Flush writes a temporary file and renames it over the
 * real one, so the old settings stay until the new ones are complete. The destructor flushes
 * whatever is still dirty.
 */
#include "engine/platform/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* const kTag = "SettingsStore";

std::unique_ptr<SettingsStore>& sharedStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

bool readWholeFile(const std::string& path, std::string* out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) out->append(buffer, count);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// Writes and syncs the whole file, so a rename after it publishes complete data.
bool writeDurably(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  // A single write may take only part of the bytes, so the loop continues from what is done, and a
  // call interrupted by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
  std::unique_ptr<SettingsStore>& store = sharedStore();
  // The path is fixed when the store is first made, so the writable folder has to be set before
  // that. A later change is picked up only after destroyInstance, which also saves pending changes
  // through the destructor.
  if (!store) store = std::make_unique<SettingsStore>(FileUtils::getInstance().getWritablePath() + "settings.json");
  return *store;
}

void SettingsStore::destroyInstance() { sharedStore().reset(); }

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

SettingsStore::~SettingsStore() {
  if (dirty_) flush();
}

// Fills the map directly and not through set, so loading leaves the store clean.
void SettingsStore::load() {
  std::string text;
  if (!readWholeFile(filePath_, &text)) return;  // first run: no file yet
  rapidjson::Document document;
  std::string error;
  if (!JsonReader::parse(text, document, &error)) {
    IV_LOGW(kTag, "%s is not a settings file (%s); starting empty", filePath_.c_str(), error.c_str());
    return;
  }
  if (!document.IsObject()) {
    IV_LOGW(kTag, "%s is not a settings file (not an object); starting empty", filePath_.c_str());
    return;
  }
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    if (!member->value.IsString()) {
      IV_LOGW(kTag, "skipping a value that is not text in %s", filePath_.c_str());
      continue;
    }
    // Names and values are copied by length, so text with a zero character inside is not cut
    // short. If a name appears twice, the last value wins.
    values_[std::string(member->name.GetString(), member->name.GetStringLength())] =
        std::string(member->value.GetString(), member->value.GetStringLength());
  }
}

const std::string* SettingsStore::find(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void SettingsStore::set(const std::string& key, std::string value) {
  auto found = values_.find(key);
  // Storing an equal value does not mark the store dirty, so the next flush has no file to write
  // on its account.
  if (found != values_.end() && found->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

bool SettingsStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  const std::string* value = find(key);
  if (!value) return defaultValue;
  if (*value == "true") return true;
  if (*value == "false") return false;
  return defaultValue;
}

// The whole text must be a number within 32 bits: "42" gives 42, while "42x" and "3000000000" give
// the default.
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  const std::string* value = find(key);
  if (!value || value->empty()) return defaultValue;
  // A successful strtoll leaves errno alone, so an older error would look like an overflow unless
  // it is cleared first.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(value->c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return defaultValue;
  return static_cast<int>(parsed);
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
  const std::string* value = find(key);
  if (!value || value->empty()) return defaultValue;
  char* end = nullptr;
  const double parsed = std::strtod(value->c_str(), &end);
  return *end == '\0' ? parsed : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
  return hasKey(key) ? static_cast<float>(getDoubleForKey(key, defaultValue)) : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = find(key);
  return value ? *value : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void SettingsStore::setFloatForKey(const std::string& key, float value) {
  char text[32];
  // Nine significant digits are enough to get the same float back: 0.1f is stored as
  // "0.100000001". A double needs seventeen, as in setDoubleForKey.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  set(key, text);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  set(key, text);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::deleteValueForKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

bool SettingsStore::flush() {
  if (!dirty_) return true;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, value] : values_) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  }
  writer.EndObject();

  // A first run may find the writable folder not made yet.
  std::error_code folderError;
  const std::filesystem::path folder = std::filesystem::path(filePath_).parent_path();
  // The error is not checked here, because a folder that could not be made shows up as a failed
  // write just below.
  if (!folder.empty()) std::filesystem::create_directories(folder, folderError);

  // The temporary file sits beside the real one, since rename cannot move a file across file
  // systems.
  const std::string temporaryPath = filePath_ + ".tmp";
  if (!writeDurably(temporaryPath, std::string(buffer.GetString(), buffer.GetSize()))) {
    IV_LOGE(kTag, "cannot write %s: %s", temporaryPath.c_str(), std::strerror(errno));
    std::remove(temporaryPath.c_str());
    return false;
  }
  if (!replaceFile(temporaryPath, filePath_)) {
    IV_LOGE(kTag, "cannot replace %s; the previous settings stay", filePath_.c_str());
    std::remove(temporaryPath.c_str());
    return false;
  }
  // Cleared only after the rename has succeeded, so after a failure the changes stay pending and
  // the next flush tries again.
  dirty_ = false;
  return true;
}

bool SettingsStore::replaceFile(const std::string& temporaryPath, const std::string& filePath) {
  return std::rename(temporaryPath.c_str(), filePath.c_str()) == 0;
}

}  // namespace engine
