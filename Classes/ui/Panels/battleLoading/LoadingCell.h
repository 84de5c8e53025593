#pragma once
// One player's row on the battle loading screen, read from
// "ccbi/LoadingCell.ccbi": the name in the player's colour, the skill icon,
// the percentage and a bar in the colour of the player's side whose fill
// shows from the left edge up to the percentage (an inverted clip whose
// stencil moves right as the percentage grows).
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LoadingCell : public BaseView,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/LoadingCell.ccbi";
  static constexpr const char* kSheet = "panel/battleLoading.plist";

  static LoadingCell* create();
  static LoadingCell* showUI();

  void setData(const LoadingUI::LoadingUIItemNodeInfo& info);
  void updateProgress(int percent);

  engine::Label* getNameLabel() const { return m_nameLabel; }
  engine::Label* getProgressLabel() const { return m_progressLabel; }
  engine::Sprite* getTechnologySprite() const { return m_technologySprite; }
  engine::Sprite* getBarFill() const { return barFill_; }
  engine::Sprite* getBarMask() const { return barMask_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  engine::Sprite* m_bgSprite = nullptr;
  engine::Sprite* m_technologySprite = nullptr;
  engine::Label* m_nameLabel = nullptr;
  engine::Node* m_progressNode = nullptr;
  engine::Label* m_progressLabel = nullptr;
  engine::Sprite* barFill_ = nullptr;  // the clip's content
  engine::Sprite* barMask_ = nullptr;  // the clip's stencil
};

class LoadingCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return LoadingCell::create(); }
};
