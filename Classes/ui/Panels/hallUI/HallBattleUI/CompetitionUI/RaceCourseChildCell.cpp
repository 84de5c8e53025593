/*
 * Shows one battle of the race course as a row: the names of both sides, then either the score
 * with a win mark or the planned time, and a playback link when a recording exists. onNodeLoaded
 * does the one-time styling and adds the score label, after which setCellData can fill the row
 * again and again. Since a row is reused for other battles, setCellData sets or hides each part on
 * every call. Pressing the link opens the video screen on its recorded tab with that battle
 * selected.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseChildCell.h"

#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/component/NumberLabel.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kNickColour{165, 188, 228};
constexpr engine::Color3B kTimeColour{0, 255, 0};
constexpr const char* kDigits = "CompetitionRaceCourseUI/num%d.png";
constexpr int32_t kLinkEvent = 1;

void style(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, kBlack, 1);
}

// Opens the recorded list of the video screen on the row's battle.
void openRecording(const competition::RaceCourseInfo& row) {
  CompetitionVideoUI* video = CompetitionVideoUI::showUI();
  if (!video) return;
  // The order must match what the recorded page reads from the event: type, zone or round, match
  // id. The array lives only until this function returns, which is enough because the page copies
  // the three numbers during the selection.
  int32_t record[3] = {row.competitionType, row.zoneId, row.matchId};
  video->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, record);
}

}  // namespace

// Any kind other than kFinalsKind gets the group layout and height, so the layout and the size
// always change together.
RaceCourseChildCell* RaceCourseChildCell::showUI(int kind) {
  const bool finals = kind == kFinalsKind;
  return dynamic_cast<RaceCourseChildCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, finals ? kFinalsLayout : kGroupLayout, new RaceCourseChildCellLoader(),
      engine::Size(kWidth, finals ? kFinalsHeight : kGroupHeight)));
}

bool RaceCourseChildCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick1", engine::Label, m_playerNick[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick2", engine::Label, m_playerNick[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick3", engine::Label, m_playerNick[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick4", engine::Label, m_playerNick[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick5", engine::Label, m_playerNick[4]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNick6", engine::Label, m_playerNick[5]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_vsLogo", engine::Sprite, m_vsLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_vsBg", engine::Sprite, m_vsBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_winLogo", engine::Sprite, m_winLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scoreNode", engine::Node, m_scoreNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleTime", engine::Label, m_battleTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playbackLink", EfRichText, m_playbackLink);
  return false;
}

void RaceCourseChildCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (engine::Label* nick : m_playerNick) style(nick, 26, kNickColour, false);
  style(m_battleTime, 24, kTimeColour, true);
  // Both marks stay hidden until setCellData knows whether the battle has been played.
  if (m_vsLogo) m_vsLogo->setVisible(false);
  if (m_winLogo) m_winLogo->setVisible(false);
  scoreLabel = NumberLabel::create(CompetitionVideoUI::kSheet, kDigits, 0.0f);
  if (scoreLabel && m_scoreNode) {
    scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scoreLabel->setString("");
    scoreLabel->setScale(1.0f);
    scoreLabel->setName("scoreLabel");
    m_scoreNode->addChild(scoreLabel);
  }
  // The row is shown, not pressed.
  setLayerTouchEnabled(false);
}

void RaceCourseChildCell::setCellData(const RaceCourseInfo& info) {
  winFrame_ = info.isLastRound ? kWinMark : kAdvanceMark;
  if (m_winLogo) m_winLogo->setSpriteFrame(winFrame_);
  const float centre = getContentSize().width * 0.5f;
  // The score text decides the case: a non-empty score means the battle was played, an empty one
  // that it is still to come.
  if (!info.score.empty()) {
    if (m_vsLogo) m_vsLogo->setVisible(false);
    // The time belongs to a battle not yet played; a recycled row must not show the old one.
    if (m_battleTime) m_battleTime->setVisible(false);
    if (scoreLabel) {
      scoreLabel->setString(info.score);
      scoreLabel->setVisible(true);
    }
    if (m_winLogo) {
      if (info.winSide != 0) {
        // Side 2 has its mark to the right of the centre, any other winner to the left. In a row
        // 800 wide the centre is 400, so side 1 puts the mark at 400 - kMarkOffset. Only x
        // changes; the height stays as the layout set it.
        const float x = info.winSide == 2 ? centre + kMarkOffset : centre - kMarkOffset;
        m_winLogo->setPosition(engine::Vec2(x, m_winLogo->getPosition().y));
      }
      // A score with winSide 0 shows no mark, which also hides the one left by the row's previous
      // battle.
      m_winLogo->setVisible(info.winSide != 0);
    }
  } else {
    if (m_vsLogo) m_vsLogo->setVisible(true);
    if (scoreLabel) scoreLabel->setVisible(false);
    if (m_winLogo) m_winLogo->setVisible(false);
    if (m_battleTime) {
      m_battleTime->setVisible(true);
      m_battleTime->setString(info.battleTime);
    }
  }
  // Labels 0 to 2 hold side A and 3 to 5 side B, so i = 1 fills labels 1 and 4.
  for (int i = 0; i < 3; ++i) {
    if (m_playerNick[i]) m_playerNick[i]->setString(info.teamANames[i]);
    if (m_playerNick[3 + i]) m_playerNick[3 + i]->setString(info.teamBNames[i]);
  }
  if (!m_playbackLink) return;
  // Cleared before either branch, so that a reused row cannot open the recording of the battle it
  // showed before.
  m_playbackLink->clearAllEvent();
  if (info.hasVideo) {
    m_playbackLink->setTypeLabel(static_cast<EfRichText::TypeLabel>(1));
    // The link may be pressed long after this call, when the referenced info may be gone, so the
    // handler keeps its own copy.
    const RaceCourseInfo row = info;
    m_playbackLink->setEvent(kLinkEvent, [row] { openRecording(row); });
    m_playbackLink->setString(LanguageManager::instance(true)->getLanguage("CompetitionRaceCourseUI_playbackLink"));
    m_playbackLink->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_playbackLink->commitSetting();
    // Comes after the score branch on purpose: a battle with a recording but no score had its time
    // made visible above, and the link takes precedence over it.
    if (m_battleTime) m_battleTime->setVisible(false);
  } else {
    m_playbackLink->setString("");
    m_playbackLink->commitSetting();
  }
}

engine::Node* RaceCourseChildCellLoader::createNode() const { return engine::createAutoreleased<RaceCourseChildCell>(); }
