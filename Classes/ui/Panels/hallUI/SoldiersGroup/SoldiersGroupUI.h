#pragma once
// The unit selection before a battle (view 13): the count-down, the players
// of the own side (`PlayerList`), the own group of one technology and up to
// ten unit types in an overview grid, and an exchange page where a candidate
// is tapped and then the group card it replaces; a confirm button and the
// side's chat. Every change is a request to the match server (30401 to
// 30406); the screen changes its copy only when the answer comes (40401 to
// 40406). It has no close control: the battle scene replaces the hall, or the
// controller returns to the hall main screen.
//
// Peer text is escaped before it joins the chat line's markup. Cards kept
// from an earlier fill are refilled only while their index lies in the
// current list; the others are hidden. Main thread only.
#include <cstdint>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"
#include "info/ResMatchSelectList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupCell.h"

namespace engine {
class Label;
class ListView;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class MatchChatList;
class PlayerList;

class SoldiersGroupUI : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener,
                        public engine::EditBoxDelegate {
 public:
  using SoldiersGroupInfo = SoldiersGroupCell::SoldiersGroupInfo;
  static constexpr const char* kClassName = "SoldiersGroupUI";
  static constexpr const char* kLayout = "ccbi/SoldiersGroupUI.ccbi";
  static constexpr const char* kGuideName = "guide_hall_soldierGroup_ui";
  static constexpr const char* kConfirmName = "guide_hall_confirm";
  static constexpr const char* kChatFormat = "#fdc=108#%s: %s#/fdc#";
  static constexpr int kViewId = 13;
  static constexpr int kChatScope = 2;
  static constexpr int kPerRow = 5;
  static constexpr float kWobbleDegrees = 0.8f;
  static constexpr float kWobbleSeconds = 0.12f;

  // A new selection, not pushed; null when its layout cannot be read.
  static SoldiersGroupUI* showUI();

  SoldiersGroupUI();
  ~SoldiersGroupUI() override;

  // The hall scene's entry at each 40312: the own side's players, the
  // technologies, the units on offer and the selection's seconds.
  void setData(std::vector<ResMatchSelectList::MatchPlayer> players, std::vector<ResMatchSelectList::SkillInfo> skills,
               std::vector<ResMatchSelectList::UnitInfo> units, int seconds);
  virtual bool getIsConfirm() const { return isConfirm_; }
  virtual void setIsConfirm(bool confirmed) { isConfirm_ = confirmed; }
  static bool stdSort(const CFGUnit* a, const CFGUnit* b);

  // Match-socket handlers.
  void recvConfirm(void* message, unsigned length);
  void recvSelectUnit(void* message, unsigned length);
  void recvWithdraw(void* message, unsigned length);
  void recvSelectTech(void* message, unsigned length);
  void recvChat(void* message, unsigned length);
  // The one-second count-down step.
  void WaitTime(float dt);

  // Edit-box delegate: the return key sends the line.
  void editBoxReturn(engine::EditBox* box) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;
  // The chat line going out: the toast for an empty one, else 30401.
  void messageMatchChat(const std::string& text);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // What the screen holds and shows.
  const std::vector<ResMatchSelectList::MatchPlayer>& getPlayers() const { return players_; }
  const std::vector<ResMatchSelectList::SkillInfo>& getSkills() const { return skills_; }
  const std::vector<ResMatchSelectList::UnitInfo>& getUnits() const { return units_; }
  int getSeconds() const { return seconds_; }
  const ResMatchSelectList::MatchPlayer& getOwnRecord() const { return own_; }
  const std::vector<SoldiersGroupInfo>& getGroup() const { return group_; }
  const std::vector<SoldiersGroupInfo>& getCandidates() const { return candidates_; }
  PlayerList* getPlayerList() const { return playerList_; }
  MatchChatList* getChatList() const { return chatList_; }
  engine::EditBox* getEditBox() const { return editBox_; }
  engine::ListView* getCandidateList() const { return candidateList_; }
  // The cards of the overview grid, the exchange grid and the candidate list.
  std::vector<SoldiersGroupCell*> overviewCards() const;
  std::vector<SoldiersGroupCell*> exchangeCards() const;
  std::vector<SoldiersGroupCell*> candidateCards() const;

 private:
  void setSoldiersGroup();
  void prepareViewSoldiersGroup();
  void setSoldiersList();
  void battleSoldiersGroup();
  void onSoldiersListClicked(SoldiersGroupCell* card);
  void onSoldiersGroupClicked(SoldiersGroupCell* card);
  void setPrepareState(bool confirmed);
  void onAdjustmentButtonClicked();
  void onConfirmClicked();
  void onSendClicked();
  // After an own change: the exchange cards normal, no selection, the first hint.
  void afterOwnChange();

  engine::Label* m_pTime = nullptr;
  engine::Sprite* m_pNumImg = nullptr;
  engine::Node* m_pPrepareView = nullptr;
  engine::Node* m_pPlayerListNode = nullptr;
  engine::Node* m_pChatListNode = nullptr;
  MatchChatList* m_pChatList = nullptr;
  ControlButtonBase* m_pSendBtn = nullptr;
  engine::Label* m_pTip1 = nullptr;
  engine::Label* m_pTip2 = nullptr;
  engine::Node* m_pSoldiersGroupNode = nullptr;
  ControlButtonBase* m_pBtnAdjustment = nullptr;
  ControlButtonBase* m_pBtnConfirm = nullptr;
  engine::Node* m_pExchangeView = nullptr;
  engine::Node* m_pSoldiersListNode = nullptr;
  engine::Label* m_pSoldiersTip = nullptr;
  engine::Label* m_combinationTitle = nullptr;
  engine::Node* m_pExcSoldiersGroupNode = nullptr;
  ControlButtonBase* m_pExchangEconfirm = nullptr;
  engine::Label* m_pOwnSoldierLabel = nullptr;

  ResMatchSelectList::MatchPlayer own_;
  std::vector<ResMatchSelectList::MatchPlayer> players_;
  std::vector<SoldiersGroupInfo> group_;
  std::vector<SoldiersGroupInfo> candidates_;
  std::vector<ResMatchSelectList::SkillInfo> skills_;
  std::vector<ResMatchSelectList::UnitInfo> units_;
  int selectedKind_ = -1;
  int selectedId_ = 0;
  bool isConfirm_ = false;
  int seconds_ = 0;
  PlayerList* playerList_ = nullptr;
  MatchChatList* chatList_ = nullptr;
  engine::EditBox* editBox_ = nullptr;
  engine::ListView* candidateList_ = nullptr;
};

class SoldiersGroupUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
