/*
 * Derives from the server address and server id one key that separates what is stored per server:
 * the data folder and the three data versions. The key is built anew on every call, so a change of
 * g_serverUrl or of the server id switches folder and versions at once. Both must therefore be set
 * before versions are read or written; until then reads give -1 and writes are dropped.
 */
#include "info/PlayerInfo.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/Md5.h"
#include "info/DevicePlatform.h"

std::string PlayerInfo::g_serverUrl;
std::string PlayerInfo::g_mainServerUrl;
std::string PlayerInfo::g_updateSeverUrl;
const std::string PlayerInfo::g_loginVersion = "102";

namespace {

const char* const kCsvVersionSuffix = "_CSV_VERSION";
const char* const kCfgVersionSuffix = "_CFG_VERSION";
const char* const kResVersionSuffix = "_RES_VERSION";
constexpr int kUnknownVersion = -1;

int readVersion(const std::string& serverKey, const char* suffix) {
  // Without this check the bare suffix would become the key, shared by every server.
  if (serverKey.empty()) return kUnknownVersion;
  return engine::SettingsStore::getInstance().getIntegerForKey(serverKey + suffix, kUnknownVersion);
}

void writeVersion(const std::string& serverKey, const char* suffix, int version) {
  if (serverKey.empty()) return;
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setIntegerForKey(serverKey + suffix, version);
  store.flush();
}

}  // namespace

std::string PlayerInfo::getUserDefaultServerKey() const {
  if (g_serverUrl.empty() || getServerId() == 0) return std::string();
  return getStrMD5(g_serverUrl) + "_" + std::to_string(getServerId());
}

std::string PlayerInfo::getOutSideDataPaths() const {
  // No separator is put before the key, so the writable path has to end with one itself.
  const std::string& writable = engine::FileUtils::getInstance().getWritablePath();
  const std::string key = getUserDefaultServerKey();
  return key.empty() ? writable : writable + key + "/";
}

int PlayerInfo::getCsvVersion() const { return readVersion(getUserDefaultServerKey(), kCsvVersionSuffix); }

int PlayerInfo::getCfgVersion() const { return readVersion(getUserDefaultServerKey(), kCfgVersionSuffix); }

int PlayerInfo::getResVersion() const { return readVersion(getUserDefaultServerKey(), kResVersionSuffix); }

void PlayerInfo::setCsvVersion(int version) { writeVersion(getUserDefaultServerKey(), kCsvVersionSuffix, version); }

void PlayerInfo::setCfgVersion(int version) { writeVersion(getUserDefaultServerKey(), kCfgVersionSuffix, version); }

void PlayerInfo::setResVersion(int version) { writeVersion(getUserDefaultServerKey(), kResVersionSuffix, version); }

std::string PlayerInfo::getMainServerUrl() {
  // Every call asks the platform again and overwrites the static copy.
  g_mainServerUrl = DevicePlatform::current().getMainServerUrl();
  return g_mainServerUrl;
}
