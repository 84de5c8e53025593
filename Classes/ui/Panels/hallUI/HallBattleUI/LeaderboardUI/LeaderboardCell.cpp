/*
 * Fills one reusable table row from a parsed leaderboard record. The layout loader hands over the
 * named nodes first, onNodeLoaded then sets styles and fixed captions, and setData writes the
 * values each time the table gives the cell a new record. Since a cell keeps what it last showed,
 * the setters write both the shown and the hidden state. The base class draws the place and its
 * change, and the two row classes add their own nodes and pass other names on to it. Nodes are
 * checked for null before use, because a layout may lack one.
 */
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCell.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
// Used as the stroke colour of each label, and also as the shadow colour passed for labels without
// a shadow.
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kNameShadow{72, 148, 220};
constexpr engine::Color3B kTextColour{165, 188, 228};
constexpr engine::Color3B kMemberCountColour{231, 174, 92};
constexpr engine::Color3B kDownColour{224, 123, 56};
constexpr engine::Color3B kUpColour{168, 220, 29};
// Indexed by place minus 1, so the order has to stay gold, silver, bronze.
constexpr const char* kMedals[3] = {"leaderboard_goldMedal.png", "leaderboard_silverMedal.png",
                                    "leaderboard_bronzeMedal.png"};

// The shadow flag goes into the font definition and also picks the shadow colour, so the two
// agree. The null check lets onNodeLoaded pass labels that the layout did not supply.
void style(engine::Label* label, int size, engine::Color3B colour, bool shadow) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, shadow);
  setLabelStyle(label, definition, shadow, shadow ? kNameShadow : kBlack, 1);
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Sprites find their frames by name, so the sheets have to be in the cache before setData names a
// frame. The emblem sheet is added only for alliance rows.
void loadSheets(bool alliances) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/soldiersGroup.plist");
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  frames.addSpriteFramesWithFile(LeaderboardRankCell::kSheet);
  frames.addSpriteFramesWithFile("panel/armyrank_icon.plist");
  if (alliances) frames.addSpriteFramesWithFile("panel/teamlogo_icon.plist");
}

// Serves a player's rank and an alliance's average rank alike. The colour depends on the value, so
// it is set again with the text; otherwise a reused row would keep the colour of its previous
// record.
void showRankName(engine::Label* label, int value) {
  if (!label) return;
  label->setString(LanguageManager::instance(true)->getMilitaryRankNameByLv(value, true));
  const engine::Color3B colour = getMilitaryRankTextColorByLv(value);
  label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
}

}  // namespace

// --- Place and change ---------------------------------------------------------------

bool LeaderboardRankCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  // The derived rows call this after trying their own names, so names common to both layouts are
  // bound here only.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nickNameLabel", engine::Label, nickNameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionNameTitle", engine::Label, unionNameTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionNameLabel", engine::Label, unionNameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_medalIcon", engine::Sprite, medalIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankLabel", engine::Node, rankLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankChangeIcon", engine::Sprite, rankChangeIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankChangeLabel", engine::Label, rankChangeLabel_);
  return false;
}

void LeaderboardRankCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(nickNameLabel_, 30, kWhite, true);
  style(unionNameTitle_, 28, kTextColour, false);
  style(unionNameLabel_, 28, kTextColour, false);
  style(rankChangeLabel_, 28, kTextColour, false);
}

// Medal and digits exclude each other, and each branch hides the other's node because a reused
// cell may still show it. Place 2 takes kMedals[1] and hides the digits; place 12 hides the medal
// and builds the pictures 1 and 2.
void LeaderboardRankCell::setRank(int place) {
  if (place >= 1 && place <= 3) {
    if (medalIcon_) {
      medalIcon_->setSpriteFrame(kMedals[place - 1]);
      medalIcon_->setVisible(true);
    }
    if (rankLabel_) rankLabel_->setVisible(false);
    return;
  }
  if (medalIcon_) medalIcon_->setVisible(false);
  if (!rankLabel_) return;
  rankLabel_->setVisible(true);
  // Without this the digits of the cell's previous record would stay under the new ones.
  rankLabel_->removeAllChildren();
  const std::vector<int> digits = leaderboarddata::placeDigits(place);
  // A place such as 1000 yields no digits. The old pictures are already gone, so the row then
  // shows neither a medal nor a number.
  if (digits.empty()) return;
  // The picture of 0 is the measure for the whole number. Were it 20 wide, three digits would make
  // the node 3 * 20 + 2 * 3 = 66 wide, as the gap counts only between digits. If the frame is not
  // found the size is zero and only the gaps remain.
  engine::SpriteFrame* zero = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("leaderboard_num_0.png");
  const engine::Size digit = zero ? zero->getOriginalSize() : engine::Size();
  const float n = static_cast<float>(digits.size());
  rankLabel_->setContentSize(engine::Size(n * digit.width + (n - 1.0f) * kDigitGap, digit.height));
  float x = 0.0f;
  for (int value : digits) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("leaderboard_num_" + std::to_string(value) + ".png");
    if (!picture) continue;
    // With the anchor at the middle of the left edge, x is where the picture starts and half the
    // digit height centres it vertically.
    picture->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    picture->setPosition(engine::Vec2(x, digit.height / 2.0f));
    rankLabel_->addChild(picture);
    // The step uses this picture's own width. A digit whose picture could not be made is skipped
    // above and takes no room.
    x += picture->getContentSize().width + kDigitGap;
  }
}

// The arrow carries the sign and the label only the amount: -4 gives the down arrow and "4", 4
// gives the up arrow and "4". Zero shows the hold line and hides the label, which is why the other
// path has to make the label visible again.
void LeaderboardRankCell::setRankChange(int change) {
  if (change == 0) {
    if (rankChangeIcon_) rankChangeIcon_->setSpriteFrame("leaderboard_holdLine.png");
    if (rankChangeLabel_) rankChangeLabel_->setVisible(false);
    return;
  }
  const bool down = change < 0;
  if (rankChangeIcon_) rankChangeIcon_->setSpriteFrame(down ? "leaderboard_downArrow.png" : "leaderboard_upArrow.png");
  if (!rankChangeLabel_) return;
  const engine::Color3B colour = down ? kDownColour : kUpColour;
  rankChangeLabel_->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
  // The value is widened before it is negated, because the lowest int has no positive counterpart
  // in int: -2147483648 becomes "2147483648".
  rankChangeLabel_->setString(std::to_string(down ? -static_cast<long long>(change) : change));
  rankChangeLabel_->setVisible(true);
}

// --- A player ------------------------------------------------------------------------

LeaderboardCell_MilitaryRank* LeaderboardCell_MilitaryRank::create(const engine::Size& size) {
  // The cast gives null when the loaded root is not of this class or nothing was loaded, so
  // callers have to check the result.
  return dynamic_cast<LeaderboardCell_MilitaryRank*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new LeaderboardCell_MilitaryRankLoader(), size));
}

bool LeaderboardCell_MilitaryRank::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                             engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot", PlayerHeadUI, headShot_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sexSignIcon", engine::Sprite, sexSignIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleRankIcon", engine::Sprite, battleRankIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleRankLabel", engine::Label, battleRankLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_normalNode", engine::Node, normalNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_firstNode", engine::Node, firstNode_);
  // Hands the name on to the base; without this call the shared labels, medal and arrow would stay
  // null.
  return LeaderboardRankCell::onAssignCCBMemberVariable(target, memberName, node);
}

void LeaderboardCell_MilitaryRank::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  // The base styles the labels common to both rows; only the label added here is left to do.
  LeaderboardRankCell::onNodeLoaded(node, loader);
  style(battleRankLabel_, 28, kTextColour, false);
  if (unionNameTitle_) unionNameTitle_->setString(text("Leaderboard_UnionTitle"));
}

// Called again for each record a reused cell shows, so it writes every value that differs between
// records. The sheets come first, since the icons below are set by frame name.
void LeaderboardCell_MilitaryRank::setData(const LeaderboardCellData_MilitaryRank& row) {
  loadSheets(false);
  if (sexSignIcon_) sexSignIcon_->setSpriteFrame("iconRelated/generalPurpose_sex_" + std::to_string(row.sex) + ".png");
  if (headShot_) {
    headShot_->setHead(getHeadIconStr(row.head, true));
    headShot_->setHeadFrame(getHeadWindowStr(row.headFrame, true));
  }
  if (nickNameLabel_) nickNameLabel_->setString(row.nickName);
  // The id decides, not the name: with id 0 the localized text for "no alliance" is shown,
  // whatever unionName holds.
  if (unionNameLabel_) unionNameLabel_->setString(row.unionId != 0 ? row.unionName : text("Leaderboard_NoUnion"));
  if (battleRankIcon_) {
    battleRankIcon_->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(row.militaryRank), true));
  }
  showRankName(battleRankLabel_, row.militaryRank);
  setRank(row.rank);
  setRankChange(row.rankChange);
}

// --- An alliance ----------------------------------------------------------------------

LeaderboardCell_UnionRank* LeaderboardCell_UnionRank::create(const engine::Size& size) {
  return dynamic_cast<LeaderboardCell_UnionRank*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new LeaderboardCell_UnionRankLoader(), size));
}

bool LeaderboardCell_UnionRank::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                          engine::Node* node) {
  // The same layout name as in the player row, but bound to a plain sprite here, since an alliance
  // shows an emblem and not a player's head.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot", engine::Sprite, emblem_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_averageRank", engine::Node, averageRank_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_averageRankLabel", engine::Label, averageRankLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_averageRankValue", engine::Label, averageRankValue_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_teamsLabel", engine::Label, teamsLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_teamsNum", engine::Label, teamsNum_);
  return LeaderboardRankCell::onAssignCCBMemberVariable(target, memberName, node);
}

void LeaderboardCell_UnionRank::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  LeaderboardRankCell::onNodeLoaded(node, loader);
  style(averageRankLabel_, 28, kTextColour, false);
  style(averageRankValue_, 28, kTextColour, false);
  style(teamsLabel_, 28, kTextColour, false);
  style(teamsNum_, 28, kMemberCountColour, false);
  // The shared title label captions the leader in this row, whereas the player row uses it to
  // caption the alliance.
  if (unionNameTitle_) unionNameTitle_->setString(text("Leaderboard_LeaderTitle"));
  if (averageRankLabel_) averageRankLabel_->setString(text("MedalNameLabel"));
  if (teamsLabel_) teamsLabel_->setString(text("Leaderboard_UnionNum"));
}

// Two inherited labels change their meaning here: nickNameLabel_ shows the alliance's name and
// unionNameLabel_ its leader's.
void LeaderboardCell_UnionRank::setData(const LeaderboardCellData_UnionRank& row) {
  loadSheets(true);
  if (emblem_) emblem_->setSpriteFrame(getClubIconStr(row.emblem, true));
  if (nickNameLabel_) nickNameLabel_->setString(row.unionName);
  if (unionNameLabel_) unionNameLabel_->setString(row.leaderName);
  // The average is shown as the name of a military rank in that rank's colour, not as a number.
  showRankName(averageRankValue_, row.averageRank);
  if (teamsNum_) teamsNum_->setString(std::to_string(row.memberCount));
  setRank(row.rank);
  setRankChange(row.rankChange);
}

engine::Node* LeaderboardCell_MilitaryRankLoader::createNode() const {
  return engine::createAutoreleased<LeaderboardCell_MilitaryRank>();
}

engine::Node* LeaderboardCell_UnionRankLoader::createNode() const {
  return engine::createAutoreleased<LeaderboardCell_UnionRank>();
}
