#pragma once
// The alliance settings popup (view 28): the emblem and the name, who may
// join (applications accepted, and whether they need approval) and the
// lowest military rank an applicant must hold, saved with "1104"; from it the
// emblem picker and the rename screen open. Everything shown is read from
// `BattleUnionInfo`, again on every "event_battleUnionc".
//
// Join rules: 1 applications accepted without approval, 2 after approval,
// 3 no applications. The rank options run Min, Min + Rate, ... below Max,
// then Max; a step of 0 or less gives Min and Max only, and an id the rank
// table lacks is left out.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

class CheckBox;
class ControlButtonBase;
class FilterDropList;
namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class BattleUnionProfileUI : public LocalDataPopup,
                             public engine::LayoutMemberAssigner,
                             public engine::LayoutSelectorResolver,
                             public engine::LayoutNodeLoadedListener {
 public:
  struct BattleRankData {
    int rankId = 0;      // the first column of the rank row
    int rankInGroup = 0; // rank id modulo 1000
    std::string name;
  };
  static constexpr int kViewId = 28;
  static constexpr const char* kClassName = "BattleUnionProfileUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionProfileUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/hallSocialContactUI_unionProfile.png";
  static constexpr int kRuleOpen = 1;
  static constexpr int kRuleApproval = 2;
  static constexpr int kRuleClosed = 3;

  BattleUnionProfileUI();
  ~BattleUnionProfileUI() override;
  static BattleUnionProfileUI* createWithCCB();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  bool nothingChanged() const override;

  void onReplaceEmblem(engine::Object* sender, int controlEvent);
  void onEditUnionTeamName(engine::Object* sender, int controlEvent);
  void onConfirm(engine::Object* sender, int controlEvent);
  void toTouchCheckBox(engine::Object* sender);
  void onSelectMinBattleRankIndex(int index);
  void requestEditProfile();
  void onEditProfileResponded(const std::string& reply);
  void onBattleUnionProfileChanged(engine::CustomEvent* event);

  // The rank options of the range: ids Min, Min + Rate, ... below Max, then
  // Max, each with its rank row (ids without one left out), found among the
  // table's ids so that no range or step makes the walk long.
  static std::vector<BattleRankData> rankOptions(int min, int max, int rate);
  // The join rule of the two boxes.
  static int ruleOf(bool allowApply, bool needApprove);

  int getJoinRule() const { return joinRule_; }
  int getLowestRank() const { return lowestRank_; }
  const std::vector<BattleRankData>& getRankOptions() const { return options_; }
  CheckBox* getApplyBox() const { return applyBox_; }
  CheckBox* getApproveBox() const { return approveBox_; }
  FilterDropList* getRankList() const { return rankList_.get(); }

 private:
  // The position of the last option with the rank id, or -1.
  int optionIndexOf(int rankId) const;

  std::string name_;
  int emblem_ = 0;
  int joinRule_ = 0;
  bool allowApply_ = false;
  bool needApprove_ = false;
  int lowestRank_ = 0;
  std::vector<BattleRankData> options_;
  engine::RefPtr<FilterDropList> rankList_;
  CheckBox* applyBox_ = nullptr;
  CheckBox* approveBox_ = nullptr;

  engine::Sprite* m_emblemIconSprite = nullptr;
  engine::Label* m_unionNameLabel = nullptr;
  engine::Node* m_applyFrame = nullptr;
  engine::Node* m_approveFrame = nullptr;
  engine::Label* m_minBattleRankGuideLabel = nullptr;
  engine::Node* m_pullDownListFrame = nullptr;
  ControlButtonBase* m_confirmButton = nullptr;
  ControlButtonBase* m_pBadgeBtn = nullptr;
};

class BattleUnionProfileUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
