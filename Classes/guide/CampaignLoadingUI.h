#pragma once
// The campaign's loading screen shown when the battle tutorial closes the
// command desk, read from "ccbi/panel/GuideUI/CampaignLoadingUI.ccbi": the
// chapter's and the stage's names, a title, the stage's goal typed out one
// character each 0.08 s behind "--", and a stepped bar (see
// TimedLoadingLayer) that hides the screen when it has run its time. The
// typing runs on its own label and may finish unseen.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/TimedLoadingLayer.h"

class ContentSizeMask;
namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class CampaignLoadingUI : public TimedLoadingLayer,
                          public CampaignLoadingScreen,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/CampaignLoadingUI.ccbi";
  static constexpr float kTypeSeconds = 0.08f;

  static CampaignLoadingUI* create() { return engine::createAutoreleased<CampaignLoadingUI>(); }
  static CampaignLoadingUI* showUI();

  // Appends the UTF-8 characters of `text` to `list`, one string each, cut
  // by their lead bytes; a character running past the end keeps the bytes
  // that remain.
  static void getIncisionStr(const std::string& text, std::vector<std::string>& list);

  engine::Node* getScreenNode() override { return this; }
  // The chapter's name ("HallCampaign_Name_<chapterNo - 1>"), the stage's
  // ("HallCampaignPoint_Name_<stageId>"), the title, and the goal
  // ("CampaignUI_campaignTarget<stageId>") typed out.
  void setData(int32_t stageId, int32_t chapterNo) override;
  void showLoading(float seconds) override { TimedLoadingLayer::showLoading(seconds); }
  int32_t getStageId() const { return stageId_; }
  int32_t getChapterNo() const { return chapterNo_; }
  const std::vector<std::string>& getTargetChars() const { return targetChars; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  engine::NineSliceSprite* m_progressLine = nullptr;
  engine::Sprite* m_progressBar = nullptr;
  engine::Sprite* m_progressMove = nullptr;
  ContentSizeMask* m_progressMask = nullptr;
  engine::Label* m_label1 = nullptr;
  engine::Label* m_label2 = nullptr;
  engine::Label* m_label3 = nullptr;
  engine::Label* m_label4 = nullptr;
  engine::Label* m_label5 = nullptr;

 protected:
  ~CampaignLoadingUI() override = default;

  float barTravel() const override;
  void placeBar() override;

 private:
  void typeTick();

  int32_t moveStartX = 0;
  int32_t barStartX = 0;
  int32_t maskStartX = 0;
  std::vector<std::string> targetChars;
  uint32_t targetCharIndex = 0;
  int32_t stageId_ = 0;
  int32_t chapterNo_ = 0;
};

class CampaignLoadingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CampaignLoadingUI::create(); }
};
