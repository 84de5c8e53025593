#pragma once
// The member jobs popup (view 37), opened from a member row's quick menu with
// that member's record: the member's card, the jobs the viewer may give (a
// leader all four, a job-2 officer jobs 3 and 4) with how many hold each and
// how many it can hold, and dismissal. A full job cannot be chosen, except
// the leader's, which hands the leadership over after a confirm box. "1205"
// sets the job, "1206" dismisses; each goes one at a time under the request
// cover, and on success updates `BattleUnionInfo`, announces the change and
// closes. The server decides who may do what; the popup checks no job.
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/CheckBoxWithLabel.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

class ControlButtonBase;
class PlayerHeadUI;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BattleUnionEmpowerUI : public LocalDataPopup,
                             public engine::LayoutMemberAssigner,
                             public engine::LayoutSelectorResolver,
                             public engine::LayoutNodeLoadedListener,
                             public CollectionViewDataSource,
                             public CollectionViewDelegate,
                             public CheckBoxWithLabelDelegate {
 public:
  struct EmpowerJobOption {
    int job = 0;
    std::string label;  // the job's name and "(population/quota)"
    int population = 0;
    int quota = 0;
  };
  static constexpr int kViewId = 37;
  static constexpr const char* kClassName = "BattleUnionEmpowerUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionEmpowerUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/BattleUnion_EmpowerTitle.png";

  static BattleUnionEmpowerUI* createWithPlayer(const BattleUnionInfo::BattleUnionItem& record);
  virtual void initWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  bool nothingChanged() const override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;
  void onCheckBoxSelectedChanged(CheckBoxWithLabel* checkBox) override;

  void onConfirm(engine::Object* sender, int controlEvent);
  void onDismiss(engine::Object* sender, int controlEvent);
  void requestEmpower();
  void requestDismiss();
  void onEmpowerResponded(const std::string& reply);
  void onDismissResponded(const std::string& reply);

  // The options a viewer of `viewerJob` may give, with the store's counts.
  static std::vector<EmpowerJobOption> jobOptions(int viewerJob);
  static bool isSelectable(const EmpowerJobOption& option);

  const std::vector<EmpowerJobOption>& getOptions() const { return options_; }
  int getSelectedIndex() const { return selectedIndex_; }
  const BattleUnionInfo::BattleUnionItem& getMember() const { return member_; }
  CollectionView* getJobList() const { return jobList_; }

 private:
  void choose(int index);

  BattleUnionInfo::BattleUnionItem member_;
  std::vector<EmpowerJobOption> options_;
  int selectedIndex_ = -1;
  // The job sent with "1205", applied when the server takes it.
  int sentJob_ = 0;
  CollectionView* jobList_ = nullptr;

  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_sexSignIcon = nullptr;
  engine::Label* m_nickNameLabel = nullptr;
  engine::Sprite* m_battleRankIcon = nullptr;
  engine::Label* m_battleRankLabel = nullptr;
  engine::Label* m_unionRankTitle = nullptr;
  engine::Label* m_unionRankLabel = nullptr;
  engine::Label* m_unionScoreTitle = nullptr;
  engine::Label* m_unionScoreLabel = nullptr;
  engine::Label* m_lastLogInTitle = nullptr;
  engine::Label* m_lastLogInLabel = nullptr;
  engine::Label* m_guideLabel = nullptr;
  ControlButtonBase* m_dismissButton = nullptr;
  ControlButtonBase* m_confirmButton = nullptr;
  engine::Node* m_collectionViewFrame = nullptr;
};

class BattleUnionEmpowerUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
