/*
 * Drives the supply page from three PlayerInfo counters: the limit, the boxes that may be opened
 * and the boxes already opened. Loading the layout binds the children, wires the button, styles
 * the texts and makes a first redraw through showOpenTimes. A press runs toOpenBox, which checks
 * the counters and sends the request; onOpenBoxReply then raises the opened count, redraws and
 * hands the rewards to the overlay. Nothing is counted before a successful reply, so the page
 * shows confirmed openings.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallBattleSupplyUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/BoxOpeningReplies.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

namespace {

const engine::Color3B kTipColour{165, 188, 228};
const engine::Color3B kOpenTipColour{229, 169, 41};
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kGreen{115, 178, 36};
constexpr const char* kTipKey = "HallMallUI_battleSupplyTip";
constexpr const char* kNoneLeftKey = "HallMallUI_battleSupplyTip1";
constexpr const char* kTimesKey = "HallMallUI_battleSupplyTime";
constexpr const char* kOpenTipKey = "HallMallUI_battleSupplyOpenTip";
constexpr int kToastOrder = 1;
constexpr float kToastSeconds = 2.0f;

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void errorToast(const std::string& text) { MessageTip::addShowErrorTip(text.c_str(), kToastOrder, kToastSeconds); }

}  // namespace

HallMallBattleSupplyUI* HallMallBattleSupplyUI::showUI(const engine::Size& size) {
  // Gives null when the loaded root is not of this class, so the caller has to test the result.
  return dynamic_cast<HallMallBattleSupplyUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallMallBattleSupplyUILoader(), size));
}

int16_t HallMallBattleSupplyUI::remainingOpenings() {
  const PlayerInfo* player = PlayerInfo::instance(true);
  // Can go below zero: a limit of 5 with 7 opened gives -2, which the callers treat as none left
  // because they test for less than 1.
  const int64_t left = static_cast<int64_t>(player->getBattleBoxLimit()) - player->getBattleBoxOpenSum();
  return static_cast<int16_t>(std::clamp<int64_t>(left, INT16_MIN, INT16_MAX));
}

int32_t HallMallBattleSupplyUI::waitingBoxes() {
  const PlayerInfo* player = PlayerInfo::instance(true);
  // With 4 boxes allowed and 3 opened, one is waiting. The result may be zero or negative, hence
  // the tests against 0 rather than for equality.
  return static_cast<int32_t>(player->getBattleBoxCanOpenSum()) - player->getBattleBoxOpenSum();
}

bool HallMallBattleSupplyUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  // The strings have to match the member names in the layout. A member the layout does not name
  // stays null, which is why later code tests these pointers.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel", engine::Label, tipLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timesLabel", engine::Label, timesLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_openTip", engine::Label, openTip_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_button", engine::ControlButton, button_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_boxAperture", engine::Sprite, boxAperture_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_boxStar", engine::Sprite, boxStar_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxSprite", engine::Sprite, boxSprite_);
  return false;
}

void HallMallBattleSupplyUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (button_) {
    button_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toOpenBox(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  BattleLuckDrawUI::styleBoxLabel(tipLabel_, 40, kTipColour, false);
  if (tipLabel_) tipLabel_->setString(language(kTipKey));
  // Seen through: the box under it shows, the button still takes the touch.
  if (button_) button_->setOpacity(0);
  BattleLuckDrawUI::styleBoxLabel(openTip_, 30, kOpenTipColour, false);
  if (openTip_) {
    openTip_->setString(language(kOpenTipKey));
    // Hidden until the first redraw below decides whether a box is really waiting.
    openTip_->setVisible(false);
  }
  showOpenTimes();
  createBoxLightAni();
}

void HallMallBattleSupplyUI::showOpenTimes() {
  const int16_t left = remainingOpenings();
  const int32_t waiting = waitingBoxes();
  if (timesLabel_) {
    // Styled again on each redraw because the colour depends on the count: 1 left is green, 0 is
    // red.
    BattleLuckDrawUI::styleBoxLabel(timesLabel_, 40, left < 1 ? kRed : kGreen, true);
    timesLabel_->setString(LanguageManager::instance(true)->getLanguage(kTimesKey, std::to_string(left)));
  }
  // The hint needs both an opening left and a box waiting. Limit 5, allowed 3, opened 2 gives 3
  // left and 1 waiting, so it shows; after one more opening nothing waits and it goes.
  if (openTip_) openTip_->setVisible(left >= 1 && waiting > 0);
  // This page only ever closes the red point; it does not raise it.
  if (waiting <= 0) RedPointInfo::instance(true)->closeRedPoint(kSupplyRedPoint);
}

void HallMallBattleSupplyUI::toOpenBox(engine::Object*, int) {
  // The limit is tested first, so a player with neither openings nor boxes is told about the
  // limit.
  if (remainingOpenings() < 1) {
    errorToast(language(kNoneLeftKey));
    return;
  }
  if (waitingBoxes() <= 0) {
    errorToast(language(kTipKey));
    return;
  }
  openGate_.send(this, kOpenRequest, "", [this](const std::string& reply) { onOpenBoxReply(reply); });
}

void HallMallBattleSupplyUI::onOpenBoxReply(const std::string& reply) {
  boxreplies::SupplyBox opened = boxreplies::readSupplyBox(reply);
  // A reply without a status is dropped without a message, and the counters stay as they were.
  if (!opened.hasStatus) return;
  // Any flag but 1 is a refusal: the reply's own text is shown and no opening is counted.
  if (opened.flag != 1) {
    errorToast(opened.content);
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  // Must come before showOpenTimes, which reads this counter for both the openings left and the
  // boxes waiting.
  player->setBattleBoxOpenSum(static_cast<int16_t>(player->getBattleBoxOpenSum() + 1));
  showOpenTimes();
  // The opening is already counted here; a reply without data just has no rewards to reveal.
  if (!opened.hasData) return;
  if (LuckDrawOpenAniUI* overlay = LuckDrawOpenAniUI::showUI()) overlay->openBoxByData(std::move(opened.rewards));
}

void HallMallBattleSupplyUI::createBoxLightAni() {
  BattleLuckDrawUI::startBoxDecorations(boxAperture_, boxStar_, boxSprite_);
}

engine::Node* HallMallBattleSupplyUILoader::createNode() const {
  return engine::createAutoreleased<HallMallBattleSupplyUI>();
}
