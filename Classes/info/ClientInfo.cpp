/*
 * Sends network changes and round-trip times out as custom events, answers permission questions
 * from a cache filled through the platform layer, and scores the device to pick out low-end ones.
 * detectDevice prefers the score in the settings store and measures only when there is none.
 * Measuring reads the screen width and the graphics capabilities, so both must be set before the
 * first scoring, because its result is reused from then on.
 */
#include "info/ClientInfo.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/TimeLog.h"
#include "info/DevicePlatform.h"
#include "info/GraphicsCapabilities.h"

const char* const ClientInfo::kMeasurePointKey = "measure_point";

namespace {

void dispatch(const char* eventName, void* payload) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, payload);
}

const char* const kTag = "ClientInfo";
constexpr int kNotMeasured = -1;

// Points of a low-end device: a narrow screen, small textures, no textures
// with sides other than powers of two, no ETC compressed textures.
constexpr int kNarrowScreenWidth = 1024;
constexpr int kNarrowScreenPoints = 3;
constexpr int kLargeTextureSize = 4096;
constexpr int kSmallTexturePoints = 2;
constexpr int kNoNonPowerOfTwoPoints = 1;
constexpr int kNoEtcPoints = 1;

}  // namespace

void ClientInfo::setNetworkStatus(int status, bool force) {
  if (force || status != m_NetworkStatus) networkChange();
  m_NetworkStatus = status;
}

void ClientInfo::networkChange() { dispatch(kNetworkChangeEvent, nullptr); }

// The event carries the address of the parameter, which ends with this call, so a listener has to
// copy the number and not keep the pointer.
void ClientInfo::setRTT(int milliseconds) { dispatch(kNetworkDelayEvent, &milliseconds); }

void ClientInfo::checkPermissionState() {
  permissionStates_[PermissionRecordAudio] = DevicePlatform::current().getPermissionState(PermissionRecordAudio);
}

bool ClientInfo::getPermissionState(Permission permission) const {
  const auto found = permissionStates_.find(permission);
  return found != permissionStates_.end() && found->second;
}

void ClientInfo::requestPermission(Permission permission) {
  DevicePlatform::current().requestPermission(permission);
}

bool ClientInfo::detectDevice() {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  const int stored = store.getIntegerForKey(kMeasurePointKey, kNotMeasured);
  // 0 is a valid score, so the default for a missing key is -1 and not 0.
  if (stored >= 0) return stored > kLowEndScoreAbove;

  if (!GraphicsCapabilities::known()) {
    IV_LOGW(kTag, "device score asked for before the graphics driver was reported; counted as capable, not stored");
    return false;
  }
  const TimeLog stopwatch;
  const int points = measureDevicePoints();
  store.setIntegerForKey(kMeasurePointKey, points);
  store.flush();
  IV_LOGI(kTag, "device score %d in %lld us", points, static_cast<long long>(stopwatch.elapsed_micro("detectDevice")));
  return points > kLowEndScoreAbove;
}

// The points add up to at most 7. A 1024 wide screen with 2048 textures gives 3 + 2 = 5, above 4
// and so low-end. Without the narrow screen the other three reach only 2 + 1 + 1 = 4, which still
// counts as capable.
int ClientInfo::measureDevicePoints() const {
  const GraphicsCapabilities& graphics = GraphicsCapabilities::current();
  int points = 0;
  if (static_cast<int>(m_ScreenWidth) <= kNarrowScreenWidth) points += kNarrowScreenPoints;
  if (graphics.maxTextureSize < kLargeTextureSize) points += kSmallTexturePoints;
  if (!graphics.supportsNonPowerOfTwoTextures) points += kNoNonPowerOfTwoPoints;
  if (!graphics.supportsEtcTextures) points += kNoEtcPoints;
  return points;
}
