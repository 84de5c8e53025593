/*
 * Fills the hall's top bar with the player's data and routes its buttons. Loading a layout hands
 * the named nodes to onAssignCCBMemberVariable; onNodeLoaded then styles them, hooks up the
 * buttons, builds the experience bar and calls refresh. Later the handlers registered in init run
 * refresh, which reads PlayerInfo afresh, or netRttRefresh, which changes just the network icon.
 * Amounts, mail, settings and network display are left to parts_. A node that the layout does not
 * name stays null, which is why members are tested before use.
 */
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"

#include <cstdio>
#include <memory>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/UnitProgressBar.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPlayerLevel.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

// The control event the buttons are registered for: 32 is 1 << 5, a single flag, so the handlers
// run for this event alone.
constexpr int kTouchUpInside = 32;
constexpr float kTallHeadX = 75.0f;

// Ignores a null label, so callers need not test what the layout bound. Passing italic as false
// also clears a slant set earlier.
void style(engine::Label* label, int size, engine::Color3B colour, bool italic) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, colour, false);
  setLabelStyle(label, definition, false, colour, 0);
  label->enableItalics(italic);
}

}  // namespace

// Has to run before a layout naming this class is read, as the factory given here supplies its
// loader.
void HallPlayInfoBar::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<HallPlayInfoBarLoader>(); });
}

int16_t HallPlayInfoBar::expLimitFor(int growUpLevel) {
  CFGPlayerLevel::load(false);
  const std::vector<CFGPlayerLevel>& rows = CFGPlayerLevel::array;
  if (rows.empty()) return 1;
  const int count = static_cast<int>(rows.size());
  // With 60 rows, level 5 looks for id 6, while level 60 would look for 61 and is held at 60. The
  // search goes by id, not by index, so it does not depend on the order of the rows.
  const int target = growUpLevel + 1 > count ? count : growUpLevel + 1;
  for (const CFGPlayerLevel& row : rows) {
    if (row.id == target) return static_cast<int16_t>(row.exp);
  }
  return static_cast<int16_t>(rows.back().exp);
}

bool HallPlayInfoBar::init() {
  if (!BaseView::init()) return false;
  // The handlers capture nothing and get the view as a BaseView; the casts are valid because the
  // view registered is this bar.
  parts_.listen(
      this, [](BaseView* view, engine::CustomEvent* event) { static_cast<HallPlayInfoBar*>(view)->netRttRefresh(event); },
      [](BaseView* view, engine::CustomEvent* event) { static_cast<HallPlayInfoBar*>(view)->refresh(event); });
  return true;
}

bool HallPlayInfoBar::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The shared parts see a name first; what they do not claim is tried against this bar's own
  // members.
  if (target == this && parts_.bind(memberName, node)) return true;
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headInfoNode", engine::Node, headInfoNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, head_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "head_hitarea", engine::ControlButton, headHitArea_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameLabel", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalSp", engine::Sprite, medalSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalLabel", engine::Label, medalLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lvLabel", engine::Label, lvLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_expBarNode", engine::Node, expBarNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_barBg", engine::NineSliceSprite, barBg_);
  return false;
}

void HallPlayInfoBar::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(nameLabel_, 28, engine::Color3B{165, 188, 230}, true);
  style(medalLabel_, 25, engine::Color3B{211, 141, 79}, false);
  parts_.styleAmounts(24, engine::Color3B{254, 254, 254});
  if (headHitArea_) {
    headHitArea_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int controlEvent) { gotoPlayerCardUI(sender, controlEvent); },
        kTouchUpInside);
  }
  // One handler serves the three buttons; toTouchButton tells them apart by comparing the sender
  // with these same pointers.
  for (engine::ControlButton* button : {parts_.settingBtn, parts_.diamondAddBtn, parts_.goldAddBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int controlEvent) { toTouchButton(sender, controlEvent); },
        kTouchUpInside);
  }
  parts_.setUpButtons(this);
  parts_.startSparkles();
  expBar_ = UnitProgressBar::create(1.0f, 0.0f, UnitProgressBar::ProgressBarStyle_Experience, 15.0f, nullptr);
  if (expBar_ && expBarNode_) {
    expBarNode_->addChild(expBar_);
    // Hidden until refresh has set its limit and value, so an unfilled bar is not shown.
    expBar_->setVisible(false);
  }
  style(lvLabel_, 24, engine::Color3B{253, 241, 163}, true);
  // In this layout variant the background is stretched to the window's width, keeping its height,
  // and the head block moves to kTallHeadX.
  if (PopUpViewManager::useIphoneXCCBI()) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (barBg_) {
      barBg_->setPreferredSize(engine::Size(window.width, barBg_->getContentSize().height));
      barBg_->setPositionX(0.0f);
    }
    if (headInfoNode_) headInfoNode_->setPositionX(kTallHeadX);
  }
  // Comes last because it fills the experience bar created above. The event is unused, so null
  // will do.
  refresh(nullptr);
}

void HallPlayInfoBar::refresh(engine::CustomEvent*) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(HallBarParts::kSheet);
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  PlayerInfo* player = PlayerInfo::instance(true);
  if (nameLabel_) {
    nameLabel_->setString(player->getNick());
    nameLabel_->enableItalics(true);
  }
  if (head_) {
    head_->setHeadWithHeadId(player->getHead(), false);
    head_->setHeadFrameWithHeadFrameId(player->getHeadWindow(), false);
  }
  const LanguageManager* language = LanguageManager::instance(true);
  if (medalLabel_) medalLabel_->setString(language->getMilitaryRankNameByLv(player->getMilitaryRank(), true));
  if (medalSp_) {
    // The anchor is put back after the change of frame, so the badge keeps its place even if the
    // new frame brings an anchor of its own.
    const engine::Vec2 anchor = medalSp_->getAnchorPoint();
    medalSp_->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned>(player->getMilitaryRank()), true));
    medalSp_->setAnchorPoint(anchor);
  }
  parts_.showAmounts();
  if (lvLabel_) {
    // 32 bytes are ample: "lv." takes 3, the longest 32-bit number 11 and the terminator 1, 15 in
    // all.
    char text[32];
    std::snprintf(text, sizeof text, "lv.%d", player->getGrowUpLv());
    lvLabel_->setString(text);
  }
  if (expBar_) {
    expBar_->updateMaxValue(getExpLimit());
    expBar_->updateCurValue(static_cast<float>(player->getExp()));
    expBar_->setVisible(true);
  }
}

void HallPlayInfoBar::netRttRefresh(engine::CustomEvent* event) { parts_.showNetwork(hallNetworkDelayOf(event)); }

int16_t HallPlayInfoBar::getExpLimit() const { return expLimitFor(PlayerInfo::instance(true)->getGrowUpLv()); }

void HallPlayInfoBar::toTouchButton(engine::Object* sender, int /*controlEvent*/) {
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  if (sender == parts_.settingBtn) {
    HallBarParts::gotoSettingUI();
  } else if (sender == parts_.diamondAddBtn) {
    // Always back to the hall main view, which opens the mall on the tab.
    stack->backToMainHallWithID({3, 2}, nullptr, 0, {});
  } else if (sender == parts_.goldAddBtn) {
    // Differs from the diamond shortcut in the second number, 3 instead of 2, which selects the
    // tab.
    stack->backToMainHallWithID({3, 3}, nullptr, 0, {});
  }
}

void HallPlayInfoBar::gotoPlayerCardUI(engine::Object*, int) {
  const PlayerInfo* player = PlayerInfo::instance(true);
  // The card is pushed only if showUI returned one; on null the touch has no effect.
  if (PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(player->getPlayerId(), player->getServerId(), 0)) {
    card->pushSelfToViewStack();
  }
}

void HallPlayInfoBar::gotoMailUI() { HallBarParts::gotoMailUI(); }

engine::Node* HallPlayInfoBarLoader::createNode() const { return engine::createAutoreleased<HallPlayInfoBar>(); }
