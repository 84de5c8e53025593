#pragma once
// The tutorial's dialog box at the bottom of the screen, read from
// "ccbi/panel/GuideUI/DialogUI.ccbi": the player's role figure, a dimmed
// background, the typewriter text, a next sign and a next button. A tap
// while a text prints shows it whole (once its print value is above 0.5), a
// tap after it shows the next text, and a tap after the last closes the box.
#include <deque>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/GuideElementBase.h"
#include "guide/GuidePrinter.h"

namespace engine {
class ControlButton;
class LayerColor;
class Sprite;
}  // namespace engine

class DialogUI : public GuideElementBase,
                 public engine::LayoutMemberAssigner,
                 public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/DialogUI.ccbi";
  static constexpr int kFigureTag = 100;
  static constexpr float kFigureY = -500.0f;
  static constexpr float kQuickShowFrom = 0.5f;

  static DialogUI* create() { return engine::createAutoreleased<DialogUI>(); }
  // Reads the box at the window size; null when it cannot be read.
  static DialogUI* showUI();

  void nextTxt();
  // Opens the box; `plain` leaves out the role figure and the dimmed background.
  void playEnterAnim(bool plain);
  void playExitAnim();
  bool isExit() const { return exited_; }
  void dialogClear() { dialogList.clear(); }
  void onButtonClicked_Next(engine::Object* sender, int event);
  void onSHowTxtQuick();
  void onShowTxt(float t);
  void onShowTxtEnd();
  void onShowContinue() {}
  bool isPrinting() const { return printing_; }
  const GuidePrinter& getPrinter() const { return printer_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  std::deque<std::string> dialogList;  // texts still to show

  engine::Node* m_textNode = nullptr;
  engine::Sprite* m_nextSprite = nullptr;
  engine::Node* m_downNode = nullptr;
  engine::Node* m_npcNode = nullptr;
  engine::ControlButton* m_nextBtn = nullptr;
  engine::LayerColor* m_maskBg = nullptr;

 private:
  GuidePrinter printer_;
  bool printing_ = false;
  bool exited_ = true;
};

class DialogUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return DialogUI::create(); }
};
