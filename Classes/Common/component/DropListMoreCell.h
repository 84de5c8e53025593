#pragma once
// A row of a multiple-choice drop list: a button titled with the entry's
// text that flips the entry's chosen flag when picked.
#include <cstdint>

#include "Common/component/DropList.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class ControlButtonBase;

class DropListMoreCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  DropListMoreCell() = default;
  static DropListMoreCell* showUI(const std::string& layout, const engine::Size& size);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(DropList::DropListData* data, int32_t id);
  // Flips the chosen flag and answers the new value.
  bool onClick() { return chosen_ = !chosen_; }
  virtual int32_t getId() const { return id_; }
  bool isChosen() const { return chosen_; }
  ControlButtonBase* getButton() const { return button_; }

 private:
  ControlButtonBase* button_ = nullptr;
  int32_t id_ = -1;
  bool chosen_ = false;
};

class DropListMoreCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<DropListMoreCell>(); }
};
