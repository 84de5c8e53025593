/*
 * Shows one small floating content at a time, chosen by the type in a TipInfo, and places it near
 * a target node inside the visible area. showUI opens the view or reuses the one on top, then
 * setData swaps the touch listener, builds the content, hands it the info and positions the root
 * around it. The info's data is an untyped heap pointer, so the paths that end without a content
 * release it through freeData, which picks the class from the type. A touch dismisses the view,
 * and onDidRemove passes the removal on to the content.
 */
#include "Common/component/TabTip.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/DropList.h"
#include "Common/component/TabTipDropList.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/component/TabTipItemCell.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchEvent.h"
#include "engine/touch/TouchListener.h"

TabTip* TabTip::create() { return engine::createAutoreleased<TabTip>(); }

TabTip::~TabTip() {
  // The listener's callbacks capture this, so it must be gone from the dispatcher before the
  // object is.
  if (touchListener_) engine::TouchDispatcher::getInstance().removeListener(touchListener_.get());
}

TabTip* TabTip::showUI() {
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  // Only a tip on top of the stack is reused; one buried under another view does not count, and a
  // new one is loaded.
  if (auto* open = dynamic_cast<TabTip*>(stack->getTopView()); open && open->getViewID() == kViewId) return open;
  auto* tip = dynamic_cast<TabTip*>(
      stack->LoadBaseViewWithOptions("TabTip", kLayout, new TabTipLoader(), BaseViewOption::FullScreen(kViewId)));
  if (!tip) return nullptr;
  tip->pushSelfToViewStack(false, false, PopUpAnimate_None, false, true);
  return tip;
}

TabTip* TabTip::showUI(TipInfo& info) {
  TabTip* tip = showUI();
  if (tip) {
    tip->setData(info);
  } else {
    freeData(info);
  }
  return tip;
}

void TabTip::closeUI(TipType type) {
  if (!PopUpViewManager::exists()) return;
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  auto* tip = dynamic_cast<TabTip*>(stack->getViewById(kViewId));
  // The type must match too, so a late request to close one kind of tip leaves a newer tip of
  // another kind open.
  if (tip && stack->getTopView() == tip && tip->tipType_ == type) tip->popSelfFromViewStack();
}

void TabTip::freeData(TipInfo& info) {
  if (!info.data) return;
  // Deleting through void* would run no destructor, so type and data must agree. The pointer is
  // nulled afterwards, which makes a second call on the same info harmless.
  switch (info.type) {
    case TipType_Item:
      delete static_cast<ItemRecord*>(info.data);
      break;
    case TipType_FloatMenu:
      delete static_cast<TabTipFloatMenu::FloatMenuData*>(info.data);
      break;
    case TipType_DropList:
      delete static_cast<DropList::DropListData*>(info.data);
      break;
    case TipType_SoldierMenu:
      delete static_cast<TabTipSoldierMenuData*>(info.data);
      break;
    default:
      // A type no content reads: its data is not ours to interpret.
      return;
  }
  info.data = nullptr;
}

bool TabTip::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRootNode", engine::Node, root_);
  return false;
}

void TabTip::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
    popSelfFromViewStack();
    return true;
  };
  touchListener_ = listener;
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
}

void TabTip::replaceTouchListener(bool swallow) {
  engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
  // The old listener goes first; otherwise both would answer the same touch, and the one from
  // onNodeLoaded would pop the view at touch down.
  if (touchListener_) touches.removeListener(touchListener_.get());
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(swallow);
  listener->onTouchBegan = [this, swallow](engine::Touch*, engine::TouchEvent* event) {
    // The tip disappears at touch down but leaves the stack only when the touch ends.
    setVisible(false);
    if (swallow && event) event->stopPropagation();
    return true;
  };
  listener->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) { popSelfFromViewStack(); };
  touchListener_ = listener;
  touches.addListenerWithSceneGraphPriority(listener, this);
}

void TabTip::setData(TipInfo& info) {
  if (!root_) {
    freeData(info);
    return;
  }
  root_->removeAllChildren();
  // A reused tip still points at its previous content, which the line above has just detached.
  content_ = nullptr;
  target_ = info.target;
  tipType_ = info.type;
  // An earlier touch may have hidden this view.
  setVisible(true);
  replaceTouchListener(info.swallow);

  TabTipListener* content = nullptr;
  switch (info.type) {
    case TipType_Item:
      content = TabTipItemCell::showUI();
      break;
    case TipType_FloatMenu:
      content = TabTipFloatMenu::showUI();
      break;
    case TipType_DropList:
      content = TabTipDropList::showUI();
      break;
    case TipType_SoldierMenu:
      content = TabTipSoldierMenu::showUI(info);
      break;
    default:
      break;
  }
  if (!content) {
    // A content whose layout cannot be read shows nothing; its data is freed here.
    freeData(info);
    return;
  }
  content->setData(info);
  root_->addChild(content);
  content_ = content;
  // fixPos measures the root's bounding box, so the size must be set before it is called.
  root_->setContentSize(content->getContentSize());

  const engine::Vec2 offset = content->getOffSet();
  const LimitAlignment alignment = content->getLimitAlignment();
  engine::Vec2 position(0.0f, 0.0f);
  if (fixPos(info.target, offset, position, alignment)) {
    const engine::Vec2 second = content->getOffSetSecond();
    // The second offset is tried only when the first misfits on the content's alignment axis. Its
    // result is final: the position is overwritten and the return value ignored.
    if (second.x != 0.0f || second.y != 0.0f) fixPos(info.target, second, position, alignment);
  }
  root_->setPosition(position);
  content->setRootPos(position);
}

bool TabTip::fixPos(engine::Node* target, const engine::Vec2& offset, engine::Vec2& position,
                    LimitAlignment alignment) {
  if (!root_) return false;
  // The root is moved only to measure its box at the candidate place, then put back; the caller
  // applies the result.
  const engine::Vec2 remembered = root_->getPosition();
  const engine::Vec2 world = target ? target->convertToWorldSpace(offset) : offset;
  engine::Node* parent = root_->getParent();
  root_->setPosition(parent ? parent->convertToNodeSpace(world) : world);
  const engine::Rect box = root_->getBoundingBox();
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  float x = box.origin.x;
  float y = box.origin.y;
  bool misfit = false;
  if (x <= 0.0f) {
    x = 0.0f;
    misfit = misfit || alignment == LimitAlignment_Horizontal;
  }
  if (y <= 0.0f) {
    y = 0.0f;
    misfit = misfit || alignment == LimitAlignment_Vertical;
  }
  // In a window 1000 wide, a box 300 wide at x = 800 would end at 1100, so x becomes 700. The
  // clamp applies on both axes, but only the axis named by the alignment reports a misfit. Merely
  // touching an edge counts as well.
  if (x + box.size.width >= window.width) {
    x = window.width - box.size.width;
    misfit = misfit || alignment == LimitAlignment_Horizontal;
  }
  if (y + box.size.height >= window.height) {
    y = window.height - box.size.height;
    misfit = misfit || alignment == LimitAlignment_Vertical;
  }
  position = engine::Vec2(x, y);
  root_->setPosition(remembered);
  return misfit;
}

void TabTip::onDidRemove() {
  if (TabTipListener* content = content_) {
    // Cleared before the call, so a removal that re-enters here does not notify the content twice.
    content_ = nullptr;
    content->onTabTipDidRemove();
  }
}
