/*
 * Answers the game's voice calls without a voice service. A call normally goes into the log, then
 * changes a field or queues a notification, and returns at once; the notify object hears of a join
 * or quit when `poll` hands the queue to `deliver`. The joined room follows these delivered
 * notifications, not the requests, so it still holds the old value between `joinTeamRoom` and the
 * next `poll`.
 */
#include "platform/desktop/DesktopTeamVoice.h"

#include <utility>

namespace desktop {

namespace {

// Building a std::string from a null pointer is undefined, so null becomes empty text; the log
// can't tell the two apart.
std::string text(const char* value) { return value != nullptr ? value : ""; }

}  // namespace

DesktopTeamVoice::~DesktopTeamVoice() {
  // Checked first so that destroying one object leaves another installed engine in place.
  if (TeamVoiceEngine::current() == this) TeamVoiceEngine::install(nullptr);
}

int DesktopTeamVoice::setAppInformation(const char* appId, const char* appKey, const char* openId) {
  record("setAppInformation", {text(appId), text(appKey), text(openId)});
  appId_ = text(appId);
  appKey_ = text(appKey);
  openId_ = text(openId);
  return kSucceeded;
}

int DesktopTeamVoice::initialise() {
  record("initialise", {});
  initialised_ = true;
  return kSucceeded;
}

int DesktopTeamVoice::setNotifyObject(TeamVoiceNotify* notify) {
  record("setNotifyObject", {notify != nullptr ? "object" : "none"});
  notify_ = notify;
  return kSucceeded;
}

int DesktopTeamVoice::setMode(int mode) { return recordSetting("setMode", mode_, mode); }

int DesktopTeamVoice::joinTeamRoom(const char* room, int timeoutMilliseconds) {
  record("joinTeamRoom", {text(room), std::to_string(timeoutMilliseconds)});
  // The call is logged before this check, so a refused join still shows in `calls()` though
  // nothing is queued.
  if (!initialised_) return kNotInitialised;
  // The answer code is copied now: a later `setJoinAnswer` doesn't change a join already waiting.
  pending_.push_back({true, joinAnswer_, text(room)});
  return kSucceeded;
}

int DesktopTeamVoice::quitRoom(const char* room, int timeoutMilliseconds) {
  record("quitRoom", {text(room), std::to_string(timeoutMilliseconds)});
  if (!initialised_) return kNotInitialised;
  pending_.push_back({false, quitAnswer_, text(room)});
  return kSucceeded;
}

int DesktopTeamVoice::openMicrophone() { return recordSwitch("openMicrophone", microphoneOpen_, true); }

int DesktopTeamVoice::closeMicrophone() { return recordSwitch("closeMicrophone", microphoneOpen_, false); }

int DesktopTeamVoice::openSpeaker() { return recordSwitch("openSpeaker", speakerOpen_, true); }

int DesktopTeamVoice::closeSpeaker() { return recordSwitch("closeSpeaker", speakerOpen_, false); }

int DesktopTeamVoice::setSpeakerVolume(int volume) { return recordSetting("setSpeakerVolume", speakerVolume_, volume); }

int DesktopTeamVoice::setMicrophoneVolume(int volume) {
  return recordSetting("setMicrophoneVolume", microphoneVolume_, volume);
}

int DesktopTeamVoice::poll() {
  ++pollCount_;
  // What a handler asks for while being notified is answered at the next poll.
  std::vector<Notification> due;
  // Emptying the queue first also keeps the loop valid, since a handler that calls `joinTeamRoom`
  // appends to `pending_`, which could move its elements.
  due.swap(pending_);
  for (const Notification& notification : due) deliver(notification);
  return kSucceeded;
}

int DesktopTeamVoice::pause() { return recordSwitch("pause", paused_, true); }

int DesktopTeamVoice::resume() { return recordSwitch("resume", paused_, false); }

// Needs no `initialise` and leaves no entry in the log, as it is not a call from the game.
void DesktopTeamVoice::queueJoinNotification(int code, const std::string& room) {
  pending_.push_back({true, code, room});
}

void DesktopTeamVoice::queueQuitNotification(int code, const std::string& room) {
  pending_.push_back({false, code, room});
}

std::vector<VoiceCall> DesktopTeamVoice::callsOf(const std::string& operation) const {
  std::vector<VoiceCall> found;
  for (const VoiceCall& call : calls_) {
    if (call.operation == operation) found.push_back(call);
  }
  return found;
}

void DesktopTeamVoice::record(const char* operation, std::vector<std::string> arguments) {
  calls_.push_back({operation, std::move(arguments)});
}

// Logs the call even when the state already has that value, so opening the microphone twice gives
// two entries.
int DesktopTeamVoice::recordSwitch(const char* operation, bool& state, bool on) {
  record(operation, {});
  state = on;
  return kSucceeded;
}

int DesktopTeamVoice::recordSetting(const char* operation, int& setting, int value) {
  record(operation, {std::to_string(value)});
  setting = value;
  return kSucceeded;
}

void DesktopTeamVoice::deliver(const Notification& notification) {
  if (notification.join) {
    // Set before the handler runs, so the handler already sees the new room; any other code leaves
    // the earlier room standing.
    if (notification.code == TeamVoiceNotify::kJoinedRoom) joinedRoom_ = notification.room;
    if (notify_ != nullptr) notify_->OnJoinRoom(notification.code, notification.room.c_str(), kMemberId);
    return;
  }
  const bool left = notification.code == TeamVoiceNotify::kLeftRoom || notification.code == TeamVoiceNotify::kLeftRoomToo;
  // Only a quit that names the current room clears it: after joining "b", a late quit for "a" is
  // still notified but leaves "b" joined.
  if (left && joinedRoom_ == notification.room) joinedRoom_.clear();
  if (notify_ != nullptr) notify_->OnQuitRoom(notification.code, notification.room.c_str());
}

}  // namespace desktop
