#pragma once
// The radio-style announcer in a corner of the battle screen, read from
// "ccbi/panel/GuideUI/AnnouncerUI.ccbi": one of two guide characters in an
// animated frame and a speech bubble whose queued texts type themselves out
// one after another, each with its voice (none when empty) and its hold time
// (2 s when 0 or less); after the last the bubble shrinks and the announcer
// hides. The caller pushes one entry to each of the three lists per text.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/GuideElementBase.h"
#include "guide/GuidePrinter.h"

namespace engine {
class Sprite;
}

class AnnouncerUI : public GuideElementBase,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/AnnouncerUI.ccbi";
  static constexpr int kFrameTag = 1;
  static constexpr int kCharacterOneTag = 100;
  static constexpr int kCharacterTwoTag = 101;
  static constexpr float kDefaultHold = 2.0f;
  static constexpr float kFrameDelay = 0.025f;
  static constexpr float kBubbleDelay = 0.5f;
  static constexpr float kBubbleTime = 0.2f;
  static constexpr int kVoiceGapMs = 100;

  static AnnouncerUI* create() { return engine::createAutoreleased<AnnouncerUI>(); }
  static AnnouncerUI* showUI();

  void playEnterAnim();
  void playExitAnim();
  void nextTxt();
  bool isExit() const { return exited_; }
  // Drops the queued texts; the voices and hold times stay for the next texts.
  void dialogClear() { dialogList.clear(); }
  void setNpc(int npc);
  void onShowTxt(float t);
  void onShowTxtEnd() {}
  void onShowContinue() {}
  // The hold time of the text on screen.
  float getHoldTime() const { return holdTime_; }
  const GuidePrinter& getPrinter() const { return printer_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  std::deque<std::string> dialogList;
  std::deque<std::string> voiceList;
  std::deque<int32_t> timeList;

  engine::Node* m_textNode = nullptr;
  engine::Node* m_dialogNode = nullptr;
  engine::Node* m_headAniNode = nullptr;

 private:
  GuidePrinter printer_;
  engine::Sprite* frame_ = nullptr;  // child
  float holdTime_ = kDefaultHold;
  bool exited_ = true;
};

class AnnouncerUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return AnnouncerUI::create(); }
};
