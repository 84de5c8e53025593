#pragma once
// One level node of the growth line: the state icon (locked, unlocked,
// selected), the level text and a bubble saying "in progress" or "done",
// above the node for odd levels and below it for even ones.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct GrowthExperienceCellInfo;

class GrowthExperienceUICell : public BaseView,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "GrowthExperienceUICell";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/GrowthExperienceUI/GrowthExperienceUICell.ccbi";

  static GrowthExperienceUICell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const GrowthExperienceCellInfo& info);

  engine::Sprite* getIcon() const { return iconSp_; }
  engine::Sprite* getUpBubble() const { return upSp_; }
  engine::Sprite* getDownBubble() const { return downSp_; }

 private:
  engine::Sprite* iconSp_ = nullptr;
  engine::Label* lvLabel_ = nullptr;
  engine::Sprite* downSp_ = nullptr;
  engine::Label* downLabel_ = nullptr;
  engine::Sprite* upSp_ = nullptr;
  engine::Label* upLabel_ = nullptr;
};

class GrowthExperienceUICellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
