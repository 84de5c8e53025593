/*
 * Shows a player's standing in the competition season and hosts the team lobby for its matches.
 * The layout binds its nodes and onNodeLoaded() hides every state panel; the first time the view
 * is in the foreground it requests the season, and onSeasonReply() stores the answer in members
 * before showContestState() picks the one panel that fits. Seats, tabs and matching are handed to
 * team_, which also receives the match socket's messages. The panel methods read only the stored
 * members, so these must be filled before a panel is shown.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"

#include <cstdio>
#include <cstdlib>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/MessageTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/UnitProgressBar.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/RoomTypes.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionRaceCourseUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RulesOfCompetitionUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kButtonShadow{124, 75, 22};
constexpr engine::Color3B kTipColour{103, 114, 132};
constexpr engine::Color3B kResultTipColour{116, 121, 150};
constexpr engine::Color3B kTitleShadow{72, 148, 220};
constexpr engine::Color3B kStateColour{247, 192, 93};
constexpr engine::Color3B kPanelText{254, 254, 254};
constexpr engine::Color3B kFormText{165, 188, 228};
constexpr engine::Color4B kBoxText{165, 188, 228, 255};
constexpr engine::Color4B kBoxPlaceholder{135, 151, 180, 255};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr const char* kTitleFrame = "CompetitionUI/CompetitionMatchUI_title.png";
constexpr const char* kRankSheet = "panel/armyrank_icon.plist";
constexpr const char* kMatchSheet = "panel/militaryRankBattleMatchUI.plist";
constexpr const char* kCompetitionSheet = "panel/CompetitionUI.plist";
// Battles per round when the "Race" config row is absent, does not parse or lacks the player's
// stage.
constexpr int kDefaultBattles = 5;
// The value of myTop from which the final screen shows a rank instead of the name of a stage.
constexpr int kLastStage = 4;
constexpr float kFloatSeconds = 2.0f;
// Distance above and below the resting place: the first move covers 10 units, each later one 20,
// all in the same time.
constexpr float kFloatReach = 10.0f;
constexpr float kBoxWidthMargin = 10.0f;
// Tags of the children in a contact row: the caption, and the frame that an edit box is put into.
constexpr int kRowLabelTag = 1;
constexpr int kBoxFrameTag = 2;

LanguageManager& language() { return *LanguageManager::instance(true); }
// The args fill the placeholders of the text found under the key; they are not part of the key.
std::string text(const std::string& key, const std::vector<std::string>& args = {}) {
  return language().getLanguage(key, args);
}
// Builds the key from a pattern and a number, so "CompetitionMatchUI_contestStage%d" with 2 looks
// up "CompetitionMatchUI_contestStage2". A key beyond 95 characters would be cut off by the
// buffer.
std::string numbered(const char* pattern, int value, const std::vector<std::string>& args = {}) {
  char key[96];
  std::snprintf(key, sizeof key, pattern, value);
  return text(key, args);
}
engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::getInstance(); }

// Like show() and visible(), accepts null, so a node that the layout does not bind needs no check
// at the call.
void style(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour = kBlack) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}
void show(engine::Label* label, const std::string& line) {
  if (label) label->setString(line);
}
void visible(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}
void titleStyle(ControlButtonBase* button, int size, engine::Color3B fill, engine::Color3B shadow) {
  if (button) style(button->getTitleLabel(), size, fill, true, shadow);
}
// Drops the sender and event of the control, so an action has to capture what it needs. The owner
// is passed on as the target of the registration.
void onTouchUp(ControlButtonBase* button, engine::Object* owner, std::function<void()> action) {
  if (!button) return;
  button->addTargetWithActionForControlEvents(
      owner, [action = std::move(action)](engine::Object*, int) { action(); }, engine::Control::kEventTouchUpInside);
}
// Gives null for a missing parent, a missing child or a child that is not a label; style() and
// show() then do nothing.
engine::Label* taggedLabel(engine::Node* parent, int tag) {
  return parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
}
// A missing config row reads as an empty string, which callers take as "keep the default".
std::string rowValue(const char* name) {
  const CFGPublic* row = CFGPublic::getConfig(name);
  return row ? row->value : std::string();
}

}  // namespace

// A view whose init() fails is released here and reported as null. A good one is autoreleased, so
// whoever receives it must retain it or add it to a parent to keep it.
engine::Node* CompetitionMatchUILoader::createNode() const {
  auto* view = new CompetitionMatchUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

// Picks the tall layout on iPhone X style screens. The result is null if loading does not yield a
// view of this class.
CompetitionMatchUI* CompetitionMatchUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<CompetitionMatchUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new CompetitionMatchUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// The socket callbacks are tied to this object and must be removed with removeCallback(this)
// before it goes; onExit() and the destructor both do so.
CompetitionMatchUI::CompetitionMatchUI()
    : team_({kViewId, static_cast<PlayerInfo::ReconnectFlag>(kMatchingReconnectFlag), false}) {
  using Self = CompetitionMatchUI;
  g_SocketMatch.addCallback(MatchMessages::kTeamMatchState, this, &Self::reqMatchToByTeamInfo);
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &Self::recvInRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &Self::recvOutRoom);
  addCustomListener(HallScene::kMatchDisconnectEvent, [this](engine::CustomEvent*) { toMatchSocketDisconnect(); });
  addCustomListener(GameController::kRemoveMatchingCancelEvent, [this](engine::CustomEvent*) { toMatchingCancel(); });
  frames().addSpriteFramesWithFile(kRankSheet);
}

// Also covers a view that was created but never entered the scene, for which onExit() does not
// run.
CompetitionMatchUI::~CompetitionMatchUI() {
  g_SocketMatch.removeCallback(this);
  for (engine::EditBox* box : contactBoxes) {
    if (box) box->setDelegate(nullptr);
  }
}

// Ends the socket messages as soon as the view leaves the scene, since a remaining reference can
// delay the destructor.
void CompetitionMatchUI::onExit() {
  BaseView::onExit();
  g_SocketMatch.removeCallback(this);
}

// Offers each named layout node to three owners in turn: this view, team_ for the lobby's nodes,
// and at the end the embedded top bar.
bool CompetitionMatchUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, m_pHallPlayInfoBar);
  // team_ comes before the view's own list, so a name it claims never reaches the lines below.
  if (team_.assignMember(target, this, memberName, node)) return true;
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesBtn", ControlButtonBase, m_rulesBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_submitBtn", ControlButtonBase, m_submitBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRIntimacyTip", engine::Label, m_pRIntimacyTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerNode", engine::Node, m_playerNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSubmitNode", engine::Node, m_playerSubmitNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestResultNode", engine::Node, m_contestResultNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestOverNode", engine::Node, m_contestOverNode);
  // Layout names count from 1 and the array from 0, so "m_detailsNode4" lands in m_detailsNode[3],
  // the frame of the finished season.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailsNode1", engine::Node, m_detailsNode[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailsNode2", engine::Node, m_detailsNode[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailsNode3", engine::Node, m_detailsNode[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailsNode4", engine::Node, m_detailsNode[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightPanel", engine::Node, m_rightPanel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestState", engine::Label, m_contestState);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestProcess", engine::Label, m_contestProcess);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestBg", engine::Sprite, m_contestBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankingListText", EfRichText, m_rankingListText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_myContestTitle", engine::Label, m_myContestTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestProcessNode", engine::Node, m_contestProcessNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestProcessLabel", engine::Label, m_contestProcessLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestSurplusLabel", engine::Label, m_contestSurplusLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestSurplusText", engine::Label, m_contestSurplusText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contesTillustrate", engine::Label, m_contesTillustrate);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerSubmitIllustrate", engine::Label, m_playerSubmitIllustrate);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestPlaying", engine::Label, m_contestPlaying);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputNode1", engine::Node, m_inputNode[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputNode2", engine::Node, m_inputNode[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputNode3", engine::Node, m_inputNode[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestResultLabel", engine::Label, m_contestResultLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestResult", engine::Label, m_contestResult);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contestResultIllustrate", engine::Label, m_contestResultIllustrate);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_endLogo", engine::Sprite, m_endLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_placeNode1", engine::Node, m_placeNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_placeNode2", engine::Node, m_placeNode2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_myContestResultLabel", engine::Label, m_myContestResultLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_myContestResult", engine::Label, m_myContestResult);
  // The members of the embedded top bar are its own.
  if (target != this) return false;
  // The bar is passed as its own target, because it is the owner of these members. Its pointer has
  // to be bound before any of its members can be taken.
  return m_pHallPlayInfoBar && m_pHallPlayInfoBar->onAssignCCBMemberVariable(m_pHallPlayInfoBar, memberName, node);
}

// Runs once the nodes are bound. It wires the buttons, sets the texts that do not depend on the
// season and leaves all state panels hidden until the reply comes.
void CompetitionMatchUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_pHallPlayInfoBar) {
    m_pHallPlayInfoBar->setInfoNodeVisible(false);
    m_pHallPlayInfoBar->setImgTitle(kTitleFrame);
    // The return button goes through leave(), so the lobby can ask before the player drops out of
    // a team.
    m_pHallPlayInfoBar->setRtnButtonCallBack([this] { leave(); });
  }
  team_.setUpTabs(this, [this](int tab) { onToggleClicked(tab); });
  team_.createInvitationList(kInvitationRowHeight, kViewId);
  // Each handler captures its own button, which lets toTouchButton() tell them apart by pointer.
  // Null entries are skipped by onTouchUp().
  for (ControlButtonBase* button : {team_.startButton(), m_rulesBtn, m_submitBtn}) {
    onTouchUp(button, this, [this, button] { toTouchButton(button); });
  }
  titleStyle(team_.startButton(), 36, kWhite, kButtonShadow);
  titleStyle(m_submitBtn, 36, kWhite, kButtonShadow);
  team_.styleSeatNames();
  style(m_pRIntimacyTip, 26, kTipColour, false);
  show(m_pRIntimacyTip, text("TeamMatchIntimacyTip"));
  if (m_rankingListText) {
    m_rankingListText->setEvent(1, [] {
      if (CompetitionRaceCourseUI* screen = CompetitionRaceCourseUI::showUI()) screen->pushSelfToViewStack();
    });
    m_rankingListText->setString(text("CompetitionMatchUI_viewDetails"));
    m_rankingListText->commitSetting();
    // Stays hidden until showContestState() has a season to link to.
    m_rankingListText->setVisible(false);
  }
  style(m_contestResultIllustrate, 26, kResultTipColour, false);
  show(m_contestResultIllustrate, text("CompetitionMatchUI_resultIllustrate"));
  // Without this config row team_ keeps the start count it already has.
  const std::string required = rowValue("RankStartPlayerNum");
  if (!required.empty()) team_.setStartPlayerNum(static_cast<int16_t>(std::atoi(required.c_str())));
  style(m_myContestTitle, 30, kWhite, true, kTitleShadow);
  show(m_myContestTitle, text("CompetitionMatchUI_myContestTitle"));
  team_.reset();
  visible(team_.startButton(), false);
  visible(m_endLogo, false);
  for (engine::Node* panel : {m_playerNode, m_playerSubmitNode, m_contestResultNode, m_contestOverNode}) {
    visible(panel, false);
  }
  for (engine::Node* frame : m_detailsNode) visible(frame, false);
  // Six slots with a "nobody yet" text, three for each final list. They must exist before a reply
  // comes, because onSeasonReply() writes into them by index.
  finalistNames.assign(6, text("playercard_card_title_null"));
  frames().addSpriteFramesWithFile(kMatchSheet);
}

// --- The season ---------------------------------------------------------------------

void CompetitionMatchUI::onDidCreateAtForeground() {
  if (seasonAsked_) return;
  seasonAsked_ = true;
  Model::RequestWithCallBack(this, kSeasonRequest, "{}", [this](const std::string& reply) { onSeasonReply(reply); },
                             Model::SYNC_NONE);
}

// Copies only the groups the reply contains, so a missing group keeps its earlier or initial
// values. A reply without data changes nothing, and the panels stay hidden.
void CompetitionMatchUI::onSeasonReply(const std::string& reply) {
  const competition::SeasonReply season = competition::readSeason(reply);
  if (!season.hasData) return;
  seasonState = season.seasonState;
  if (season.hasZone) {
    zoneN = season.zoneN;
    zoneId = season.zoneId;
    zoneM = season.zoneM;
  }
  // Stays 0 when the reply has no data about the player, which rules out the team lobby below.
  int16_t roomType = 0;
  if (season.hasMy) {
    myState = season.myState;
    roomType = competition::roomTypeOf(myState);
    myBattles = season.myBattles;
    myRound = season.myRound;
    myWins = season.myWins;
    myTop = season.myTop;
    canStart = season.canStart;
    myRank = season.myRank;
  }
  if (season.hasContact) {
    contactQQ = season.qq;
    contactWeChat = season.weChat;
    contactPhone = season.phone;
  }
  if (season.hasRanking) {
    for (size_t i = 0; i < season.first.size(); ++i) finalistNames[i] = season.first[i];
    // The second list follows the three slots of the first, so its entry 1 goes to
    // finalistNames[4].
    for (size_t i = 0; i < season.second.size(); ++i) finalistNames[3 + i] = season.second[i];
  }
  // The list needs the room type and the permission before onToggleClicked(1) asks it for data
  // further down.
  if (HallBattleInvitationList* inviteList = team_.invitationList()) {
    inviteList->setRoomType(roomType);
    inviteList->setCanInvite(canStart);
  }
  // Only a player still competing, with a known room type and leave to start, gets a lobby.
  // reqSocket decides whether the match socket is requested too; the first tab is opened either
  // way.
  if ((myState == 1 || myState == 2) && roomType != 0 && canStart) {
    if (reqSocket) GameController::instance(true)->getCreatTeamMatchSocketData(roomType);
    onToggleClicked(1);
  }
  // Comes last, as the panels read the members stored above.
  showContestState(seasonState);
}

// Shows one detail frame with its panel. Season state 3 wins over the player's own state, so
// everybody then sees the final lists; in states 1 and 2 myState decides. With season state 2 and
// myState 3, for example, the contact form appears. Any other season state leaves the screen
// untouched.
void CompetitionMatchUI::showContestState(int16_t state) {
  if (state < 1 || state > 3) return;
  // Everything is hidden first so that a change of state cannot leave two panels on screen.
  for (engine::Node* panel : {m_playerNode, m_playerSubmitNode, m_contestResultNode, m_contestOverNode}) {
    visible(panel, false);
  }
  for (engine::Node* frame : m_detailsNode) visible(frame, false);
  showRaceAreaInfo(state);
  showButtonWithState(myState);
  visible(m_rankingListText, true);
  // The right panel belongs to the competing state alone, which turns it on again below.
  visible(m_rightPanel, false);
  if (state == 3) {
    visible(m_detailsNode[3], true);
    visible(m_contestOverNode, true);
    showChampionInfo();
  } else if (myState == 1 || myState == 2) {
    visible(m_detailsNode[0], true);
    visible(m_playerNode, true);
    visible(m_rightPanel, true);
    initPlayerContestUI();
  } else if (myState == 3 || myState == 4) {
    visible(m_detailsNode[1], true);
    visible(m_playerSubmitNode, true);
    initPlayerSubmitUI();
  } else {
    visible(m_detailsNode[2], true);
    visible(m_contestResultNode, true);
    showMyResultInfo();
  }
}

// The zone text depends on the season state, and the process line is blank except in state 1. The
// background follows myTop: with 2 it is "CompetitionMatchUI/CompetitionMatchUI_contestBg2.png".
void CompetitionMatchUI::showRaceAreaInfo(int16_t state) {
  style(m_contestState, 36, kStateColour, false);
  show(m_contestState, numbered("CompetitionMatchUI_contestState%d", state, {std::to_string(zoneId)}));
  style(m_contestProcess, 36, kStateColour, false);
  show(m_contestProcess, state == 1 ? text("CompetitionMatchUI_contestProcessText",
                                           {std::to_string(zoneN), std::to_string(zoneM)})
                                    : std::string());
  // The background frame is looked up by name just below, so its sheet must be loaded by then.
  frames().addSpriteFramesWithFile(kCompetitionSheet);
  if (m_contestBg) {
    char frame[80];
    std::snprintf(frame, sizeof frame, "CompetitionMatchUI/CompetitionMatchUI_contestBg%d.png", myTop);
    m_contestBg->setSpriteFrame(frame);
  }
}

// Takes the player's state, not the season's, unlike showRaceAreaInfo().
void CompetitionMatchUI::showButtonWithState(int16_t state) {
  if (state == 1 || state == 2) {
    if (ControlButtonBase* start = team_.startButton()) {
      start->setTitle(text("CompetitionMatchUI_startBtn"));
      start->setEnabled(canStart);
    }
  } else if (state == 3 || state == 4) {
    if (m_submitBtn) m_submitBtn->setTitle(text("CompetitionMatchUI_submitBtn"));
  } else {
    visible(team_.startButton(), false);
  }
}

// Fills the panel of a competing player from the "Race" config row, which has one object per stage
// with the wins needed and the battles allowed.
void CompetitionMatchUI::initPlayerContestUI() {
  const char* stage = myState == 1 ? "Election" : "Carefully";
  int battles = kDefaultBattles;
  rapidjson::Document race;
  const std::string raceRow = rowValue("Race");
  // If any of these tests fails, winsNeeded keeps its value and battles stays at the default.
  if (!raceRow.empty() && engine::JsonReader::parse(raceRow, race, nullptr) && race.IsObject()) {
    if (const rapidjson::Value* member = jsonObjectMember(race, stage)) {
      winsNeeded = static_cast<int16_t>(JsonSafeGetUtil<int>::get(*member, "BattleWin"));
      battles = JsonSafeGetUtil<int>::get(*member, "BattleNum");
    }
  }
  if (m_contestProcessNode) {
    // The old bar goes first, so a repeated call does not stack a second one. The new bar needs
    // winsNeeded, which is why the config is read before it.
    if (contestProgressBar) contestProgressBar->removeFromParent();
    contestProgressBar =
        UnitProgressBar::create(winsNeeded, myWins, UnitProgressBar::ProgressBarStyle_Competition, 3.0f, nullptr);
    if (contestProgressBar) m_contestProcessNode->addChild(contestProgressBar);
  }
  style(m_contestProcessLabel, 30, kPanelText, false);
  show(m_contestProcessLabel, text("CompetitionMatchUI_contestProcessLabel",
                                   {numbered("CompetitionMatchUI_contestStage%d", myState), std::to_string(myRound)}));
  style(m_contestSurplusLabel, 30, kPanelText, false);
  show(m_contestSurplusLabel, text("CompetitionMatchUI_contestSurplusLabel"));
  style(m_contestSurplusText, 30, kPanelText, false);
  // Battles left in the round: with 5 allowed and 3 played the label shows 2.
  show(m_contestSurplusText, std::to_string(battles - myBattles));
  if (m_contestSurplusLabel && m_contestSurplusText) {
    // Places the number behind its caption, so both texts have to be set before this call.
    gComponentFollowLayout(m_contestSurplusLabel, 0.0f, 0, m_contestSurplusText, nullptr);
  }
  style(m_contesTillustrate, 24, kPanelText, false);
  show(m_contesTillustrate, text("CompetitionMatchUI_contesTillustrate", {std::to_string(winsNeeded)}));
  // Explains the disabled start button, whose state comes from the same canStart.
  if (!canStart) MessageTip::addShowErrorTip(text("CompetitionMatchUI_haveBattle").c_str(), 1, 2.0f);
}

// Builds the contact form, one edit box per row. Rows are WeChat, QQ and phone in that order,
// which submitContact() relies on when it names the values.
void CompetitionMatchUI::initPlayerSubmitUI() {
  const std::string* prefill[kSeats] = {&contactWeChat, &contactQQ, &contactPhone};
  for (int i = 0; i < kSeats; ++i) {
    engine::Node* row = m_inputNode[i];
    if (!row) continue;
    engine::Label* label = taggedLabel(row, kRowLabelTag);
    style(label, 30, kWhite, false);
    show(label, numbered("CompetitionMatchUI_inputLabel%d", i));
    engine::Node* frame = row->getChildByTag(kBoxFrameTag);
    // A box that already exists is kept, so a second call neither doubles it nor overwrites what
    // the player has typed.
    if (!frame || contactBoxes[i]) continue;
    engine::Size size = frame->getContentSize();
    // Keeps the box 10 units narrower than its frame.
    size.width -= kBoxWidthMargin;
    engine::EditBox* box = engine::EditBox::create(size, engine::NineSliceSprite::create());
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setFont(kFont, 26.0f);
    box->setFontColor(kBoxText);
    box->setPlaceholderFont(kFont, 20.0f);
    box->setPlaceholderFontColor(kBoxPlaceholder);
    box->setPlaceHolder(numbered("CompetitionMatchUI_inputPlaceHolder%d", i));
    box->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    // Row 0 is free text with its own length limit; the other two bring up numeric input and share
    // a limit.
    box->setInputMode(i == 0 ? engine::EditBox::InputMode::SingleLine : engine::EditBox::InputMode::Numeric);
    box->setMaxLength(i == 0 ? kContactNameLength : kContactNumberLength);
    // Contacts sent earlier come back with the season reply. An empty one leaves the placeholder
    // visible.
    if (!prefill[i]->empty()) box->setText(*prefill[i]);
    box->setName("contactBox" + std::to_string(i));
    frame->addChild(box);
    contactBoxes[i] = box;
  }
  style(m_playerSubmitIllustrate, 24, kFormText, false);
  show(m_playerSubmitIllustrate, text("CompetitionMatchUI_submitIllustrate"));
  style(m_contestPlaying, 30, kWhite, false);
  show(m_contestPlaying, numbered("CompetitionMatchUI_contesRuning%d", myState, {std::to_string(myRound)}));
}

// For a player who is neither competing nor filling in the form: names the stage reached, taken
// from myTop.
void CompetitionMatchUI::showMyResultInfo() {
  style(m_contestResultLabel, 34, kWhite, false);
  style(m_contestResult, 34, kWhite, false);
  show(m_contestResultLabel, text("CompetitionMatchUI_contestResultLabel"));
  show(m_contestResult, numbered("CompetitionMatchUI_contestStage%d", myTop));
  visible(m_rightPanel, false);
  // Lays out caption and value side by side in their common parent, after the texts have given
  // them their final widths.
  if (m_contestResultLabel && m_contestResultLabel->getParent() && m_contestResult) {
    gComponentHorizontalLayout(m_contestResultLabel->getParent(), 0.0f, m_contestResultLabel, m_contestResult, nullptr);
  }
}

// The screen of a finished season: both final lists, then the player's own result.
void CompetitionMatchUI::showChampionInfo() {
  visible(m_endLogo, true);
  engine::Node* places[2] = {m_placeNode1, m_placeNode2};
  for (int list = 0; list < 2; ++list) {
    for (int tag = 1; tag <= 3; ++tag) {
      engine::Label* label = taggedLabel(places[list], tag);
      style(label, 30, kPanelText, false);
      // Label tags run from 1 to 3, and list 1 starts at slot 3: list 1 with tag 2 reads slot 1 *
      // 3 + 2 - 1 = 4.
      show(label, finalistNames[static_cast<size_t>(list * 3 + tag - 1)]);
    }
  }
  show(m_myContestResultLabel, text("CompetitionMatchUI_contestResultLabel"));
  std::string result;
  // In the last stage ranks 1 and 2 have texts of their own and other ranks share one with the
  // number filled in. With myTop 4, rank 1 uses "CompetitionRaceCourseUI_ranking1" and rank 3 uses
  // "CompetitionRaceCourseUI_ranking" with "3". A lower myTop gives the name of the stage.
  if (myTop == kLastStage && (myRank == 1 || myRank == 2)) {
    result = numbered("CompetitionRaceCourseUI_ranking%d", myRank);
  } else if (myTop == kLastStage) {
    result = text("CompetitionRaceCourseUI_ranking", {std::to_string(myRank)});
  } else {
    result = numbered("CompetitionMatchUI_contestStage%d", myTop);
  }
  show(m_myContestResult, result);
  for (engine::Node* place : places) {
    if (!place) continue;
    const engine::Vec2 at = place->getPosition();
    // Stops a loop already running, so two of them never move the same node.
    place->stopAllActions();
    place->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kFloatSeconds, engine::Vec2(at.x, at.y - kFloatReach)),
         engine::MoveTo::create(kFloatSeconds, engine::Vec2(at.x, at.y + kFloatReach))})));
  }
}

// --- Tabs, buttons, the contact form ------------------------------------------------------

void CompetitionMatchUI::onToggleClicked(int tab) {
  team_.styleTabs(tab, true);
  if (team_.invitationList() && tab >= 1 && tab <= kSeats) team_.invitationList()->getData(tab);
}

// The start button only sends the request. The seats change when the server's match state message
// reaches reqMatchToByTeamInfo().
void CompetitionMatchUI::toTouchButton(engine::Object* sender) {
  if (sender == team_.startButton()) {
    g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kStartTeamMatch));
  } else if (sender == m_rulesBtn) {
    if (RulesOfCompetitionUI* rules = RulesOfCompetitionUI::showUI()) rules->pushSelfToViewStack();
  } else if (sender == m_submitBtn) {
    submitContact();
  }
}

// One filled box is enough. The text is not checked further, so a single space counts as filled.
bool CompetitionMatchUI::checkContact() const {
  for (engine::EditBox* box : contactBoxes) {
    if (box && !box->getText().empty()) return true;
  }
  return false;
}

// Sends all three members even when some are empty: with only the phone filled in, WeChat and QQ
// go out as "". The success tip waits for the reply.
void CompetitionMatchUI::submitContact() {
  if (!checkContact()) {
    MessageTip::addShowErrorTip(text("please_input_contact").c_str(), 1, 2.0f);
    return;
  }
  // A box that was never built, because its row or frame is missing, reads as empty.
  auto boxText = [this](int i) { return contactBoxes[i] ? contactBoxes[i]->getText() : std::string(); };
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  // Same order as the rows in initPlayerSubmitUI(); changing one without the other would send
  // values under the wrong names.
  const char* members[kSeats] = {"WeChat", "QQ", "Phone"};
  for (int i = 0; i < kSeats; ++i) {
    writer.Key(members[i]);
    const std::string value = boxText(i);
    // Passing the length avoids measuring the text again, and the writer does the JSON escaping of
    // what the player typed.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  }
  writer.EndObject();
  contactGate_.send(this, kContactRequest, buffer.GetString(), [](const std::string&) {
    MessageTip::addShowNormalTip(text("CompetitionMatchUI_sumbitContactSuccess").c_str(), 1, 2.0f);
  });
}

// --- Seats and matching -------------------------------------------------------------------

void CompetitionMatchUI::setPlayerData(int16_t roomType, int32_t roomId, std::vector<MatchRoomPlayer>& players,
                                       long long leader, bool isMatching) {
  MatchLobbyData::setPlayerData(roomType, roomId, players, leader, isMatching);
  team_.fill(roomType, roomId, players, leader);
  if (isMatching) showMatchingState();
}

void CompetitionMatchUI::recvInRoom(void* message, unsigned length) { team_.playerEntered(message, length); }

void CompetitionMatchUI::recvOutRoom(void* message, unsigned length) { team_.playerLeft(message, length); }

void CompetitionMatchUI::reqMatchToByTeamInfo(void* message, unsigned length) { team_.matchState(message, length); }

void CompetitionMatchUI::showMatchingState() { team_.enterMatching(); }

// Reached through the cancel event registered in the constructor, not through a button of this
// view.
void CompetitionMatchUI::toMatchingCancel() { team_.cancelMatching(); }

// --- Leaving ------------------------------------------------------------------------------

bool CompetitionMatchUI::canExit() const { return team_.canExit(); }

void CompetitionMatchUI::defineExit() { team_.exit(); }

// Leaves at once if team_ permits it. Otherwise the player is asked first, and defineExit() is
// handed over as the action to run on agreement.
void CompetitionMatchUI::leave() {
  if (canExit()) {
    defineExit();
    return;
  }
  TeamLobbySeats::askToLeave(exitRoomClass, [this] { defineExit(); });
}

// With the match socket gone there is no team to ask about, so this skips leave() and returns to
// the main hall directly.
void CompetitionMatchUI::toMatchSocketDisconnect() { GameController::goBackToHallMainUI(); }
