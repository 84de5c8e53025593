/*
 * Passes the controller's calls on to the managers, screens and scenes of the upper modules and
 * keeps no state of its own. Screens are shown and then pushed to the view stack, except that an
 * open ready check is used again. Battle scenes are created, set up and handed back to the caller,
 * and a failed creation comes back as null.
 */
#include "guide/GuideControllerLinks.h"

#include "Common/PopUpViewManager.h"
#include "app/GameController.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "foundation/CFGPve.h"
#include "guide/GuideManage.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/MatchScreens.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/battleUI/BattleTips.h"

void GuideControllerLinks::install() {
  // A function static lives until the process ends, so the pointer handed over stays valid, and a
  // repeated call installs the same object.
  static GuideControllerLinks links;
  ControllerLinks::install(&links);
}

void GuideControllerLinks::initChatClub() { ChatClubListener::instance(true)->init(); }

void GuideControllerLinks::clearChatClub(bool dropAll) {
  // Tested first, so clearing does nothing when there is no listener.
  if (ChatClubListener::exists()) ChatClubListener::instance(true)->clear(dropAll);
}

void GuideControllerLinks::setLoadingRows(std::vector<LoadingRow>& rows) {
  // Sized up front so that entry i is filled from row i; no rows give an empty list.
  std::vector<LoadingUI::LoadingUIItemNodeInfo> infos(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    LoadingUI::LoadingUIItemNodeInfo& info = infos[i];
    info.playerId = rows[i].playerId;
    info.photo = rows[i].photo;
    info.colorId = rows[i].color;
    info.nickName = rows[i].nickname;
    info.skillId = rows[i].skillId;
    info.progress = rows[i].percent;
    // The two sides name these fields differently: the row's state goes in as the photo frame, and
    // its teamOne as the red team.
    info.photoFrame = rows[i].state;
    info.isRedTeam = rows[i].teamOne;
  }
  LoadingUI::setBaseData(infos);
}

void GuideControllerLinks::setNovice(int id) { GuideManage::instance(true)->setNovice(id); }

int GuideControllerLinks::getNoviceId(int key) { return GuideManage::getNoviceId(key); }

int GuideControllerLinks::getNovice() { return GuideManage::instance(true)->getNovice(); }

namespace {

template <class Screen>
void showAndPush() {
  // A screen that could not be shown is not pushed.
  if (Screen* screen = Screen::showUI()) screen->pushSelfToViewStack();
}

}  // namespace

void GuideControllerLinks::openScreen(int viewId) {
  switch (viewId) {
    case HallMainUI::kViewId:
      showAndPush<HallMainUI>();
      break;
    case SoldiersGroupUI::kViewId:
      showAndPush<SoldiersGroupUI>();
      break;
    case HallBattleRoomsUI::kViewId:
      showAndPush<HallBattleRoomsUI>();
      break;
    case PersonalMatchUI::kViewId:
      showAndPush<PersonalMatchUI>();
      break;
    case TeamMatchUI::kViewId:
      showAndPush<TeamMatchUI>();
      break;
    case HallSingleBattleUI::kViewId:
      showAndPush<HallSingleBattleUI>();
      break;
    // Any other view id opens nothing.
    default:
      break;
  }
}

void GuideControllerLinks::openReadyCheck(int roomType) {
  // A ready check that is already in the view stack is set up again for the new room type, so no
  // second one is pushed on top of it.
  if (auto* open = dynamic_cast<PrepareUI*>(PopUpViewManager::instance(true)->getViewById(PrepareUI::kViewId))) {
    open->initRoom(roomType);
    return;
  }
  if (PrepareUI* screen = PrepareUI::showUI()) {
    screen->initRoom(roomType);
    screen->pushSelfToViewStack();
  }
}

void GuideControllerLinks::openReadyCheckWithList(int roomType, void* readyList, unsigned length) {
  openReadyCheck(roomType);
  // Looked up again because openReadyCheck returns nothing. This finds the screen whether it was
  // open before or has just been pushed; if there is none, the list is dropped.
  auto* open = dynamic_cast<PrepareUI*>(PopUpViewManager::instance(true)->getViewById(PrepareUI::kViewId));
  if (open) open->revReadyList(readyList, length);
}

void GuideControllerLinks::openCompetition() {
  if (CompetitionMatchUI* screen = CompetitionMatchUI::showUI()) {
    // Set before the push, so the screen has the flag when it enters the stack.
    screen->setReqSocket(false);
    screen->pushSelfToViewStack();
  }
}

ControllerLinks::MadeBattle GuideControllerLinks::createCampaignScene(const std::string& host, int port, int mapId,
                                                                     bool fog) {
  CampaignScene* scene = CampaignScene::create(host, port, mapId, fog, false);
  const GameController* games = GameController::instance(false);
  // The controller's stage id wins when it is 1 or more: with stage 3 and map 10305 the scene gets
  // 3. With stage 0 or no controller it gets 10305, provided the stage table has that row;
  // otherwise no stage is set.
  if (scene != nullptr && games != nullptr && games->getCampaignStageId() >= 1) {
    scene->setStage(games->getCampaignStageId());
  } else if (scene != nullptr && CFGPve::getConfig(mapId) != nullptr) {
    // The guide battle ("10305") names no stage in its request: its map id
    // is the stage id of its row in the stage table, as a campaign's is.
    scene->setStage(mapId);
  }
  // Both parts of the result point to the same scene, or are null together.
  return {scene, scene};
}

SceneBase* GuideControllerLinks::createReplayScene(const std::string& host, int port, int mapId, bool fog,
                                                   int seconds) {
  BattleScene* scene = BattleScene::create(host, port, mapId, fog, true);
  if (scene) scene->playBack(seconds);
  return scene;
}

void GuideControllerLinks::addBattleTips(const std::string& text, int kind) {
  BattleTips::instance(true)->addTips(text, kind, nullptr, nullptr, 0);
}
