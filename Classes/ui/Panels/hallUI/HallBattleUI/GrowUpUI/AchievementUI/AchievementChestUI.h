#pragma once
// The achievement chests: the chest panel of the achievements page (the next
// chest, the star total against its threshold, its rewards on demand), the
// reward icons of the panel, and the popup in which the player picks one
// reward of a receivable chest (view 18) with its reward items. The panel
// and the popup tell the page, which owns the requests.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"

namespace engine {
class ControlButton;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class AchievementChestUI;
class AchievementChestReceiveItem;
class AchievementChestReceiveView;

class AchievementChestUIDelegate {
 public:
  virtual ~AchievementChestUIDelegate() = default;
  virtual void achievementChestUIOpen(AchievementChestUI* panel) = 0;
};

class AchievementChestReceiveItemDelegate {
 public:
  virtual ~AchievementChestReceiveItemDelegate() = default;
  virtual void achievementChestReceiveItemOnTouched(AchievementChestReceiveItem* item) = 0;
};

class AchievementChestReceiveViewDelegate {
 public:
  virtual ~AchievementChestReceiveViewDelegate() = default;
  virtual void receiveItemOnTouched(AchievementChestReceiveView* view, AchievementChestReceiveItem* item) = 0;
  virtual void receive(AchievementChestReceiveView* view, AchievementChestReceiveItem* item) = 0;
};

// One reward of the panel's detail row.
class AchievementChestAwardItem : public BaseView,
                                  public engine::LayoutMemberAssigner,
                                  public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "AchievementChestAwardItem";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementChestAwardItem.ccbi";
  static AchievementChestAwardItem* create(const CommonAwardInfo& award);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const CommonAwardInfo& award);

 private:
  engine::Node* iconFrame_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* amountLabel_ = nullptr;
};

class AchievementChestUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public engine::LayoutSelectorResolver {
 public:
  static constexpr const char* kClassName = "AchievementChestUI";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementChestUI.ccbi";
  static constexpr const char* kClosedChest = "achievement_chest.png";
  static constexpr const char* kOpenChest = "achievement_chestOpen.png";
  // The bob of a receivable chest: up by kBob over kBobSeconds, then down.
  static constexpr float kBob = 4.0f;
  static constexpr float kBobSeconds = 1.5f;
  static constexpr float kLightTurnSeconds = 10.0f;

  static AchievementChestUI* createWithCCB(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;

  void setData(const AchievementChestUIData& data);
  virtual bool getCanReceive() const { return canReceive_; }
  virtual void setCanReceive(bool canReceive);
  virtual int32_t getStarCount() const { return starCount_; }
  virtual void setStarCount(int32_t count);
  virtual int32_t getTargetStar() const { return targetStar_; }
  virtual void setTargetStar(int32_t target) { targetStar_ = target; }
  virtual bool getNoMore() const { return noMore_; }
  virtual void setNoMore(bool noMore) { noMore_ = noMore; }
  void setAwards(const std::vector<CommonAwardInfo>& awards);
  void toggleRewardDetail();
  void setDelegate(AchievementChestUIDelegate* delegate) { delegate_ = delegate; }

  void onOpen(engine::Object* sender, int controlEvent);
  void onChest(engine::Object* sender, int controlEvent);

 private:
  AchievementChestUIDelegate* delegate_ = nullptr;
  bool canReceive_ = false;
  int32_t starCount_ = 0;
  int32_t targetStar_ = 0;
  bool noMore_ = false;
  engine::Vec2 chestPosition_;
  engine::Sprite* tipLight_ = nullptr;
  engine::Sprite* chest_ = nullptr;
  engine::Node* rewardView_ = nullptr;
  engine::NineSliceSprite* rewardListFrame_ = nullptr;
  engine::Label* tipLabel_ = nullptr;
  engine::Label* totalLabel_ = nullptr;
  engine::Label* starAmountLabel_ = nullptr;
  engine::Label* numLabel_ = nullptr;
};

// One reward to choose in the popup.
class AchievementChestReceiveItem : public BaseView,
                                    public engine::LayoutMemberAssigner,
                                    public engine::LayoutNodeLoadedListener,
                                    public engine::LayoutSelectorResolver {
 public:
  static constexpr const char* kClassName = "AchievementChestReceiveItem";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementChestReceiveItem.ccbi";
  static AchievementChestReceiveItem* create(const CommonAwardInfo& award, const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;

  int32_t getIndex() const { return index_; }
  void setIndex(int32_t index) { index_ = index; }
  bool getSelected() const { return selected_; }
  void setSelected(bool selected);
  const CommonAwardInfo& getData() const { return award_; }
  void setData(const CommonAwardInfo& award);
  void setDelegate(AchievementChestReceiveItemDelegate* delegate) { delegate_ = delegate; }
  void onTouched(engine::Object* sender, int controlEvent);

 private:
  int32_t index_ = 0;
  bool selected_ = false;
  CommonAwardInfo award_;
  AchievementChestReceiveItemDelegate* delegate_ = nullptr;
  engine::Sprite* highlightedSprite_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Node* iconFrame_ = nullptr;
  engine::Label* amountLabel_ = nullptr;
  engine::Label* sumText_ = nullptr;
};

class AchievementChestReceiveView : public BaseView,
                                    public engine::LayoutMemberAssigner,
                                    public engine::LayoutNodeLoadedListener,
                                    public engine::LayoutSelectorResolver,
                                    public AchievementChestReceiveItemDelegate {
 public:
  static constexpr int kViewId = 18;
  static constexpr const char* kClassName = "AchievementChestReceiveView";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementChestReceiveView.ccbi";
  static constexpr const char* kTitle = "achievementUI/AchievementChestReceiveView_title.png";
  static constexpr float kItemGap = 68.0f;

  static AchievementChestReceiveView* createWithCCB();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;

  void setAwards(const std::vector<CommonAwardInfo>& awards);
  void setDelegate(AchievementChestReceiveViewDelegate* delegate) { delegate_ = delegate; }
  void achievementChestReceiveItemOnTouched(AchievementChestReceiveItem* item) override;
  // The item at `index`, null past the end.
  AchievementChestReceiveItem* getItem(int32_t index) const;
  AchievementChestReceiveItem* getSelectedItem() const;
  void onReceive(engine::Object* sender, int controlEvent);

 private:
  AchievementChestReceiveViewDelegate* delegate_ = nullptr;
  std::vector<AchievementChestReceiveItem*> items_;
  engine::Node* contentFrame_ = nullptr;
  engine::ControlButton* receiveButton_ = nullptr;
  engine::Label* choseTipLabel_ = nullptr;
};

class AchievementChestAwardItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class AchievementChestUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class AchievementChestReceiveItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class AchievementChestReceiveViewLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
