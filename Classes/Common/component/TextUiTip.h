#pragma once
// A text tip that is not queued: MessageTip::addTip stacks up to three of them
// on a layer of their own. Blue (success) or red outlined text across the
// window at 0.28 of its height; it holds, fades out over 1.0 s, removes
// itself and announces "event_message_ui_tip_end".
//
// Main thread only.
#include "Common/component/_MessageInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine

class TextUiTip : public engine::Node {
 public:
  static constexpr const char* kUiTipEndEvent = "event_message_ui_tip_end";
  static constexpr float kFadeOutSeconds = 1.0f;
  static constexpr float kBaseHeight = 0.28f;  // of the window height

  static TextUiTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info);
  void runTipAction();
  void tipActionEnd();

  engine::Label* getLabel() const { return m_label; }
  const _MessageInfo& getInfo() const { return m_info; }

 private:
  using engine::Node::init;

  _MessageInfo m_info;
  engine::Label* m_label = nullptr;  // a child of the tip
};
