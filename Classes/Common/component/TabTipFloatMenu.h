#pragma once
// The float menu of the pop-up tip (type 2): a column of action entries, the
// smallest id at the bottom, opening 30 points to the right of the touched
// node with the bottom edges aligned; its flag points at the node's middle.
// It frees the request's record once its entries are built.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Common/component/TabTip.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class TabTipFloatMenu : public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener,
                        public TabTipListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipFloatMenuCell.ccbi";

  // The data of a float-menu request.
  struct FloatMenuData {
    std::map<int32_t, std::string> entries;
    std::function<void(int32_t)> callback;
  };

  static TabTipFloatMenu* showUI();

  void onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) override {}
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(TabTip::TipInfo& info) override;
  engine::Vec2 getOffSet() override;
  void setRootPos(const engine::Vec2& position) override;

  engine::Node* getRoot() const { return root_; }
  engine::Sprite* getFlag() const { return flag_; }

 private:
  engine::Node* root_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Sprite* flag_ = nullptr;
  engine::Node* target_ = nullptr;
};

class TabTipFloatMenuLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TabTipFloatMenu>(); }
};
