#pragma once
// What a scene that hosts screens answers the toolkit: the UI layer into which
// the popup stack adds its panels, and the net-touch layer into which the
// request cover goes (null when it has none), and whether the back key may
// close screens in it (only the hall scene). The scene bases of the shell
// implement it; the toolkit finds it on the running scene.
namespace engine {
class Node;
}

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual engine::Node* getUILayer() const { return nullptr; }
  virtual engine::Node* getNetTouchLayer() const { return nullptr; }
  virtual bool takesBackKey() const { return false; }
  // Whether the scene runs a battle (battles keep their own reconnection and
  // take no hall-disconnect box).
  virtual bool isBattleHost() const { return false; }

  // The running scene when it hosts screens, else null.
  static ScreenHost* running();
};
