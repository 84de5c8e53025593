#pragma once
// Reports how far new installations and new players get through the start of
// the game: each numbered step is sent to a server once. Steps below 255
// belong to the device and go to the main server ("10101"); steps from 255
// on belong to the signed-in player and go to the game server ("20401"). The
// settings store remembers the steps reported, per device or per player, and
// a step counts as reported only once a reply to it has come. While the
// server's address is not known, nothing is sent and the step stays
// unreported.
//
// Lives for the whole process (it registers no clear function). Its
// destruction cancels its pending requests. Main thread only.
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class StepPostManager : public engine::Object, public Singleton<StepPostManager> {
 public:
  // The first step that belongs to the player.
  static constexpr int kFirstPlayerStep = 255;
  // Opening role creation: it re-arms the player's steps up to kLastRearmedStep.
  static constexpr int kRoleCreationStep = 256;
  static constexpr int kLastRearmedStep = 300;
  static constexpr const char* kDeviceStepRequest = "10101";
  static constexpr const char* kPlayerStepRequest = "20401";

  StepPostManager() = default;
  ~StepPostManager() override;

  // Reports the step unless it was reported before (role creation, 256, is
  // always reported again). `data` is not used.
  virtual void post(int step, void* data);
  // Writes the step's mark and flushes the settings store at once.
  void setStepPost(int step, bool done);
  bool isStepPostBefore(int step) const;
  // Unmarks the current player's steps 256 to 300.
  void clearGServerStepPostCache();

  // "StepPost_finish_step_<step>" for a device step,
  // "StepPost_finish_step_<player id>_<step>" for a player step.
  static std::string stepKey(int step);

 private:
  void postDeviceStep(int step);
  void postPlayerStep(int step);
};
