#pragma once
// The desktop's stand-in for the phone's voice service. It has no microphone
// and no network: it records every call, keeps the state the calls set
// (initialised, room joined, microphone, speaker, volumes, paused) and answers
// joins and quits with scripted notifications. Like the real service it
// delivers notifications only from inside `poll`, which the game calls on the
// main thread, to the notify object set at that moment. Main thread only.
//
// Until `initialise` a join or a quit is refused with kNotInitialised and
// notifies nothing. The application key given to `setAppInformation` is kept
// for tests to compare and is never logged.
#include <cstddef>
#include <string>
#include <vector>

#include "network/TeamVoiceEngine.h"

namespace desktop {

// One call from the game: the operation and its arguments as text (numbers
// in decimal).
struct VoiceCall {
  std::string operation;
  std::vector<std::string> arguments;

  bool operator==(const VoiceCall& other) const {
    return operation == other.operation && arguments == other.arguments;
  }
};

class DesktopTeamVoice final : public TeamVoiceEngine {
 public:
  static constexpr int kNotInitialised = 0x1001;
  // The player's id in every room the stand-in joins.
  static constexpr int kMemberId = 1;

  DesktopTeamVoice() = default;
  // Uninstalls itself when it is the installed engine.
  ~DesktopTeamVoice() override;
  DesktopTeamVoice(const DesktopTeamVoice&) = delete;
  DesktopTeamVoice& operator=(const DesktopTeamVoice&) = delete;

  // TeamVoiceEngine (recorded; `poll` is only counted, it runs every frame).
  int setAppInformation(const char* appId, const char* appKey, const char* openId) override;
  int initialise() override;
  int setNotifyObject(TeamVoiceNotify* notify) override;
  int setMode(int mode) override;
  int joinTeamRoom(const char* room, int timeoutMilliseconds) override;
  int quitRoom(const char* room, int timeoutMilliseconds) override;
  int openMicrophone() override;
  int closeMicrophone() override;
  int openSpeaker() override;
  int closeSpeaker() override;
  int setSpeakerVolume(int volume) override;
  int setMicrophoneVolume(int volume) override;
  int poll() override;
  int pause() override;
  int resume() override;

  // Script: the codes later joins and quits are answered with (joined, 1,
  // and left, 6, unless told otherwise).
  void setJoinAnswer(int code) { joinAnswer_ = code; }
  void setQuitAnswer(int code) { quitAnswer_ = code; }
  // A notification the service sends by itself at the next poll (a room
  // closed by the server, a late answer).
  void queueJoinNotification(int code, const std::string& room);
  void queueQuitNotification(int code, const std::string& room);

  // What the game asked, oldest first.
  const std::vector<VoiceCall>& calls() const { return calls_; }
  std::vector<VoiceCall> callsOf(const std::string& operation) const;
  void clearCalls() { calls_.clear(); }
  size_t pollCount() const { return pollCount_; }
  size_t pendingNotifications() const { return pending_.size(); }

  // The state the calls left.
  bool isInitialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& openId() const { return openId_; }
  const TeamVoiceNotify* notifyObject() const { return notify_; }
  int mode() const { return mode_; }
  // The room of the last join answered as joined, until a quit answered as left.
  const std::string& joinedRoom() const { return joinedRoom_; }
  bool isMicrophoneOpen() const { return microphoneOpen_; }
  bool isSpeakerOpen() const { return speakerOpen_; }
  int speakerVolume() const { return speakerVolume_; }
  int microphoneVolume() const { return microphoneVolume_; }
  bool isPaused() const { return paused_; }

 private:
  struct Notification {
    bool join;
    int code;
    std::string room;
  };

  void record(const char* operation, std::vector<std::string> arguments);
  // Records a call without arguments that turns a state on or off.
  int recordSwitch(const char* operation, bool& state, bool on);
  // Records a call that sets a number.
  int recordSetting(const char* operation, int& setting, int value);
  void deliver(const Notification& notification);

  std::vector<VoiceCall> calls_;
  std::vector<Notification> pending_;
  size_t pollCount_ = 0;
  TeamVoiceNotify* notify_ = nullptr;
  int joinAnswer_ = TeamVoiceNotify::kJoinedRoom;
  int quitAnswer_ = TeamVoiceNotify::kLeftRoom;
  bool initialised_ = false;
  std::string appId_;
  std::string appKey_;
  std::string openId_;
  int mode_ = -1;
  std::string joinedRoom_;
  bool microphoneOpen_ = false;
  bool speakerOpen_ = false;
  int speakerVolume_ = 100;
  int microphoneVolume_ = 100;
  bool paused_ = false;
};

}  // namespace desktop
