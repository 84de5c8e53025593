/*
 * Shows the chapters as buttons on a map, each with its progress, and decides what a tap on one
 * does. Loading the layout finds the parts by tag, keeps them in per-chapter arrays and then asks
 * for the progress; the reply recounts each chapter and picks the furthest one open to a tap. A
 * map event repeats the request. Button tags, array slots and the stages' chapter ids have to line
 * up: tag 3 is slot 2 and chapter 3.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/HallCampaignUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNameOutline{72, 148, 220};
constexpr engine::Color3B kTitleColour{189, 208, 240};
constexpr engine::Color3B kDoneColour{24, 205, 4};
constexpr engine::Color3B kOpenColour{243, 181, 60};

// Parts of the layout may be absent, so a null label is passed over here.
void style(engine::Label* label, int size, engine::Color3B colour, bool outline, engine::Color3B outlineColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, outline, outlineColour, false);
  setLabelStyle(label, definition, false, kBlack, 0);
}

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key, {}); }

}  // namespace

HallCampaignUI* HallCampaignUI::showUI() {
  return dynamic_cast<HallCampaignUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallCampaignUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool HallCampaignUI::init() {
  if (!BaseView::init()) return false;
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      campaign::kMapEvent, [this](engine::CustomEvent* event) { onEventHandle(event); }));
  return true;
}

bool HallCampaignUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mapNode", engine::Node, mapNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, topBar_);
  // The members of the embedded top bar are the bar's.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void HallCampaignUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (topBar_) {
    topBar_->setImgTitle("CampaignUI/campaign_title.png");
    topBar_->setInfoNodeVisible(false);
    topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
  if (mapNode_) {
    for (int i = 0; i < kChapters; ++i) {
      auto* button = dynamic_cast<engine::ControlButton*>(mapNode_->getChildByTag(i + 1));
      if (!button) continue;
      button->setPreferredSize(button->getContentSize());
      button->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onClickBtn(sender, event); },
          engine::Control::kEventTouchUpInside);
      engine::Node* box = button->getChildByTag(1);
      // The tap handler is already attached, so a chapter without this box still reacts to taps;
      // it merely has no picture or progress to update.
      if (!box) continue;
      const auto at = static_cast<size_t>(i);
      if (auto* picture = dynamic_cast<engine::Sprite*>(box->getChildByTag(1))) {
        chapterPictures_[at] = picture;
        // Every picture found starts grey, and its progress hidden below, so a chapter looks
        // closed until a reply proves otherwise.
        picture->setGrey(true);
      }
      if (auto* name = dynamic_cast<engine::Label*>(box->getChildByTag(3))) {
        name->setString(text("HallCampaign_Name_" + std::to_string(i)));
        style(name, 40, kWhite, true, kNameOutline);
      }
      if (auto* title = dynamic_cast<engine::Label*>(box->getChildByTag(4))) {
        title->setString(text("HallCampaign_Title_" + std::to_string(i)));
        style(title, 30, kTitleColour, false, kBlack);
      }
      if (engine::Node* progress = box->getChildByTag(5)) {
        progressNodes_[at] = progress;
        progress->setVisible(false);
        if (auto* label = dynamic_cast<engine::Label*>(progress->getChildByTag(1))) {
          progressLabels_[at] = label;
          style(label, 36, kDoneColour, false, kBlack);
        }
      }
      doneMarks_[at] = box->getChildByTag(6);
    }
  }
  // Asked for last, so that the parts are in their slots before a reply redraws them.
  getData();
}

void HallCampaignUI::getData() {
  // Chapter 0 takes the stages of all chapters, which the counts below need.
  campaign::requestProgress(this, 0, stageList_, [this] { updateUI(); });
}

void HallCampaignUI::updateUI() {
  // Both follow the latest cleared stage met. Chapters are walked upwards from 1, so the highest
  // chapter with a cleared stage decides, and within it the last such stage in list order. They
  // are declared outside the loop because they must outlast it: the choice of the open chapter
  // below reads them.
  int lastCleared = 0;
  int nextAfterCleared = 0;
  for (int k = 1; k <= kChapters; ++k) {
    const auto at = static_cast<size_t>(k - 1);
    int count = 0;
    int cleared = 0;
    for (const CampaignNode::CampaignNodeInfo& stage : stageList_) {
      if (stage.chapterId != k) continue;
      ++count;
      if (stage.state <= 0) continue;
      ++cleared;
      lastCleared = stage.stageId;
      nextAfterCleared = stage.nextStageId;
    }
    const bool open = count != 0 && (cleared != 0 || nextAfterCleared != 0);
    if (progressNodes_[at]) progressNodes_[at]->setVisible(open);
    if (chapterPictures_[at]) chapterPictures_[at]->setGrey(!open);
    // A chapter without stages leaves here, which also keeps the division below from a count of 0.
    if (count == 0 || !progressLabels_[at]) continue;
    // The cast cuts the fraction off, so 100 appears only when every stage is cleared: 2 of 3
    // shows 66%, and 199 of 200 shows 99%.
    const int percent = static_cast<int>(static_cast<double>(cleared) * 100.0 / static_cast<double>(count));
    char shown[16];
    std::snprintf(shown, sizeof shown, "%d%%", percent);
    progressLabels_[at]->setString(shown);
    const bool done = percent == 100;
    style(progressLabels_[at], 36, done ? kDoneColour : kOpenColour, false, kBlack);
    if (doneMarks_[at]) doneMarks_[at]->setVisible(done);
    // A finished chapter shows its mark in place of the percentage. This has to follow the
    // setVisible(open) above, which shows the same progress node again on each pass.
    if (done && progressLabels_[at]->getParent()) progressLabels_[at]->getParent()->setVisible(false);
  }
  if (nextAfterCleared != 0) {
    for (CampaignNode::CampaignNodeInfo& stage : stageList_) {
      if (stage.stageId != nextAfterCleared) continue;
      // No old mark needs clearing, as each request refills the list with isCurrent false.
      stage.isCurrent = true;
      openChapter_ = stage.chapterId;
      break;
    }
  } else if (lastCleared != 0) {
    for (const CampaignNode::CampaignNodeInfo& stage : stageList_) {
      if (stage.stageId != lastCleared) continue;
      openChapter_ = stage.chapterId;
      break;
    }
  }
}

void HallCampaignUI::onClickBtn(engine::Object* sender, int) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int chapter = button->getTag();
  // With openChapter_ at 2, a tap on chapter 3 shows the tip, one on 2 opens that chapter's map,
  // and one on 1 goes straight into the battle of kFirstStage.
  if (chapter > openChapter_) {
    MessageTip::addShowErrorTip(text("HallCampaign_Tip_2").c_str(), 1, 2.0f);
  } else if (chapter > 1) {
    if (CampaignChapterUI* map = CampaignChapterUI::showUI(chapter)) map->pushSelfToViewStack();
  } else {
    GameController::instance(true)->switchCampaignScene(kFirstStage);
  }
}

// The event's content is not read; the progress is asked for afresh. The list falls back to state
// 0 at once, but the map keeps its old look until the reply redraws it.
void HallCampaignUI::onEventHandle(engine::CustomEvent*) { getData(); }

engine::Node* HallCampaignUILoader::createNode() const { return engine::createAutoreleased<HallCampaignUI>(); }
