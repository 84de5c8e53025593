#include "HallTour.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Slider.h"
#include "foundation/UnitTypeIds.h"
#include "engine/widgets/EditBox.h"
#include "support/NodeTaps.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatWordUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/RewardSoldierUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"
#include "Common/component/CollectionView.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/TableView_FilterList.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "battle/scene/BattleScene.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampBattleResultUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupCell.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"
#include "Common/component/CollectionView.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmpowerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "login/LoginUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleCellUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/PersonalMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchUI.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextNode.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionRaceCourseUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RulesOfCompetitionUI.h"

namespace host {

namespace {

// A view is pressed once it has been on top this long (its slide is over).
constexpr double kSettleSeconds = 0.5;
// How long a step waits for its view and its other waits (virtual time, and
// real time for what the servers answer).
constexpr double kPatienceSeconds = 10.0;
constexpr std::chrono::seconds kRealPatience{10};
// The finger of the tour's taps.
constexpr int kTourTouchId = 42;
// The buy box (the common message box of type 3) the mall's offers open.
constexpr int kBuyBoxView = 63;
// The matching float (not a view) and the view on top while it floats.
constexpr const char* kFloat = "MatchingFloatingWindowUI";
constexpr int kMatchingView = 72;
// The box of a server's sign-out (the common message box of type 1).
constexpr int kKickOffBoxView = 1;

struct ViewName {
  int id;
  const char* name;
};

const ViewName kViewNames[] = {
    {4, "HallMainUI"},          {5, "SoldierUI"},          {48, "HallBackPackUI"},     {53, "HallChatMainUI"},
    {57, "HallMallUI"},         {62, "HallSocialContactUI"}, {72, "HallSelectBattleUI"}, {73, "HallTrainingCampUI"},
    {79, "HallCampaignUI"},     {80, "CampaignChapterUI"},   {85, "CompetitionMatchUI"},  {12, "PrepareUI"},
    {63, "CommonMessageBoxUI"}, {27, "HallGrowUpUI"},        {64, "MessageBox"},          {34, "GameSettingUI"},
    {52, "HallEventUI"},        {49, "LeaderboardUI"},       {26, "PlayerCardUIMenu"},    {87, "CompetitionVideoUI"}, {38, "HallBattleRoomsUI"},
    {86, "CompetitionRaceCourseUI"}, {88, "RulesOfCompetitionUI"},
    {39, "HallBattleCreateRoomsUI"}, {41, "HallBattleRoomInformationUI"},
    {50, "TabTip"},             {13, "SoldiersGroupUI"},
    {29, "HallInfoUI"},         {30, "HallMailInfoUI"},      {19, "BattleResultUI"},
    {7, "SoldierInfoUI"},       {8, "SoldierAssembleUI"},    {9, "SoldierModifiedUI"},    {10, "TechnologyTreeUI"},
    {82, "SoldierStoryUI"},     {51, "TechnologyUI"},
    {42, "PersonalMatchUI"},    {47, "TeamMatchUI"},         {67, "HallSingleBattleUI"},
    {43, "SellItemUI"},         {46, "LuckDrawOpenAniUI"},   {37, "BattleUnionEmpowerUI"},   {24, "HallInvateBattleUI"},  {1, "CommonMessageBoxUI"},  {55, "LoginUI"},
};

std::string nameOf(int viewId) {
  if (viewId == TourStep::kInBattle) return "the battle";
  for (const ViewName& view : kViewNames) {
    if (view.id == viewId) return std::string(view.name) + "(" + std::to_string(viewId) + ")";
  }
  return "view(" + std::to_string(viewId) + ")";
}

// The name of the view on top as `viewId`: the training camp's result shares
// its id with the camp's setup, the alliance's exchange with the events window.
std::string nameOf(const BaseView* top, int viewId) {
  if (viewId == TrainingCampBattleResultUI::kViewId && dynamic_cast<const TrainingCampBattleResultUI*>(top)) {
    return "TrainingCampBattleResultUI(" + std::to_string(viewId) + ")";
  }
  // The alliance's exchange screen shares its id with the events window.
  if (viewId == BattleUnionExChangeUI::kViewId && dynamic_cast<const BattleUnionExChangeUI*>(top)) {
    return "BattleUnionExChangeUI(" + std::to_string(viewId) + ")";
  }
  return nameOf(viewId);
}

bool inBattle() { return dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }

// The shown nodes below `root` that the path segment names (see HallTour.h).
std::vector<engine::Node*> shownOf(engine::Node* root, const std::string& segment) {
  std::vector<engine::Node*> found;
  if (segment.size() > 2 && segment.front() == '[' && segment.back() == ']') {
    engine::TableView* table = testsupport::findTable(root);
    const long index = std::strtol(segment.c_str() + 1, nullptr, 10);
    if (table && testsupport::isShown(table)) found.push_back(table->cellAtIndex(index));
  } else if (segment.size() > 1 && segment.front() == '#') {
    found = testsupport::findAllTagged(root, static_cast<int>(std::strtol(segment.c_str() + 1, nullptr, 10)));
  } else {
    found = testsupport::findAll(root, segment);
  }
  std::vector<engine::Node*> shown;
  for (engine::Node* node : found) {
    if (node && testsupport::isShown(node)) shown.push_back(node);
  }
  return shown;
}

// The shown nodes of the path's last segment, each segment searched below the
// first shown node of the one before.
std::vector<engine::Node*> resolveBelow(engine::Node* root, const std::string& path) {
  std::vector<engine::Node*> nodes;
  size_t begin = 0;
  for (;;) {
    const size_t end = path.find('/', begin);
    nodes = shownOf(root, path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos || nodes.empty()) return nodes;
    root = nodes.front();
    begin = end + 1;
  }
}

// The path searched in the top view, then in the running scene (the float
// layer, the hall's own nodes).
std::vector<engine::Node*> resolve(engine::Node* top, const std::string& path) {
  std::vector<engine::Node*> nodes = resolveBelow(top, path);
  if (nodes.empty()) nodes = resolveBelow(engine::Director::getInstance()->getRunningScene(), path);
  return nodes;
}

BaseView* topView() { return PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr; }

// The soldier menu of the list on top (a tab tip), if it is one.
TabTipSoldierMenu* soldierMenuOf(BaseView* top) {
  auto* list = dynamic_cast<TabTip*>(top);
  return list ? dynamic_cast<TabTipSoldierMenu*>(list->getContent()) : nullptr;
}

// A tap on the item of `index` of the soldier menu's current tab.
std::function<bool(BaseView*)> pickFromSoldierMenu(int index) {
  return [index](BaseView* top) {
    TabTipSoldierMenu* menu = soldierMenuOf(top);
    if (!menu || !menu->getGrid()) return false;
    std::vector<engine::Node*> nodes{menu->getGrid()};
    for (size_t at = 0; at < nodes.size(); ++at) {
      auto* item = dynamic_cast<CollectionViewCommonItem*>(nodes[at]);
      if (item && item->getIndex() == index) {
        return testsupport::isShown(item) && testsupport::tapNode(item, kTourTouchId);
      }
      for (engine::Node* child : nodes[at]->getChildren()) nodes.push_back(child);
    }
    return false;
  };
}

}  // namespace

namespace {

// The grow-up window: its achievements tab, one claim and its award box, the return.
std::vector<TourStep> growUpLeg() {
  // The daily tab: the claimable task's claim and its award box; back on the
  // page the activity has risen by the task's points.
  TourStep daily{27, "growUpTab1", 27};
  daily.request = "game 11001";
  daily.shown = "dailyTaskTable/[0]/m_headToButton";
  TourStep claim{27, "dailyTaskTable/[0]/m_headToButton", 64};
  claim.request = R"(game 11002 {"DailyId":3})";
  TourStep risen{64, "", 27};
  risen.label = "m_activityText";
  return {
      {4, "m_shortcutBtn0", 27},
      {27, "growUpTab2", 27},
      {27, "m_headToButton", 64},
      {64, "", 27},
      daily,
      claim,
      risen,
      {27, "m_rtnButton", 4},
  };
}

// The events window: the first event's ready reward received, its award box, the return.
std::vector<TourStep> eventsLeg() {
  TourStep receive{52, "m_pPrizeNode/m_pGetBtn", 64};
  receive.request = R"(game 11203 {"ID":7})";
  return {
      {4, "m_shortcutBtn2", 52},
      receive,
      {64, "", 52},
      {52, "m_rtnButton", 4},
  };
}

// Draws the list the node `name` of the top view holds to its end, as a
// finger does, in `strokes` strokes: false while it is not shown.
bool drawToEnd(BaseView* top, const char* name, int strokes = 2) {
  engine::Node* table = top ? testsupport::find(top, name) : nullptr;
  if (!table || !testsupport::isShown(table)) return false;
  // Strokes from low in the list to high on the screen, each within the window.
  const engine::Vec2 from = testsupport::worldCentre(table) - engine::Vec2(0.0f, 250.0f);
  for (int stroke = 0; stroke < strokes; ++stroke) {
    engine::TouchDispatcher::getInstance().drag(from, from + engine::Vec2(0.0f, 600.0f), 8, kTourTouchId);
  }
  return true;
}

// The leaderboards: the first page of players, the list drawn to its end for
// the second page, a player's row and the card it opens, the return.
std::vector<TourStep> leaderboardLeg() {
  TourStep open{4, "m_shortcutBtn1", 49};
  open.request = R"(msg 2101 {"PG":1,"PC":10})";
  open.shown = "leaderboardTable/[0]";
  TourStep more{49, [](BaseView* top) { return drawToEnd(top, "leaderboardTable"); }, "draw the list to its end", 49};
  more.request = R"(msg 2101 {"PG":2,"PC":10})";
  return {
      open,
      more,
      {49, "leaderboardTable/[9]/m_nickNameLabel", 26},
      {26, "", 49},
      {49, "m_rtnButton", 4},
  };
}

// The competition videos: the live page's first battles, a watch the server
// refuses (its toast), the recorded page with the server's current zone, the return.
std::vector<TourStep> competitionLeg() {
  TourStep open{4, "m_shortcutBtn4", 87};
  open.request = R"(game 40107 {"P":0,"PC":10})";
  open.shown = "competitionVideoList/[0]/competitionWatch0";
  TourStep watch{87, "competitionVideoList/[0]/competitionWatch0", 87};
  watch.request = R"(game 40109 {"SId":1})";
  TourStep recorded{87, "menu_tab/#1", 87};
  recorded.request = R"(game 40108 {"P":0,"PC":10,"T":3,"Z":1})";
  return {open, watch, recorded, {87, "m_rtnButton", 4}};
}

// The competition videos' watch roads into battle scenes: a live battle
// watched as a spectator to its end and its result, back to the hall; then
// the same battle's recording from the recorded page, replayed.
std::vector<TourStep> spectatorLeg() {
  TourStep open{4, "m_shortcutBtn4", 87};
  open.shown = "competitionVideoList/[0]/competitionWatch0";
  // The servers answer the live list's requests with their pages in turn: the
  // list opened again starts with the second page's battles.
  TourStep watch{87, "competitionVideoList/[0]/competitionWatch0", TourStep::kInBattle};
  watch.request = R"(game 40109 {"SId":11})";
  TourStep result{TourStep::kInBattle, "", TourStep::kInBattle};
  result.waitOnly = true;
  result.shown = "m_pBtnClose";
  // The recorded page's battle: its recording downloaded and replayed to
  // its end, the stored result's button back to the hall.
  TourStep reopen{4, "m_shortcutBtn4", 87};
  reopen.shown = "competitionVideoList/[0]/competitionWatch0";
  TourStep recorded{87, "menu_tab/#1", 87};
  recorded.request = R"(game 40108 {"P":0,"PC":10,"T":3,"Z":1})";
  recorded.shown = "competitionVideoList/[0]/competitionWatch0";
  TourStep replay{87, "competitionVideoList/[0]/competitionWatch0", TourStep::kInBattle};
  replay.request = R"(game 10303 {"I":0,"ID":0,"RID":0})";
  replay.shown = "m_pBtnClose";
  return {open,     watch,    result, {TourStep::kInBattle, "m_pBtnClose", 4},
          reopen,   recorded, replay, {TourStep::kInBattle, "m_pBtnClose", 4}};
}

// The mail centre: from the information bar's mail button, the mail tab,
// the first (unread) mail read, its attachment taken with its toast, the
// reading window closed by the back key, the return.
std::vector<TourStep> mailLeg() {
  TourStep mailTab{29, "mailCentreTab1", 29};
  mailTab.request = R"(game 10801 {"PG":1,"PC":20,"CK":0})";
  mailTab.shown = "mailList/[0]";
  TourStep read{29, "mailList/[0]", 30};
  read.request = R"(game 10802 {"MID":3})";
  TourStep take{30, "m_pDeleteBtn", 30};
  take.request = R"(game 10803 {"MID":3})";
  take.label = "tipLabel";
  return {{4, "m_pMailBtn", 29}, mailTab, read, take, {30, "", 29}, {29, "m_rtnButton", 4}};
}

// The friends page of the social window: the list the server gives, its
// first entry an application; accepted, the entry becomes a friend.
std::vector<TourStep> friendsLeg() {
  TourStep open{4, "hallBottomButton2", 62};
  open.request = R"(msg 1501 {"Sort":1,"PG":1,"PC":20})";
  open.shown = "m_listNode/[0]/m_okBtn";
  open.label = "m_listNode/[0]/m_pUserName";
  TourStep accept{62, "m_listNode/[0]/m_okBtn", 62};
  accept.request = R"(msg 1503 {"AID":31})";
  accept.shown = "m_listNode/[0]/m_pCentNode";
  accept.gone = "m_listNode/[0]/m_okBtn";
  // The friend Iron: the head's quick menu opens the card, whose chat button
  // starts a conversation on the chat window's private tab.
  TourStep menu{62, "m_listNode/[1]/m_pHeadSp", 62};
  menu.shown = "FloatMenu/#0";
  TourStep card{62, "FloatMenu/#0", 26};
  card.request = R"(msg 1702 {"PID":7000000004,"SID":1})";
  card.shown = "playercard_card_btn_chat";
  card.label = "name_label";
  return {open, accept, menu, card, {26, "playercard_card_btn_chat", 53}, {53, "", 4}};
}

// The unit screens: the collection's vehicles, the flak tank's details, its
// assembly from the drawing (the view closes after its effect), its refit (a
// row refitted, the plain look chosen and stored on leaving), its story, its
// technology tree with the lab's group and the training camp set up for it,
// back to the hall.
std::vector<TourStep> soldierLeg() {
  const std::string flakTank = std::to_string(unittype::kFlakTank);
  TourStep collection{4, "guide_hall_soldierUI_btn", 5};
  collection.request = "game 10401 {}";
  collection.shown = "guide_soldierUI_multi_vehicle_btn";
  TourStep assembly{7, "m_pButton", 8};
  assembly.request = std::string("game ") + SoldierAssembleUI::kCountsRequest + " {\"I\":" + flakTank + "}";
  TourStep assemble{8, "m_pBtnAssemble", 7};
  assemble.request = "game 20002 {\"I\":" + flakTank + "}";
  assemble.sound = "soldierBuild";
  TourStep refit{7, "m_pButton", 9};
  refit.request = R"(game 10603 {"PId":7000000001,"IId":[]})";
  refit.shown = "m_pModifiedItem0/m_pBtnModified";
  TourStep refitRow{9, "m_pModifiedItem0/m_pBtnModified", 9};
  refitRow.request = "game 10405 {\"UT\":" + flakTank + ",\"AI\":1,\"SK\":1}";
  TourStep leave{9, "m_pBtnReturn", 7};
  leave.request = "game 10406 {\"UT\":" + flakTank + ",\"SK\":0}";
  // The tree's lab group: the flak tank's two technologies of the vehicle lab.
  TourStep tree{7, "m_pTechTreeBtn", 10};
  tree.shown = "m_pArrow1";
  TourStep camp{7, "m_pVedioBtn", 73};
  camp.shown = "m_selectedUnitLogo";
  return {
      collection,
      {5, "m_pBtnSoldier2", 5},
      {5, "guide_soldierUI_multi_vehicle_btn", 7},
      assembly,
      assemble,
      refit,
      refitRow,
      {9, "m_pSkinNode/[0]", 9},
      leave,
      {7, "m_pStoryBtn", 82},
      {82, "", 7},
      tree,
      {10, "m_pBtnReturn", 7},
      camp,
      {73, "m_returnBtn", 7},
      {7, "m_pBtnReturn", 5},
      {5, "", 4},
  };
}

// The technology window from the battle tab's shortcut: the high-explosive
// bomb researched, its count-down asking the server again, the research sped
// up, and the bomb owned with its effect shown.
std::vector<TourStep> technologyLeg() {
  TourStep open{4, "m_shortcutBtn3", 51};
  open.request = "game 10501 {}";
  open.shown = "m_pButton";
  TourStep research{51, "m_pButton", 51};
  research.request = R"(game 10502 {"SI":1001})";
  research.shown = "m_pSpeedView";
  TourStep countDown{51, "", 51};
  countDown.waitOnly = true;
  countDown.request = "game 10501 {}";
  TourStep speedUp{51, "m_pButton", 51};
  speedUp.request = R"(game 10503 {"SI":1001})";
  TourStep owned{51, "", 51};
  owned.waitOnly = true;
  owned.label = "m_pDuration";
  return {open, research, countDown, speedUp, owned, {51, "", 4}};
}

// The battle history: the information bar's head opens the player's own
// card, whose records tab shows a page of three (then an empty one); a row's
// detail opens its stored result, whose close button returns to the card.
std::vector<TourStep> historyLeg() {
  TourStep card{4, "head_hitarea", 26};
  card.request = R"(msg 1702 {"PID":7000000001,"SID":1})";
  TourStep records{26, "menu_tab/#2", 26};
  records.request = R"(game 10301 {"PID":0,"SID":0,"E":0,"T":0})";
  records.shown = "battleRecordList/[0]/m_pDetailedBtn";
  TourStep detail{26, "battleRecordList/[0]/m_pDetailedBtn", 19};
  detail.request = R"(game 10303 {"I":5000000001,"ID":7000000001})";
  detail.shown = "guide_battleResult_colose";
  // The list drawn to its end asks for the records before the last row's end time.
  TourStep more{26, [](BaseView* top) { return drawToEnd(top, "battleRecordList", 8); },
                "draw the records to their end", 26};
  more.request = R"(game 10301 {"PID":0,"SID":0,"E":1767157200,"T":0})";
  return {card, records, detail, {19, "guide_battleResult_colose", 26}, more, {26, "", 4}};
}

// A step that has the hall server push `order`'s frame on the hall socket.
TourStep pushStep(int on, std::string order, std::string words, int then) {
  TourStep step{on, std::string(), then};
  step.order = std::move(order);
  step.acted = std::move(words);
  return step;
}

// The hall server's pushes: crystals and gold added (the information bar's
// amounts change), a new military rank (its badge's name changes), and Ann's
// invitation into her room, accepted: the room screen with both seats, left.
std::vector<TourStep> pushesLeg() {
  TourStep currency = pushStep(4, R"(push {"PushId":10,"PushBody":{"2":25,"3":500}})",
                               "has the hall server add 25 crystals and 500 gold (push 10)", 4);
  currency.label = "m_pGoldLabel";
  currency.labelChanges = true;
  TourStep rank = pushStep(4, R"(push {"PushId":7,"PushBody":{"PP":2003}})",
                           "has the hall server give the military rank 2003 (push 7)", 4);
  rank.label = "m_pMedalLabel";
  rank.labelChanges = true;
  TourStep invitation =
      pushStep(4,
               R"(push {"PushId":3,"PushBody":{"RoomId":601,"RoomType":201,"MatchServerId":1,"Photo":3,)"
               R"("PhotoFrame":1,"Phase":2003,"NickName":"Ann","InviteType":1,"PlayerNum":1,"MaxPlayerNum":2,)"
               R"("MapId":2}})",
               "has the hall server bring Ann's invitation (push 3)", HallInvateBattleUI::kViewId);
  invitation.label = "m_pNameLabel";
  TourStep accept{HallInvateBattleUI::kViewId, "m_okBtn", HallBattleRoomInformationUI::kViewId};
  accept.request = "hall 10303";
  accept.shown = "m_pName";
  accept.shownCount = 2;
  accept.label = "m_pName";
  TourStep leave{HallBattleRoomInformationUI::kViewId, "m_pExitBtn", 4};
  leave.request = "match 30321";
  return {currency, rank, invitation, accept, leave};
}

// The sign-out the hall server pushes in the campaign's battle: its box,
// whose only button returns to the login screen.
std::vector<TourStep> kickOffLeg() {
  TourStep kickOff = pushStep(TourStep::kInBattle, "kick-off 1", "has the hall server sign the player out (reason 1)",
                              kKickOffBoxView);
  kickOff.label = "m_contentLabel";
  return {kickOff, {kKickOffBoxView, "m_okBtn", LoginUI::kViewId}};
}

// The backpack: it opens on its luck draws; the materials tab lists the
// drawings, and the first one's sell dialog sells one.
std::vector<TourStep> backpackLeg() {
  TourStep open{4, "hallBottomButton1", 48};
  open.shown = "box_btn0";
  TourStep materials{48, "menu_tab/#2", 48};
  materials.request = R"(game 10601 {"IT":2,"PG":1,"PC":20})";
  materials.label = "have_num_label";
  TourStep sell{43, "m_sellBtn", 48};
  sell.request = R"(game 10604 {"IID":40001,"SN":1})";
  sell.label = "have_num_label";
  return {open, materials, {48, "buy_btn", 43}, sell, {48, "", 4}};
}

// The alliance tab of a player in no alliance: the alliances the message
// server offers; the first one's application, granted at once, puts the
// member page in the join page's place.
std::vector<TourStep> allianceJoinLeg() {
  TourStep tab{62, "menu_tab/#1", 62};
  tab.request = R"(msg 1102 {})";
  tab.shown = "m_pListNode/[0]/m_pApplyBtn";
  tab.label = "m_pListNode/[0]/m_pName";
  TourStep apply{62, "m_pListNode/[0]/m_pApplyBtn", 62};
  apply.request = R"(msg 1201 {"CID":5})";
  // The member page of an officer: the settings button in the exit's place.
  apply.shown = "m_pSettingBtn";
  apply.gone = "m_pSearchBtn";
  // The member page of the leader: the ready box opened, its rewards
  // revealed, and the reveal closed once it allows.
  TourStep box{62, "m_pBoxBtn", LuckDrawOpenAniUI::kViewId, [](BaseView*) {
                 return BattleUnionInfo::instance(true)->getJobTitle() == 1;
               }};
  box.request = "msg 1402 {}";
  box.shown = "m_pItemListNode";
  TourStep closeRewards{LuckDrawOpenAniUI::kViewId, "m_pBgBtn", 62, [](BaseView* top) {
                          auto* reveal = dynamic_cast<LuckDrawOpenAniUI*>(top);
                          return reveal && reveal->isCloseAllowed() && !reveal->isBusy();
                        }};
  // The leader gives the member Vale job 3 from her row's quick menu; the
  // member list shows her new job.
  TourStep menu{62, "m_pListNode/[1]/m_pName", 62};
  menu.shown = "FloatMenu/#" + std::to_string(BattleUnionUI::kMenuEmpower);
  const auto pickJob3 = [](BaseView* top) {
    auto* jobs = dynamic_cast<BattleUnionEmpowerUI*>(top);
    if (!jobs || !jobs->getJobList()) return false;
    const auto& options = jobs->getOptions();
    for (size_t i = 0; i < options.size(); ++i) {
      if (options[i].job != 3) continue;
      engine::Node* item = jobs->getJobList()->itemAtIndex(static_cast<ssize_t>(i));
      return item && testsupport::tapNode(item, kTourTouchId);
    }
    return false;
  };
  TourStep job{62, "FloatMenu/#" + std::to_string(BattleUnionUI::kMenuEmpower), BattleUnionEmpowerUI::kViewId};
  job.label = "m_nickNameLabel";
  TourStep confirm{BattleUnionEmpowerUI::kViewId, "m_confirmButton", 62};
  confirm.request = R"(msg 1205 {"PID":"7000000005","CJ":3})";
  confirm.label = "m_pListNode/[1]/m_JobTitle";
  return {{4, "hallBottomButton2", 62},
          tab,
          apply,
          box,
          closeRewards,
          menu,
          job,
          {BattleUnionEmpowerUI::kViewId, pickJob3, "choose job 3", BattleUnionEmpowerUI::kViewId},
          confirm,
          {62, "", 4}};
}


// The battle against robots from the single-player menu: the robot screen
// asks for its match server and shows the player's seat and the map's
// records; the six-seat map chosen, a robot added and raised to level 3, the
// start goes into the unit selection and the battle. The match server then
// answers the hall's own login after the battle with the personal ranked
// screen, whose team button leads to the team lobby: the mate Ann joins, the
// leader's start shows the float, its cancel leaves the lobby with its start
// enabled again on the same match link, so a second start reaches the server
// and is cancelled too, and leaving the lobby asks first (two are seated).
std::vector<TourStep> robotAndRankedLeg() {
  TourStep robots{72, "selectBattleButton2", HallSingleBattleUI::kViewId};
  robots.request = "hall 10302 {41}";
  robots.label = "m_pName";
  TourStep map{TabTip::kViewId, "[1]", HallSingleBattleUI::kViewId};
  map.request = R"(game 11601 {"MapId":3})";
  map.shown = "m_addRobotBtn";
  TourStep robot{HallSingleBattleUI::kViewId, "m_addRobotBtn", HallSingleBattleUI::kViewId};
  robot.shown = "m_robotNameListNode";
  const std::string levelFace = "m_robotNameListNode/#" + std::to_string(FilterDropList::kFaceTag);
  // The robot's level list opened from its face; its third row (level 3) picked.
  const auto robotLevels = [](BaseView* top) -> FilterDropList* {
    auto* screen = dynamic_cast<HallSingleBattleUI*>(top);
    HallSingleBattleCellUI* cell = screen ? screen->getSeatCell(1) : nullptr;
    return cell ? cell->getRobotList() : nullptr;
  };
  TourStep levels{HallSingleBattleUI::kViewId, levelFace, HallSingleBattleUI::kViewId};
  const auto thirdRow = [robotLevels](BaseView* top) -> engine::Node* {
    FilterDropList* list = robotLevels(top);
    engine::TableView* table = list ? testsupport::findTable(list->getTable()) : nullptr;
    return table && testsupport::isShown(table) ? table->cellAtIndex(2) : nullptr;
  };
  TourStep level{HallSingleBattleUI::kViewId,
                 [thirdRow](BaseView* top) { return testsupport::tapNode(thirdRow(top), kTourTouchId); },
                 "pick the robot's level 3", HallSingleBattleUI::kViewId};
  level.label = levelFace + "/#" + std::to_string(FilterDropList::kTitleTag);
  level.labelChanges = true;
  TourStep start{HallSingleBattleUI::kViewId, "m_pStartBtn", SoldiersGroupUI::kViewId};
  start.request = "match 30332";
  start.shown = SoldiersGroupUI::kConfirmName;
  std::vector<TourStep> steps = {
      {4, "m_featuresButtonNode0", 72}, robots, {HallSingleBattleUI::kViewId, "m_mapDrop/clickButton", TabTip::kViewId},
      map, robot, levels, level, start,
  };
  // The battle played to its result; the close back to the hall, whose match
  // login the server answers with the personal ranked screen.
  std::vector<TourStep> battle = HallTour::battleFromSelection();
  battle.insert(battle.end() - 1, pushStep(TourStep::kInBattle, "login 301 3",
                                            "has the match server answer the next login with state 3",
                                            TourStep::kInBattle));
  battle.back().thenView = PersonalMatchUI::kViewId;
  battle.back().request = "match 30301";
  steps.insert(steps.end(), battle.begin(), battle.end());
  const auto startEnabled = [](BaseView* top) {
    auto* lobby = dynamic_cast<TeamMatchUI*>(top);
    return lobby && lobby->getStartButton() && lobby->getStartButton()->isEnabled();
  };
  TourStep team{PersonalMatchUI::kViewId, "m_teamBtn", TeamMatchUI::kViewId};
  team.request = "hall 10302 {301}";
  team.label = "m_pPlayerItem0/#" + std::to_string(TeamMatchUI::kNameTag);
  // Ann joins a moment after the login, which enables the start.
  TourStep joined{TeamMatchUI::kViewId, "", TeamMatchUI::kViewId, startEnabled};
  joined.waitOnly = true;
  joined.label = "m_pPlayerItem1/#" + std::to_string(TeamMatchUI::kNameTag);
  TourStep matching{TeamMatchUI::kViewId, "m_startBtn", TeamMatchUI::kViewId};
  matching.request = "match 30306";
  matching.shown = kFloat;
  TourStep cancel{TeamMatchUI::kViewId, std::string(kFloat) + "/#4", TeamMatchUI::kViewId};
  cancel.request = "match 30331";
  cancel.gone = kFloat;
  TourStep again{TeamMatchUI::kViewId, "", TeamMatchUI::kViewId, startEnabled};
  again.waitOnly = true;
  // The lobby's link outlives the cancel: the next start reaches the server.
  for (TourStep& step : std::vector<TourStep>{team, joined, matching, cancel, again, matching, cancel, again,
                                              {TeamMatchUI::kViewId, "m_rtnButton", kKickOffBoxView},
                                              {kKickOffBoxView, "m_okBtn", 4}}) {
    steps.push_back(std::move(step));
  }
  return steps;
}
// A tap on the touchable run of the first shown rich text named `name` that
// has one (a link inside a text).
bool tapLink(BaseView* top, const char* name) {
  for (engine::Node* node : top ? resolve(top, name) : std::vector<engine::Node*>{}) {
    auto* text = dynamic_cast<EfRichText*>(node);
    if (text && !text->getHotEntries().empty()) {
      return testsupport::tapNode(text->getHotEntries().front().node, kTourTouchId);
    }
  }
  return false;
}

// The competition hub from the battle tab: the hall server's competition
// room seats the player, the server's player joins, the leader's start
// floats the matching window, whose cancel enables the start again. Its race
// course: the group stage opens on the server's current zone, the next zone
// holds a recorded battle whose playback link opens the video screen's
// recorded list on that battle; back to the hub, the rules and back. Left
// (the two-seat team's box confirmed) and opened again, the hub asks the
// qualified player for contact details: one typed and sent.
std::vector<TourStep> competitionHubLeg() {
  constexpr int kHub = CompetitionMatchUI::kViewId;
  constexpr int kRaceCourse = CompetitionRaceCourseUI::kViewId;
  constexpr int kExitBox = 1;
  TourStep open{4, "m_featuresButtonNode2", kHub};
  open.request = "hall 10302 {410}";
  open.shown = "m_startBtn";
  open.label = "m_pPlayerItem0/#11";
  TourStep joined{kHub, "", kHub};
  joined.waitOnly = true;
  joined.shown = "m_pPlayerItem1/#11";
  joined.label = "m_pPlayerItem1/#11";
  TourStep start{kHub, "m_startBtn", kHub};
  start.request = "match 30306";
  start.shown = kFloat;
  TourStep cancel{kHub, std::string(kFloat) + "/#4", kHub};
  cancel.request = "match 30331";
  cancel.gone = kFloat;
  const auto startEnabled = [](BaseView* top) {
    auto* hub = dynamic_cast<CompetitionMatchUI*>(top);
    return hub && hub->getStartButton() && testsupport::isShown(hub->getStartButton()) &&
           hub->getStartButton()->isEnabled() && !hub->isMatching();
  };
  TourStep leave{kHub, "m_rtnButton", kExitBox};
  leave.label = "m_contentLabel";
  TourStep raceCourse{kHub, [](BaseView* top) { return tapLink(top, "m_rankingListText"); },
                      "press the race course's link", kRaceCourse};
  raceCourse.request = R"(game 40103 {"ZId":0})";
  raceCourse.label = "m_raceDescription";
  TourStep nextZone{kRaceCourse, "m_nextBtn", kRaceCourse};
  nextZone.request = R"(game 40103 {"ZId":2})";
  nextZone.label = "m_raceDescription";
  nextZone.labelChanges = true;
  TourStep playback{kRaceCourse, [](BaseView* top) { return tapLink(top, "m_playbackLink"); },
                    "press the first row's playback link", CompetitionVideoUI::kViewId};
  playback.request = R"(game 40108 {"P":0,"PC":10,"T":3,"SId":21})";
  playback.shown = "competitionVideoList/[0]/competitionWatch0";
  // The form: a WeChat name typed into the first box, the keyboard's return, the submit.
  const auto typeAndSubmit = [](BaseView* top) {
    auto* hub = dynamic_cast<CompetitionMatchUI*>(top);
    engine::EditBox* box = hub ? hub->getContactBox(0) : nullptr;
    if (!box || !testsupport::isShown(box) || !testsupport::tapNode(box, kTourTouchId)) return false;
    engine::EditBox* editing = engine::EditBox::getEditingBox();
    if (editing != box) return false;
    editing->insertText("desktop-tour");
    editing->pressReturn();
    engine::Node* submit = testsupport::find(hub, "m_submitBtn");
    return submit && testsupport::tapNode(submit, kTourTouchId);
  };
  TourStep reopen{4, "m_featuresButtonNode2", kHub};
  reopen.request = "game 40101 {}";
  reopen.shown = "contactBox0";
  TourStep submit{kHub, typeAndSubmit, "type a WeChat name and submit", kHub};
  submit.request = R"(game 40102 {"WeChat":"***","QQ":"","Phone":""})";
  submit.label = "tipLabel";
  return {
      open,
      joined,
      start,
      cancel,
      {kHub, startEnabled, "find the start enabled again", kHub},
      raceCourse,
      nextZone,
      playback,
      {CompetitionVideoUI::kViewId, "m_rtnButton", kRaceCourse},
      {kRaceCourse, "m_rtnButton", kHub},
      {kHub, "m_rulesBtn", RulesOfCompetitionUI::kViewId},
      {RulesOfCompetitionUI::kViewId, "", kHub},
      leave,
      {kExitBox, "m_okBtn", 4},
      reopen,
      submit,
      {kHub, "m_rtnButton", 4},
  };
}

// The soldier-item exchange of a member, from the chat window's alliance
// tab: Vale's open request (from the alliance socket's history) agreed to,
// whose end the socket broadcasts and which leaves the chat; then the
// exchange button, the Mind Controller's drawing wanted from the soldiers'
// menu, the player's Tesla Trooper drawing offered from the own items' menu,
// and the request sent, which the socket's broadcast brings back as an
// exchange row of the alliance chat.
std::vector<TourStep> allianceExchangeLeg() {
  constexpr int kChat = HallChatMainUI::kViewId;
  constexpr int kExchange = BattleUnionExChangeUI::kViewId;
  constexpr int kMenu = TabTip::kViewId;
  const auto pressAllianceTab = [](BaseView* top) {
    auto* chat = dynamic_cast<HallChatMainUI*>(top);
    return chat && testsupport::tapNode(chat->getTabButton(HallChatMainUI::kClubTab), kTourTouchId);
  };
  // The soldier's first item slot, once the menu shows the soldier's items.
  const auto pickFirstSlot = [](BaseView* top) {
    TabTipSoldierMenu* menu = soldierMenuOf(top);
    engine::ControlButton* slot = menu ? menu->getSlotButton(0) : nullptr;
    return slot && testsupport::isShown(slot) && testsupport::tapNode(slot, kTourTouchId);
  };
  const auto ownItemsRead = [](BaseView* top) {
    auto* screen = dynamic_cast<BattleUnionExChangeUI*>(top);
    return screen && !screen->getMyItems().empty();
  };
  // Once the own items are read, the send (or agree) button shows when it may be pressed.
  const auto sendShown = [ownItemsRead](BaseView* top) {
    auto* screen = dynamic_cast<BattleUnionExChangeUI*>(top);
    return ownItemsRead(top) && screen->getSendButton() && testsupport::isShown(screen->getSendButton());
  };
  TourStep tab{kChat, pressAllianceTab, "press the alliance tab", kChat};
  tab.shown = "m_pExchangeBtn";
  tab.label = "m_exchange_playName";
  TourStep agreeing{kChat, "m_pExchangeBtn", kExchange};
  agreeing.request = R"(game 10601 {"IT":2,"PG":1,"PC":20})";
  TourStep agree{kExchange, "m_sendBtn", kChat, sendShown};
  agree.request = R"(msg 1902 {"TID":"1"})";
  agree.gone = "m_pExchangeBtn";
  TourStep exchange{kChat, "m_changBtn", kExchange};
  exchange.request = R"(game 10601 {"IT":2,"PG":1,"PC":20})";
  TourStep offered{kExchange, "m_node2_item2_btn", kMenu, ownItemsRead};
  TourStep send{kExchange, "m_sendBtn", kChat, sendShown};
  send.request = R"(msg 1901 {"APIID":40001,"ACIID":40004})";
  send.shown = "m_pExchangeBtn";
  send.label = "m_exchange_playName";
  return {{4, "m_chatBtn", kChat},
          tab,
          agreeing,
          agree,
          exchange,
          {kExchange, "m_node1_item_btn", kMenu},
          {kMenu, pickFromSoldierMenu(1), "choose the Mind Controller", kMenu},
          {kMenu, pickFirstSlot, "choose its drawing", kExchange},
          offered,
          {kMenu, pickFromSoldierMenu(0), "choose the Tesla Trooper drawing", kExchange},
          send,
          {kChat, "m_rtnButton", 4}};
}

}  // namespace

std::vector<TourStep> HallTour::hallLegs() {
  std::vector<TourStep> steps = {
      // The hall main view: each bottom button opens its screen, the back key returns.
      {4, "guide_hall_soldierUI_btn", 5},
      {5, "", 4},
      {4, "hallBottomButton1", 48},
      {48, "", 4},
      {4, "hallBottomButton2", 62},
      {62, "", 4},
      {4, "hallBottomButton3", 57},
      {57, "", 4},
      // The battle tab: the single-player group's menu and its return, then the multiplayer group's.
      {4, "m_featuresButtonNode0", 72},
      {72, "m_rtnButton", 4},
      {4, "m_featuresButtonNode1", 72},
  };
  // The quick match goes on from the multiplayer menu just opened and ends on
  // the hall main view, where the mall, the grow-up window, the events and
  // then the campaign begin; the campaign ends in a battle, so it comes last,
  // but for the kick-off in that battle, which ends the tour at the login.
  for (const auto& leg : {quickMatchLeg(), roomsLeg(), mallLeg(), growUpLeg(), eventsLeg(), leaderboardLeg(),
                          competitionLeg(), spectatorLeg(), selectionLeg(), trainingCampLeg(), mailLeg(), chatLeg(), friendsLeg(), soldierLeg(), technologyLeg(), historyLeg(), backpackLeg(), pushesLeg(), allianceJoinLeg(), allianceExchangeLeg(), robotAndRankedLeg(), competitionHubLeg(), campaignLeg(), kickOffLeg()}) {
    steps.insert(steps.end(), leg.begin(), leg.end());
  }
  return steps;
}

std::vector<TourStep> HallTour::roomsLeg() {
  // The custom rooms from the multiplayer menu: the rooms' match server is
  // asked, the match login opens the list, and the list shows the server's rooms.
  TourStep rooms{72, "m_buttonsNode/#103", 38};
  rooms.request = "match 30317";
  rooms.shown = "m_roomName";
  rooms.shownCount = 3;
  rooms.label = "m_roomName";
  // A room created from the list: the server seats the player and its
  // second player Q, whose names the seat rows show.
  TourStep create{39, "m_createBtn", 41};
  create.request = "match 30325";
  create.shown = "m_pName";
  create.shownCount = 2;
  create.label = "m_pName";
  // The owner adds a robot on the first empty seat; the server seats it.
  TourStep robot{41, "m_addRobotBtn", 41};
  robot.request = "match 30327";
  robot.shown = "m_robotNameListNode";
  // Back to the hall keeps the room: the floating indicator stands for it,
  // and a tap on it logs in again and brings the room back.
  TourStep keep{41, "m_rtnButton", 4};
  keep.shown = "#123456";
  TourStep again{4, "#123456", 41};
  again.request = "match 30301";
  again.shown = "m_robotNameListNode";
  // A second robot evens the sides, and the owner's start opens the unit
  // selection, whose confirm starts the room's battle.
  TourStep evened{41, "m_addRobotBtn", 41};
  evened.request = "match 30327";
  evened.shown = "m_robotNameListNode";
  evened.shownCount = 2;
  TourStep start{41, "m_pStartBtn", SoldiersGroupUI::kViewId};
  start.request = "match 30315";
  start.shown = SoldiersGroupUI::kConfirmName;
  std::vector<TourStep> steps = {
      {4, "m_featuresButtonNode1", 72}, rooms, {38, "m_createBtn", 39}, create, robot, keep, again, evened, start,
  };
  for (TourStep& step : battleFromSelection()) steps.push_back(std::move(step));
  return steps;
}

std::vector<TourStep> HallTour::mallLeg() {
  TourStep buy{kBuyBoxView, "m_okBtn", 57};
  buy.request = R"(game 10903 {"LV":1})";
  buy.sound = "buySuccess";
  buy.label = "m_pGoldLabel";
  return {
      {4, "hallBottomButton3", 57},
      // The gold tab, then the first offer of its first row: the buy box.
      {57, "menu_tab/#3", 57},
      {57, "m_listNode/[0]/#1", kBuyBoxView},
      buy,
      {57, "", 4},
  };
}

std::vector<TourStep> HallTour::quickMatchLeg() {
  // The first match button: the hall server is asked for a match server, the float shows the time waited.
  TourStep match{72, "m_buttonsNode/#101", kMatchingView};
  match.request = "hall 10301 {101}";
  match.shown = kFloat;
  match.label = std::string(kFloat) + "/#2";
  // Its cancel, before the search ends: the match server's answer removes the float.
  TourStep cancel{kMatchingView, std::string(kFloat) + "/#4", kMatchingView};
  cancel.request = "match 30331";
  cancel.gone = kFloat;
  // The second pass waits out the search: the ready check replaces the float.
  TourStep again = match;
  again.label.clear();
  TourStep readyCheck{kMatchingView, "", 12};
  readyCheck.waitOnly = true;
  readyCheck.gone = kFloat;
  // Ready: both heads show ready.
  TourStep ready{12, "m_readyBtn", 12};
  ready.request = "match 30407";
  ready.shown = "m_readyEffect";
  ready.shownCount = 2;
  // The back key closes the ready check, the menu's return goes back to the hall main view.
  return {match, cancel, again, readyCheck, ready, {12, "", 72}, {72, "m_rtnButton", 4}};
}

std::vector<TourStep> HallTour::campaignLeg() {
  // The chapter map's first point is the scenario's stage with a waiting box.
  const auto boxWaits = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && !map->getPointNodes().empty() && map->getPointNodes().front()->getData().state == 1;
  };
  const auto rewardClosable = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && map->getRewardPopup() && map->getRewardPopup()->isVisible() && map->getRewardPopup()->canClose();
  };
  const auto rewardDone = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && map->getRewardPopup() && !map->getRewardPopup()->isVisible();
  };
  // The battle won: its result's next button (enabled once the banner has
  // played) asks for the chapter's next stage.
  TourStep won{TourStep::kInBattle, "", TourStep::kInBattle};
  won.waitOnly = true;
  won.shown = "m_nextBtn";
  won.label = "m_timeLabel";
  const auto nextEnabled = [](BaseView*) {
    const std::vector<engine::Node*> next = resolve(nullptr, "m_nextBtn");
    const auto* button = next.empty() ? nullptr : dynamic_cast<const engine::ControlButton*>(next.front());
    return button && button->isEnabled();
  };
  TourStep next{TourStep::kInBattle, "m_nextBtn", TourStep::kInBattle, nextEnabled};
  next.request = R"(game 11701 {"StageId":1011})";
  return {
      {4, "m_featuresButtonNode0", 72},
      {72, "selectBattleButton1", 79},
      {79, "chapterButton2", 80},
      {80, "m_attachmentsBtn", 80, boxWaits},
      {80, "rewardSoldierButton", 80, rewardClosable},
      {80, "m_pBtnReturn", 79, rewardDone},
      {79, "chapterButton1", TourStep::kInBattle},
      won,
      next,
  };
}

std::vector<TourStep> HallTour::selectionLeg() {
  constexpr int kSelection = SoldiersGroupUI::kViewId;
  // The selection's visible card of a kind and id among `cards`.
  const auto cardOf = [](const std::vector<SoldiersGroupCell*>& cards, int id) -> SoldiersGroupCell* {
    for (SoldiersGroupCell* card : cards) {
      if (card->getKind() == SoldiersGroupCell::kUnit && card->getId() == id && testsupport::isShown(card)) return card;
    }
    return nullptr;
  };
  const auto ownGroupHas = [](BaseView* top, int id) {
    auto* screen = dynamic_cast<SoldiersGroupUI*>(top);
    if (!screen) return false;
    for (const auto& card : screen->getGroup()) {
      if (card.kind == SoldiersGroupCell::kUnit && card.id == id) return true;
    }
    return false;
  };
  TourStep match{kMatchingView, "m_buttonsNode/#101", kMatchingView};
  match.request = "hall 10301 {101}";
  match.shown = kFloat;
  TourStep readyCheck{kMatchingView, "", 12};
  readyCheck.waitOnly = true;
  readyCheck.gone = kFloat;
  // The ready: both confirmations, then the selection with the own side's
  // players (the player alone on team 1).
  TourStep ready{12, "m_readyBtn", kSelection};
  ready.request = "match 30407";
  ready.shown = SoldiersGroupUI::kConfirmName;
  ready.label = "m_pPlayerListNode/m_pName";
  TourStep exchange{kSelection, "m_pBtnAdjustment", kSelection};
  exchange.shown = "m_pExchangEconfirm";
  // A candidate, then the group card it replaces: the swap goes to the server.
  const auto swap = [cardOf](BaseView* top) {
    auto* screen = dynamic_cast<SoldiersGroupUI*>(top);
    SoldiersGroupCell* candidate = screen ? cardOf(screen->candidateCards(), unittype::kTeslaTrooper) : nullptr;
    if (!candidate || !testsupport::tapNode(candidate, kTourTouchId)) return false;
    SoldiersGroupCell* out = cardOf(screen->exchangeCards(), unittype::kAmericanSoldier);
    return out && testsupport::tapNode(out, kTourTouchId);
  };
  TourStep swapped{kSelection, swap, "swap the Tesla trooper in for the rifleman", kSelection};
  swapped.request = "match 30402";
  // Back on the overview once the server's echo has swapped the group.
  TourStep overview{kSelection, "m_pExchangEconfirm", kSelection,
                    [ownGroupHas](BaseView* top) { return ownGroupHas(top, unittype::kTeslaTrooper); }};
  overview.gone = "m_pExchangEconfirm";
  std::vector<TourStep> steps = {
      {4, "m_featuresButtonNode1", kMatchingView}, match, readyCheck, ready, exchange, swapped, overview,
  };
  for (TourStep& step : battleFromSelection()) steps.push_back(std::move(step));
  return steps;
}

std::vector<TourStep> HallTour::battleFromSelection() {
  // The confirm: the server's game start enters the battle.
  TourStep confirm{SoldiersGroupUI::kViewId, SoldiersGroupUI::kConfirmName, TourStep::kInBattle};
  confirm.request = "match 30405";
  TourStep result{TourStep::kInBattle, "", TourStep::kInBattle};
  result.waitOnly = true;
  result.shown = "m_pBtnClose";
  return {confirm, result, {TourStep::kInBattle, "m_pBtnClose", 4}};
}

std::vector<TourStep> HallTour::trainingCampLeg() {
  constexpr int kCamp = HallTrainingCampUI::kViewId;
  constexpr int kList = TabTip::kViewId;
  const auto setupReady = [](BaseView* top) {
    auto* setup = dynamic_cast<HallTrainingCampUI*>(top);
    return setup && setup->isInputEnabled();
  };
  const auto resultReady = [](BaseView* top) {
    auto* result = dynamic_cast<TrainingCampBattleResultUI*>(top);
    return result && result->getButtonsEnabled();
  };
  const auto pick = pickFromSoldierMenu;
  // Taps on a side's add button until the side's count is `count`.
  const auto addUnits = [](bool own, int count) {
    return [own, count](BaseView* top) {
      auto* setup = dynamic_cast<HallTrainingCampUI*>(top);
      engine::Node* add = setup ? testsupport::find(setup, own ? "m_playerAddBtn" : "m_enemyAddBtn") : nullptr;
      if (!add || !testsupport::isShown(add)) return false;
      for (int taps = 0; taps < count && (own ? setup->getOwnCount() : setup->getEnemyCount()) < count; ++taps) {
        testsupport::tapNode(add, kTourTouchId);
      }
      return (own ? setup->getOwnCount() : setup->getEnemyCount()) == count;
    };
  };
  TourStep start{kCamp, "m_startBtn", TourStep::kInBattle, setupReady};
  // The list's first unit is the rifleman, its second the Tesla trooper.
  start.request = "game 10306 {\"UT\":" + std::to_string(unittype::kAmericanSoldier) +
                  ",\"EUT\":" + std::to_string(unittype::kTeslaTrooper) + ",\"UN\":6,\"EUN\":6}";
  TourStep result{TourStep::kInBattle, "", kCamp};
  result.waitOnly = true;
  result.shown = "m_againBtn";
  // Again opens the setup over the result; its return goes back to the result.
  TourStep again{kCamp, "m_againBtn", kCamp, resultReady};
  again.shown = "m_playerSelecteBtn";
  TourStep back{kCamp, "m_returnBtn", kCamp, setupReady};
  back.gone = "m_playerSelecteBtn";
  return {
      {4, "m_featuresButtonNode0", 72},
      {72, "selectBattleButton3", kCamp},
      {kCamp, "m_playerSelecteBtn", kList, setupReady},
      {kList, pick(0), "pick the first unit", kCamp},
      {kCamp, "m_targetSelecteBtn", kList, setupReady},
      {kList, pick(1), "pick the second unit", kCamp},
      {kCamp, addUnits(true, 6), "add 6 own units", kCamp},
      {kCamp, addUnits(false, 6), "add 6 enemy units", kCamp},
      start,
      result,
      again,
      back,
      {kCamp, "m_exitBtn", 4, resultReady},
  };
}

namespace {

// The settings window's page of a tab, once built.
template <class Page>
Page* settingsPage(BaseView* top, int tab) {
  auto* window = dynamic_cast<GameSettingUI*>(top);
  return window && window->getTabView() ? dynamic_cast<Page*>(window->getTabView()->getPage(tab)) : nullptr;
}

// A tap on the settings window's tab button.
std::function<bool(BaseView*)> pressTab(int tab) {
  return [tab](BaseView* top) {
    auto* window = dynamic_cast<GameSettingUI*>(top);
    return window && testsupport::tapNode(window->getTabButton(tab), kTourTouchId);
  };
}

}  // namespace

std::vector<TourStep> HallTour::settingsLeg() {
  constexpr int kSettings = GameSettingUI::kViewId;
  const auto slideMusic = [](BaseView* top) {
    auto* sound = settingsPage<SoundSettingUI>(top, GameSettingUI::Tab_Sound);
    engine::Slider* slider = sound ? sound->getSlider(0) : nullptr;
    if (!slider) return false;
    // A finger on the ball, drawn to 35 % of the bar and lifted.
    const engine::Size size = slider->getContentSize();
    const float y = size.height / 2.0f;
    const float from = size.width * static_cast<float>(slider->getPercent()) / 100.0f;
    engine::TouchDispatcher::getInstance().drag(slider->convertToWorldSpace(engine::Vec2(from, y)),
                                                slider->convertToWorldSpace(engine::Vec2(size.width * 0.35f, y)), 5,
                                                kTourTouchId);
    return slider->getPercent() == 35;
  };
  const auto switchOn = [](BaseView* top) {
    auto* disturb = settingsPage<DisturbSettingUI>(top, GameSettingUI::Tab_Disturb);
    CheckBox* box = disturb ? disturb->getCheckBox(2) : nullptr;
    if (!box || !box->isVisible() || box->getIsSelect()) return false;
    return testsupport::tapNode(box, kTourTouchId) && box->getIsSelect();
  };
  return {
      {4, "m_pSettingBtn", kSettings},
      {kSettings, slideMusic, "slide the music to 35", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Disturb), "press the do-not-disturb tab", kSettings},
      {kSettings, switchOn, "turn switch 2 on", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Account), "press the account tab", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Sound), "press the sound tab", kSettings},
      {kSettings, "m_rtnButton", 4},
  };
}

std::vector<TourStep> HallTour::chatLeg() {
  constexpr int kChat = HallChatMainUI::kViewId;
  // A tap on the world tab's edit box opens its keyboard; "hi" is typed and
  // the keyboard's return pressed, then the send button.
  const auto typeAndSend = [](BaseView* top) {
    auto* chat = dynamic_cast<HallChatMainUI*>(top);
    auto* world = chat && chat->getTabView()
                      ? dynamic_cast<HallChatWordUI*>(chat->getTabView()->getPage(HallChatMainUI::kWorldTab))
                      : nullptr;
    HallChatInputUI* bar = world ? world->getInput() : nullptr;
    if (!bar || !testsupport::tapNode(bar->getEditBox(), kTourTouchId)) return false;
    engine::EditBox* editing = engine::EditBox::getEditingBox();
    if (editing != bar->getEditBox()) return false;
    editing->insertText("hi");
    editing->pressReturn();
    return testsupport::tapNode(bar->getSendButton(), kTourTouchId);
  };
  TourStep open{4, "m_chatBtn", kChat};
  open.shown = "m_pListNode/[1]/chatOthersName";
  open.label = "m_pListNode/[1]/chatOthersName";
  TourStep send{kChat, typeAndSend, "type \"hi\" and send", kChat};
  send.request = "hall 10201 {hi}";
  send.shown = "m_pListNode/[2]/chatOwnName";
  send.label = "m_pListNode/[2]/chatOwnName";
  return {open, send, {kChat, "m_rtnButton", 4}};
}

HallTour::HallTour(std::vector<TourStep> steps, std::function<void()> backKey)
    : steps_(std::move(steps)), backKey_(std::move(backKey)) {}

std::string HallTour::failure() const {
  if (!failure_.empty()) return failure_;
  if (finished()) return {};
  const TourStep& step = steps_[next_];
  std::string what = nameOf(phase_ == Phase::Before ? step.onView : step.thenView);
  if (phase_ == Phase::After) {
    if (!step.shown.empty()) what += ", " + step.shown + " shown";
    if (!step.gone.empty()) what += ", " + step.gone + " gone";
    if (!step.request.empty()) what += ", the servers seeing " + step.request;
    if (!step.sound.empty()) what += ", the sound \"" + step.sound + "\"";
  }
  return "step " + std::to_string(next_ + 1) + " waited for " + what;
}

size_t HallTour::journalCount(const std::string& line) const {
  if (serversJournal_.empty()) return 0;
  std::ifstream in(serversJournal_);
  size_t count = 0;
  for (std::string seen; std::getline(in, seen);) count += seen == line;
  return count;
}

size_t HallTour::soundCount(const std::string& sound) {
  const auto* audio = dynamic_cast<const engine::RecordingAudioEngine*>(&engine::AudioEngine::instance());
  if (!audio) return 0;
  size_t count = 0;
  for (const auto& record : audio->records()) {
    count += record.call == engine::RecordingAudioEngine::Call::PlayEffect && record.path.find(sound) != std::string::npos;
  }
  return count;
}

bool HallTour::waitsMet(const TourStep& step) const {
  BaseView* top = topView();
  if (!step.shown.empty() && resolve(top, step.shown).size() < static_cast<size_t>(step.shownCount)) return false;
  if (!step.gone.empty() && !resolve(top, step.gone).empty()) return false;
  if (!step.request.empty() && journalCount(step.request) <= requestsBefore_) return false;
  if (!step.sound.empty() && soundCount(step.sound) <= soundsBefore_) return false;
  if (!step.label.empty()) {
    const std::string text = labelText(step.label);
    if (text.empty() || (step.labelChanges && text == labelBefore_)) return false;
  }
  return true;
}

std::string HallTour::labelText(const std::string& path) const {
  const std::vector<engine::Node*> labels = resolve(topView(), path);
  const auto* label = labels.empty() ? nullptr : dynamic_cast<const engine::Label*>(labels.front());
  return label ? label->getString() : std::string();
}

bool HallTour::giveOrder(const std::string& order) const {
  if (serversOrders_.empty()) return false;
  std::ofstream out(serversOrders_, std::ios::app | std::ios::binary);
  out << order << '\n';
  out.flush();
  return static_cast<bool>(out);
}

std::string HallTour::lineOf(const TourStep& step) const {
  const std::string action = step.act || !step.order.empty() ? step.acted
                             : step.waitOnly ? "waits"
                             : step.press.empty() ? "back"
                                                  : "press " + step.press;
  const std::string then = nameOf(topView(), step.thenView);
  std::string line = pressedOn_ + " " + action + " \u2192 " + then;
  if (!step.request.empty()) line += "; the servers see " + step.request;
  if (!step.shown.empty()) {
    line += "; " + (step.shownCount > 1 ? std::to_string(step.shownCount) + " \u00d7 " : std::string()) + step.shown +
            " shown";
  }
  if (!step.gone.empty()) line += "; " + step.gone + " gone";
  if (!step.sound.empty()) line += "; \"" + step.sound + "\" plays";
  if (!step.label.empty()) line += "; " + step.label + " shows \"" + labelText(step.label) + "\"";
  return line;
}

void HallTour::afterFrame(double virtualSeconds) {
  if (finished() || failed()) return;
  BaseView* top = topView();
  if (top != topView_) {
    topView_ = top;
    topSince_ = virtualSeconds;
  }
  const auto now = std::chrono::steady_clock::now();
  if (waitSince_ < 0.0) {
    waitSince_ = virtualSeconds;
    realWaitSince_ = now;
  }
  const void* scene = engine::Director::getInstance()->getRunningScene();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = virtualSeconds;
  }
  const TourStep& step = steps_[next_];
  const int wanted = phase_ == Phase::Before ? step.onView : step.thenView;
  bool settled = top && top->getViewID() == wanted && virtualSeconds - topSince_ >= kSettleSeconds - 1e-9;
  // In a battle the step waits for the scene to settle, whatever view is on top.
  if (phase_ == Phase::Before && wanted == TourStep::kInBattle) {
    settled = inBattle() && virtualSeconds - sceneSince_ >= kSettleSeconds - 1e-9;
  }
  if (phase_ == Phase::Before && settled && step.ready) settled = step.ready(top);
  // A press that leaves the hall's screens (thenView 0) ends its step at once.
  if (phase_ == Phase::After) settled = (settled || wanted == 0) && waitsMet(step);
  if (!settled) {
    // The servers answer in real time: a step fails once both clocks have run out.
    if (virtualSeconds - waitSince_ > kPatienceSeconds && now - realWaitSince_ > kRealPatience) failure_ = failure();
    return;
  }
  if (phase_ == Phase::After) {
    waitSince_ = virtualSeconds;
    realWaitSince_ = now;
    std::printf("  tour: %s\n", lineOf(step).c_str());
    phase_ = Phase::Before;
    ++next_;
    return;
  }
  if (!step.request.empty()) requestsBefore_ = journalCount(step.request);
  if (!step.sound.empty()) soundsBefore_ = soundCount(step.sound);
  if (step.labelChanges) labelBefore_ = labelText(step.label);
  pressedOn_ = nameOf(top, step.onView);
  if (!step.order.empty()) {
    if (!giveOrder(step.order)) {
      failure_ = "step " + std::to_string(next_ + 1) + ": the servers take no orders (no --servers-orders)";
      return;
    }
  } else if (step.act) {
    // A view not ready for the action (a reply still on its way) is tried again next frame.
    if (!step.act(top)) {
      if (virtualSeconds - waitSince_ > kPatienceSeconds && now - realWaitSince_ > kRealPatience) {
        failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " cannot " + step.acted;
      }
      return;
    }
  } else if (!step.waitOnly && step.press.empty()) {
    backKey_();
  } else if (!step.waitOnly) {
    const std::vector<engine::Node*> nodes = resolve(top, step.press);
    if (nodes.empty() || !testsupport::tapNode(nodes.front(), kTourTouchId)) {
      // The node may come with a reply still on its way (a list's rows).
      if (virtualSeconds - waitSince_ > kPatienceSeconds && now - realWaitSince_ > kRealPatience) {
        failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " shows no node \"" +
                   step.press + "\"";
      }
      return;
    }
  }
  waitSince_ = virtualSeconds;
  realWaitSince_ = now;
  phase_ = Phase::After;
}

}  // namespace host
