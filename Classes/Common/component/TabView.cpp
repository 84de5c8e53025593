#include "Common/component/TabView.h"

#include <algorithm>

#include "Common/component/TabViewList.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"

namespace {

// The tag of the page slides, stopped when the tab view goes.
constexpr int kSlideActionTag = 0x7ab;

TabViewCenterCellListener* listenerOf(engine::Node* page) { return dynamic_cast<TabViewCenterCellListener*>(page); }

}  // namespace

TabView* TabView::create() { return engine::createAutoreleased<TabView>(); }

TabView::~TabView() {
  // A slide still running would complete into this tab view.
  for (auto& entry : pages_) {
    if (entry.second) entry.second->stopAllActionsByTag(kSlideActionTag);
  }
}

void TabView::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  list_ = TabViewList::create();
  list_->setIgnoreAnchorPointForPosition(false);
  list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(list_);
}

BaseButton* TabView::getButton(int32_t id) const {
  const auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second.get();
}

engine::Node* TabView::getPage(int32_t id) const {
  const auto found = pages_.find(id);
  return found == pages_.end() ? nullptr : found->second.get();
}

void TabView::pushCell(BaseButton* button, PageFactory factory, bool /*animated*/) {
  if (!button) return;
  const int32_t id = button->getTag();
  if (buttons_.count(id)) return;
  buttons_[id] = button;
  pages_[id] = nullptr;
  factories_[id] = std::move(factory);
  calculateToShow();
}

void TabView::rePushCell(BaseButton* button, PageFactory factory, bool animated) {
  if (!button) return;
  const engine::RefPtr<BaseButton> keep(button);
  const int32_t id = button->getTag();
  const auto oldButton = buttons_.find(id);
  if (oldButton != buttons_.end()) {
    if (oldButton->second->getParent()) oldButton->second->removeFromParent();
    buttons_.erase(oldButton);
  }
  const auto oldPage = pages_.find(id);
  if (oldPage != pages_.end()) {
    if (oldPage->second) {
      oldPage->second->stopAllActionsByTag(kSlideActionTag);
      if (oldPage->second->getParent()) oldPage->second->removeFromParent();
    }
    pages_.erase(oldPage);
  }
  pushCell(button, std::move(factory), animated);
  if (id == currentId_) {
    currentId_ = -1;
    TabEventRefresh refresh("", nullptr);
    switchTo(id, &refresh, animated);
  }
}

void TabView::removeAllCell() {
  // The bar forgets the buttons before they are released.
  if (list_) list_->clearButtons();
  for (auto& entry : buttons_) {
    if (entry.second->getParent()) entry.second->removeFromParent();
  }
  for (auto& entry : pages_) {
    if (!entry.second) continue;
    entry.second->stopAllActionsByTag(kSlideActionTag);
    if (entry.second->getParent()) entry.second->removeFromParent();
  }
  buttons_.clear();
  pages_.clear();
  factories_.clear();
  errorCallbacks_.clear();
  pendingEvents_.clear();
  currentId_ = -1;
}

void TabView::calculateToShow() {
  std::vector<BaseButton*> buttons;
  buttons.reserve(buttons_.size());
  for (auto& entry : buttons_) buttons.push_back(entry.second.get());

  if (layout_ == TileLayout_Horizontal || layout_ == TileLayout_Vertical) {
    if (!list_) return;
    for (BaseButton* button : buttons) {
      button->setEnable(false);
      button->setNewContentSize(buttonSize_, false, buttonLayoutCallback_);
    }
    list_->setData({this, buttons, offset_});
    list_->setNumOfCells(static_cast<unsigned int>(buttons.size()));
    const bool horizontal = layout_ == TileLayout_Horizontal;
    list_->initTableView(getContentSize(),
                         horizontal ? engine::ScrollView::Direction::Horizontal : engine::ScrollView::Direction::Vertical,
                         engine::TableView::VerticalFillOrder::TopDown, nullptr);
    const engine::Size cell = horizontal ? engine::Size(buttonSize_.width + offset_.x, buttonSize_.height)
                                         : engine::Size(buttonSize_.width, buttonSize_.height + offset_.y);
    list_->setDefaultCellSize(cell);
    list_->setNumOfCellsToShow(horizontal ? getContentSize().width / cell.width : getContentSize().height / cell.height);
    list_->commitSettings();
    list_->moveToBegin(false);
  } else if (layout_ == TileLayout_InPlace) {
    for (BaseButton* button : buttons) {
      button->setEnable(true);
      const int32_t id = button->getTag();
      button->setSelectCallBack([this, id] {
        TabEventRefresh refresh("", nullptr);
        switchTo(id, &refresh, false);
      });
    }
  }
}

void TabView::selectTab(int32_t id, TabEvent* event, bool playSound) {
  if (buttons_.empty()) return;
  if (!buttons_.count(id)) id = buttons_.begin()->first;
  switchTo(id, event, false);
  // The button may have gone with the page's hooks (a tab replaced from a page).
  if (BaseButton* button = getButton(id)) button->select(false, playSound);
}

void TabView::switchTo(int32_t id, TabEvent* event, bool animated) {
  const auto error = errorCallbacks_.find(id);
  if (error != errorCallbacks_.end() && error->second) {
    error->second();
    return;
  }
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();

  const auto entry = pages_.find(id);
  if (entry != pages_.end()) {
    if (!entry->second && centerNode_) {
      const auto factory = factories_.find(id);
      if (factory != factories_.end() && factory->second) {
        if (engine::Node* built = factory->second()) {
          entry->second = built;
          centerNode_->addChild(built);
        }
      }
    }
    if (engine::Node* page = entry->second.get()) {
      page->setVisible(true);
      if (!animated) {
        if (TabViewCenterCellListener* listener = listenerOf(page)) listener->onSwitchToMySelf(event);
        page->stopAllActions();
        page->setPosition(0.0f, 0.0f);
      } else {
        page->stopAllActions();
        page->setPosition(window.width, 0.0f);
        TabEvent* copy = addDelayTimeCacheInfo(event);
        engine::Action* slide = engine::Sequence::create(
            {engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, 0.0f)),
             engine::DelayTime::create(kSlideSettleSeconds), engine::CallFunc::create([this, page, copy] {
               if (TabViewCenterCellListener* listener = listenerOf(page)) listener->onSwitchToMySelf(copy);
               removeDelayTimeCacheInfo(copy);
             })});
        slide->setTag(kSlideActionTag);
        page->runAction(slide);
      }
    }
  }

  if (id != currentId_) {
    if (engine::Node* old = getPage(currentId_)) {
      old->setVisible(false);
      if (TabViewCenterCellListener* listener = listenerOf(old)) listener->onSwitchToOthSelf(event);
      old->stopAllActions();
      old->setPosition(0.0f, 0.0f);
      if (animated) {
        old->setVisible(true);
        engine::Action* slide = engine::Sequence::create(
            {engine::MoveTo::create(kSlideSeconds, engine::Vec2(-window.width, 0.0f)), engine::Hide::create()});
        slide->setTag(kSlideActionTag);
        old->runAction(slide);
      }
    }
    if (BaseButton* oldButton = getButton(currentId_)) oldButton->unSelect();
  }

  const int32_t oldId = currentId_;
  currentId_ = id;
  if (switchCallback_) switchCallback_(oldId, id);
}

void TabView::setCenterNode(engine::Node* node) {
  if (!node) return;
  centerNode_ = node;
}

void TabView::setButtonSize(const engine::Size& size, BaseButton::LayoutCallback callback) {
  if (callback) buttonLayoutCallback_ = std::move(callback);
  if (size.width == buttonSize_.width && size.height == buttonSize_.height) return;
  buttonSize_ = size;
  calculateToShow();
}

void TabView::setButtonLayout(TileLayout layout, const engine::Vec2& offset) {
  if (layout == layout_ && offset.x == offset_.x && offset.y == offset_.y) return;
  layout_ = layout;
  offset_ = offset;
  calculateToShow();
}

TabEvent* TabView::addDelayTimeCacheInfo(TabEvent* event) {
  if (!event) return nullptr;
  std::unique_ptr<TabEvent> copy;
  if (auto* refresh = dynamic_cast<TabEventRefresh*>(event)) {
    copy = std::make_unique<TabEventRefresh>(*refresh);
  } else if (auto* goTos = dynamic_cast<TabEventGoTos*>(event)) {
    copy = std::make_unique<TabEventGoTos>(*goTos);
  } else {
    copy = std::make_unique<TabEvent>(*event);
  }
  pendingEvents_.push_back(std::move(copy));
  return pendingEvents_.back().get();
}

void TabView::removeDelayTimeCacheInfo(TabEvent* event) {
  const auto found = std::find_if(pendingEvents_.begin(), pendingEvents_.end(),
                                  [event](const std::unique_ptr<TabEvent>& kept) { return kept.get() == event; });
  if (found != pendingEvents_.end()) pendingEvents_.erase(found);
}

void TabView::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  if (tabs.empty()) return;
  if (auto* page = dynamic_cast<BaseView*>(getPage(currentId_))) page->selectMenuWithTabs(tabs, data);
}
