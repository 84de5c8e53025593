#pragma once
// The framed popup that opens a custom room (view 39): a room name, a map of
// those the map table offers for custom rooms (type 201), four options and an
// optional numeric password typed in password mode. The input is checked
// here; 30325 goes out and the button stays disabled until 40325 answers:
// status 1 closes the screen, any other shows its "CreateRoomsUI_createErroe%d"
// text and enables the button again.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CheckBox;
class ControlButtonBase;
class DropListButton;

class HallBattleCreateRoomsUI : public BaseView,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener,
                                public engine::EditBoxDelegate {
 public:
  static constexpr const char* kClassName = "HallBattleCreateRoomsUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleCreateRoomsUI.ccbi";
  static constexpr int kViewId = 39;
  static constexpr int kOptions = 4;
  static constexpr int kMinNameWidth = 6;
  static constexpr int kMaxNameWidth = 18;
  static constexpr int kMaxPasswordWidth = 6;
  static constexpr int32_t kCustomRoomType = 201;
  static constexpr int32_t kLastMapId = 8000;
  static constexpr const char* kNameBoxName = "m_nameEditBox";
  static constexpr const char* kPasswordBoxName = "m_passwordEditBox";

  // A new screen, not pushed; null when its layout cannot be read.
  static HallBattleCreateRoomsUI* showUI();

  HallBattleCreateRoomsUI();
  ~HallBattleCreateRoomsUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* /*box*/) override {}

  void onCreateButtonClicked(engine::Object* sender, int controlEvent);
  void recvCreateRoom(void* msg, unsigned len);
  // The checks of the name and the password; each toasts its own refusal.
  bool isValidRoomName();
  bool checkPassWord();
  void initMapData();

  // The width of a name or password: up to 2 bytes their count, else 1 for
  // each byte below 0x80 and 2 for each three-byte character, as int16.
  static int16_t textWidth(const std::string& text);
  // Why a name is refused (a language key), or null.
  static const char* nameFault(const std::string& name);
  // Why a password is refused (a language key), or null; "" passes.
  static const char* passwordFault(const std::string& password);

  const std::vector<int32_t>& getMapIds() const { return mapIds_; }
  int32_t getSelectedMapId() const { return selectedMapId_; }
  engine::EditBox* getNameBox() const { return nameBox_; }
  engine::EditBox* getPasswordBox() const { return passwordBox_; }
  CheckBox* getOption(int index) const { return options_[index]; }
  ControlButtonBase* getCreateButton() const { return m_createBtn; }
  DropListButton* getMapDrop() const { return drop_; }
  engine::Sprite* getMapSprite() const { return m_mapSprite; }

 private:
  void selectMap(const std::vector<int32_t>& ids);
  static engine::EditBox* makeBox(engine::Node* holder, const char* name, int maxLength);

  std::vector<int32_t> mapIds_;
  int32_t selectedMapId_ = 0;
  CheckBox* options_[kOptions] = {};
  engine::EditBox* nameBox_ = nullptr;
  engine::EditBox* passwordBox_ = nullptr;
  DropListButton* drop_ = nullptr;
  engine::Node* m_pCheckBoxNode[kOptions] = {};
  engine::Label* m_pNameLabel = nullptr;
  engine::Node* m_pNameNode = nullptr;
  engine::Label* m_pPasswordLabel = nullptr;
  engine::Node* m_pPasswordNode = nullptr;
  engine::Label* m_pSetLabel = nullptr;
  ControlButtonBase* m_createBtn = nullptr;
  DropListButton* m_pDropBtn = nullptr;
  engine::Node* m_pDropNode = nullptr;
  engine::Sprite* m_mapSprite = nullptr;
};

class HallBattleCreateRoomsUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
