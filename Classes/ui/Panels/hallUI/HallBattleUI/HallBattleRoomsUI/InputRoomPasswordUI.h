#pragma once
// The password box of a locked custom room (view 40): up to six digits,
// typed in password mode so they are never shown; the confirm button sends
// the join (30320, mode 1) or watch (30329, any other mode) request with the
// password zero-filled in its 7-byte field and closes. An empty box is
// refused with a toast. The room list under it hears the reply.
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"

namespace engine {
class Label;
}  // namespace engine
class ControlButtonBase;

class InputRoomPasswordUI : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener,
                            public engine::EditBoxDelegate {
 public:
  static constexpr const char* kClassName = "InputRoomPasswordUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/InputRoomPasswordUI.ccbi";
  static constexpr int kViewId = 40;
  static constexpr int kMostDigits = 6;
  static constexpr short kJoinMode = 1;
  static constexpr short kWatchMode = 2;
  static constexpr const char* kEditBoxName = "m_passwordEditBox";

  // A new box, not pushed; null when its layout cannot be read.
  static InputRoomPasswordUI* showUI();

  ~InputRoomPasswordUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setRoomId(int roomId, short mode) {
    roomId_ = roomId;
    mode_ = mode;
  }
  int getRoomId() const { return roomId_; }
  short getMode() const { return mode_; }
  void onConfirmButtonClicked(engine::Object* sender, int controlEvent);

  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* /*box*/) override {}

  engine::EditBox* getEditBox() const { return editBox_; }
  ControlButtonBase* getConfirmButton() const { return m_pConfirmBtn; }

  // `text` without its points.
  static std::string withoutPoints(const std::string& text);
  // A room password box filling `holder` less 10 points of width: up to six
  // digits, each shown as a bullet, the placeholder "CreateRoomsUI_passwordTip".
  static engine::EditBox* makePasswordBox(engine::Node* holder, const char* name, float placeholderSize,
                                          engine::EditBoxDelegate* delegate);

 private:
  int roomId_ = 0;
  short mode_ = 0;
  engine::EditBox* editBox_ = nullptr;
  engine::Label* m_pPasswordLabel = nullptr;
  engine::Node* m_pPasswordNode = nullptr;
  ControlButtonBase* m_pConfirmBtn = nullptr;
};

class InputRoomPasswordUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
