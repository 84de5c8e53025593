/*
 * Shows the details of the selected technology, sends its research, upgrade and speed-up requests,
 * and counts running times down between server answers. The `TechnologyInfo` store is the shared
 * state: replies are written to it by `readData`, the timer writes the stepped times back, and
 * `redraw` reads it at `selectedIndex_`. Loading the layout requests the list; `onTecListData`
 * refills the table, whose default selection comes back through `setViewState` to `redraw`.
 * Research and upgrade replies redraw at once and then request the list again, so the server's
 * times replace the local count.
 */
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/TimeLabel.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGSkillDevelop.h"
#include "foundation/CFGSkillUpgrade.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/RechargeInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyList.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {

using Item = TechnologyInfo::TechnologyItem;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kCaptionColour{165, 188, 228};
const engine::Color3B kResearchShadow{72, 148, 220};
const engine::Color3B kButtonShadow{235, 83, 4};
constexpr float kCellSide = 216.0f;
// These ids name the currency both for the price label and for `haveEnoughCurrency`, so the price
// shown and the price checked come from the same pair.
constexpr int kGold = 3;
constexpr int kCrystal = 2;
constexpr short kDurationKind = 2;

engine::FontDefinition plainStyle(int size) { return createStrokeByArgs(size, kWhite, false, kWhite, false); }

// The pointer refers to an element of the static table, so use it at once and do not keep it. Null
// means the id has no research row, and callers then show no price and send no research request.
const CFGSkillDevelop* developRow(int id) {
  CFGSkillDevelop::load(false);
  for (const CFGSkillDevelop& row : CFGSkillDevelop::array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The upgrade row of a level, taken in 64 bits: a level from the server that
// no row of the table can hold (below 1, or past the table's 16-bit levels)
// has none, rather than the row its cut to 16 bits would name.
const CFGSkillUpgrade* upgradeRow(int id, int64_t level) {
  if (level < 1 || level > std::numeric_limits<short>::max()) return nullptr;
  return CFGSkillUpgrade::getConfig(id, static_cast<short>(level));
}

// Gold when the gold price is at least 1, else crystal.
std::pair<int, int> priceOf(int gold, int crystal) {
  return gold >= 1 ? std::make_pair(kGold, gold) : std::make_pair(kCrystal, crystal);
}

void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void setText(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

// Returns false and leaves the store untouched when the reply is not readable JSON or has no
// `data` object. The reply handlers go on either way and then draw what the store already held.
bool readData(const std::string& reply) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, "TechnologyUI", "technology reply") || !document.IsObject()) return false;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return false;
  TechnologyInfo::instance(true)->initInfo(data->value);
  return true;
}

std::string siBody(int id) { return "{\"SI\":" + std::to_string(id) + "}"; }

}  // namespace

TechnologyUI* TechnologyUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<TechnologyUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new TechnologyUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// Kind 2 is a duration: the value is in thousandths of a second and is added to the base in
// seconds. A base of 3 with a value of 1500 gives "4.5s", and `%g` drops trailing zeros, so a
// value of 1000 gives "4s". For other kinds the value is printed as it is and the base plays no
// part.
std::string TechnologyUI::effectText(int kind, int value, float baseDuration) {
  if (kind != kDurationKind) return std::to_string(value);
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(baseDuration + static_cast<float>(value) * 0.001f));
  return std::string(text) + "s";
}

// Zero and negative times mean that nothing runs and come back unchanged. The fraction is cut off:
// 10 with a tick of 1.02 leaves 8.98 and gives 8, while 2 with the same tick leaves 0.98 and gives
// 1.
int32_t TechnologyUI::stepTime(int32_t time, float dt) {
  if (time <= 0) return time;
  // A running time stops at 1, which the next tick turns into a request for
  // the server's state: a tick a little longer than a second never steps it
  // past 1 to 0. The step is taken in double, so no server time overflows it.
  const double left = static_cast<double>(time) - static_cast<double>(std::isfinite(dt) ? dt : 0.0f);
  if (!(left >= 1.0)) return 1;
  // A negative tick would raise the time, so the old value is kept. This also keeps the cast
  // within the 32-bit range.
  return left >= static_cast<double>(time) ? time : static_cast<int32_t>(left);
}

TechnologyUI::TechnologyUI() {
  // The count-down is a local estimate, so this event makes the screen ask the server for the
  // current times.
  addCustomListener(kForegroundEvent, [this](engine::CustomEvent* event) { enterForeground(event); });
}

TechnologyUI::~TechnologyUI() { closeTimeSchedule(); }

bool TechnologyUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, topBar_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Sprite, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLv", engine::Sprite, lv_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMissileBg", engine::Sprite, missileBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMissile", engine::Node, missile_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEffectNode", engine::Node, effectNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNormalView", engine::Node, normalView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCostLabel", engine::Label, costLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCost", CurrencyLabel, cost_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", TimeLabel, time_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntroduce", engine::Label, introduce_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDurationLabel", engine::Label, durationLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDuration", engine::Label, duration_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLowerEffectLabel", engine::Label, lowerEffectLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLowerEffect", engine::Label, lowerEffect_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSpeedView", engine::Node, speedView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pResearchLabel", engine::Label, researchLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSurplusLabel", engine::Label, surplusLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSurplus", TimeLabel, surplus_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAccelerateCostLabel", engine::Label, accelerateCostLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAccelerateCost", engine::Label, accelerateCost_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAccelerateIco", engine::Sprite, accelerateIco_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pButton", EffectsLayer, button_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, listNode_);
  // A member name this screen does not bind is offered to the top bar, with the bar itself as the
  // target, because the bar's parts lie in the same layout. This works only for names that arrive
  // after the bar has been assigned.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void TechnologyUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  show(missile_, false);
  for (engine::Label* label : {introduce_, duration_, lowerEffect_, accelerateCost_}) styleLabel(label, 30, kWhite);
  if (time_) time_->setStyle(plainStyle(30));
  if (surplus_) surplus_->setStyle(plainStyle(30));
  for (engine::Label* label :
       {durationLabel_, lowerEffectLabel_, surplusLabel_, accelerateCostLabel_, costLabel_, timeLabel_}) {
    styleLabel(label, 30, kCaptionColour);
  }
  styleLabel(researchLabel_, 36, kWhite, true, kResearchShadow);
  if (button_) styleLabel(dynamic_cast<engine::Label*>(button_->getChildByTag(kButtonLabelTag)), 35, kWhite, true, kButtonShadow);
  setText(lowerEffectLabel_, language("LowerEffectLabel"));
  setText(timeLabel_, language("common_timeLabel"));
  setText(costLabel_, language("CostLabel"));
  setText(surplusLabel_, language("common_retainLabel"));
  setText(accelerateCostLabel_, language("TechnologyAccelerateCost"));
  if (topBar_) {
    topBar_->setImgTitle("technologyUI/technology_title.png");
    topBar_->setInfoNodeVisible(false);
    topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
  if (listNode_) {
    const engine::Size size = listNode_->getContentSize();
    technologyList_ = TechnologyList::create();
    technologyList_->initTableView(size, engine::ScrollView::Direction::Vertical,
                                   engine::TableView::VerticalFillOrder::TopDown, nullptr);
    technologyList_->setDefaultCellSize(engine::Size(kCellSide, kCellSide));
    // Whole cells only: a node 900 high gives 900 / 216 = 4.17, so 4 cells.
    technologyList_->setNumOfCellsToShow(static_cast<int>(size.height / kCellSide));
    technologyList_->setScrollPageMode(false);
    technologyList_->setNeedArrow(true);
    technologyList_->setArrowIconWithSpriteFrameName("technology_arrow_upper.png");
    technologyList_->setArrowPadding(20.0f);
    technologyList_->setCallback([this](engine::Object* sender) { setViewState(sender); });
    listNode_->addChild(technologyList_);
  }
  if (button_) {
    // The button stays hidden until `redraw` knows what it should do. Its own sound is off because
    // `onButtonClicked` plays a different one for each action.
    button_->setVisible(false);
    button_->setPlaySound(false);
    button_->setCallback([this](engine::Object* sender) { onButtonClicked(sender); });
  }
  // Comes last because the reply fills the table and draws through its callback, both set up
  // above.
  requestTecData();
}

// Returns a default record when the index has no row, so callers can read the fields without a
// check of their own.
Item TechnologyUI::selectedItem() const {
  const std::vector<Item> records = TechnologyInfo::instance(true)->getTechnologyList();
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= records.size()) return Item{};
  return records[static_cast<size_t>(selectedIndex_)];
}

// Reached through the list's callback, for a tap as well as for the default selection after a list
// reply. A sender that is not an `engine::Integer` changes nothing.
void TechnologyUI::setViewState(engine::Object* sender) {
  const auto* boxed = dynamic_cast<const engine::Integer*>(sender);
  if (!boxed) return;
  selectedIndex_ = boxed->getValue();
  redraw();
}

void TechnologyUI::setButtonText(const std::string& key) {
  auto* label = button_ ? dynamic_cast<engine::Label*>(button_->getChildByTag(kButtonLabelTag)) : nullptr;
  setText(label, language(key));
}

void TechnologyUI::showPrice(int gold, int crystal, int seconds) {
  if (cost_) {
    const std::pair<int, int> price = priceOf(gold, crystal);
    _CurrencyLabelData data;
    data.id = price.first;
    data.amount = price.second;
    data.ownStyle = true;
    data.fontDefinition = plainStyle(30);
    data.checkEnough = true;
    cost_->setData(data);
  }
  if (time_) time_->setTime(seconds);
}

// Works in two passes. The first fills the texts and the level from the record and finds the
// `next` upgrade row; the second chooses the button and the pane: speed-up while a time runs,
// research at level -1, otherwise upgrade. An index without a record leaves the screen as it is.
void TechnologyUI::redraw() {
  const std::vector<Item> records = TechnologyInfo::instance(true)->getTechnologyList();
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= records.size()) return;
  const Item item = records[static_cast<size_t>(selectedIndex_)];
  addLanguageImage();
  if (name_) name_->setSpriteFrame(numbered("technologyUI/technologyUI_%d.png", item.id));
  // Either time counts as running, but where both are above 0 the research time decides the texts,
  // the cost and the request.
  const bool running = item.researchTime >= 1 || item.upgradeTime >= 1;
  const CFGBullet* bullet = CFGBullet::getConfig(item.id);
  const CFGSkillUpgrade* next = nullptr;
  int shownLevel = 0;
  // While the technology is not owned or is still being researched there are no effect values to
  // show, so those rows are hidden and a different introduction text is used. `next` stays null
  // here.
  if (item.researchTime >= 1 || item.level < 0) {
    for (engine::Node* node : {static_cast<engine::Node*>(duration_), static_cast<engine::Node*>(durationLabel_),
                               static_cast<engine::Node*>(lowerEffect_), static_cast<engine::Node*>(lowerEffectLabel_)}) {
      show(node, false);
    }
    if (bullet) {
      setText(introduce_, LanguageManager::instance(true)->getLanguage(
                              numbered("MissileInfo_1_%d", item.id),
                              std::vector<std::string>{std::to_string(bullet->descriptionArg)}));
    }
  } else {
    for (engine::Node* node : {static_cast<engine::Node*>(duration_), static_cast<engine::Node*>(durationLabel_),
                               static_cast<engine::Node*>(lowerEffect_), static_cast<engine::Node*>(lowerEffectLabel_)}) {
      show(node, true);
    }
    setText(introduce_, language(numbered("MissileInfo_%d", item.id)));
    if (!bullet) return;
    shownLevel = item.level;
    int value = bullet->effectBase;
    const CFGSkillUpgrade* current = nullptr;
    // Level 0 has no upgrade row of its own, so row 1 supplies just the kind of effect and the
    // value stays at the base. With a base of 100 and an `effectValue` of 20 in row 1, level 0
    // shows 100 with 120 as the next effect, and level 1 shows 120.
    if (item.level == 0) {
      current = upgradeRow(item.id, 1);
    } else {
      current = upgradeRow(item.id, item.level);
      if (current) value += current->effectValue;
    }
    if (current) {
      setText(durationLabel_, language(current->effectKind == 1 ? "EffectionName1" : "EffectionName2"));
      setText(duration_, effectText(current->effectKind == 1 ? 1 : kDurationKind, value, bullet->effectDuration));
    }
    // The sum is made in 64 bits so that the highest 32-bit level cannot overflow. A null row
    // means there is no further level: the next effect is hidden here, and the price and button
    // further down.
    next = upgradeRow(item.id, int64_t{item.level} + 1);
    if (next) {
      setText(lowerEffect_, effectText(next->effectKind, bullet->effectBase + next->effectValue, bullet->effectDuration));
    }
    show(lowerEffect_, next != nullptr);
    show(lowerEffectLabel_, next != nullptr);
  }
  if (lv_) lv_->setSpriteFrame(numbered("technology_lv%d.png", shownLevel));
  // Removes the upgrade animation of the previous draw; without this each redraw during an upgrade
  // would add another one on top.
  if (effectNode_) effectNode_->removeAllChildren();
  show(missile_, false);
  // The panes return to their normal state first, so the branches below change just what differs
  // from it.
  show(normalView_, true);
  show(speedView_, false);
  show(button_, true);
  if (running) {
    setAccelerateView(item);
    if (item.upgradeTime < 1) {
      showMissileIcon(item.id);
    } else {
      missileUpgradeEffect(item.id);
    }
  } else if (item.level == -1) {
    showMissileIcon(item.id);
    setButtonText("TechnologyResearch");
    const CFGSkillDevelop* develop = developRow(item.id);
    if (!develop) return;
    showPrice(develop->gold, develop->crystal, develop->researchTime);
  } else {
    if (next) {
      setButtonText("SoldierUpgrade");
      showPrice(next->gold, next->crystal, next->upgradeTime);
    } else {
      show(normalView_, false);
      show(button_, false);
    }
    missileStandbyEffect(item.id);
  }
}

// Called by `redraw` and by the timer for the selected record, so the remaining time and the
// speed-up cost fall together. The cost is worked out anew from the seconds left. Without a table
// row for the running step, the time and cost keep their last values.
void TechnologyUI::setAccelerateView(const TechnologyInfo::TechnologyItem& item) {
  show(normalView_, false);
  show(speedView_, true);
  setButtonText("common_quickenLabel");
  RechargeInfo* recharge = RechargeInfo::instance(true);
  if (item.researchTime < 1) {
    setText(researchLabel_, language("TechnologyUpgradeLabel"));
    if (!upgradeRow(item.id, int64_t{item.level} + 1)) return;
    if (surplus_) surplus_->setTime(item.upgradeTime);
    setText(accelerateCost_, std::to_string(recharge->getSpeedUpCostBySec(item.upgradeTime)));
  } else {
    setText(researchLabel_, language("TechnologyResearchLabel"));
    if (!developRow(item.id)) return;
    if (surplus_) surplus_->setTime(item.researchTime);
    setText(accelerateCost_, std::to_string(recharge->getSpeedUpCostBySec(item.researchTime)));
  }
}

// Chooses in the same order as `redraw`, running time first and then level -1, so the action
// matches the button's text. Both must change together.
void TechnologyUI::onButtonClicked(engine::Object*) {
  const Item item = selectedItem();
  SoundManager* sounds = SoundManager::instance(true);
  if (item.researchTime >= 1 || item.upgradeTime >= 1) {
    sounds->playSystemSound("technologyQuick", kSoundTypeHallEffect, 0, false);
    onAccelerateRequest();
  } else if (item.level == -1) {
    sounds->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
    onResearchRequest();
  } else {
    sounds->playSystemSound("technologyUpdate", kSoundTypeHallEffect, 0, false);
    onUpgradeRequest();
  }
}

void TechnologyUI::onResearchRequest() {
  const CFGSkillDevelop* develop = developRow(selectedItem().id);
  if (!develop) return;
  const std::pair<int, int> price = priceOf(develop->gold, develop->crystal);
  // The callback may be kept beyond this call, so it holds a counted reference to the screen
  // instead of a bare `this`. When the currency suffices, the request goes out directly.
  engine::RefPtr<TechnologyUI> self(this);
  if (PopUpViewManager::haveEnoughCurrency(price.first, price.second, true, [self] { self->requestResearch(); })) {
    requestResearch();
  }
}

void TechnologyUI::onUpgradeRequest() {
  const Item item = selectedItem();
  const CFGSkillUpgrade* next = upgradeRow(item.id, int64_t{item.level} + 1);
  // At the highest level there is no next row and thus no price, so nothing is sent.
  if (!next) return;
  const std::pair<int, int> price = priceOf(next->gold, next->crystal);
  engine::RefPtr<TechnologyUI> self(this);
  if (PopUpViewManager::haveEnoughCurrency(price.first, price.second, true, [self] { self->requestUpgrade(); })) {
    requestUpgrade();
  }
}

void TechnologyUI::requestTecData() {
  Model::RequestWithCallBack(
      this, kListRequest, "{}", [this](const std::string& reply) { onTecListData(reply); }, Model::SYNC_NONE);
}

void TechnologyUI::requestResearch() {
  actionGate_.send(this, kResearchRequest, siBody(selectedItem().id),
                   [this](const std::string& reply) { onResearchData(reply); });
}

void TechnologyUI::requestUpgrade() {
  actionGate_.send(this, kUpgradeRequest, siBody(selectedItem().id),
                   [this](const std::string& reply) { onUpgradeData(reply); });
}

void TechnologyUI::onAccelerateRequest() {
  const Item item = selectedItem();
  // The research time is tested first, as in `setAccelerateView`, so the request speeds up the
  // same step whose cost is on screen.
  const char* func = item.researchTime >= 1 ? kResearchNowRequest : kUpgradeNowRequest;
  // The reply's text is not read; the new state comes from the list request that follows it.
  actionGate_.send(this, func, siBody(item.id), [this](const std::string&) { requestTecData(); });
}

// The row count is set before the selection is announced, so the table fits the new records when
// the tiles and the details are drawn. `redraw` is not called here because `setDefaultSelect`
// reaches it through the list's callback. The timer comes last, since it depends on the times just
// stored.
void TechnologyUI::onTecListData(const std::string& reply) {
  readData(reply);
  if (technologyList_) {
    technologyList_->assignmentList();
    technologyList_->setDefaultSelect(selectedIndex_);
  }
  openTimeSchedule();
}

// The cell event is sent directly rather than through `setDefaultSelect`: the tiles turn to their
// research look, while the details, already redrawn, are not drawn a second time.
void TechnologyUI::onResearchData(const std::string& reply) {
  readData(reply);
  redraw();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TechnologyCell::kCellEvent,
                                                                            engine::Integer::create(selectedIndex_));
  openTimeSchedule();
  requestTecData();
}

// No cell event is needed here, because a tile's look does not depend on the upgrade time.
void TechnologyUI::onUpgradeData(const std::string& reply) {
  readData(reply);
  redraw();
  openTimeSchedule();
  requestTecData();
}

void TechnologyUI::enterForeground(engine::CustomEvent*) { requestTecData(); }

void TechnologyUI::openTimeSchedule() {
  // Stopping first means that repeated replies never leave more than one timer. It also leaves the
  // timer off when no record has a time above 0.
  closeTimeSchedule();
  for (const Item& item : TechnologyInfo::instance(true)->getTechnologyList()) {
    if (item.researchTime > 0 || item.upgradeTime > 0) {
      schedule(&TechnologyUI::timeCount, 1.0f);
      timerRunning_ = true;
      return;
    }
  }
}

void TechnologyUI::closeTimeSchedule() {
  unschedule(&TechnologyUI::timeCount);
  timerRunning_ = false;
}

// Steps each running record once a second and writes it back to the store. The loop works on a
// copy of the list, so these writes do not disturb it. A time of 3 goes to 2, then to 1, and the
// tick after that asks the server instead of counting on.
void TechnologyUI::timeCount(float dt) {
  TechnologyInfo* store = TechnologyInfo::instance(true);
  const std::vector<Item> records = store->getTechnologyList();
  bool anyRunning = false;
  for (size_t i = 0; i < records.size(); ++i) {
    Item item = records[i];
    // A time of 1 means the step is due to end, and the server decides whether it has. The timer
    // stops while the answer is awaited, and `onTecListData` starts it again if something still
    // runs. The record itself stays at 1, so the client never declares a step finished.
    if (item.researchTime == 1 || item.upgradeTime == 1) {
      closeTimeSchedule();
      requestTecData();
      continue;
    }
    item.researchTime = stepTime(item.researchTime, dt);
    item.upgradeTime = stepTime(item.upgradeTime, dt);
    store->setTechnologyItem(item, static_cast<int>(i));
    // The pane counts down to 2; at 1 the server's answer is awaited.
    const bool countingDown = item.researchTime > 1 || (item.researchTime <= 0 && item.upgradeTime > 1);
    if (static_cast<int>(i) == selectedIndex_ && countingDown) setAccelerateView(item);
    if (item.researchTime > 0 || item.upgradeTime > 0) anyRunning = true;
  }
  if (!anyRunning) closeTimeSchedule();
}

// Hides the missile node; the id plays no part in it.
void TechnologyUI::showMissileIcon(int) { show(missile_, false); }

// Ids 1001 to 1003 have an animation, and its folder and file names are built from the id: 1001
// gives `panel/DragonBonesResources/technologyUI/1001/gaobao_ske.json`. The old children are
// removed first, so a redraw replaces the animation. For another id the node stays visible but
// empty.
void TechnologyUI::missileStandbyEffect(int id) {
  if (!missile_) return;
  missile_->removeAllChildren();
  missile_->setVisible(true);
  const char* name = id == 1001 ? "gaobao" : id == 1002 ? "chaoneng" : id == 1003 ? "dianci" : nullptr;
  if (!name) return;
  const std::string folder = "panel/DragonBonesResources/technologyUI/" + std::to_string(id) + "/" + name;
  DragonBonesSprite* sprite = DragonBonesSprite::create(folder + "_ske.json", folder + "_tex.json", "MovieClip", name, name);
  if (!sprite) return;
  sprite->setTag(kAnimationTag);
  sprite->setAutoReleaseResources(true);
  missile_->addChild(sprite);
}

// Adds the upgrade animation in `effectNode_` next to the normal standby one. It does not clear
// that node itself, so `redraw` has to empty it beforehand.
void TechnologyUI::missileUpgradeEffect(int id) {
  if (effectNode_) {
    const std::string folder = "panel/DragonBonesResources/technologyUI/updateing/yanfazhong";
    DragonBonesSprite* sprite =
        DragonBonesSprite::create(folder + "_ske.json", folder + "_tex.json", "MovieClip", "yanfazhong", "yanfazhong");
    if (sprite) {
      sprite->setTag(kAnimationTag);
      sprite->setAutoReleaseResources(true);
      effectNode_->addChild(sprite);
    }
  }
  missileStandbyEffect(id);
}

engine::Node* TechnologyUILoader::createNode() const { return engine::createAutoreleased<TechnologyUI>(); }
