#pragma once
// One entry of a float menu: a button titled with the entry's text that
// reports the entry's id when pressed (the tip closes by its own rules).
#include <cstdint>
#include <functional>

#include "Common/component/TabTip.h"

class ControlButtonBase;

class TabTipFloatMenuItem : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipFloatMenuItem.ccbi";

  TabTipFloatMenuItem() = default;
  static TabTipFloatMenuItem* showUI();

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(TabTip::TipInfo& info, int32_t id);
  void onButtonClick(engine::Object* sender, int controlEvent);

  ControlButtonBase* getButton() const { return button_; }
  int32_t getEntryId() const { return id_; }

 private:
  ControlButtonBase* button_ = nullptr;
  std::function<void(int32_t)> callback_;
  int32_t id_ = -1;
};

class TabTipFloatMenuItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TabTipFloatMenuItem>(); }
};
