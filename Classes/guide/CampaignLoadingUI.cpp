/*
 * Runs a loading screen built from a layout: showUI loads it, onNodeLoaded notes where the moving
 * parts stand, setData fills the names and starts the typing, and placeBar shows progress. Two
 * animations run apart: an action on m_label4 feeds the goal text from targetChars, while the bar
 * follows loadStep and loadStepWidth, which this class only reads. The layout must be loaded
 * before setData or placeBar, or there are no nodes to fill or move.
 */
#include "guide/CampaignLoadingUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/ContentSizeMask.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"

namespace {

const engine::Color3B kGold{216, 140, 21};
const engine::Color3B kGrey{183, 183, 183};

void style(engine::Label* label, int size, engine::Color3B fill) {
  if (label == nullptr) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, engine::Color3B(), false);
  setLabelStyle(label, definition, false, engine::Color3B(), 0);
}

int32_t wholeX(const engine::Node* node) { return node != nullptr ? static_cast<int32_t>(node->getPositionX()) : 0; }

// The length of the UTF-8 sequence a lead byte starts; continuation bytes
// and ASCII stand alone.
size_t sequenceLength(unsigned char lead) {
  // Covers continuation bytes too, so a stray one counts as a single unit and getIncisionStr moves
  // on by at least one byte. A lead byte of 0xE4 gives 3.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  return 6;
}

}  // namespace

CampaignLoadingUI* CampaignLoadingUI::showUI() {
  return dynamic_cast<CampaignLoadingUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "CampaignLoadingUI", kLayout, new CampaignLoadingUILoader(), engine::Director::getInstance()->getWinSize()));
}

void CampaignLoadingUI::getIncisionStr(const std::string& text, std::vector<std::string>& list) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    list.push_back(text.substr(at, length));
    at += length;
  }
}

bool CampaignLoadingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // A name the layout does not supply leaves its field null, which is why the methods below test
  // the nodes before use.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLine", engine::NineSliceSprite, m_progressLine);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressBar", engine::Sprite, m_progressBar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressMove", engine::Sprite, m_progressMove);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressMask", ContentSizeMask, m_progressMask);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label1", engine::Label, m_label1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label2", engine::Label, m_label2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label3", engine::Label, m_label3);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label4", engine::Label, m_label4);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label5", engine::Label, m_label5);
  return false;
}

void CampaignLoadingUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // Start positions are cut to whole numbers and kept, because placeBar works from them and not
  // from the current positions.
  moveStartX = wholeX(m_progressMove);
  barStartX = wholeX(m_progressBar);
  maskStartX = wholeX(m_progressMask);
  style(m_label1, 50, kGold);
  style(m_label2, 40, kGrey);
  style(m_label3, 40, kGold);
  style(m_label4, 35, kGrey);
  style(m_label5, 35, kGrey);
}

void CampaignLoadingUI::setData(int32_t stageId, int32_t chapterNo) {
  stageId_ = stageId;
  chapterNo_ = chapterNo;
  const LanguageManager* language = LanguageManager::instance(true);
  const std::string stage = std::to_string(stageId);
  // Chapter numbers start at 1 but the text keys at 0: chapter 1 reads "HallCampaign_Name_0".
  if (m_label1 != nullptr) m_label1->setString(language->getLanguage("HallCampaign_Name_" + std::to_string(chapterNo - 1)));
  if (m_label2 != nullptr) m_label2->setString(language->getLanguage("HallCampaignPoint_Name_" + stage));
  if (m_label3 != nullptr) m_label3->setString(language->getLanguage("HallCampaign_Loading_Title_1"));
  targetChars.clear();
  getIncisionStr(language->getLanguage("CampaignUI_campaignTarget" + stage), targetChars);
  targetCharIndex = 0;
  if (m_label4 != nullptr) {
    m_label4->setString("");
    // Stops the typing of an earlier setData call; otherwise two actions would advance the same
    // targetCharIndex and the text would type at double pace.
    m_label4->stopAllActions();
    m_label4->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([this] { typeTick(); }), engine::DelayTime::create(kTypeSeconds)})));
  }
  if (m_label5 != nullptr) m_label5->setString("");
}

void CampaignLoadingUI::typeTick() {
  // The stop comes one tick after the last character: "Go" shows "--G", then "--Go", and the third
  // tick ends the action. An empty goal stops at once and never shows "--". m_label4 needs no null
  // test, as setData starts the ticks only when it exists.
  if (targetCharIndex >= targetChars.size()) {
    m_label4->stopAllActions();
    return;
  }
  const std::string& next = targetChars[targetCharIndex];
  m_label4->setString(targetCharIndex == 0 ? "--" + next : m_label4->getString() + next);
  ++targetCharIndex;
}

float CampaignLoadingUI::barTravel() const {
  const engine::Node* parent = m_progressBar != nullptr ? m_progressBar->getParent() : nullptr;
  return parent != nullptr ? parent->getContentSize().width : 0.0f;
}

void CampaignLoadingUI::placeBar() {
  // The offset is taken from the start each time, so repeated calls do not add up. With loadStep 3
  // and a width of 10, the mover and mask stand 30 right of their starts and the bar 30 left.
  const float moved = static_cast<float>(loadStep) * loadStepWidth;
  if (m_progressMove != nullptr) m_progressMove->setPositionX(static_cast<float>(moveStartX) + moved);
  if (m_progressBar != nullptr) m_progressBar->setPositionX(static_cast<float>(barStartX) - moved);
  if (m_progressMask != nullptr) m_progressMask->setPositionX(static_cast<float>(maskStartX) + moved);
}
