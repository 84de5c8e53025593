#pragma once
// What the team voice chat needs of the platform's real-time voice service:
// set-up, team rooms by name, microphone and speaker, volumes, and a poll step
// from which the service delivers its room notifications. The phone build puts
// the voice service library behind it; the desktop has a stand-in that
// records every call. No engine installed means no voice service: the voice
// chat then stays idle.
//
// Results are the service's status codes (0 is success); callers may ignore them.
// Main thread only, notifications included (they come from inside `poll`).

// Receives the service's room notifications. The defaults ignore them.
class TeamVoiceNotify {
 public:
  // The join code that means the room was joined, and the two quit codes
  // that mean it was left.
  static constexpr int kJoinedRoom = 1;
  static constexpr int kLeftRoom = 6;
  static constexpr int kLeftRoomToo = 0x2001;

  virtual ~TeamVoiceNotify() = default;
  // A join finished, joined or not; `memberId` is the player's id in the room.
  virtual void OnJoinRoom(int code, const char* room, int memberId) {
    (void)code, (void)room, (void)memberId;
  }
  // A quit finished, or the service left the room.
  virtual void OnQuitRoom(int code, const char* room) { (void)code, (void)room; }
  // These members of the room are talking now.
  virtual void OnMemberVoice(const unsigned int* members, int count) { (void)members, (void)count; }
};

class TeamVoiceEngine {
 public:
  // The status of a call that worked.
  static constexpr int kSucceeded = 0;

  virtual ~TeamVoiceEngine() = default;

  // The application's identity with the voice service and the player's open
  // id. The key is a secret: an engine never logs it.
  virtual int setAppInformation(const char* appId, const char* appKey, const char* openId) = 0;
  virtual int initialise() = 0;
  // The object notifications go to (not owned); null stops them.
  virtual int setNotifyObject(TeamVoiceNotify* notify) = 0;
  // 0 is real-time talk.
  virtual int setMode(int mode) = 0;

  virtual int joinTeamRoom(const char* room, int timeoutMilliseconds) = 0;
  virtual int quitRoom(const char* room, int timeoutMilliseconds) = 0;
  virtual int openMicrophone() = 0;
  virtual int closeMicrophone() = 0;
  virtual int openSpeaker() = 0;
  virtual int closeSpeaker() = 0;
  // Percentages, 0 to 100.
  virtual int setSpeakerVolume(int volume) = 0;
  virtual int setMicrophoneVolume(int volume) = 0;

  // Lets the service do its work and deliver notifications, once a frame.
  virtual int poll() = 0;
  // The app went to the background and came back.
  virtual int pause() = 0;
  virtual int resume() = 0;

  // The engine of this process, owned by the platform; null when there is no
  // voice service.
  static TeamVoiceEngine* current();
  // Installs (not owned) or, with null, removes the engine. Main thread, at
  // start-up or in tests, before anything obtained the one installed before.
  static void install(TeamVoiceEngine* engine);
};
