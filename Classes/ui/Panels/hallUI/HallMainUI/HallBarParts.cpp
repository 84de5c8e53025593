/*
 * Dresses and updates the nodes that two hall bars share, working on the pointers stored by bind.
 * Binding has to come first, because the other methods read those pointers and skip the null ones.
 * The style, button and sparkle methods then prepare the nodes, and listen connects the owning
 * view's callbacks to the network and player-data events. Such a callback can turn its event into
 * a delay with hallNetworkDelayOf and hand that to showNetwork, or call showAmounts to rewrite the
 * currency labels.
 */
#include "ui/Panels/hallUI/HallMainUI/HallBarParts.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "Common/LabelStyle.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/BaseView.h"
#include "app/AppDelegate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"

namespace {

constexpr int kNoNetworkLevel = -1;
constexpr int kChangeDelay = 5000;

// Both limits are inclusive: 70 ms gives level 0, 71 and 200 give 1, 201 gives 2. The 5000 of
// kChangeDelay therefore lands on level 2.
int levelOf(int delayMs) {
  if (delayMs < 0) return kNoNetworkLevel;
  if (delayMs <= 70) return 0;
  if (delayMs <= 200) return 1;
  return 2;
}

// snprintf cuts a result longer than 63 characters; the patterns used here stay well below that.
std::string formatted(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void setButtonSound(engine::ControlButton* button, const char* sound) {
  // The cast yields null for an unbound button as well as for one of another class, so neither
  // gets a sound.
  if (auto* base = dynamic_cast<ControlButtonBase*>(button)) base->setSoundConfig(sound, kSoundTypeHallEffect);
}

}  // namespace

std::string hallNetworkFrame(int delayMs, int networkStatus) {
  const int level = levelOf(delayMs);
  // A negative delay wins over the status: -1 on Wi-Fi still gives the no-network icon, while 120
  // ms with status 2 gives hallUI_PlayInfoBar_wifi1.png.
  if (level == kNoNetworkLevel) return "hallUI_PlayInfoBar_notnet.png";
  if (networkStatus == 2) return formatted("hallUI_PlayInfoBar_wifi%d.png", level);
  if (networkStatus >= 3 && networkStatus <= 5) return formatted("hallUI_PlayInfoBar_net%d.png", level);
  return "hallUI_PlayInfoBar_notnet.png";
}

int hallNetworkDelayOf(engine::CustomEvent* event) {
  // The data is read as an int without a type check, so a sender must pass the address of an int
  // that lives through the dispatch.
  const void* data = event ? event->getUserData() : nullptr;
  return data ? *static_cast<const int*>(data) : kChangeDelay;
}

bool HallBarParts::bind(const char* memberName, engine::Node* node) {
  const std::string name = memberName;
  // Casts the node to the member's own pointer type, deduced from the argument. A node of another
  // class leaves null in the member, yet the name counts as handled and true is returned.
  const auto keep = [&](auto*& member) {
    member = dynamic_cast<std::remove_reference_t<decltype(*member)>*>(node);
    return true;
  };
  if (name == "m_pGoldLabel") return keep(goldLabel);
  if (name == "m_pCrystalLabel") return keep(crystalLabel);
  if (name == "m_pDiamondLabel") return keep(diamondLabel);
  if (name == "m_pDiamondAddBtn") return keep(diamondAddBtn);
  if (name == "m_pGoldAddBtn") return keep(goldAddBtn);
  if (name == "m_pSettingBtn") return keep(settingBtn);
  if (name == "m_pMailBtn") return keep(mailBtn);
  if (name == "m_pNetSp") return keep(netSp);
  if (name == "m_goldEffect") return keep(goldEffect);
  if (name == "m_diamondEffect") return keep(diamondEffect);
  return false;
}

void HallBarParts::listen(BaseView* view, void (*netRtt)(BaseView*, engine::CustomEvent*),
                          void (*refresh)(BaseView*, engine::CustomEvent*)) {
  // The view is captured as a raw pointer, so these listeners must not outlive it. The callbacks
  // are plain function pointers without state, which is why the view is handed back to them as an
  // argument.
  for (const char* name : {ClientInfo::kNetworkDelayEvent, ClientInfo::kNetworkChangeEvent}) {
    view->addCustomListener(name, [view, netRtt](engine::CustomEvent* event) { netRtt(view, event); });
  }
  view->addCustomListener(Model::kPlayerInfoEvent, [view, refresh](engine::CustomEvent* event) { refresh(view, event); });
  // The return to the foreground changes nothing on a bar.
  view->addCustomListener(AppDelegate::kEnterForegroundEvent, [](engine::CustomEvent*) {});
}

void HallBarParts::styleAmounts(int size, engine::Color3B colour) {
  for (engine::Label* label : {goldLabel, crystalLabel, diamondLabel}) {
    if (!label) continue;
    engine::FontDefinition style = createStrokeByArgs(size, colour, false, colour, false);
    setLabelStyle(label, style, false, colour, 0);
  }
}

void HallBarParts::setUpButtons(BaseView* /*view*/) {
  setButtonSound(diamondAddBtn, "clickRecharge");
  setButtonSound(settingBtn, "clickSetting");
  if (mailBtn) {
    mailBtn->setPlaySoundConfig("clickMail", kSoundTypeHallEffect);
    // gotoMailUI is static, so the callback keeps no pointer to this struct.
    mailBtn->setClickCallBack(std::function<void()>(&HallBarParts::gotoMailUI));
    mailBtn->setTouchScale(true);
    mailBtn->setRedPointListenKey({kMailPoint});
  }
  // Stays hidden until the Show action in startSparkles brings it out.
  if (diamondEffect) diamondEffect->setVisible(false);
  if (diamondAddBtn && !PlayerInfo::instance(true)->getOpenRecharge()) diamondAddBtn->setVisible(false);
}

void HallBarParts::startSparkles() {
  // Drawn once and used by both loops, so the pause stays the same on each round: a remainder of 3
  // gives 4 seconds.
  const float pause = static_cast<float>(1 + std::rand() % 5);
  if (goldEffect) {
    if (engine::Animate* gold = ActionFactory::createAnimate(kSheet, kGoldPattern, 0.04f, 0.0f)) {
      engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create({gold, engine::DelayTime::create(pause)}));
      // The tag lets the gold loop be found or stopped later among the sprite's actions.
      loop->setTag(kGoldActionTag);
      goldEffect->runAction(loop);
    }
  }
  if (diamondEffect) {
    diamondEffect->setScale(0.2f);
    // The three actions run together and the spawn lasts as long as its longest, 0.84 s. The fades
    // end after 0.27 + 0.3 = 0.57 s, so the sprite is already transparent while it finishes
    // growing and turning.
    engine::FiniteTimeAction* flash = engine::Spawn::create(
        {engine::ScaleTo::create(0.84f, 1.3f), engine::RotateTo::create(0.84f, 60.0f),
         engine::Sequence::create({engine::FadeIn::create(0.27f), engine::FadeOut::create(0.3f)})});
    // Returns to the starting scale and angle while the sprite is transparent, so the jump back is
    // not seen and the next round starts like the first.
    engine::FiniteTimeAction* back =
        engine::Spawn::create({engine::ScaleTo::create(0.016f, 0.2f), engine::RotateTo::create(0.016f, 0.0f)});
    diamondEffect->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::Show::create(), flash, back, engine::DelayTime::create(pause)})));
  }
}

void HallBarParts::showAmounts() {
  const PlayerInfo* player = PlayerInfo::instance(true);
  if (goldLabel) goldLabel->setString(formatted("%d", player->getGold()));
  if (crystalLabel) crystalLabel->setString(formatted("%d", player->getCrystal()));
  if (diamondLabel) diamondLabel->setString(formatted("%d", player->getDiamond()));
}

void HallBarParts::showNetwork(int delayMs) {
  // The status is read at the moment of the call, so a change event without data already picks the
  // icon family of the new network, at level 2 until a delay is reported.
  if (netSp) netSp->setSpriteFrame(hallNetworkFrame(delayMs, ClientInfo::instance(true)->getNetworkStatus()));
}

void HallBarParts::gotoMailUI() {
  if (HallInfoUI* mail = HallInfoUI::showUI()) mail->pushSelfToViewStack();
}

void HallBarParts::gotoSettingUI() {
  if (GameSettingUI* settings = GameSettingUI::showUI()) settings->pushSelfToViewStack();
}
