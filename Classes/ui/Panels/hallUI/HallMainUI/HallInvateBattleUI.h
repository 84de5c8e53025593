#pragma once
// The invitation pop-up (view 24): another player's invitation into a battle
// room, with the inviter's head, name and rank, the relation line and the
// room's kind and filling. Shown only while the hall scene runs; an open
// pop-up shows the newest invitation. Accepting runs the resource check and,
// with nothing to download, goes to the room (`InvateMeListener::goRoom`);
// an update to download first restarts the game. Both buttons close it.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class PlayerHeadUI;

class HallInvateBattleUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallInvateBattleUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMainUI/HallInvateBattleUI.ccbi";
  static constexpr int kViewId = 24;

  // The invitation as the push brings it.
  struct InvateInfo {
    int32_t roomId = -1;
    int32_t roomType = -1;
    int32_t matchServerId = -1;
    int32_t photo = 1;
    int32_t photoFrame = 1;
    int32_t phase = 1000;
    std::string nickName;
    int16_t inviteType = -1;
    int32_t playerNum = -1;
    int16_t maxPlayerNum = 0;
    int32_t mapId = 0;
  };

  static HallInvateBattleUI* create();
  // Shows the invitation, in the open pop-up or a new one pushed on the stack;
  // null (the invitation dropped) when the running scene is not the hall.
  static HallInvateBattleUI* showUI(const InvateInfo& info);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setInfo(const InvateInfo& info);
  void onButtonClick(engine::Object* sender, int controlEvent);
  const InvateInfo& getInfo() const { return info_; }

 private:
  InvateInfo info_;
  ControlButtonBase* m_okBtn = nullptr;
  ControlButtonBase* m_cancelBtn = nullptr;
  PlayerHeadUI* m_pHeadSp = nullptr;
  engine::Sprite* m_pSexSp = nullptr;
  engine::Sprite* m_pLvSp = nullptr;
  engine::Label* m_pNameLabel = nullptr;
  engine::Label* m_pLineLabel = nullptr;
  engine::Label* m_pInfoLabel = nullptr;
};

class HallInvateBattleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return HallInvateBattleUI::create(); }
};
