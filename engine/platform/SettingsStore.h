#pragma once
// The persistent key-value settings of the device. Values are kept as text in
// memory and written by `flush` to one JSON file: first to "<file>.tmp", then
// renamed over the file, so a crash or a failed write at any moment leaves
// either the previous file or the new one, never a mixture. A new instance on
// the same file (the next run of the process) reads the values back.
// Main thread only. Values are never logged.
#include <map>
#include <memory>
#include <string>

namespace engine {

class SettingsStore {
 public:
  // The store of the running game, in "settings.json" under the writable
  // folder (read on first use).
  static SettingsStore& getInstance();
  // Drops the shared store (flushing it first), so that the next
  // `getInstance` reads the file again, as after a restart.
  static void destroyInstance();

  explicit SettingsStore(std::string filePath);
  virtual ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
  bool hasKey(const std::string& key) const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes the values to the file when they changed since the last flush
  // (making the file's folder when it does not exist yet).
  // False (with a log line) when the file could not be replaced; the previous
  // file is then left as it was and the values stay pending.
  bool flush();
  bool hasPendingChanges() const { return dirty_; }
  const std::string& getFilePath() const { return filePath_; }

 protected:
  // The last step of `flush`: moves the fully written temporary file over the
  // store's file.
  virtual bool replaceFile(const std::string& temporaryPath, const std::string& filePath);

 private:
  void load();
  const std::string* find(const std::string& key) const;
  void set(const std::string& key, std::string value);

  std::string filePath_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
};

}  // namespace engine
