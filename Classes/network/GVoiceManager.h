#pragma once
// Team voice chat in battle, over the platform's voice service
// (TeamVoiceEngine): set-up for the signed-in player, team rooms by name,
// microphone and speaker, volumes, and the service's poll step once a frame.
// Room notifications become the custom events below; the battle HUD listens
// to them to decide when to join, leave and talk.
//
// Every operation but `init` does nothing until `init` has obtained a voice
// engine (and an `init` that finds none does nothing either). Results of the
// service's calls are not checked: a join or quit that fails shows only as the
// missing success event. Main thread only; notifications arrive from inside
// the poll step.
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "network/TeamVoiceEngine.h"

class GVoiceManager : public Singleton<GVoiceManager>, public TeamVoiceNotify, public engine::Object {
 public:
  // Sent without a payload when a join succeeded / a room was left.
  static constexpr const char* kJoinSuccessEvent = "event_gvoice_join_success";
  static constexpr const char* kQuitSuccessEvent = "event_gvoice_quit_success";
  static constexpr int kRoomTimeoutMilliseconds = 5000;
  static constexpr int kOpenSpeakerVolume = 80;
  static constexpr int kTalkMode = 0;

  GVoiceManager();
  // Leaves the stored room (microphone and speaker closed first) and stops
  // the poll step. The voice engine belongs to the platform and stays.
  ~GVoiceManager() override;

  // Obtains the voice engine on the first call, then (every call) gives it
  // the application's identity with the signed-in player's id as open id,
  // initialises it, makes this manager its notify object, sets talk mode and
  // schedules the poll step every frame (scheduling again keeps one step).
  void init();

  // Joins the team room of the name; the time-out is always 5000 ms (the
  // number is not used).
  void JoinTeamRoom(const char* room, int unused);
  // Closes the microphone and the speaker, then leaves the room.
  void QuitRoom(const char* room);
  void OpenMic();
  void CloseMic();
  // Opens the speaker at volume 80.
  void OpenSpeaker();
  void CloseSpeaker();
  // Percentages, 0 to 100 (the settings screen's slider).
  void SetSpeakerVolume(int volume);
  void SetMicVolume(int volume);
  void onPause();
  void onResume();

  // The poll step (the frame time is not used).
  void pollStep(float dt);

  // Notifications of the voice service.
  void OnJoinRoom(int code, const char* room, int memberId) override;
  void OnQuitRoom(int code, const char* room) override;
  void OnMemberVoice(const unsigned int* members, int count) override;

  // The room of the last join that succeeded; empty before one.
  const std::string& getRoomName() const { return roomName_; }
  bool hasVoiceEngine() const { return voiceEngine_ != nullptr; }

 private:
  TeamVoiceEngine* voiceEngine_ = nullptr;
  std::string roomName_;
};
