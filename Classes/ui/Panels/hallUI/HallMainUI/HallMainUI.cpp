/*
 * Assembles the hall's root view and opens the other hall screens from it. The constructor loads
 * the sprite sheets and starts the chat and push listeners, the layout then binds the nodes, and
 * onNodeLoaded adds the battle tab, button callbacks and chat strip. A tap on a bottom button and
 * a routed request both end in openBottomScreen, which records the opened view in bottomScreens_.
 * selectMenuWithTabs reads that record to pass the remaining tabs on. Returning to the foreground
 * frees unused graphics when detectDevice asks for it and closes the match socket.
 */
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "app/GameController.h"
#include "app/VideoScene.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/ScrollView.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "info/ClientInfo.h"
#include "info/RedPointInfo.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"

namespace {

constexpr int kTouchUpInside = 32;
constexpr float kHiddenButtonSide = 50.0f;

// The look, sound and red points of one bottom button, applied in onNodeLoaded.
struct BottomButton {
  const char* normal;
  const char* selected;
  // Empty: the button's default click sound.
  const char* sound;
  std::vector<RedPointInfo::PointType> redPoints;
};

// The row number is also the button's child tag in the layout, the case in showBottomScreen and
// the first tab in selectMenuWithTabs, so all four must change together. A missing row would hold
// null strings, and the sound test in onNodeLoaded would read through null.
const BottomButton kBottomButtons[HallMainUI::kBottomCount] = {
    {"hallUI_BottomBtn_soldiers_dark.png", "hallUI_BottomBtn_soldiers_light.png", "clickSoldier", {3}},
    {"hallUI_BottomBtn_backpack_dark.png", "hallUI_BottomBtn_backpack_light.png", "clickBackPack", {}},
    {"hallUI_BottomBtn_social_dark.png", "hallUI_BottomBtn_social_light.png", "", {6, 7, 8, 11}},
    {"hallUI_BottomBtn_shop_dark.png", "hallUI_BottomBtn_shop_light.png", "", {9}},
};

// Loads the screen for a button index and leaves the push to openBottomScreen.
BaseView* showBottomScreen(int index) {
  switch (index) {
    case 0:
      return SoldierUI::showUI();
    case 1:
      return HallBackPackUI::showUI();
    case 2:
      return HallSocialContactUI::showUI();
    case 3:
      return HallMallUI::showUI();
    default:
      return nullptr;
  }
}

}  // namespace

// Runs when the loader creates the node, before any member is bound, so the sheets are in the
// cache by the time onNodeLoaded sets icons from them.
HallMainUI::HallMainUI() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/hallUI.plist");
  frames.addSpriteFramesWithFile("panel/armyrank_icon.plist");
  ChatWorldListener::instance(true);
  ChatPlayerListener::instance(true)->init();
  // From here on the hall pushes are handled.
  HallNetWork::instance(true);
}

HallMainUI* HallMainUI::showUI() {
  return dynamic_cast<HallMainUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallMainUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool HallMainUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCenterNode", engine::Node, centerNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBottomNode", engine::Node, bottomNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlayInfoNode", HallPlayInfoBar, playInfoNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_moveLight", engine::Sprite, moveLight_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chatBtn", engine::ControlButton, chatBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chatNode", engine::Node, chatNode_);
  // The members of the embedded information bar are the bar's.
  return target == this && playInfoNode_ && playInfoNode_->onAssignCCBMemberVariable(playInfoNode_, memberName, node);
}

void HallMainUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The battle tab is a child of the centre node and is not pushed on the view stack like the
  // bottom screens.
  battleTab_ = HallBattleUI::showUI();
  if (battleTab_ && centerNode_) centerNode_->addChild(battleTab_);

  for (int i = 0; i < kBottomCount; ++i) {
    // The buttons are found by their tags 0 to 3. A missing one is stored as null, which
    // selectMenuWithTabs checks before clicking.
    auto* button = bottomNode_ ? dynamic_cast<BaseButton*>(bottomNode_->getChildByTag(i)) : nullptr;
    bottomButtons_[static_cast<size_t>(i)] = button;
    if (!button) continue;
    const BottomButton& config = kBottomButtons[i];
    button->setMode(0);
    button->setTouchScale(true);
    button->setIcon(config.normal, config.selected);
    // Tests the first character, so an empty string skips the call.
    if (*config.sound) button->setPlaySoundConfig(config.sound, kSoundTypeHallEffect);
    if (!config.redPoints.empty()) button->setRedPointListenKey(config.redPoints);
    // The index is captured by value, so each button keeps its own number after the loop ends.
    button->setClickCallBack(std::function<void()>([this, i] { openBottomScreen(i); }));
    if (i == 0) button->setName(kSoldierButtonName);
  }

  if (chatBtn_) {
    chatBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int controlEvent) { onBtnClicke(sender, controlEvent); }, kTouchUpInside);
  }

  // The developer's entry to the replay-log viewer: practically invisible.
  engine::NineSliceSprite* face = engine::NineSliceSprite::create("base/panelMask.png");
  // Falls back to an empty face when the image cannot be loaded, so that the button can still be
  // made.
  if (!face) face = engine::NineSliceSprite::create();
  engine::ControlButton* hidden = engine::ControlButton::create(face);
  if (hidden) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    hidden->setPreferredSize(engine::Size(kHiddenButtonSide, kHiddenButtonSide));
    // With the anchor at its top right corner the button sits inside the window's corner: in a
    // 1280 by 720 window it covers x 1230 to 1280 and y 670 to 720.
    hidden->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    hidden->setPosition(engine::Vec2(window.width, window.height));
    hidden->setOpacity(1);
    hidden->setName(kHiddenButtonName);
    hidden->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int controlEvent) { test(sender, controlEvent); }, kTouchUpInside);
    addChild(hidden);
  }

  if (chatNode_) {
    const engine::Size holder = chatNode_->getContentSize();
    chatStrip_ = HallMiniChatList::create();
    if (chatStrip_) {
      chatStrip_->initTableView(holder, engine::ScrollView::Direction::Vertical,
                                engine::TableView::VerticalFillOrder::TopDown, nullptr);
      // Two cells of half the height fill the holder exactly: a holder 60 high gets cells of 30.
      // Both settings are made before commitSettings, and the strip is refreshed once it has been
      // added.
      chatStrip_->setDefaultCellSize(engine::Size(holder.width, holder.height / 2));
      chatStrip_->setNumOfCellsToShow(2);
      chatStrip_->setAnchorPoint(engine::Vec2(0, 0));
      chatStrip_->setIgnoreAnchorPointForPosition(false);
      chatStrip_->commitSettings();
      chatNode_->addChild(chatStrip_);
      chatStrip_->refresh();
    }
  }
  // Asked for last, when the chat strip is already in place.
  ChatWorldListener::instance(true)->reqHistoryChat();
}

// The index must be 0 to 3, since the array access is unchecked. The result is stored even when
// null, so the slot tells a caller whether this opening worked.
void HallMainUI::openBottomScreen(int index) {
  BaseView* view = showBottomScreen(index);
  bottomScreens_[static_cast<size_t>(index)] = view;
  if (view) view->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
}

// Consumes the first tab and passes on the rest: {3, 1} clicks the mall button and gives the mall
// {1}, and {4, 2} gives the chat window {2}. The battle tab gets its list uncut, so {6, 1} arrives
// as {6, 1}. A negative first tab does nothing.
void HallMainUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  if (tabs.empty()) return;
  const int first = tabs[0];
  const std::vector<int> rest(tabs.begin() + 1, tabs.end());
  if (first >= 0 && first < kBottomCount) {
    BaseButton* button = bottomButtons_[static_cast<size_t>(first)];
    if (!button) return;
    // Clears the view from an earlier opening, which may have been destroyed since. If the click
    // opens nothing, the test below then finds null instead of a stale pointer.
    bottomScreens_[static_cast<size_t>(first)] = nullptr;
    // Goes through the button so that a routed request takes the same path as a tap; its callback
    // has to fill the slot before click returns.
    button->click();
    if (BaseView* screen = bottomScreens_[static_cast<size_t>(first)]) screen->selectMenuWithTabs(rest, data);
  } else if (first == 4) {
    if (HallChatMainUI* chat = HallChatMainUI::showUI()) chat->selectMenuWithTabs(rest, data);
  } else if (first > 4) {
    if (battleTab_) battleTab_->selectMenuWithTabs(tabs, data);
  }
}

void HallMainUI::onBtnClicke(engine::Object*, int) { HallChatMainUI::showUI(); }

void HallMainUI::test(engine::Object*, int) {
  // The first 14 presses just count and the 15th opens the viewer. No timer resets the count, so
  // the presses may be far apart.
  if (++hiddenPresses_ < kHiddenPresses) return;
  hiddenPresses_ = 0;
  if (VideoScene* viewer = VideoScene::create()) viewer->enter();
}

void HallMainUI::onDidEnterForeground() {
  BaseView::onDidEnterForeground();
  if (ClientInfo::instance(true)->detectDevice()) {
    // Frames go before textures, because a cached frame holds on to its texture and would keep it
    // counted as used.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
  }
  // Done on each return to the foreground, whatever detectDevice answered.
  GameController::instance(true)->closeMatchSocket(false);
}

engine::Node* HallMainUILoader::createNode() const { return engine::createAutoreleased<HallMainUI>(); }
