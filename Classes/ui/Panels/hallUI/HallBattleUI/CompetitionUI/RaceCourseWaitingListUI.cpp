/*
 * Fills a fixed page of name and score labels from a server reply each time its tab is selected.
 * The layout binds the labels by the number in their member names, and onNodeLoaded styles them.
 * onSwitchToMySelf sets the caption and sends the request, whose callback rebuilds two parallel
 * vectors and lets showPlayerInfo copy them to the labels. alternateType picks both caption and
 * request, so it has to be set before the tab is selected.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseWaitingListUI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueShadow{0, 144, 236};
constexpr engine::Color3B kNameFill{165, 188, 228};
constexpr engine::Color3B kScoreFill{245, 233, 200};

void style(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}

// The row (1 to 10) a member named `prefix` + number binds; 0 for none.
int rowOf(const char* memberName, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (std::strncmp(memberName, prefix, length) != 0) return 0;
  const int row = std::atoi(memberName + length);
  return row >= 1 && row <= RaceCourseWaitingListUI::kRows ? row : 0;
}

}  // namespace

RaceCourseWaitingListUI* RaceCourseWaitingListUI::showUI(const engine::Size& size) {
  return dynamic_cast<RaceCourseWaitingListUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new RaceCourseWaitingListUILoader(), size));
}

bool RaceCourseWaitingListUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  if (target != this) return false;
  // Row 0 means no match and skips the branch. Rows count from 1 and slots from 0: m_entryName10
  // binds slot 9, while m_entryName11 matches nothing and ends at the final false.
  if (const int row = rowOf(memberName, "m_entryName")) {
    return engine::assignLayoutMember<engine::Label>(node, m_entryName[row - 1], __FILE__, __func__, __LINE__);
  }
  if (const int row = rowOf(memberName, "m_scoreText")) {
    return engine::assignLayoutMember<engine::Label>(node, m_scoreText[row - 1], __FILE__, __func__, __LINE__);
  }
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_alternateDescription", engine::Label, m_alternateDescription);
  return false;
}

void RaceCourseWaitingListUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_alternateDescription, 34, kWhite, true, kBlueShadow);
  for (int i = 0; i < kRows; ++i) {
    style(m_entryName[i], 28, kNameFill, false, kBlack);
    style(m_scoreText[i], 28, kScoreFill, true, kBlueShadow);
  }
}

void RaceCourseWaitingListUI::onSwitchToMySelf(TabEvent*) {
  if (m_alternateDescription) {
    char key[64];
    // The 44 characters before the number, at most six for an int16_t and the terminator fit into
    // the 64 bytes.
    std::snprintf(key, sizeof key, "RaceCourseWaitingListUI_alternateDescription%d", alternateType);
    m_alternateDescription->setString(LanguageManager::instance(true)->getLanguage(key));
  }
  getDate();
}

void RaceCourseWaitingListUI::getDate() {
  Model::RequestWithCallBack(
      this, alternateType == 1 ? kFirstRequest : kSecondRequest, "{\"PC\":10}",
      [this](const std::string& reply) {
        // Without clearing, a second reply would be appended behind the first, and showPlayerInfo,
        // which reads from the front, would go on showing the old names.
        entryNames.clear();
        entryScores.clear();
        const std::string noBody = LanguageManager::instance(true)->getLanguage("CompetitionRaceCourseUI_noBody");
        for (const competition::WaitingRow& row : competition::readWaitingList(reply, noBody)) {
          entryNames.push_back(row.name);
          entryScores.push_back(row.score);
        }
        showPlayerInfo();
      },
      Model::SYNC_COVER_SECOND);
}

void RaceCourseWaitingListUI::showPlayerInfo() {
  // The size of entryNames bounds both vectors, since the callback pushes a name and a score
  // together. Labels past the end of a shorter list keep their text.
  for (size_t i = 0; i < static_cast<size_t>(kRows) && i < entryNames.size(); ++i) {
    if (m_entryName[i]) m_entryName[i]->setString(entryNames[i]);
    if (m_scoreText[i]) m_scoreText[i]->setString(entryScores[i]);
  }
}

engine::Node* RaceCourseWaitingListUILoader::createNode() const {
  return engine::createAutoreleased<RaceCourseWaitingListUI>();
}
