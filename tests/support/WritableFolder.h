#pragma once
// The game's writable folder, and with it the settings file, in a fresh
// temporary folder while this lives: a test that stores or reads settings
// without a harness of its own touches no file outside its own folder (the
// default folder is shared by every test and every other run on the machine).
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempDir.h"

namespace testsupport {

class WritableFolder {
 public:
  WritableFolder() : saved_(engine::FileUtils::getInstance().getWritablePath()) {
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(folder_.path());
  }
  ~WritableFolder() {
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(saved_);
  }
  WritableFolder(const WritableFolder&) = delete;
  WritableFolder& operator=(const WritableFolder&) = delete;

  const std::string& path() const { return folder_.path(); }

 private:
  TempDir folder_;
  std::string saved_;
};

}  // namespace testsupport
