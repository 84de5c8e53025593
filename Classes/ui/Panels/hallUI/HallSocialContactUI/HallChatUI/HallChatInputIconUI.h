#pragma once
// The emoticon picker of the chat input bar (view 23): a full-screen view
// with a panel of the 67 emoticons in rows of 14 ("chat_ico_01.png" to
// "chat_ico_67.png" of "panel/face_icon.plist", tags 100 to 166), 40-point
// margins and gaps, and a pointer toward the bar's emoticon button. A tap on
// an emoticon hands its tag "#img=<tag>#" to the select function; a tap
// outside the panel calls the unselect function and closes the picker. Its
// touch listener swallows every touch, so nothing below gets one.
//
// Main thread only.
#include <functional>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/touch/TouchListener.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class HallChatInputIconUI : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 23;
  static constexpr const char* kClassName = "HallChatInputIconUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatInputIconUI.ccbi";
  static constexpr const char* kSheet = "panel/face_icon.plist";
  static constexpr int kIconCount = 67;
  static constexpr int kFirstTag = 100;
  static constexpr int kPerRow = 14;
  static constexpr int kRows = 5;
  static constexpr float kMargin = 40.0f;

  static HallChatInputIconUI* create();
  // The picker, not pushed; null while one is on the view stack.
  static HallChatInputIconUI* showUI();
  bool init() override;

  // Places the panel and the pointer beside the button at `anchor`.
  void setInputPos(const engine::Vec2& anchor, const engine::Vec2& offset, float shiftX);
  void setSelectFunction(std::function<void(std::string)> select) { select_ = std::move(select); }
  void setUnSelectFunction(std::function<void()> unselect) { unselect_ = std::move(unselect); }

  void loadIcon();
  // Chooses the first emoticon whose box holds `point` (icon root's space).
  void touchCheck(const engine::Vec2& point);
  void onButtonClick(engine::Node* icon);
  // The tap rule of a touch that ended at `location` (screen space).
  void onTapEnded(const engine::Vec2& location);

  engine::Node* getPanel() const { return m_pRoot; }
  engine::Node* getIconRoot() const { return m_pIconRoot; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 protected:
  HallChatInputIconUI() = default;

 private:
  std::function<void(std::string)> select_;
  std::function<void()> unselect_;
  engine::RefPtr<engine::TouchListener> listener_;
  engine::Node* m_pRoot = nullptr;
  engine::NineSliceSprite* m_pBg = nullptr;
  engine::Sprite* m_pTr = nullptr;
  engine::Node* m_pIconRoot = nullptr;
};

class HallChatInputIconUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return HallChatInputIconUI::create(); }
};
