/*
 * Drives the platform's voice engine and turns its room notifications into custom events. init
 * obtains the engine, registers this object for notifications and schedules pollStep; each poll
 * then lets the engine deliver what has happened. A join is therefore only a request: the room
 * name is stored, and the event sent, once OnJoinRoom reports success. The destructor undoes the
 * registration and the schedule.
 */
#include "network/GVoiceManager.h"

#include <cstddef>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "info/PlayerInfo.h"

#ifndef IRONVALE_VOICE_APP_ID
#error "IRONVALE_VOICE_APP_ID (ten decimal digits) must be defined by the build"
#endif
#ifndef IRONVALE_VOICE_APP_KEY
#error "IRONVALE_VOICE_APP_KEY (32 lower-case hex digits) must be defined by the build"
#endif

namespace {

constexpr const char* kLogTag = "voice";
constexpr char kAppId[] = IRONVALE_VOICE_APP_ID;
constexpr char kAppKey[] = IRONVALE_VOICE_APP_KEY;

// The two strings pair up by position into ranges: "0a" with "9f" accepts '0' to '9' and 'a' to
// 'f'. `high` must be at least as long as `low`, whose end stops the inner loop.
constexpr bool allCharsIn(const char* text, size_t length, const char* low, const char* high) {
  for (size_t i = 0; i < length; ++i) {
    bool inARange = false;
    for (size_t range = 0; low[range] != '\0'; ++range) {
      if (text[i] >= low[range] && text[i] <= high[range]) inARange = true;
    }
    if (!inARange) return false;
  }
  return true;
}

// sizeof counts the terminating zero, hence the - 1. A malformed id stops the build instead of
// failing at run time.
static_assert(sizeof(kAppId) - 1 == 10 && allCharsIn(kAppId, sizeof(kAppId) - 1, "0", "9"),
              "IRONVALE_VOICE_APP_ID must be exactly ten decimal digits");
static_assert(sizeof(kAppKey) - 1 == 32 && allCharsIn(kAppKey, sizeof(kAppKey) - 1, "0a", "9f"),
              "IRONVALE_VOICE_APP_KEY must be exactly 32 lower-case hexadecimal digits");

engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

GVoiceManager::GVoiceManager() = default;

GVoiceManager::~GVoiceManager() {
  // Runs while the engine can still be used; with no engine it does nothing.
  QuitRoom(roomName_.c_str());
  director().getScheduler()->unschedule(&GVoiceManager::pollStep, this);
  // The engine outlives this manager: it must not notify a deleted object.
  if (voiceEngine_ != nullptr) voiceEngine_->setNotifyObject(nullptr);
}

void GVoiceManager::init() {
  // An engine once found is kept, while a failed search is repeated at the next init.
  if (voiceEngine_ == nullptr) voiceEngine_ = TeamVoiceEngine::current();
  if (voiceEngine_ == nullptr) {
    IV_LOGI(kLogTag, "no voice service on this device: team voice stays off");
    return;
  }
  // The open id is the player's id; neither it nor the key goes to the log.
  const std::string openId = std::to_string(PlayerInfo::instance(true)->getPlayerId());
  // The identity is handed over before initialise, and the notify object is set before the first
  // poll step can run.
  voiceEngine_->setAppInformation(kAppId, kAppKey, openId.c_str());
  voiceEngine_->initialise();
  voiceEngine_->setNotifyObject(this);
  voiceEngine_->setMode(kTalkMode);
  director().getScheduler()->schedule(&GVoiceManager::pollStep, this, 0.0f, false);
  IV_LOGD(kLogTag, "team voice set up for application %s", kAppId);
}

void GVoiceManager::JoinTeamRoom(const char* room, int /*unused*/) {
  if (voiceEngine_ == nullptr) return;
  voiceEngine_->joinTeamRoom(room, kRoomTimeoutMilliseconds);
}

void GVoiceManager::QuitRoom(const char* room) {
  if (voiceEngine_ == nullptr) return;
  // Both devices are closed without asking whether they are open, and whichever room is named.
  voiceEngine_->closeMicrophone();
  voiceEngine_->closeSpeaker();
  voiceEngine_->quitRoom(room, kRoomTimeoutMilliseconds);
}

void GVoiceManager::OpenMic() {
  if (voiceEngine_ != nullptr) voiceEngine_->openMicrophone();
}

void GVoiceManager::CloseMic() {
  if (voiceEngine_ != nullptr) voiceEngine_->closeMicrophone();
}

void GVoiceManager::OpenSpeaker() {
  if (voiceEngine_ == nullptr) return;
  voiceEngine_->openSpeaker();
  // Opening resets the volume: a level of 30 set earlier through SetSpeakerVolume becomes 80, so a
  // caller that wants its own level must set it after opening.
  voiceEngine_->setSpeakerVolume(kOpenSpeakerVolume);
}

void GVoiceManager::CloseSpeaker() {
  if (voiceEngine_ != nullptr) voiceEngine_->closeSpeaker();
}

void GVoiceManager::SetSpeakerVolume(int volume) {
  if (voiceEngine_ != nullptr) voiceEngine_->setSpeakerVolume(volume);
}

void GVoiceManager::SetMicVolume(int volume) {
  if (voiceEngine_ != nullptr) voiceEngine_->setMicrophoneVolume(volume);
}

void GVoiceManager::onPause() {
  // Only the engine is paused; pollStep stays scheduled and keeps calling poll.
  if (voiceEngine_ != nullptr) voiceEngine_->pause();
}

void GVoiceManager::onResume() {
  if (voiceEngine_ != nullptr) voiceEngine_->resume();
}

void GVoiceManager::pollStep(float /*dt*/) {
  if (voiceEngine_ != nullptr) voiceEngine_->poll();
}

void GVoiceManager::OnJoinRoom(int code, const char* room, int /*memberId*/) {
  if (code != kJoinedRoom) return;
  // Stored before the event goes out, so a listener can already read the new name through
  // getRoomName. A null name is kept as empty text, since a std::string must not be assigned a
  // null pointer.
  roomName_ = room != nullptr ? room : "";
  director().getEventDispatcher()->dispatchCustomEvent(kJoinSuccessEvent);
}

void GVoiceManager::OnQuitRoom(int code, const char* /*room*/) {
  // Two codes count as having left; any other is dropped without an event. The stored room name is
  // not cleared here.
  if (code != kLeftRoom && code != kLeftRoomToo) return;
  director().getEventDispatcher()->dispatchCustomEvent(kQuitSuccessEvent);
}

// Required by the notify interface; who is speaking is not used.
void GVoiceManager::OnMemberVoice(const unsigned int* /*members*/, int /*count*/) {}
