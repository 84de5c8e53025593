#pragma once
// The base of every scene of the game. A scene is shown with `enter`: the
// first scene of the process simply runs; every later one empties the toast
// queue and the stacked tips, then replaces the running scene (the director
// switches later in the same frame: the old scene leaves the stage, then the
// new one enters). A scene that hosts screens answers its UI layer (where the
// popup stack adds its panels) and its net-touch layer (where the request
// cover goes). Entering the stage first drops the cached textures and frames
// nothing uses. A scene owns the custom-event subscriptions made through it
// and, once it leaves the stage, no pending HTTP request reaches it.
#include <string>
#include <vector>

#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"

class SceneBase : public engine::Scene, public ScreenHost {
 public:
  static SceneBase* create();

  virtual void enter();
  engine::Node* getUILayer() const override { return nullptr; }
  engine::Node* getNetTouchLayer() const override { return nullptr; }

  bool init() override { return Scene::init(); }
  void onEnter() override;
  void onExit() override;

  // Subscribes to a custom event for as long as the scene lives.
  engine::EventListenerCustom* addCustomListener(const std::string& eventName,
                                                 engine::EventListenerCustom::Callback callback);
  size_t getListenerCount() const { return listeners_.size(); }

 protected:
  SceneBase() = default;
  ~SceneBase() override;

  // Drops the (target, request) pairs of this scene in the HTTP client.
  void dropPendingRequests();

 private:
  std::vector<engine::EventListenerCustom*> listeners_;
};
