#pragma once
// The scene and socket controller. It switches scenes and keeps the hall
// connection logged in; it registers no clear function, so it survives every
// soft restart.
//
// This holds the controller's entry points that the network layer and the
// soft restart call; the hall link's login, heartbeat and reconnection
// handling build on them.
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class GameController : public engine::Object, public Singleton<GameController> {
 public:
  static constexpr const char* kRenewLoginRequest = "10003";

  GameController() = default;
  ~GameController() override = default;

  // Replaces the running scene by a new scene of `sceneType`.
  void switchScene(int sceneType, int previousType);
  int getSceneType() const { return sceneType_; }

  // Renews the hall login through the game server ("10003", retried once on a
  // time-out) and reconnects the hall socket with the address and key it
  // hands out.
  void reLoginHallSocket(bool loginStation);
  int getRenewRequestCount() const { return renewRequests_; }

 private:
  void onRenewedLogin(const std::string& reply, bool loginStation);

  int sceneType_ = 0;
  int previousSceneType_ = 0;
  int renewRequests_ = 0;
};
