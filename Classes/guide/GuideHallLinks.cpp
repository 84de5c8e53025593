/*
 * Forwards the hall scene's requests to the tutorial manager, the resource loader and the hall's
 * network object, and turns match replies into filled screens. Tutorial calls pass straight
 * through to the current manager. Screen calls follow one path: find the open view by its id or
 * show a new one, then hand it the reply's data, doing nothing more when no screen results. The
 * object keeps no state of its own, so calls may come in whatever order the hall makes them.
 */
#include "guide/GuideHallLinks.h"

#include "Common/PopUpViewManager.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"
#include "guide/GuideManage.h"
#include "login/AsyncLoadRes.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/MatchOverlays.h"
#include "ui/Panels/hallUI/MatchScreens.h"

namespace {

// The open screen of the class under its view id, else a new one shown and pushed.
template <class Screen>
Screen* openOrShow() {
  // A view of another class under the same id fails the cast and counts as not open, so a new
  // screen is shown. Reusing an open screen keeps repeated room updates from stacking copies of
  // it.
  if (auto* open = dynamic_cast<Screen*>(PopUpViewManager::instance(true)->getViewById(Screen::kViewId))) {
    return open;
  }
  Screen* screen = Screen::showUI();
  if (screen) screen->pushSelfToViewStack();
  return screen;
}

// Here fill has three meanings: negative only brings the lobby up, 0 fills it with a false last
// argument, and a positive value fills it with true. The lobby is opened before fill is tested, so
// -1 still shows the screen.
template <class Lobby>
void fillLobby(const ShellReplies::RoomUpdate& room, int fill) {
  Lobby* lobby = openOrShow<Lobby>();
  if (!lobby || fill < 0) return;
  // The reply is const, so the screen is given a local copy and the reply's own list stays
  // untouched.
  std::vector<MatchRoomPlayer> players = room.players;
  lobby->setPlayerData(room.roomClass, room.value, players, room.ownerId, fill != 0);
}

// Looked up on each call and not stored, because a soft restart deletes the manager while the
// installed links object lives on.
GuideManage& guides() { return *GuideManage::instance(true); }

}  // namespace

void GuideHallLinks::install() {
  // Static because install receives its address, which must stay valid after this function
  // returns; a second call passes the same object again.
  static GuideHallLinks links;
  HallSceneLinks::install(&links);
}

void GuideHallLinks::battleEnd(int reason) { guides().battleEnd(reason); }

GuideBase* GuideHallLinks::addHallGuide(int missionCode, HallScene* hall) {
  return guides().addHallGuide(missionCode, hall);
}

void GuideHallLinks::remveGuide(GuideBase* guide) { guides().remveGuide(guide); }

bool GuideHallLinks::getFirstGuide() { return guides().getFirstGuide(); }

void GuideHallLinks::setFirstGuide(bool pending) { guides().setFirstGuide(pending); }

void GuideHallLinks::asyncLoadRes(const std::string& group) {
  AsyncLoadRes::instance(true)->asyncLoadRes(group, [](std::string) {}, nullptr, false);
}

void GuideHallLinks::releaseRes(const std::string& group) { AsyncLoadRes::instance(true)->releaseRes(group); }

void GuideHallLinks::setDrawDesinginginfo(int designId, int secondsLeft) {
  HallNetWork::instance(true)->setDrawDesinginginfo(designId, secondsLeft);
}

ControllerLinks::MadeBattle GuideHallLinks::createBattleScene(const std::string& host, int port, int mapId, bool fog) {
  BattleScene* scene = BattleScene::create(host, port, mapId, fog, false);
  // One scene fills both members, each converted to that member's type; if create gives null, both
  // are null.
  return {scene, scene};
}

ControllerLinks::MadeBattle GuideHallLinks::createTrainingCampScene(const std::string& host, int port, int mapId,
                                                                    bool fog) {
  TrainingCampScene* scene = TrainingCampScene::create(host, port, mapId, fog, false);
  return {scene, scene};
}

void GuideHallLinks::showRoomInformation(const ShellReplies::RoomUpdate& room) {
  HallBattleRoomInformationUI* screen = openOrShow<HallBattleRoomInformationUI>();
  if (!screen) return;
  std::vector<MatchRoomPlayer> players = room.players;
  screen->setData(room.ownerId, room.roomClass, room.value, room.flag, players, room.number, room.value2);
  screen->setRoomName(room.roomName.c_str());
}

// Only the two lobby view ids are handled; with another id no screen opens and the reply is
// dropped.
void GuideHallLinks::showMatchLobby(int viewId, const ShellReplies::RoomUpdate& room, int fill) {
  if (viewId == TeamMatchUI::kViewId) {
    fillLobby<TeamMatchUI>(room, fill);
  } else if (viewId == CompetitionMatchUI::kViewId) {
    fillLobby<CompetitionMatchUI>(room, fill);
  }
}

void GuideHallLinks::showSelection(const std::vector<ResMatchSelectList::MatchPlayer>& teammates,
                                   const std::vector<ResMatchSelectList::SkillInfo>& skills,
                                   const std::vector<ResMatchSelectList::UnitInfo>& units, int value) {
  if (SoldiersGroupUI* screen = openOrShow<SoldiersGroupUI>()) screen->setData(teammates, skills, units, value);
}

void GuideHallLinks::showSelectionWatch(const std::vector<ResMatchSelectList::MatchPlayer>& players, int value) {
  auto* screen = dynamic_cast<SoldiersGroupObUI*>(PopUpViewManager::instance(true)->getViewById(SoldiersGroupObUI::kViewId));
  // The spectator's view pushes itself.
  if (!screen) screen = SoldiersGroupObUI::showUI();
  if (screen) screen->setData(players, value);
}

// Unlike the room screens, the overlay is neither looked up by id nor pushed to the view stack
// here; the caller receives it, or null when none could be shown.
BaseView* GuideHallLinks::makeDriftMatching(int16_t count, int16_t total, const std::string& title, bool label) {
  HallDriftMatchingUI* overlay = HallDriftMatchingUI::showUI();
  if (!overlay) return nullptr;
  overlay->showNum(count, total);
  overlay->setDriftTitle(title);
  overlay->setDriftLabel(label);
  return overlay;
}

BaseView* GuideHallLinks::makeMatchingFloatingWindow(int64_t ownerId, int roomType) {
  MatchingFloatingWindowUI* window = MatchingFloatingWindowUI::showUI();
  if (!window) return nullptr;
  window->setHomeownerId(ownerId);
  window->setRoomType(roomType);
  return window;
}
