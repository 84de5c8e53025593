#pragma once
// The tip content of a drop-down button: its entries in a DropList directly
// below the button, or directly above it when the list would reach the
// bottom of the window. At most five rows show; more rows scroll. It holds
// the button and owns the snapshot the button gave it.
#include "Common/component/DropList.h"
#include "Common/component/DropListButton.h"
#include "Common/component/TabTip.h"
#include "engine/base/RefPtr.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class TabTipDropList : public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabTipListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipDropList.ccbi";
  static constexpr int kMaxRows = 5;

  ~TabTipDropList() override;
  static TabTipDropList* showUI();

  void onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) override {}
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(TabTip::TipInfo& info) override;
  void onTabTipDidRemove() override;
  engine::Vec2 getOffSet() override;
  engine::Vec2 getOffSetSecond() override;
  TabTip::LimitAlignment getLimitAlignment() override { return TabTip::LimitAlignment_Vertical; }
  void setRootPos(const engine::Vec2& position) override;

  DropList* getList() const { return list_; }

 private:
  engine::Node* root_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Node* contentNode_ = nullptr;
  DropList* list_ = nullptr;
  engine::Sprite* flag_ = nullptr;
  engine::RefPtr<DropListButton> target_;
  DropList::DropListData* data_ = nullptr;
};

class TabTipDropListLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TabTipDropList>(); }
};
