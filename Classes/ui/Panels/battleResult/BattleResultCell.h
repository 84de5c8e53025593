#pragma once
// One player's row of the result list, read from "ccbi/BattleResultCell.ccbi":
// head and frame, colour mark, name, score, gold, kills, buildings, losses,
// the team's background, the MVP badge, and one small button that the result
// screen switches between the add-friend form (request "1502" to the message
// server) and the report form (asks the screen to open the report view with
// "event_show_reportPlayer_ui"). A row whose player was reported from this
// screen ("event_report_player") keeps its report button grey.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/battleResult/BattleResultData.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class PlayerHeadUI;

class BattleResultCell : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  using BattleResultData = battleresult::BattleResultData;

  static constexpr const char* kClassName = "BattleResultCell";
  static constexpr const char* kLayout = "ccbi/BattleResultCell.ccbi";
  static constexpr const char* kAddFriendRequest = "1502";
  static constexpr const char* kShowReportEvent = "event_show_reportPlayer_ui";
  static constexpr int kAddFriend = 1;
  static constexpr int kReport = 2;

  static BattleResultCell* create();
  // A new row at window size; null when the layout cannot be read.
  static BattleResultCell* showUI();
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(BattleResultData row);
  // 1 add friend, 2 report: shows the button in that form, enabled only for
  // another known player who was not reported from here (report form).
  void setBtnType(int type);
  void onControlButtonClicked(engine::Object* sender, int controlEvent);
  void onReportSend(engine::CustomEvent* event);

  int64_t getPlayerId() const { return playerId_; }
  int getBtnType() const { return btnType_; }
  bool isReported() const { return reported_; }
  ControlButtonBase* getButton() const { return m_btn; }
  engine::Sprite* getCellBg() const { return m_pCellBg; }
  engine::Sprite* getMvpBadge() const { return m_rankingBg; }
  engine::Sprite* getOwnMark() const { return m_pIsMy; }
  engine::Label* getNameLabel() const { return m_pName; }
  engine::Label* getScoreLabel() const { return m_pScoreLabel; }

 private:
  PlayerHeadUI* m_head = nullptr;
  engine::Sprite* m_color = nullptr;
  ControlButtonBase* m_btn = nullptr;
  engine::Sprite* m_pIsMy = nullptr;
  engine::Sprite* m_rankingBg = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Sprite* m_pCellBg = nullptr;
  engine::Label* m_bekillSum = nullptr;
  engine::Label* m_pScoreLabel = nullptr;
  engine::Label* m_killSum = nullptr;
  engine::Label* m_getGoldSum = nullptr;
  engine::Label* m_pKillBuild = nullptr;

  int64_t playerId_ = -1;
  int serverId_ = -1;
  int16_t robotKind_ = -1;
  int btnType_ = -1;
  bool reported_ = false;
};

class BattleResultCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattleResultCell::create(); }
};
