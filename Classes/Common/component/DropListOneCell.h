#pragma once
// A row of a single-choice drop list: the entry's text, white on the light
// background when chosen, blue-grey on the normal one when not.
#include <cstdint>

#include "Common/component/DropList.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class DropListOneCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  DropListOneCell();
  static DropListOneCell* showUI(const std::string& layout, const engine::Size& size);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(DropList::DropListData* data, int32_t id);
  // A pick changes nothing on the row itself.
  void onClick() {}
  virtual int32_t getId() const { return id_; }
  engine::Label* getLabel() const { return label_; }

 private:
  engine::FontDefinition unselectedStyle_;
  engine::FontDefinition selectedStyle_;
  engine::NineSliceSprite* normalBg_ = nullptr;
  engine::NineSliceSprite* lightBg_ = nullptr;
  engine::Label* label_ = nullptr;
  int32_t id_ = -1;
};

class DropListOneCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<DropListOneCell>(); }
};
