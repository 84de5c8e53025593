/*
 * Puts together the HUD for watching a battle or a replay and keeps it current by polling the
 * battle logic once a second. init builds the card panel, the team list and the buttons; two
 * repeating actions then run updateData for the cards and updateTime for the clock. The sorted
 * list of player and card pairs is shared: it sets the order on screen, which team counts as
 * first, and which player a team choice switches to. Taps on a card arrive as an event and move
 * the map, while buttons call the logic directly. What needs the battle scene looks it up through
 * the parents at that moment.
 */
#include "ui/Panels/battleUI/ViewerUI.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/battleUI/ViewerCell.h"

namespace {

constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr float kMaxWidth = 1920.0f;
// The four states of the card panel's slide. They are stored as the name of the panel node itself,
// and onBottomShowHide decides its direction from that name.
constexpr const char* kOpenEnd = "openEnd";
constexpr const char* kOpening = "opening";
constexpr const char* kClosing = "closing";
constexpr const char* kCloseEnd = "closeEnd";

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

engine::Sprite* spriteOf(const char* frame) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  // An empty sprite stands in for a missing frame, so callers can place and measure the result
  // without a null check; its size is then zero.
  return sprite ? sprite : engine::Sprite::create();
}

MenuItemBase* button(const char* frame, engine::MenuItem::Callback callback) {
  // Two sprites of the same frame are made because a node can hang under one parent at a time, and
  // the item needs one for its normal and one for its selected look.
  MenuItemBase* item = MenuItemBase::create(spriteOf(frame), spriteOf(frame), std::move(callback));
  item->setSelectedActionOpen(true);
  return item;
}

// A repeated call every second on `node`.
void everySecond(engine::Node* node, std::function<void()> call) {
  // The call comes before the delay, so the first one happens as soon as the action starts and not
  // a second later. The action belongs to the node and ends with it, which is why a callback may
  // capture that node. Stopping all actions of the node would end the updates too.
  node->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::CallFunc::create(std::move(call)), engine::DelayTime::create(1.0f)})));
}

}  // namespace

ViewerUI* ViewerUI::create(BattleLogic* logic) {
  auto* hud = new ViewerUI();
  if (!hud->init(logic)) {
    hud->release();
    return nullptr;
  }
  hud->autorelease();
  return hud;
}

ViewerUI::~ViewerUI() = default;

bool ViewerUI::init(BattleLogic* logic) {
  if (!LayerBase::init()) return false;
  battleLogic_ = logic;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  // The content is at most 1920 wide and centred: in a window of 2400 the root is 1920 wide and
  // starts at x = 240. Positions below that use width are inside the root, those that use
  // window.width cover the whole window.
  const float width = std::min(window.width, kMaxWidth);
  const float height = window.height;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/battleUI.plist");
  frames.addSpriteFramesWithFile("panel/viewerUI.plist");

  root_ = engine::Node::create();
  root_->setContentSize(engine::Size(width, height));
  root_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  root_->setPosition(engine::Vec2((window.width - width) / 2.0f, 0.0f));
  addChild(root_, kRootZOrder);

  // The vignette: four quarters of the mask meeting in the middle.
  const struct {
    bool flipX;
    bool flipY;
    engine::Vec2 anchor;
  } quarters[] = {{true, false, {1.0f, 0.0f}}, {false, false, {0.0f, 0.0f}}, {false, true, {0.0f, 1.0f}},
                  {true, true, {1.0f, 1.0f}}};
  for (const auto& quarter : quarters) {
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("battleUI/mask.png");
    if (!mask) break;
    const engine::Size size = mask->getContentSize();
    // Each quarter is stretched to half the window, so a mask 480 wide in a window of 1920 gets a
    // scale of 960 / 480 = 2. A mask without a size keeps its scale, as the division would have no
    // result.
    if (size.width > 0.0f && size.height > 0.0f) {
      mask->setScaleX(window.width / 2.0f / size.width);
      mask->setScaleY(window.height / 2.0f / size.height);
    }
    mask->setFlippedX(quarter.flipX);
    mask->setFlippedY(quarter.flipY);
    mask->setAnchorPoint(quarter.anchor);
    mask->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    addChild(mask);
  }

  miniMapFrame_ = engine::Node::create();
  miniMapFrame_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  miniMapFrame_->setPosition(engine::Vec2(width, height));
  engine::Sprite* frame = spriteOf("battleUI/miniMap/bg1.png");
  frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  miniMapFrame_->addChild(frame);
  miniMapFrame_->setContentSize(frame->getContentSize());
  root_->addChild(miniMapFrame_, 2);

  cardPanel_ = engine::Node::create();
  cardPanel_->setPosition(engine::Vec2(width / 2.0f, 0.0f));
  // The panel starts at y = 0, which is the open position, so its state has to start as open for
  // the first press to hide it.
  cardPanel_->setName(kOpenEnd);
  root_->addChild(cardPanel_, 2);
  buildCards(width);
  // Fills the cards at once, so they do not show the layout's own texts until the first repeat. It
  // must follow buildCards, since without cards it returns early.
  updateData();
  everySecond(this, [this] { updateData(); });

  engine::Node* holder = engine::Node::create();
  holder->setContentSize(engine::Size(210.0f, 60.0f));
  holder->setPosition(engine::Vec2(width - 230.0f, height - 380.0f));
  root_->addChild(holder, 3);
  teamDropList_ = FilterDropList::create();
  // The place in this list is what onTeamSelected receives: 0 for neutral, then the team number.
  // The numbers in the text keys run 1, 3, 2 and are not that index, so reordering the titles
  // changes which team an entry selects.
  teamDropList_->setBtnTitles({text("ViewerUI_SwitchTeam_Label_1"), text("ViewerUI_SwitchTeam_Label_3"),
                               text("ViewerUI_SwitchTeam_Label_2")});
  teamDropList_->createSVEx(1, holder, holder->getContentSize());
  teamDropList_->setSelCallBack([this](int index) { onTeamSelected(index); });
  // The HUD has no parent during init, so if this choice reaches onTeamSelected, no scene is found
  // and no player is switched.
  teamDropList_->selButtonBy(0, true);

  buildButtons(width, height);
  everySecond(this, [this] { updateTime(); });
  return true;
}

void ViewerUI::buildCards(float /*width*/) {
  if (!battleLogic_) return;
  for (BattlePlayer& player : battleLogic_->getPlayers()) {
    if (player.getPlayerId() == 0) continue;
    ViewerCell* card = ViewerCell::showUI();
    if (!card) continue;
    cardPanel_->addChild(card, 3);
    // The pair keeps the address of the player inside the logic's own list. That list must not
    // move or drop its players while the HUD is in use, as the updates read through these
    // pointers.
    cards_.emplace_back(&player, card);
  }
  // Orders by team, then by player id: (team 2, id 5), (1, 9), (1, 3) become (1, 3), (1, 9), (2,
  // 5). Other methods rely on it: the front card gives the first team, and the first card of a
  // team is its player with the lowest id.
  std::stable_sort(cards_.begin(), cards_.end(), [](const auto& a, const auto& b) {
    if (a.first->getTeam() != b.first->getTeam()) return a.first->getTeam() < b.first->getTeam();
    return a.first->getPlayerId() < b.first->getPlayerId();
  });
  std::vector<engine::Node*> nodes;
  for (const auto& card : cards_) nodes.push_back(card.second);
  gComponentHorizontalLayoutByVector(cardPanel_, 0.0f, nodes);
}

void ViewerUI::buildButtons(float width, float height) {
  UIMenu* menu = UIMenu::create();
  menu->setPosition(engine::Vec2(0.0f, 0.0f));
  root_->addChild(menu, 3);
  showHideButton_ = button("viewerUI/btn_bg.png", [this](engine::MenuItem* item) { onBottomShowHide(item); });
  showHideButton_->setPosition(engine::Vec2(width - 125.0f, 350.0f));
  engine::Label* title = engine::Label::createWithTTF(text("ViewerUI_HideBtn_Label"), kFont, 28.0f);
  title->setTag(kTitleTag);
  title->setPosition(engine::Vec2(showHideButton_->getContentSize().width / 2.0f,
                                  showHideButton_->getContentSize().height / 2.0f));
  showHideButton_->addChild(title);
  menu->addChild(showHideButton_);
  quit_ = button("viewerUI/btn_quit.png", [this](engine::MenuItem* item) { onQuit(item); });
  quit_->setPosition(engine::Vec2(width - 350.0f, height - 40.0f));
  menu->addChild(quit_);

  // A replay gets a progress bar, speed buttons and pause; a live battle gets a clock icon and the
  // time alone. The time label is made in both branches, while the slider and the speed label stay
  // unset in a live battle, so code that uses them has to check.
  if (battleLogic_ && battleLogic_->isReplay()) {
    engine::Node* progress = engine::Node::create();
    progress->setPosition(engine::Vec2(width / 2.0f, height - 20.0f));
    root_->addChild(progress);
    progressSlider_ = engine::Slider::create();
    progressSlider_->loadBarTexture("viewerUI/progress_time_bg.png", engine::Slider::TextureSource::SpriteFrame);
    progressSlider_->loadProgressBarTexture("viewerUI/progress_time.png", engine::Slider::TextureSource::SpriteFrame);
    progressSlider_->setMaxPercent(100);
    progressSlider_->setScale9Enabled(true);
    // The bar takes no touches and cannot be dragged; updateTime moves it.
    progressSlider_->setEnabled(false);
    progressSlider_->setContentSize(engine::Size(900.0f, 12.0f));
    progressSlider_->setPercent(0);
    progress->addChild(progressSlider_);
    timeLabel_ = engine::Label::createWithTTF("", kFont, 24.0f);
    timeLabel_->setPosition(engine::Vec2(0.0f, -25.0f));
    progress->addChild(timeLabel_);

    engine::Node* speed = engine::Node::create();
    speed->setPosition(engine::Vec2(80.0f, height / 2.0f));
    root_->addChild(speed);
    engine::NineSliceSprite* back = engine::NineSliceSprite::createWithSpriteFrameName(
        "viewerUI/playbackSpeed_bg.png", engine::Rect(10.0f, 10.0f, 42.0f, 75.0f));
    if (back) {
      back->setPreferredSize(engine::Size(60.0f, 300.0f));
      back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      speed->addChild(back);
    }
    UIMenu* speedMenu = UIMenu::create();
    speedMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    speed->addChild(speedMenu, 3);
    speedSub_ = button("viewerUI/playbackSpeed_sub.png", [this](engine::MenuItem* item) { onSpeedSub(item); });
    speedSub_->setPosition(engine::Vec2(0.0f, 130.0f));
    speedMenu->addChild(speedSub_);
    speedAdd_ = button("viewerUI/playbackSpeed_add.png", [this](engine::MenuItem* item) { onSpeedAdd(item); });
    speedAdd_->setPosition(engine::Vec2(0.0f, -130.0f));
    speedMenu->addChild(speedAdd_);
    pause_ = button("viewerUI/btn_pause.png", [this](engine::MenuItem* item) { onPause(item); });
    // The menu hangs on a node at half the height, so this offset is counted from the middle. With
    // a height of 1080 the button is at 540 + 490 = 1030, 50 points below the top edge.
    pause_->setPosition(engine::Vec2(0.0f, height / 2.0f - 50.0f));
    speedMenu->addChild(pause_);
    speedLabel_ = engine::Label::createWithTTF("1X", kFont, 36.0f);
    speed->addChild(speedLabel_, 4);
  } else {
    engine::Sprite* clock = spriteOf("battleUI/leftTop/time.png");
    clock->setPosition(engine::Vec2(width / 2.0f - 50.0f, height - 21.0f));
    root_->addChild(clock);
    timeLabel_ = engine::Label::createWithTTF("00:00", kFont, 24.0f);
    // Anchored at its left edge, so a longer text grows to the right and does not run into the
    // clock icon.
    timeLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    timeLabel_->setPosition(engine::Vec2(clock->getPositionX() + clock->getContentSize().width, height - 20.0f));
    root_->addChild(timeLabel_);
  }
}

void ViewerUI::onEnter() {
  LayerBase::onEnter();
  // Held by the dispatcher under this owner until the HUD leaves the stage.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      ViewerCell::kSelectEvent, [this](engine::CustomEvent* event) { onEventHandle(event); }, this);
}

void ViewerUI::onExit() {
  // The listener captures this HUD, so it has to be gone before the HUD can be destroyed. onEnter
  // adds it again if the HUD returns to the stage.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  // The drop list's touch layer hangs on the scene: it goes while the scene still stands.
  if (teamDropList_) teamDropList_->launch(false);
  teamDropList_ = nullptr;
  LayerBase::onExit();
}

void ViewerUI::addMiniMap(BattleMiniMap* miniMap) {
  // A different map takes the place of the old one, which is removed first. Null just removes the
  // old one, and a map that already has a parent is remembered but left where it hangs.
  if (miniMap_ != nullptr && miniMap_ != miniMap) miniMap_->removeFromParent();
  miniMap_ = miniMap;
  if (miniMap_ != nullptr && miniMap_->getParent() == nullptr) miniMap_->attachTopRight(miniMapFrame_, 4.0f);
}

BattleScene* ViewerUI::scene() const {
  // Walks up the parents on each call and stores nothing, so the result fits wherever the HUD
  // hangs now. It is null while the HUD is not below a battle scene, and callers must check for
  // that.
  for (engine::Node* node = getParent(); node; node = node->getParent()) {
    if (auto* battle = dynamic_cast<BattleScene*>(node)) return battle;
  }
  return nullptr;
}

void ViewerUI::onTeamSelected(int index) {
  BattleScene* battle = scene();
  if (index == 0) {
    if (battle) battle->SwitchPlayer(int64_t{0});
    return;
  }
  // Switches to the first card of the team, which by the sort order is the lowest player id. A
  // team without a card changes nothing.
  for (const auto& card : cards_) {
    if (card.first->getTeam() == index) {
      if (battle) battle->SwitchPlayer(card.first->getPlayerId());
      return;
    }
  }
}

void ViewerUI::onSwitchNeutral(engine::Object* /*sender*/) {
  if (BattleScene* battle = scene()) battle->SwitchPlayer(int64_t{0});
}

void ViewerUI::updateData() {
  if (!battleLogic_ || cards_.empty()) return;
  // The cards are sorted by team, so the front one has the lowest team number. Its players get the
  // red look and all others the blue one, whatever the numbers are.
  const int16_t firstTeam = cards_.front().first->getTeam();
  for (const auto& card : cards_) {
    BattlePlayer* player = card.first;
    std::map<int32_t, int32_t> living;  // ordered by type
    // Goes through all units once for each card and counts this player's soldiers by type, leaving
    // out harvesters and the dead. Five living units of type 3 and two of type 7 end up as slot 0
    // = 3 with 5, slot 1 = 7 with 2, and a total of 7.
    for (LogicUnit* unit : battleLogic_->getUnits()) {
      if (unit->getPlayer() != player || unit->getUnitClass() != kUnitClassSoldier) continue;
      if (unit->getUnitType() == unittype::kHarvester || unit->getHp() <= 0) continue;
      ++living[unit->getUnitType()];
    }
    ViewerCell::ViewerCellInfo info;
    info.playerId = player->getPlayerId();
    info.name = player->getName();
    info.colorId = player->getColor();
    info.gold = player->getGold();
    info.crystal = player->getCrystal();
    info.population = player->getPopulation();
    info.populationMax = player->getPopulationMax();
    size_t slot = 0;
    for (const auto& [type, count] : living) {
      // A card has twelve slots. Types beyond them, those with the highest ids, are neither listed
      // nor added to the total, so the total matches the counts on the card.
      if (slot == info.typeIds.size()) break;
      info.typeIds[slot] = type;
      info.typeCounts[slot] = count;
      info.soldierTotal += count;
      ++slot;
    }
    info.isFirstTeam = player->getTeam() == firstTeam;
    card.second->updateCellData(info);
  }
}

void ViewerUI::updateTime() {
  if (!battleLogic_ || !timeLabel_) return;
  // The logic's times are in milliseconds and are divided by 1000 for the text: 125000 becomes 125
  // seconds.
  const int32_t now = battleLogic_->getBattleTime();
  if (!battleLogic_->isReplay()) {
    timeLabel_->setString(TimeUtils::Util_getHourMinSec(now / 1000, true, false));
    return;
  }
  const int32_t end = battleLogic_->getReplayEndTime();
  timeLabel_->setString(TimeUtils::Util_getHourMinSec(now / 1000, true, false) + "/" +
                        TimeUtils::Util_getHourMinSec(end > 0 ? end / 1000 : 0, true, false));
  // A replay without a length keeps its bar at the start.
  if (progressSlider_) {
    // Widened to 64 bits before the multiplication, since a 32-bit product would overflow from
    // about 21.5 million milliseconds, close to six hours. At 90000 of 360000 the result is 25.
    // The test for end also keeps a zero length out of the division.
    progressSlider_->setPercent(end > 0 ? static_cast<int>(static_cast<int64_t>(now) * 100 / end) : 0);
  }
}

void ViewerUI::updateSpeed(int step) {
  if (step < 1 || step > 4 || !battleLogic_) return;
  // Each step doubles the speed: steps 1, 2, 3 and 4 give 1, 2, 4 and 8. Steps outside that range
  // are ignored, which keeps the shift from going negative.
  const int factor = 1 << (step - 1);
  battleLogic_->speedGame(factor);
  if (speedLabel_) speedLabel_->setString(std::to_string(factor) + "X");
}

void ViewerUI::onSpeedSub(engine::Object* /*sender*/) {
  // Both speed handlers keep the step between 1 and 3, so the buttons reach 1X, 2X and 4X. A press
  // at either end sends the same speed once more.
  speedStep_ = std::max(1, speedStep_ - 1);
  updateSpeed(speedStep_);
}

void ViewerUI::onSpeedAdd(engine::Object* /*sender*/) {
  speedStep_ = std::min(3, speedStep_ + 1);
  updateSpeed(speedStep_);
}

void ViewerUI::onPause(engine::Object* /*sender*/) {
  if (battleLogic_) battleLogic_->pauseGame();
}

void ViewerUI::onBottomShowHide(engine::Object* /*sender*/) {
  const std::string state = cardPanel_->getName();
  auto* title = dynamic_cast<engine::Label*>(showHideButton_->getChildByTag(kTitleTag));
  // Stops a slide that is still under way before a new one starts. Otherwise two moves would pull
  // at the panel, and the old one's final call would write its end state over the new state.
  cardPanel_->stopAllActions();
  const float y = cardPanel_->getPositionY();
  const float x = cardPanel_->getPositionX();
  // A press turns round whatever the panel is doing, even in the middle of a slide. The time is
  // the distance left divided by the speed, so the pace stays the same: a panel stopped at y =
  // -100 needs 100 / kSlideSpeed seconds to open, and one already in place needs none.
  if (state != kOpening && state != kOpenEnd) {
    cardPanel_->setName(kOpening);
    if (title) title->setString(text("ViewerUI_HideBtn_Label"));
    cardPanel_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(-y / kSlideSpeed, engine::Vec2(x, 0.0f)),
         engine::CallFunc::create([this] { cardPanel_->setName(kOpenEnd); })}));
  } else {
    cardPanel_->setName(kClosing);
    if (title) title->setString(text("ViewerUI_ShowBtn_Label"));
    cardPanel_->runAction(engine::Sequence::create(
        {engine::MoveTo::create((y - kClosedY) / kSlideSpeed, engine::Vec2(x, kClosedY)),
         engine::CallFunc::create([this] { cardPanel_->setName(kCloseEnd); })}));
  }
}

void ViewerUI::onQuit(engine::Object* /*sender*/) {
  _MsgData box;
  box.content = text("BattleGiveUpMsgTip3");
  box.contentStyle = createStrokeByArgs(35, engine::Color3B(194, 212, 234), false, engine::Color3B(), false);
  box.okText = text("common_goBackToHall");
  box.cancelText = text("BattleGiveUpCannel1");
  // The callback captures the logic and not this HUD, so the box may stay open after the HUD has
  // gone. The logic itself has to live as long as the box can be confirmed.
  BattleLogic* logic = battleLogic_;
  box.okCallback = [logic] {
    if (logic) logic->endGame(true);
  };
  PopUpViewManager::showMessage(box);
}

void ViewerUI::onEventHandle(engine::CustomEvent* event) {
  // The cast is unchecked, so whoever sends this event must pass a SelectData map. The pointer is
  // used just within this call.
  const auto* data = event ? static_cast<const ViewerCell::SelectData*>(event->getUserData()) : nullptr;
  if (!data) return;
  const auto found = data->find("playerId");
  if (found == data->end()) return;
  const long long id = std::strtoll(found->second.c_str(), nullptr, 10);
  // Text without a number parses as 0 and is dropped here together with 0 and negative ids.
  if (id < 1) return;
  const Unit* building = BattleUnitManager::instance(true)->getBuildingPreference(id);
  BattleScene* battle = scene();
  engine::ScrollView* view = battle ? battle->getMapView() : nullptr;
  if (!building || !view) return;
  const float zoom = view->getZoomScale();
  const engine::Vec2 at = building->getPosition();
  const engine::Size size = view->getViewSize();
  // The offset moves the map against the wanted point, cut to whole points. With zoom 0.5, a
  // building at (2000, 1200) and a view of 1000 by 600, x is -(1000 - 500) = -500 and y is -(600 -
  // 300) - 20 = -320. The building then appears centred across and 20 points below the middle.
  view->setContentOffset(engine::Vec2(-static_cast<float>(static_cast<int>(at.x * zoom - size.width * 0.5f)),
                                      -static_cast<float>(static_cast<int>(at.y * zoom - size.height * 0.5f)) - 20.0f),
                         false);
}
