/*
 * Shows the growth line as a sideways strip of levels with three mission panels for the selected
 * level, and handles taps, jumps and reward claims. Data flows one way: a request leads to
 * onHttpBack, which rebuilds m_levelInfos, select marks a level, and refreshUI redraws the strip
 * and the panels from the map. Panels, buttons and award rows all find their mission through
 * missionOfPanel, so panel p stands for check point p of m_selectLevel. The cell pointers in the
 * map last only until the next refreshUI. Closing the reward box of a claim starts the cycle
 * again.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"

#include <cmath>
#include <cstring>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/NodeHelpers.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUICell.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"

namespace {

constexpr engine::Color3B kTitleShadow{72, 148, 220};
constexpr engine::Color3B kDemandText{165, 188, 228};
constexpr const char* kPageFrame = "growUpUI_title_line.png";
constexpr const char* kBackgroundFrame = "growUpUI_title_bg.png";

std::string toastOf(const char* key) { return growupstyle::text(key); }

void errorToast(const char* key) { MessageTip::addShowErrorTip(toastOf(key).c_str(), 1, 2.0f); }

std::string number(int64_t value) { return std::to_string(value); }

// The world rectangle of a node: its size placed at its world position.
engine::Rect worldRect(const engine::Node* node) {
  // Only the origin is converted and the size is taken as it is, so the rectangle fits nodes that
  // are neither scaled nor rotated.
  const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
  const engine::Size size = node->getContentSize();
  return engine::Rect(origin.x, origin.y, size.width, size.height);
}

}  // namespace

GrowthExperienceUI* GrowthExperienceUI::showUI(const engine::Size& size) {
  HallGrowUpUI::loadSheet();
  // The result is null when the node could not be loaded or is of another type.
  return dynamic_cast<GrowthExperienceUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new GrowthExperienceUILoader(), size));
}

GrowthExperienceUI::~GrowthExperienceUI() {
  // The listener's callbacks hold a plain pointer to this page. If it stayed registered, a later
  // touch could call into a destroyed object.
  if (m_touchListener) engine::TouchDispatcher::getInstance().removeListener(m_touchListener.get());
}

bool GrowthExperienceUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgScrollView", engine::ScrollView, bgScrollView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scrollView", engine::ScrollView, scrollView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scrollTouchNode", engine::Node, scrollTouchNode_);
  // The position in each name list is the panel index, so the entries have to stay in panel order.
  static const char* const kItems[kPanels] = {"m_itemNode1", "m_itemNode2", "m_itemNode3"};
  static const char* const kTitles[kPanels] = {"m_titleLabel1", "m_titleLabel2", "m_titleLabel3"};
  static const char* const kTargets[kPanels] = {"m_targetLabel1", "m_targetLabel2", "m_targetLabel3"};
  static const char* const kGifts[kPanels] = {"m_giftNode1", "m_giftNode2", "m_giftNode3"};
  static const char* const kButtons[kPanels] = {"m_btn1", "m_btn2", "m_btn3"};
  static const char* const kTips[kPanels] = {"m_listNullTip1", "m_listNullTip2", "m_listNullTip3"};
  for (int p = 0; p < kPanels; ++p) {
    IV_LAYOUT_ASSIGN_MEMBER(this, kItems[p], engine::Node, itemNodes_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kTitles[p], engine::Label, titleLabels_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kTargets[p], engine::Label, targetLabels_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kGifts[p], engine::Node, giftNodes_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kButtons[p], ControlButtonBase, buttons_[p]);
    // Tips are bound by hand because lastTip_ has to be noted too. Names from inside a tip also
    // arrive at this method and are passed to the tip bound last, so a tip must be bound before
    // its own members.
    if (target == this && std::strcmp(memberName, kTips[p]) == 0) {
      nullTips_[p] = dynamic_cast<ListNullTip*>(node);
      lastTip_ = nullTips_[p];
      return nullTips_[p] != nullptr;
    }
  }
  // The members inside an empty-panel tip are the tip's own.
  return target == this && lastTip_ && lastTip_->onAssignCCBMemberVariable(lastTip_, memberName, node);
}

// This getter and the three after it return null for a panel outside 0 to kPanels - 1, and also
// for one whose node was not bound or built.
ControlButtonBase* GrowthExperienceUI::getButton(int panel) const {
  return panel >= 0 && panel < kPanels ? buttons_[panel] : nullptr;
}
CollectionView* GrowthExperienceUI::getGiftView(int panel) const {
  return panel >= 0 && panel < kPanels ? m_giftViews[panel] : nullptr;
}
engine::Node* GrowthExperienceUI::getPanel(int panel) const {
  return panel >= 0 && panel < kPanels ? itemNodes_[panel] : nullptr;
}
ListNullTip* GrowthExperienceUI::getNullTip(int panel) const {
  return panel >= 0 && panel < kPanels ? nullTips_[panel] : nullptr;
}

// Sets up what does not depend on the server's data. Each part is guarded by itself, so a node
// absent from the layout costs only the part that needs it.
void GrowthExperienceUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (int p = 0; p < kPanels; ++p) {
    growupstyle::style(titleLabels_[p], 30, growupstyle::kWhite, false, true, kTitleShadow, 1);
    growupstyle::style(targetLabels_[p], 26, kDemandText, false, false, growupstyle::kBlack, 1);
    if (nullTips_[p]) nullTips_[p]->setString(toastOf("growUp_reward_none"));
    // Until a level is selected the panels show their empty tips.
    if (itemNodes_[p]) itemNodes_[p]->setVisible(false);
    if (buttons_[p]) {
      buttons_[p]->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
          engine::Control::kEventTouchUpInside);
    }
  }
  if (bgScrollView_) {
    // The background is not meant to be dragged by itself, so its scroll view takes no touches.
    bgScrollView_->setTouchEnabled(false);
    if (engine::Node* container = bgScrollView_->getContainer()) {
      engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
      if (background) {
        background->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        background->setPosition(engine::Vec2(0.0f, bgScrollView_->getViewSize().height / 2.0f));
        container->addChild(background);
      }
    }
  }
  if (scrollView_) {
    scrollView_->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView_->setBounceable(false);
  }
  if (scrollTouchNode_) {
    // The strip gets its touches through this listener, which hands them on to the scroll view.
    // That lets one touch be read either as a drag of the strip or as a tap on a level.
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
      return lineTouchBegan(touch, event);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) {
      if (!scrollView_) return;
      scrollView_->onTouchMoved(touch, event);
      // Once set, the mark stays until the next touch begins, so a drag that ends where it started
      // is still not taken for a tap.
      if (scrollView_->isTouchMoved()) m_touchMoved = true;
    };
    m_touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
      if (scrollView_) scrollView_->onTouchCancelled(touch, event);
    };
    m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) {
      lineTouchEnded(touch, event);
    };
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(m_touchListener.get(), scrollTouchNode_);
  }
  for (int p = 0; p < kPanels; ++p) {
    if (!giftNodes_[p]) continue;
    CollectionView* view = CollectionView::create(this, giftNodes_[p]->getContentSize());
    if (!view) continue;
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setMinSpace(engine::Size(20.0f, 20.0f));
    view->setBounceable(false);
    // The view is not in m_giftViews yet, so panelOf gives -1 for it and the item count is 0. The
    // awards are loaded later, by refreshUI.
    view->reloadData();
    view->setDelegate(this);
    giftNodes_[p]->addChild(view);
    m_giftViews[p] = view;
  }
}

// The listener stays registered for the page's whole life, so visibility is checked here to keep a
// hidden page from taking touches. Returning false declines the touch, and the other callbacks
// then do not run for it.
bool GrowthExperienceUI::lineTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (!touch || !isRealyVisible(this) || !scrollTouchNode_) return false;
  if (!worldRect(scrollTouchNode_).containsPoint(touch->getLocation())) return false;
  m_touchMoved = false;
  if (scrollView_) scrollView_->onTouchBegan(touch, event);
  return true;
}

void GrowthExperienceUI::lineTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  if (scrollView_) scrollView_->onTouchEnded(touch, event);
  if (m_touchMoved || !touch) return;
  // The hits are collected before any is selected, because select leads to refreshUI, which
  // removes the cells and clears the pointers this loop reads. If cells overlap, each hit is
  // selected in turn and the highest unlocked level stays selected.
  std::vector<int> hit;
  for (const auto& [level, info] : m_levelInfos) {
    if (info.cell && worldRect(info.cell).containsPoint(touch->getLocation())) hit.push_back(level);
  }
  for (int level : hit) select(level);
}

// --- Requests ----------------------------------------------------------------------

void GrowthExperienceUI::onSwitchToMySelf(TabEvent*) { refresh(); }

// Runs when the tab is shown and again when the reward box of a claim is closed.
void GrowthExperienceUI::refresh() {
  Model::RequestWithCallBack(
      this, kLineRequest, "", [this](const std::string& reply) { onHttpBack(reply); }, Model::SYNC_NONE);
}

void GrowthExperienceUI::onHttpBack(const std::string& reply) {
  // The map is rebuilt for each reply because applyLineReply writes the progress into the demand
  // texts; a text already filled could not take a new number.
  m_levelInfos = readCSVData();
  applyLineReply(reply, m_levelInfos, m_curLevel);
  // A value of -1 means nothing has been selected yet, so the page opens at the player's own
  // level. moveTo comes after select because it needs the cells that refreshUI creates. Later
  // replies keep the chosen level and do not scroll.
  if (m_selectLevel == -1) {
    const int level = m_curLevel;
    if (m_levelInfos.count(level)) {
      select(level);
      moveTo(level);
    } else {
      // A growth level outside the line selects nothing: the strip is drawn unselected.
      refreshUI();
    }
  } else {
    select(m_selectLevel);
  }
}

// An unknown level is ignored and a locked one shows a tip; both leave the current selection as it
// was. Selecting the same level again still redraws, which onHttpBack relies on to show new data.
void GrowthExperienceUI::select(int level) {
  auto found = m_levelInfos.find(level);
  if (found == m_levelInfos.end()) return;
  if (found->second.state == kLevelLocked) {
    errorToast("growUp_lock");
    return;
  }
  m_selectLevel = level;
  // The flag is written for every level, so the one selected before is cleared in the same pass.
  for (auto& [number, info] : m_levelInfos) info.selected = number == level;
  refreshUI();
}

// Scrolls by whole pages, without animation. With a view 1400 wide, a cell at x 1962 is on page 1,
// as 1962 / 1400 rounds down to 1, and the offset becomes -1400. The width test keeps the division
// from having a zero divisor.
void GrowthExperienceUI::moveTo(int level) {
  auto found = m_levelInfos.find(level);
  if (!scrollView_ || found == m_levelInfos.end() || !found->second.cell) return;
  const float viewWidth = scrollView_->getViewSize().width;
  if (viewWidth <= 0.0f) return;
  const float page = std::floor(found->second.cell->getPositionX() / viewWidth);
  scrollView_->setContentOffset(engine::Vec2(-(viewWidth * page), 0.0f), false);
}

// Rebuilds the strip from nothing each time and then fills the panels. m_selectLevel and the
// selected flags must be set beforehand, since the cells and the award rows read them.
void GrowthExperienceUI::refreshUI() {
  if (!scrollView_) return;
  engine::Node* container = scrollView_->getContainer();
  if (!container) return;
  container->removeAllChildren();
  // The cells were children of the container and may be gone after the removal. Clearing the
  // pointers keeps moveTo and lineTouchEnded from using them if a new cell cannot be created.
  for (auto& [level, info] : m_levelInfos) info.cell = nullptr;
  const float viewHeight = scrollView_->getViewSize().height;
  // Rounds up, so that a partly filled page counts too: 9 levels at 4 a page give (9 + 3) / 4 = 3
  // pages.
  const int pages = (static_cast<int>(m_levelInfos.size()) + kLevelsPerPage - 1) / kLevelsPerPage;
  engine::Size page;
  for (int i = 0; i < pages; ++i) {
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName(kPageFrame);
    if (!strip) break;
    page = strip->getContentSize();
    strip->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    strip->setPosition(engine::Vec2(static_cast<float>(i) * page.width, viewHeight / 2.0f));
    container->addChild(strip);
  }
  container->setContentSize(engine::Size(static_cast<float>(pages) * page.width, viewHeight));
  int index = 0;
  for (auto& [level, info] : m_levelInfos) {
    GrowthExperienceUICell* cell = GrowthExperienceUICell::showUI();
    if (cell) {
      info.cell = cell;
      cell->setName("growUpLevel" + number(level));
      cell->setData(info);
      cell->setPosition(slotPosition(index, page.width, viewHeight, page.height));
      container->addChild(cell);
    }
    // Counted even when a cell could not be created, so the levels after it keep their places on
    // the strip.
    ++index;
  }
  // With no level selected only the strip is drawn, and the panels stay as they are.
  auto selected = m_levelInfos.find(m_selectLevel);
  if (selected == m_levelInfos.end()) return;
  // Every panel goes back to its empty tip first. A level with fewer missions than the one shown
  // before would otherwise leave old panels visible.
  for (int p = 0; p < kPanels; ++p) {
    if (itemNodes_[p]) itemNodes_[p]->setVisible(false);
    if (nullTips_[p]) nullTips_[p]->setVisible(true);
  }
  const std::vector<GrowthExperienceCellCheckPoint>& points = selected->second.checkPoints;
  // Missions beyond the number of panels are not shown.
  for (size_t p = 0; p < points.size() && p < static_cast<size_t>(kPanels); ++p) {
    const GrowthExperienceCellCheckPoint& point = points[p];
    if (itemNodes_[p]) itemNodes_[p]->setVisible(true);
    if (nullTips_[p]) nullTips_[p]->setVisible(false);
    if (CollectionView* gifts = m_giftViews[p]) {
      // The reload asks this page for the item count and the items again, which now come from the
      // newly selected level.
      gifts->reloadData();
      const float width = giftNodes_[p] ? giftNodes_[p]->getContentSize().width : 0.0f;
      // A single award is set 10 points left of the middle, while several start at the left edge.
      // With a row 420 wide and an award size of 100, x would be (420 - 100) / 2 - 10 = 150.
      gifts->setPositionX(point.awards.size() == 1 ? (width - kAwardSize) / 2.0f - 10.0f : 0.0f);
    }
    if (titleLabels_[p]) titleLabels_[p]->setString(point.title);
    if (targetLabels_[p]) targetLabels_[p]->setString(point.demand);
    ControlButtonBase* button = buttons_[p];
    if (!button) continue;
    // The same buttons serve every level, so each of these states sets the grey state, picture and
    // title anew; anything left out would carry over from the level shown before.
    switch (point.state) {
      case kMissionClaimed:
        button->setGreyState(true);
        button->setBackgroundSprite("generalbutton_small_1_3.png");
        button->setTitle(toastOf("growUp_geted"));
        break;
      case kMissionClaimable:
        button->setGreyState(false);
        button->setBackgroundSprite("generalbutton_small_1_2.png");
        button->setTitle(toastOf("growUp_get"));
        break;
      case kMissionInProgress:
        // A mission that leads somewhere keeps its colour; one that cannot is grey.
        button->setGreyState(!point.canJump);
        button->setBackgroundSprite("generalbutton_small_1_1.png");
        button->setTitle(toastOf(point.canJump ? "growUp_go" : "growUp_not_done"));
        break;
      default:
        break;
    }
  }
}

// Null covers no selection, a negative panel, as given for an unknown button or view, and a level
// with fewer missions. The pointer leads into m_levelInfos and is invalid once a reply rebuilds
// the map, so it must not be kept across a request.
const GrowthExperienceCellCheckPoint* GrowthExperienceUI::missionOfPanel(int panel) const {
  auto selected = m_levelInfos.find(m_selectLevel);
  if (selected == m_levelInfos.end() || panel < 0) return nullptr;
  const auto& points = selected->second.checkPoints;
  return static_cast<size_t>(panel) < points.size() ? &points[static_cast<size_t>(panel)] : nullptr;
}

// What a tap does depends on the mission's state: a tip when claimed, a claim request when
// claimable, and a jump or a tip while in progress.
void GrowthExperienceUI::onButtonClick(engine::Object* sender, int) {
  int panel = -1;
  for (int p = 0; p < kPanels; ++p) {
    if (sender && sender == buttons_[p]) panel = p;
  }
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panel);
  if (!point) return;
  switch (point->state) {
    case kMissionClaimed:
      errorToast("growUp_gift_geted");
      break;
    case kMissionClaimable: {
      const int32_t missionId = point->missionId;
      // There is one gate per mission id, created at its first claim. A pending claim blocks
      // further taps on that mission only, so the other panels can still claim.
      GameRequestGate& gate = claimGates_[missionId];
      if (gate.pending()) return;
      // The awards are copied before sending, because the map that point leads into may be rebuilt
      // before the reply arrives.
      std::vector<_MsgAward> awards;
      for (const ItemData& item : point->awards) awards.push_back({static_cast<int32_t>(item.kind), item.id, item.count});
      gate.send(this, kClaimRequest, "{\"MC\":" + number(missionId) + "}", [this, awards](const std::string&) {
        _MsgData box;
        box.msgType = 5;
        box.content = toastOf("growUp_reward");
        box.awards = awards;
        box.closable = true;
        // The reference keeps the page alive for as long as the box holds the callback. isRunning
        // then skips the refresh if the page has left the scene in the meantime.
        engine::RefPtr<GrowthExperienceUI> page(this);
        box.closeCallback = [page] {
          if (page->isRunning()) page->refresh();
        };
        PopUpViewManager::showMessage(box);
      });
      break;
    }
    case kMissionInProgress:
      // canJump decides here, not the path, since an empty path is also a valid target.
      if (point->canJump) {
        PopUpViewManager::instance(true)->backToMainHallWithID(
            std::vector<int>(point->jumpPath.begin(), point->jumpPath.end()), nullptr, 0, {});
      } else {
        errorToast("growUp_mission_not_done");
      }
      break;
    default:
      break;
  }
}

// --- The award rows -------------------------------------------------------------

int GrowthExperienceUI::panelOf(const CollectionView* view) const {
  // Returns -1 for a null or unknown view, which missionOfPanel turns into no mission and the
  // callers into an empty row.
  for (int p = 0; p < kPanels; ++p) {
    if (view && view == m_giftViews[p]) return p;
  }
  return -1;
}

engine::Size GrowthExperienceUI::itemSizeForTable(CollectionView*) { return engine::Size(kAwardSize, kAwardSize); }

int GrowthExperienceUI::numberOfItemsInCollectionView(CollectionView* view) {
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  return point ? static_cast<int>(point->awards.size()) : 0;
}

CollectionViewItem* GrowthExperienceUI::CollectionItemAtIndex(CollectionView* view, int index) {
  // An item that scrolled out is reused when the view offers one. A null or an item of another
  // class fails the cast, and a new one is made.
  auto* item = view ? dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem()) : nullptr;
  if (!item) item = CollectionViewCommonItem::createWithCCB(engine::Size(kAwardSize, kAwardSize), ItemStyle_NoNameBigCount);
  if (!item) return nullptr;
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  if (point && index >= 0 && static_cast<size_t>(index) < point->awards.size()) {
    item->setItemData(point->awards[static_cast<size_t>(index)]);
  }
  return item;
}

void GrowthExperienceUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  if (!point || !item) return;
  // The item only supplies its index; the award itself is read from the selected level, so the
  // index is checked against that level's list.
  const int index = item->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= point->awards.size()) return;
  const ItemData& award = point->awards[static_cast<size_t>(index)];
  TabTip::TipInfo tip;
  tip.target = item;
  tip.type = TabTip::TipType_Item;
  tip.data = new TabTip::ItemRecord{award.kind, award.id, -1};
  TabTip::showUI(tip);
}

engine::Node* GrowthExperienceUILoader::createNode() const { return engine::createAutoreleased<GrowthExperienceUI>(); }
