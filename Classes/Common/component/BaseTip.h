#pragma once
// The base of the toasts that MessageTip shows one at a time. A tip builds its
// picture from the record it is given (`init`), is added to the running scene,
// runs its entrance, hold and exit (`runTipAction`) and then announces
// "event_message_tip_end" (`tipActionEnd`) so that the next toast comes up in
// the moment this one leaves. The base builds nothing and ends at once.
//
// Main thread only.
#include "Common/component/_MessageInfo.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

class BaseTip : public engine::Node {
 public:
  static constexpr const char* kTipEndEvent = "event_message_tip_end";
  // The sheets the toasts draw from.
  static constexpr const char* kMessageTipSheet = "panel/messageTip.plist";
  static constexpr const char* kGeneralPurposeSheet = "panel/generalPurpose.plist";
  // The entrance: a fade-in together with an eased move, then the hold, a fade-out, the end.
  static constexpr float kFadeInSeconds = 0.25f;
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr float kMoveEaseRate = 0.5f;
  static constexpr float kFadeOutSeconds = 0.25f;

  static BaseTip* create(_MessageInfo* info);

  virtual bool init(_MessageInfo* info);
  virtual void runTipAction();
  virtual void tipActionEnd();

  // The record the tip was made from.
  const _MessageInfo& getInfo() const { return m_info; }

 protected:
  using engine::Node::init;

  // Builds a tip of kind T from the record: null when `init` fails.
  template <class T>
  static T* createTip(_MessageInfo* info) {
    T* tip = new T();
    if (!tip->init(info)) {
      tip->release();
      return nullptr;
    }
    tip->autorelease();
    return tip;
  }

  // The sequence every queued kind runs: from `from` (in window fractions) a
  // fade-in together with the eased move to `to`, the hold of the record's
  // duration, the fade-out, `tipActionEnd`, removal with clean-up.
  void runEntranceHoldExit(const engine::Vec2& from, const engine::Vec2& to);
  // Loads the toast sheet and adds a plain background from its frame, which
  // passes the fade on to what stands on it.
  engine::Sprite* addSheetBackground(const char* frameName);
  // The entrance of the text, image-text, notice and coin toasts: 0.75 to 0.8 of the height.
  void runUpperEntrance();

  _MessageInfo m_info;
};
