/*
 * Shows one category of titles in a fixed set of cells and lets the player wear or take off the
 * selected one. The cells are built once, when the layout loads; setTitleData then hands over the
 * records, fills the cells and picks a first selection. A touched cell does not call the page but
 * dispatches an event carrying itself, and the page that owns it makes it the selection. The
 * button sends the selected record, and the reply updates PlayerInfo and announces the change.
 * Pages hold plain pointers to records owned by the caller, and refresh writes through them.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/PlayerCardInputTitleUI.h"

namespace {

constexpr const char* kSheet = "panel/playercardui.plist";
const engine::Size kCellSize{386.0f, 66.0f};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kButtonShadow{124, 75, 22};
const engine::Color3B kTitleColour{165, 188, 228};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// At least one of the two numbers is 0 in every body requestBody builds; both are 0 when the
// player is to wear nothing.
std::string body(int32_t pd, int32_t id) {
  return "{\"PD\":" + std::to_string(pd) + ",\"ID\":" + std::to_string(id) + "}";
}

}  // namespace

// Each page listens to the same two event names, so a page must expect events meant for another
// one: toTouchTitle filters by cell pointer and refresh by title id.
ChangeTitleChildUI::ChangeTitleChildUI() {
  addCustomListener(kTouchEvent, [this](engine::CustomEvent* event) {
    if (event) toTouchTitle(static_cast<ChangeTitleCell*>(event->getUserData()));
  });
  addCustomListener(kCreatedEvent, [this](engine::CustomEvent* event) {
    const auto* created = event ? static_cast<const TitleData*>(event->getUserData()) : nullptr;
    if (created) refresh(*created);
  });
}

ChangeTitleChildUI* ChangeTitleChildUI::showUI(const engine::Size& size) {
  return dynamic_cast<ChangeTitleChildUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new ChangeTitleChildUILoader(), size));
}

bool ChangeTitleChildUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleNode", engine::Node, m_titleNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changeBtn", ControlButtonBase, m_changeBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

void ChangeTitleChildUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  dressProfileButton(m_changeBtn, this, "ChangeTitleUI_changeBtn", [this] { toTouchButton(nullptr, 0); });
  // Slots count from 1 because the holders in the layout are tagged that way, while the cell's
  // index is one lower to match its position in titles_: the holder tagged 3 gets the cell with
  // index 2. Cells start hidden, and showTitleCell reveals those that have a title.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    ChangeTitleCell* cell = ChangeTitleCell::showUI(kCellSize);
    if (!cell) continue;
    cell->setAnchorPoint({0.0f, 0.0f});
    cell->setLayerTouchEnabled(false);
    cell->setVisible(false);
    cell->setIndex(slot - 1);
    if (engine::Node* holder = m_titleNode ? m_titleNode->getChildByTag(slot) : nullptr) holder->addChild(cell);
    cells_.push_back(cell);
  }
  // Nothing is selected yet; showTitleInfo enables the button once a title that can be worn is
  // chosen.
  if (m_changeBtn) m_changeBtn->setEnabled(false);
}

void ChangeTitleChildUI::setButtonTitle(const char* key) {
  if (m_changeBtn) m_changeBtn->setTitle(text(key));
}

ChangeTitleCell* ChangeTitleChildUI::getCell(int index) const {
  return index >= 0 && static_cast<size_t>(index) < cells_.size() ? cells_[static_cast<size_t>(index)] : nullptr;
}

// Only the pointers are copied. The records must stay at the same address while the page shows
// them and while a request is on its way, because the reply writes PlayerInfo from the record that
// was sent.
void ChangeTitleChildUI::setTitleData(std::vector<TitleData*>& titles, short listType) {
  titles_ = titles;
  listType_ = listType;
  showTitleCell();
}

// Reveals cells up to and including the first record with PD 0. Custom titles with PD 5, 7, 0, 0
// show three cells: two filled and one to create the next title in. System titles carry PD -1, so
// they never stop the row.
void ChangeTitleChildUI::showTitleCell() {
  bool afterEmptySlot = false;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (i >= titles_.size() || afterEmptySlot) continue;
    cells_[i]->setVisible(true);
    cells_[i]->setCellData(titles_[i]);
    if (titles_[i]->PD == 0) afterEmptySlot = true;
  }
  if (titles_.empty()) {
    if (m_listNullTip) {
      // The text depends on the tab: list type 2 reads the key "ChangeTitleUI_nullTip2".
      m_listNullTip->setString(text(("ChangeTitleUI_nullTip" + std::to_string(listType_)).c_str()));
      m_listNullTip->setVisible(true);
    }
    return;
  }
  if (m_listNullTip) m_listNullTip->setVisible(false);
  selectDefaultTitl();
}

// Selecting an empty custom slot opens the title input, so the default must skip such slots. A
// list of system titles selects its first cell; a custom list selects the first title with a
// positive PD. With PD 0 in every slot nothing is selected and no input pops up on its own.
void ChangeTitleChildUI::selectDefaultTitl() {
  for (size_t i = 0; i < titles_.size() && i < cells_.size(); ++i) {
    if (!titles_[i]->custom) {
      showTitleInfo(cells_[0]);
      return;
    }
    if (titles_[i]->PD > 0) {
      showTitleInfo(cells_[i]);
      return;
    }
  }
}

// Moves the selection frame, then either opens the input for an empty custom slot or sets the
// button's caption for the title. The default selection, touches and refresh all end here, so
// calling it can open a popup.
void ChangeTitleChildUI::showTitleInfo(ChangeTitleCell* cell) {
  if (!cell) return;
  for (size_t i = 0; i < cells_.size() && i < titles_.size(); ++i) cells_[i]->setSeleected(false);
  cell->setSeleected(true);
  selected_ = static_cast<int16_t>(cell->getIndex());
  // The index comes from the cell, and there can be more cells than titles, so it is checked
  // before it is used on titles_.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= titles_.size()) return;
  const TitleData& title = *titles_[static_cast<size_t>(selected_)];
  // An empty slot has nothing to wear, so the button is switched off and the slot's id goes to the
  // input. That id is what refresh later matches to fill this slot.
  if (isCustomId(title.id) && title.PD <= 0) {
    if (m_changeBtn) m_changeBtn->setEnabled(false);
    if (PlayerCardInputTitleUI* input = PlayerCardInputTitleUI::createWithCCB(static_cast<short>(title.id))) {
      input->pushSelfToViewStack();
    }
    return;
  }
  setButtonTitle(isCurrUsingTitle(title) ? "common_cancelBtn" : "ChangeTitleUI_changeBtn");
  if (m_changeBtn) m_changeBtn->setEnabled(true);
}

// Compares pointers only, so a cell of another page is ignored without being touched.
void ChangeTitleChildUI::toTouchTitle(ChangeTitleCell* cell) {
  for (ChangeTitleCell* own : cells_) {
    if (own == cell) {
      showTitleInfo(cell);
      return;
    }
  }
}

// Custom titles are told apart by PD, since the player's title id is stored as 0 while one is
// worn. A title with PD 7 is worn exactly when the player's title PD is 7, whatever the ids say.
bool ChangeTitleChildUI::isCurrUsingTitle(const TitleData& title) {
  const PlayerInfo* player = PlayerInfo::instance(true);
  if (title.PD > 0) return title.PD == player->getTitlePD();
  // A custom title without a number, or a system title, is worn by its id.
  return title.id == player->getTitleId();
}

// The worn test comes first, because the same button takes a title off. Otherwise a custom title
// with PD 7 gives {"PD":7,"ID":0} and a system title 205 gives {"PD":0,"ID":205}. A rank title
// sends the level worked out from the player's current points, not its own id.
std::string ChangeTitleChildUI::requestBody(const TitleData& title) {
  if (isCurrUsingTitle(title)) return body(0, 0);
  if (title.custom) return body(title.PD, 0);
  if (isRankTitle(title.id)) {
    const int32_t points = PlayerInfo::instance(true)->getMilitaryRank();
    // The lookup takes an unsigned number; without the clamp, negative points would turn into a
    // huge value.
    return body(0, getMilitaryRankLvByMilitary(static_cast<unsigned int>(points < 0 ? 0 : points)));
  }
  return body(0, title.id);
}

// Also reached from the button's callback with a null sender; neither argument is used. With no
// valid selection nothing is sent.
void ChangeTitleChildUI::toTouchButton(engine::Object*, int) {
  if (changeGate_.pending()) return;
  if (selected_ < 0 || static_cast<size_t>(selected_) >= titles_.size()) return;
  TitleData* title = titles_[static_cast<size_t>(selected_)];
  // The reply acts on the title that was sent, even when another one has
  // been selected meanwhile.
  const bool wasWorn = isCurrUsingTitle(*title);
  changeGate_.send(this, kRequest, requestBody(*title),
                   [this, title, wasWorn](const std::string&) { onTitleChanged(title, wasWorn); });
}

// Brings PlayerInfo in line with the request that was sent. wasWorn was read before sending and
// decides between clearing the title and storing the new one.
void ChangeTitleChildUI::onTitleChanged(TitleData* title, bool wasWorn) {
  PlayerInfo* player = PlayerInfo::instance(true);
  if (wasWorn) {
    player->setTitleId(0);
    player->setTitlePD(0);
    player->setTitle("");
  } else {
    // Custom ids, at most 99, are stored as 0 and leave the PD to identify the title. A system
    // title stores its PD of -1, which no custom title with a positive PD can match, so the former
    // custom title no longer counts as worn.
    player->setTitleId(title->id > 100 ? title->id : 0);
    player->setTitlePD(title->PD);
    player->setTitle(title->name);
  }
  // Dispatched after id, PD and name are all set, so listeners never read a half-changed title.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  // The caption belongs to the selected title, so a reply for one that is no longer selected must
  // not change it.
  const bool selectedIsSent = selected_ >= 0 && static_cast<size_t>(selected_) < titles_.size() &&
                              titles_[static_cast<size_t>(selected_)] == title;
  if (selectedIsSent) setButtonTitle(wasWorn ? "ChangeTitleUI_changeBtn" : "common_cancelBtn");
  MessageTip::addShowNormalTip(text(wasWorn ? "ChangeTitleUI_cancelTitleSuccss" : "ChangeTitleUI_changeTitleSuccss").c_str(),
                               1, 2.0f);
}

// Fills the record that has the created title's id; a page without that id does nothing. Running
// showTitleCell again also reveals the next empty slot: PD 5, 0, 0 becomes 5, 9, 0 and the third
// cell appears. The default selection is made anew too, so it returns to the first filled slot.
void ChangeTitleChildUI::refresh(const TitleData& created) {
  for (TitleData* title : titles_) {
    if (title->id != created.id) continue;
    title->PD = created.PD;
    title->name = created.name;
    title->custom = created.custom;
    showTitleCell();
    return;
  }
}

engine::Node* ChangeTitleChildUILoader::createNode() const { return engine::createAutoreleased<ChangeTitleChildUI>(); }

ChangeTitleCell* ChangeTitleCell::showUI(const engine::Size& size) {
  return dynamic_cast<ChangeTitleCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new ChangeTitleCellLoader(), size));
}

bool ChangeTitleCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleBg", engine::NineSliceSprite, m_titleBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectedFrame", engine::Node, m_selectedFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_title", engine::Label, m_title);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_button", engine::Node, m_button);
  return false;
}

void ChangeTitleCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_title) {
    engine::FontDefinition font = createStrokeByArgs(30, kTitleColour, false, kBlack, false);
    setLabelStyle(m_title, font, false, kBlack, 0);
  }
  // The cell knows nothing of its page; it sends its own pointer as the event's user data, which
  // the page's listener casts back to ChangeTitleCell.
  if (auto* button = dynamic_cast<engine::ControlButton*>(m_button)) {
    button->addTargetWithActionForControlEvents(
        this,
        [this](engine::Object*, int) {
          engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ChangeTitleChildUI::kTouchEvent,
                                                                                     this);
        },
        engine::Control::kEventTouchUpInside);
  }
  setSeleected(false);
}

engine::Node* ChangeTitleCell::getButton() const { return m_button; }

// The sheet is loaded first because the custom background is looked up by frame name.
void ChangeTitleCell::setCellData(const ChangeTitleChildUI::TitleData* title) {
  if (!title) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (m_title) m_title->setString(title->name);
  // Only a filled custom title changes the background; system titles and empty slots keep the one
  // they have. The size is taken from the parent, so the cell has to be in its holder before this
  // call.
  if (title->PD >= 1 && m_titleBg) {
    m_titleBg->setSpriteFrame(std::string(kCustomBackground));
    if (getParent()) m_titleBg->setPreferredSize(getParent()->getContentSize());
  }
}

void ChangeTitleCell::setSeleected(bool selected) {
  if (m_selectedFrame) m_selectedFrame->setVisible(selected);
}

engine::Node* ChangeTitleCellLoader::createNode() const { return engine::createAutoreleased<ChangeTitleCell>(); }
