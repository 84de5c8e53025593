/*
 * Builds a drop-down from two halves: a face button and a cover button in the caller's node, and a
 * list with its table in a touch layer on the running scene. createSVEx makes the nodes once;
 * after that launch shows or hides them and refresh places them. A tap on the face or on the touch
 * layer goes through onFaceBtnClick, a picked row through toTouchListCell. Lists find the others
 * of their group through a shared static map of bare pointers, which each leaves on destruction.
 */
#include "Common/component/FilterDropList.h"


#include "Common/LabelStyle.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/TableView_FilterList.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/label/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};
// Stretchable middle of the frames: it starts 10 in from the corner and is 10 by 10, so the
// borders keep their size when a sprite is resized.
const engine::Rect kCaps(10.0f, 10.0f, 10.0f, 10.0f);

engine::FontDefinition faceStyle(engine::Color3B fill) {
  engine::FontDefinition style = createStrokeByArgs(28, fill, false, kBlack, false);
  style.alignment = engine::TextHAlignment::Left;
  style.verticalAlignment = engine::TextVAlignment::Center;
  return style;
}

engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

// Holds lists without owning them, under the key group * 256 + slot.
std::map<int, FilterDropList*> FilterDropList::m_gDLGroup;

FilterDropList::FilterDropList()
    : selFontDef_(faceStyle(engine::Color3B{255, 255, 255})), unselFontDef_(faceStyle(engine::Color3B{124, 133, 159})) {
  // Registered with the list as owner, which is how the destructor finds and removes it; the
  // lambda must not outlive the list.
  director().getEventDispatcher()->addCustomEventListener(
      kCloseEvent, [this](engine::CustomEvent*) { launch(false); }, this);
}

FilterDropList::~FilterDropList() {
  // Leaves the map first, so that no other list of the group can call launch on a pointer to a
  // destroyed one.
  removeFromGroup();
  director().getEventDispatcher()->removeEventListenersForOwner(this);
  // The touch layer lives on the scene: it goes with the list, and no
  // callback of it may reach the list any more.
  if (touchLayer_) {
    touchLayer_->setTouchCallback(nullptr);
    touchLayer_->setCallback(nullptr);
    if (touchLayer_->getParent()) touchLayer_->removeFromParent();
  }
}

// The list is autoreleased and no node here retains it, so the caller has to keep a reference for
// as long as the face is in use.
FilterDropList* FilterDropList::create() {
  auto* list = new FilterDropList();
  list->autorelease();
  return list;
}

// Rows visible at once, not the number of titles: 3 titles give 3, and 8 give 5 with the rest
// reached by scrolling.
int FilterDropList::rows() const { return std::min(static_cast<int>(titles_.size()), kMaxRows); }

void FilterDropList::refreshTitle(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  // Before createSVEx there is no table and storing the titles is enough. Afterwards the table
  // reloads here, while the background takes its new height at the next refresh, which opening the
  // list runs. The title on the face stays as it was.
  if (!table_) return;
  table_->setCellLabels(titles_);
  table_->Refresh(static_cast<int>(titles_.size()), true);
}

void FilterDropList::addTitles(int count, std::initializer_list<const char*> titles) {
  int taken = 0;
  for (const char* title : titles) {
    // With a count of 2 and three titles, the first two are added and the third ends the loop. A
    // count larger than the list adds what there is.
    if (taken++ >= count) break;
    addTitle(title ? title : "");
  }
}

void FilterDropList::createFaceBtn(const std::string& title, const engine::Size& size) {
  auto* background = engine::NineSliceSprite::createWithSpriteFrameName("filterDrop_Top_bg.png", kCaps);
  faceButton_ = engine::ControlButton::create(background);
  // The highlighted state uses the same frame as the normal one, so the highlight that launch sets
  // while the list is open does not swap the background.
  faceButton_->setBackgroundSpriteForState(engine::NineSliceSprite::createWithSpriteFrameName("filterDrop_Top_bg.png", kCaps),
                                           engine::Control::kStateHighlighted);
  faceButton_->setPreferredSize(size);
  faceButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  faceButton_->setZoomOnTouchDown(false);
  faceButton_->setTag(kFaceTag);
  engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("filterDrop_ico_pulldown.png");
  if (arrow) {
    arrow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Puts the arrow's right edge 2 in from the button's. On a button of 200 by 60, an arrow 30
    // wide is centred at (183, 28).
    arrow->setPosition(size.width - arrow->getContentSize().width * 0.5f - 2.0f, size.height * 0.5f - 2.0f);
    faceButton_->addChild(arrow, 0, kArrowTag);
  }
  engine::Label* label = engine::Label::createWithFontDefinition(title, selFontDef_);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(size.width * 0.5f, size.height * 0.5f - 2.0f);
  faceButton_->addChild(label, 0, kTitleTag);
}

// Titles and the choice mode have to be set before this call, as the face text, the OK button and
// the table are made from them. A null parent builds nothing.
void FilterDropList::createSVEx(int zOrder, engine::Node* parent, const engine::Size& size) {
  if (!parent) return;
  // The sprites below are looked up by frame name, so their sheet has to be loaded first.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  parent_ = parent;
  defaultSize_ = size;
  const engine::Size listSize(size.width + 4.0f, size.height + 20.0f);

  createFaceBtn(titles_.empty() ? std::string() : titles_.front(), size);
  parent->addChild(faceButton_.get(), 2);

  touchLayer_ = EffectsLayer::create();
  // EffectsLayer starts with a listener that does not swallow. While the list is open, this one
  // keeps touches from what lies beneath the window-wide layer.
  touchLayer_->setSwallowTouches(true);
  touchLayer_->setZoomOnTouchDown(false);
  touchLayer_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  touchLayer_->setContentSize(director().getWinSize());
  touchLayer_->setTag(kTouchLayerTag);
  // Uses the touch callback and not the click callback, so a release after a drag closes the list
  // too.
  touchLayer_->setTouchCallback([this](engine::Object*) { onFaceBtnClick(); });
  // Without a running scene the layer stays off the stage, kept by its RefPtr.
  if (engine::Scene* scene = director().getRunningScene()) scene->addChild(touchLayer_.get(), 100);

  listBackground_ = engine::NineSliceSprite::createWithSpriteFrameName("filterDrop_listView_bg.png", kCaps);
  // A first size only; refresh(true) at the end computes the real one from the number of rows.
  listBackground_->setPreferredSize(listSize);
  listBackground_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  touchLayer_->addChild(listBackground_);
  // In single choice okButton_ stays null, and later code tests the pointer for that reason.
  if (isMulty_) {
    okButton_ = engine::ControlButton::create(
        engine::NineSliceSprite::createWithSpriteFrameName("filterDrop_cell_bg_2.png", kCaps));
    okButton_->setTag(kOkTag);
    okButton_->setPreferredSize(engine::Size(126.0f, 60.0f));
    const std::string sure = LanguageManager::instance(true)->getLanguage("common_sure");
    gSetBtnTitle(sure.c_str(), okButton_, true, true, true);
    BtnDefinition(okButton_, BtnDefinitionType_Blue, 0);
    listBackground_->addChild(okButton_, 100);
  }

  coverButton_ = engine::ControlButton::create("", "fonts/HYWenHei-75W.ttf", 12.0f);
  if (auto* clear = engine::NineSliceSprite::create("transparent_1x1.png", engine::Rect(1.0f, 1.0f, 1.0f, 1.0f))) {
    coverButton_->setBackgroundSpriteForState(clear, engine::Control::kStateNormal);
  }
  coverButton_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  coverButton_->setPreferredSize(listSize);
  parent->addChild(coverButton_.get(), 0);

  table_ = TableView_FilterList::create();
  table_->setisMulyt(isMulty_);
  // The view is as tall as the visible rows: 8 titles with rows 50 high give 5 * 50 = 250.
  table_->initTableView(engine::Size(size.width, static_cast<float>(rows()) * size.height),
                        engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown, nullptr);
  table_->setCellLabels(titles_);
  table_->setDefaultCellSize(size);
  table_->moveToBegin(false);
  table_->Refresh(static_cast<int>(titles_.size()), false);
  table_->setEvent([this](int index) { toTouchListCell(index); });
  table_->setPosition(2.0f, 6.0f);
  listBackground_->addChild(table_, 4);

  // The order applies to the caller's node with the face in it; the open list is ordered by its
  // layer's 100 on the scene.
  parent->setLocalZOrder(zOrder);
  faceButton_->addTargetWithActionForControlEvents(
      this, [this](engine::Object*, int) { onFaceBtnClick(); }, engine::Control::kEventTouchUpInside);
  // Comes after all nodes exist, since refresh gives up without the face, the parent or the list
  // background. The list then starts closed.
  refresh(true);
  launch(false);
}

void FilterDropList::setBottonOkCallBack(engine::Object* target, std::function<void(engine::Object*, int)> selector) {
  // Takes effect only after a multiple-choice list has been built; before that, or in single
  // choice, the callback is dropped.
  if (okButton_ && selector) {
    okButton_->addTargetWithActionForControlEvents(target, std::move(selector), engine::Control::kEventTouchUpInside);
  }
}

// Chooses a row from code without opening or closing the list. In multiple choice it adds to the
// rows already marked. An index outside the titles changes nothing, and `notify` decides whether
// the selection callback runs.
void FilterDropList::selButtonBy(int index, bool notify) {
  if (index < 0 || static_cast<size_t>(index) >= titles_.size()) return;
  if (parent_) setFaceBtnTitle(parent_, titles_[static_cast<size_t>(index)].c_str());
  if (table_) {
    // In single choice only one row ever shows as chosen, as after a pick.
    if (!isMulty_) {
      for (size_t row = 0; row < titles_.size(); ++row) table_->setOneSelectedData(static_cast<int>(row), false);
    }
    table_->setOneSelectedData(index, true);
  }
  if (notify && selCallback_) selCallback_(index);
}

void FilterDropList::setEnable(bool enabled) {
  if (!faceButton_) return;
  faceButton_->setEnabled(enabled);
  setNodeSpriteGray(faceButton_.get(), !enabled);
}

void FilterDropList::refresh(bool full) {
  if (!faceButton_ || !parent_ || !listBackground_) return;
  const float w = defaultSize_.width;
  const float h = defaultSize_.height;
  faceButton_->setPosition(w * 0.5f, h * 0.5f);
  // 10 for the borders, the visible rows, and a 70 strip for the OK button. Three rows of 50 in
  // multiple choice give 10 + 150 + 70 = 230.
  const float listHeight = 10.0f + static_cast<float>(rows()) * h + (isMulty_ ? 70.0f : 0.0f);
  listBackground_->setPreferredSize(engine::Size(w + 4.0f, listHeight));

  const engine::Vec2 parentWorld = parent_->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
  const float faceY = faceButton_->getPositionY();
  const float faceHeight = faceButton_->getPreferredSize().height;
  // Opens upward when the list would reach below the window's bottom edge, measured from the
  // parent's origin.
  const bool upward = parentWorld.y - listHeight < 0.0f;
  // The top edge of the list in the parent's space. With a face 60 high centred at y 30 and a list
  // 310 high, upward gives 60 + 1 + 310 = 371, so the list's bottom is 1 above the face. Downward
  // gives 6, so the list overlaps the face's lower edge by 6.
  const float top = upward ? faceY + faceHeight * 0.5f + 1.0f + listHeight : faceY - faceHeight * 0.5f + 6.0f;
  // The list hangs on the scene's touch layer and the face on the parent, so the point passes
  // through world space.
  const engine::Vec2 world = parent_->convertToWorldSpace(engine::Vec2(w * 0.5f, top));
  engine::Node* layer = listBackground_->getParent();
  listBackground_->setPosition(layer ? layer->convertToNodeSpace(world) : world);

  if (okButton_) {
    okButton_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // Anchored at its top, the button of height 60 covers 14 to 74 and ends just below the rows,
    // which start at 76.
    okButton_->setPosition(listBackground_->getContentSize().width * 0.5f, 74.0f);
  }
  if (coverButton_) {
    coverButton_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    coverButton_->setPreferredSize(engine::Size(w + 4.0f, h));
    coverButton_->setPosition(w * 0.5f, top);
  }
  // Reloads the table and scrolls it to the start. Opening passes false, so the reader's scroll
  // position is kept.
  if (full && table_) {
    table_->setNumOfCellsToShow(static_cast<float>(rows()));
    table_->setDefaultSelFontDef(selFontDef_);
    table_->setDefaultUnSelFontDef(unselFontDef_);
    table_->setisMulyt(isMulty_);
    table_->setCellLabels(titles_);
    table_->setDefaultCellSize(defaultSize_);
    table_->moveToBegin(false);
    table_->Refresh(static_cast<int>(titles_.size()), false);
  }
  // In multiple choice the rows stand above the OK button's strip, so the
  // button covers no row.
  if (table_) table_->setPosition(2.0f, 6.0f + (isMulty_ ? 70.0f : 0.0f));
}

// Switches the state and what is visible, and nothing else: it neither places the list nor closes
// the rest of the group, which onFaceBtnClick does. Hiding the touch layer also stops its touches,
// as EffectsLayer refuses them while hidden. Repeating the same state is harmless.
void FilterDropList::launch(bool open) {
  open_ = open;
  if (faceButton_) {
    faceButton_->setHighlighted(open);
    if (auto* arrow = dynamic_cast<engine::Sprite*>(faceButton_->getChildByTag(kArrowTag))) {
      arrow->setSpriteFrame(open ? "filterDrop_ico_pullup.png" : "filterDrop_ico_pulldown.png");
    }
  }
  if (touchLayer_) touchLayer_->setVisible(open);
  if (coverButton_) coverButton_->setVisible(open);
}

void FilterDropList::onFaceBtnClick() {
  launch(!open_);
  if (!open_) return;
  // Placed anew at each opening, because the parent may have moved since the last one and the
  // number of titles may have changed.
  refresh(false);
  hideGroupById();
}

// Puts the title on the face before the callback runs, so the callback sees the new text. In
// multiple choice the list stays open for further picks.
void FilterDropList::toTouchListCell(int index) {
  if (index < 0 || static_cast<size_t>(index) >= titles_.size()) return;
  if (parent_) setFaceBtnTitle(parent_, titles_[static_cast<size_t>(index)].c_str());
  if (selCallback_) selCallback_(index);
  if (!isMulty_) launch(false);
}

// Takes the first free slot: group 2 uses the keys 513 to 532. With all 20 taken, the list stays
// outside the group. groupKey_ remembers one key, so a list changing groups has to call
// removeFromGroup first.
void FilterDropList::setGroupId(int group) {
  for (int slot = 1; slot <= kGroupSlots; ++slot) {
    const int key = group * 256 + slot;
    if (m_gDLGroup.count(key)) continue;
    m_gDLGroup[key] = this;
    groupKey_ = key;
    return;
  }
}

void FilterDropList::removeFromGroup() {
  if (groupKey_ == 0) return;
  const auto found = m_gDLGroup.find(groupKey_);
  // Erases the entry only if it is this list's own.
  if (found != m_gDLGroup.end() && found->second == this) m_gDLGroup.erase(found);
  groupKey_ = 0;
}

void FilterDropList::hideGroupById() {
  // Covers a list without a group, whose key is 0, and also group 0, whose keys 1 to 20 lie below
  // 256: its lists do not close one another.
  if (groupKey_ < 256) return;
  // Strips the slot from the key: 515 - 515 % 256 = 512, and the slots are counted from there.
  const int base = groupKey_ - groupKey_ % 256;
  for (int slot = 1; slot <= kGroupSlots; ++slot) {
    const auto found = m_gDLGroup.find(base + slot);
    if (found == m_gDLGroup.end()) break;
    if (found->second != this) found->second->launch(false);
  }
}

std::vector<int> FilterDropList::getSelectedRadio() {
  launch(false);
  return table_ ? table_->getSelectedRadio() : std::vector<int>();
}

void FilterDropList::setSelectedRadio(const bool* marks) {
  if (table_) table_->setSelectedRadio(marks);
}

// Reaches the label by tags from the parent, so it needs no list object. It finds one child with
// the face tag, so a parent should carry a single list. If a tag or type does not match, nothing
// happens.
void FilterDropList::setFaceBtnTitle(engine::Node* parent, const char* text) {
  if (!parent) return;
  engine::Node* face = parent->getChildByTag(kFaceTag);
  if (!dynamic_cast<engine::ControlButton*>(face)) return;
  if (auto* label = dynamic_cast<engine::Label*>(face->getChildByTag(kTitleTag))) label->setString(text ? text : "");
}

void FilterDropList::setFaceBtnDimensions(engine::Node* parent, const engine::Size& size) {
  if (!parent) return;
  auto* face = dynamic_cast<engine::ControlButton*>(parent->getChildByTag(kFaceTag));
  if (!face) return;
  if (auto* label = dynamic_cast<engine::TextLabel*>(face->getChildByTag(kTitleTag))) {
    label->setDimensions(size.width, size.height);
  }
}

float FilterDropList::getMaxTitleWidth() const {
  if (titles_.empty()) return 0.0f;
  size_t longest = 0;
  for (size_t i = 1; i < titles_.size(); ++i) {
    // Compares lengths in bytes and then measures just the winner; among equals the earliest
    // stays. A winner 180 wide gives 280 with the default offset of 100.
    if (titles_[i].size() > titles_[longest].size()) longest = i;
  }
  engine::Label* probe = engine::Label::createWithFontDefinition(titles_[longest], selFontDef_);
  return probe->getContentSize().width + titleOffset_;
}
