#pragma once
// The hall's drawing-design countdown: the design being built and its
// seconds left, counted down once a second; at the end the game server is
// asked for the result ("20007"), whose reply may start the next countdown or
// set the units-and-drawings notification dot. Each tick, and a countdown set
// to 0, announces "ui_update_drawdesing_time" with {design id, seconds left}.
// The hall pushes come with the hall's main screen.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class HallNetWork : public engine::Object, public Singleton<HallNetWork> {
 public:
  static constexpr const char* kDesignTimeEvent = "ui_update_drawdesing_time";
  static constexpr const char* kDesignResultRequest = "20007";
  static constexpr int32_t kDesignPoint = 3;
  // User data of kDesignTimeEvent.
  struct DesignTime {
    int32_t designId;
    int32_t secondsLeft;
  };

  HallNetWork() = default;
  ~HallNetWork() override;

  // Starts, restarts or clears the countdown: 0 seconds announces the end at
  // once; a negative count is kept and not counted down.
  void setDrawDesinginginfo(int designId, int secondsLeft);
  void timeCount(float dt);
  void closeTimeSchedule();
  // The "20007" reply.
  void checkDesingPack(std::string reply);

  int32_t getMDesignID() const { return designId_; }
  void setMDesignID(int32_t id) { designId_ = id; }
  int32_t getMDesignIDTM() const { return secondsLeft_; }
  void setMDesignIDTM(int32_t seconds) { secondsLeft_ = seconds; }

 private:
  void announceTime(int32_t designId, int32_t secondsLeft);

  int32_t designId_ = 0;
  int32_t secondsLeft_ = 0;
};
