#include "guide/GameInstallation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Common/BattleCommandSocket.h"
#include "Common/BattleEffectSounds.h"
#include "Common/RequestResender.h"
#include "Common/UiSounds.h"
#include "Common/component/MessageTip.h"
#include "app/ControllerLinks.h"
#include "app/HallScene.h"
#include "app/HallSceneLinks.h"
#include "app/ShellNotices.h"
#include "battle/logic/BattleSound.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "guide/GuideControllerLinks.h"
#include "guide/GuideHallLinks.h"
#include "guide/GuideManage.h"
#include "info/ErrorTips.h"
#include "info/MailRedPointCheck.h"
#include "login/GameUpdateLink.h"
#include "login/LoginSessionNotices.h"
#include "login/LoginScreenLinks.h"
#include "login/LoginShellNotices.h"
#include "network/BattleCommandSender.h"
#include "network/Model.h"
#include "network/PurchaseNotices.h"
#include "network/SessionNotices.h"
#include "network/SoundManager.h"
#include "network/UpdateResLink.h"
#include "network/UpdateResManager.h"
#include "recharge/RechargeManager.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/CreateRole/RoleCreationLinks.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupCell.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallCommonItemCell.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"

namespace {

constexpr const char* kTag = "GameInstallation";

int g_calls = 0;
int g_installations = 0;

// The class of an answer as its source names it (no namespace of a file's own).
std::string className(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && readable ? readable.get() : type.name();
  const std::string anonymous = "(anonymous namespace)::";
  for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) {
    name.erase(at, anonymous.size());
  }
  return name;
}

template <class Interface>
std::string answerOf(const Interface& answer) {
  return className(typeid(answer));
}

}  // namespace

void GameInstallation::install() {
  ++g_calls;
  if (g_installations > 0) return;
  ++g_installations;
  // The account flow answers the network layer's session notices, the update
  // manager's step reports and scene switches and the shell's start-up reports
  // and login; the sound manager plays the widgets' clicks and the battle's
  // effects; the battle socket carries the HUD's commands; the toast queue
  // shows the data store's error tips; the request object repeats a request
  // from the reconnection box; the mail list checks the mail notices; the
  // purchase flow hears a payment's end; the battle screens and the tutorials
  // answer the battle scene; the tutorials' links answer the controller and
  // the hall scene; the role creation screen and the campaign opening answer
  // the login screen.
  LoginSessionNotices::install();
  GameUpdateLink::install();
  LoginShellNotices::install();
  SoundManager::installAsUiSounds();
  BattleSound::installAsBattleEffectSounds();
  BattleCommandSender::install();
  MessageTip::installAsErrorTips();
  Model::installAsRequestResender();
  HallMailList::installAsMailRedPointCheck();
  RechargeManager::installAsPurchaseNotices();
  HallPlayInfoBar::installLoader();
  HallTopBar::installLoader();
  SoldierModifiedItem::installLoader();
  HallCommonItemCell::installLoader();
  CampaignNode::installLoader();
  SoldiersGroupCell::installLoader();
  RechargeManager::installHallSceneTest(
      [] { return dynamic_cast<HallScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; });
  BattleScreenSet::install();
  GuideManage::installAsBattleGuides();
  GuideControllerLinks::install();
  GuideHallLinks::install();
  RoleCreationLinks::install();

  std::string installed;
  for (const Answer& answer : answers()) {
    installed += (installed.empty() ? "" : ", ") + answer.interfaceName + " by " + answer.answeredBy;
  }
  IV_LOGI(kTag, "interfaces answered: %s", installed.c_str());
}

int GameInstallation::calls() { return g_calls; }

int GameInstallation::installations() { return g_installations; }

std::vector<GameInstallation::Answer> GameInstallation::answers() {
  const UpdateResLink* link = UpdateResManager::instance(false)->getLink();
  return {
      {"SessionNotices", answerOf(SessionNotices::current())},
      {"UpdateResLink", link ? answerOf(*link) : std::string("none")},
      {"ShellNotices", answerOf(ShellNotices::current())},
      {"UiSounds", answerOf(UiSounds::current())},
      {"BattleEffectSounds", answerOf(BattleEffectSounds::current())},
      {"BattleCommandSocket", answerOf(BattleCommandSocket::current())},
      {"ErrorTips", answerOf(ErrorTips::current())},
      {"RequestResender", answerOf(RequestResender::current())},
      {"MailRedPointCheck", answerOf(MailRedPointCheck::current())},
      {"PurchaseNotices", answerOf(PurchaseNotices::current())},
      {"BattleScreens", answerOf(BattleScreens::get())},
      {"BattleGuides", answerOf(BattleGuides::get())},
      {"ControllerLinks", answerOf(ControllerLinks::current())},
      {"HallSceneLinks", answerOf(HallSceneLinks::current())},
      {"LoginScreenLinks", answerOf(LoginScreenLinks::current())},
  };
}
