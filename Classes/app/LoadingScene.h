#pragma once
// The scene under the login screens: it hosts popups and the request cover,
// loads the language pack, opens the login screen when it enters the stage,
// and switches to the hall once the hall server accepts the login (reply
// 20101 with result 1).
#include "app/SceneBase.h"

class LoadingScene : public SceneBase {
 public:
  static constexpr int32_t kHallLoginReply = 20101;

  static LoadingScene* create();
  bool init() override;
  void onEnter() override;

  engine::Node* getUILayer() const override { return uiLayer_; }
  engine::Node* getNetTouchLayer() const override { return netTouchLayer_; }

  // Hall reply 20101: {int32 id; int32 result}.
  void revLoginServer(void* message, unsigned length);

 protected:
  LoadingScene();
  ~LoadingScene() override;

 private:
  engine::Node* uiLayer_ = nullptr;        // a child; owned by the scene graph
  engine::Node* netTouchLayer_ = nullptr;  // a child; owned by the scene graph
};
