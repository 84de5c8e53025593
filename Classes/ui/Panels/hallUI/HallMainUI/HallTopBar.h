#pragma once
// The strip across the top of most full-screen hall screens: the screen's
// title (text or picture), a return button whose action the owning screen
// gives, the player's gold, crystal and diamond with shortcuts to the mall, a
// mail button with its red point, a settings button and the network-quality
// icon. Layouts embed it as the node class "HallTopBar"; the owning screen
// configures it once its own layout is read.
#include <functional>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallMainUI/HallBarParts.h"

namespace engine {
class ControlButton;
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class HallTopBar : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallTopBar";
  static constexpr int kMallViewId = 57;

  // Registers the loader of the node class "HallTopBar" with the popup stack.
  static void installLoader();

  bool init() override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setTile(std::string title);
  void setImgTitle(std::string frameName);
  void setInfoNodeVisible(bool visible);
  void setRtnButtonCallBack(std::function<void()> action) { returnAction_ = std::move(action); }
  void setRtt(int delayMs);
  void netRttRefresh(engine::CustomEvent* event);
  void refresh(engine::CustomEvent* event);
  void gotoMailUI();
  void toTouchButton(engine::Object* sender, int controlEvent);

  engine::Sprite* getNetSprite() const { return parts_.netSp; }

 private:
  void createAnimation();

  HallBarParts parts_;
  engine::ControlButton* rtnButton_ = nullptr;
  engine::Label* tileLabel_ = nullptr;
  engine::Sprite* imgTile_ = nullptr;
  engine::Node* infoNode_ = nullptr;
  engine::Sprite* titleEffect_ = nullptr;
  engine::Sprite* returnButtonEffect_ = nullptr;
  std::function<void()> returnAction_;
};

class HallTopBarLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
