/*
 * Builds one page of selectable profile pictures or picture frames and sends the player's choice
 * to the game server. setHaedClass drives it: the catalogue row is parsed into entries_, the owned
 * ids are marked there, and the grid then pulls its cells from that list through the data source
 * callbacks. A later change goes into entries_ first, and the cells are redrawn from it. Taps move
 * selectedIndex_, which the change button reads when it is pressed. PlayerInfo, not the list,
 * decides which entry counts as current, so it has to be updated before the buttons are refreshed.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGPublic.h"
#include "foundation/IconNames.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ActivateHeadFrameUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HallBuyHeadUI.h"

namespace {

constexpr const char* kTag = "ChangeHeadChildUI";
constexpr const char* kCellSheet = "panel/generalPurpose.plist";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kButtonShadow{124, 75, 22};
const engine::Color3B kInfoColour{165, 188, 228};
const engine::Color3B kLockedColour{192, 192, 192};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// A member name read as a decimal id; 0 when it is none, clamped to 32 bits.
int32_t idOf(const char* name) {
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(name, &end, 10);
  if (end == name) return 0;
  // Clamping happens in 64 bits, before the cast: "4294967301" becomes 2147483647, where a bare
  // cast would wrap it to 5 and could hit another entry's id.
  return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

ChangeHeadChildUI::ChangeHeadChildUI() {
  // The event carries an untyped pointer and the cast cannot check it, so whoever dispatches
  // kBoughtEvent must pass a Bought. An event without a payload is ignored.
  addCustomListener(kBoughtEvent, [this](engine::CustomEvent* event) {
    const auto* bought = event ? static_cast<const Bought*>(event->getUserData()) : nullptr;
    if (bought) refresh(*bought);
  });
}

ChangeHeadChildUI* ChangeHeadChildUI::showUI(const engine::Size& size) {
  // The result is null when the loaded node is not a ChangeHeadChildUI, so callers have to test
  // it.
  return dynamic_cast<ChangeHeadChildUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new ChangeHeadChildUILoader(), size));
}

bool ChangeHeadChildUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The strings have to match the member names in the layout. A member that is not bound stays
  // null, which is why the code below tests each of these pointers before using it.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_changeBtn", ControlButtonBase, m_changeBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_usedLabel", engine::Label, m_usedLabel);
  return false;
}

void ChangeHeadChildUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  dressProfileButton(m_changeBtn, this, "ChangeHeadUI_changeBtn", [this] { toTouchButton(nullptr, 0); });
  // Button and label both start hidden, because nothing is selected yet; refreshButtons later
  // shows one of the two.
  if (m_changeBtn) m_changeBtn->setVisible(false);
  if (m_usedLabel) {
    engine::FontDefinition font = createStrokeByArgs(28, kInfoColour, false, kBlack, false);
    setLabelStyle(m_usedLabel, font, false, kBlack, 0);
    m_usedLabel->setString(text("ChangeHeadUI_usedLabel"));
    m_usedLabel->setVisible(false);
  }
}

std::vector<ChangeHeadChildUI::HeadDate> ChangeHeadChildUI::readCatalogue(const std::string& value, int16_t headClass,
                                                                          int32_t head, int32_t frame) {
  std::vector<HeadDate> entries;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(value, document) || !document.IsObject()) return entries;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    const rapidjson::Value& row = member->value;
    // The cast to 16 bits comes before the sign test, so an "S" of 65535 turns into -1 and the row
    // is dropped. A row without "S" is listed.
    if (jsonMember(row, "S") && static_cast<int16_t>(JsonSafeGetUtil<int>::get(row, "S")) < 0) continue;
    HeadDate entry;
    entry.coinType = JsonSafeGetUtil<int>::get(row, "ID");
    entry.price = JsonSafeGetUtil<int>::get(row, "N");
    const int32_t id = idOf(member->name.GetString());
    if (headClass == kFrames) {
      // On a frame page the member name is the frame id, and the head id is merely the player's
      // own, the same in every entry. Code that looks up an entry must therefore pick the id field
      // by type.
      entry.type = kFrameEntry;
      entry.headFrameId = id;
      entry.headId = head;
      entry.isUsed = id == frame;
    } else {
      entry.type = kHeadEntry;
      entry.headId = id;
      // setCellData draws headFrameId for both kinds, so giving a head entry the player's frame
      // shows every head inside the frame the player wears now.
      entry.headFrameId = frame;
      entry.isUsed = id == head;
      // Both head pages read the same row and split it here: id 100 stays on the low page and 101
      // goes to the high one. A member name that is not a number has become id 0 and so falls on
      // the low page.
      if (headClass == kLowHeads ? id > kLastLowHead : id <= kLastLowHead) continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void ChangeHeadChildUI::initHeadData() {
  const bool frames = headClass_ == kFrames;
  // Kept for the toasts, which insert this word for the kind of entry being changed.
  kindName_ = text(frames ? "ChangeHeadUI_type2" : "ChangeHeadUI_type1");
  const char* rowName = frames ? kFrameRow : kHeadRow;
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig(rowName);
  if (!row) {
    // The catalogue ships with the tables; without its row the page stays empty.
    IV_LOGE(kTag, "the settings table has no \"%s\" row; the page lists nothing", rowName);
    // Clearing keeps entries of an earlier class from staying on the page when the row is not
    // found.
    entries_.clear();
    return;
  }
  const PlayerInfo* player = PlayerInfo::instance(true);
  entries_ = readCatalogue(row->value, headClass_, player->getHead(), player->getHeadWindow());
  LanguageManager* language = LanguageManager::instance(true);
  // readCatalogue is static and works from its arguments alone, so the translated names are filled
  // in here.
  for (HeadDate& entry : entries_) {
    entry.name = frames ? language->getHeadWindowLanguageByHeadWindowType(entry.headFrameId)
                        : language->getHeadLanguageByHeadType(entry.headId);
  }
}

// The order matters: the entries must exist before initHaedView, which sizes the grid by their
// number, and the owned marks must be set before reloadData, so that the cells are drawn with the
// right lock state.
void ChangeHeadChildUI::setHaedClass(int16_t headClass, const std::vector<int32_t>& ownedIds) {
  headClass_ = headClass;
  initHeadData();
  if (!grid_) initHaedView();
  // An owned id that the catalogue does not list on this page matches nothing and is skipped, so
  // the full list of owned heads can be passed to both head pages. A repeated id just sets the
  // same flag again.
  for (int32_t id : ownedIds) {
    for (HeadDate& entry : entries_) {
      if ((headClass_ == kFrames ? entry.headFrameId : entry.headId) == id) entry.isOwned = true;
    }
  }
  if (grid_) grid_->reloadData();
  // "First" means first in catalogue order, not in the order of ownedIds. When nothing is owned,
  // no entry is selected here.
  const auto owned = std::find_if(entries_.begin(), entries_.end(), [](const HeadDate& e) { return e.isOwned; });
  if (owned != entries_.end() && grid_) grid_->setSelectedAtIndex(static_cast<int>(owned - entries_.begin()));
}

void ChangeHeadChildUI::initHaedView() {
  if (!m_listNode) return;
  engine::Size size = m_listNode->getContentSize();
  // The list node shrinks to fit a short catalogue but never grows: three entries want 3 * 250 +
  // 10 = 760, and a node narrower than that keeps its width.
  const double wanted = static_cast<double>(entries_.size()) * kCellWidth + 10.0;
  size.width = std::min(size.width, static_cast<float>(static_cast<long long>(wanted)));
  m_listNode->setContentSize(size);
  grid_ = CollectionView::create(this, size);
  grid_->setDirection(engine::ScrollView::Direction::Vertical);
  grid_->setMinSpace({0.0f, 0.0f});
  grid_->setDelegate(this);
  m_listNode->addChild(grid_);
}

engine::Size ChangeHeadChildUI::itemSizeForTable(CollectionView*) { return {kCellWidth, kCellHeight}; }

int ChangeHeadChildUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(entries_.size()); }

CollectionViewItem* ChangeHeadChildUI::CollectionItemAtIndex(CollectionView* view, int index) {
  // A null cell is the answer for an index outside the list, which also protects the unchecked
  // element access below.
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
  // A cell given back by the grid is reused; otherwise a new one is made. New cells alone are
  // added to cells_, so a cell is listed there once however often it is reused.
  auto* cell = dynamic_cast<ChangeHeadCell*>(view ? view->dequeueItem() : nullptr);
  if (!cell) {
    cell = ChangeHeadCell::showUI({kCellWidth, kCellHeight});
    if (!cell) return nullptr;
    cell->setAnchorPoint({0.5f, 0.5f});
    cells_.push_back(cell);
  }
  cell->setCellData(entries_[static_cast<size_t>(index)]);
  cell->setIndex(index);
  // A reused cell may still show the selection frame of its previous entry, so it is switched off
  // first. It comes back only if the selected entry is owned, since selectedIndex_ can also point
  // at one that is not.
  cell->setSeleected(false);
  if (index == selectedIndex_ && entries_[static_cast<size_t>(index)].isOwned) cell->setSeleected(true);
  return cell;
}

ChangeHeadCell* ChangeHeadChildUI::cellAt(int index) const {
  for (ChangeHeadCell* cell : cells_) {
    // A cell outside the grid keeps the index it was last given, so the parent test is needed to
    // avoid returning a cell that is not on show.
    if (cell->getIndex() == index && cell->getParent()) return cell;
  }
  return nullptr;
}

void ChangeHeadChildUI::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  auto* cell = dynamic_cast<ChangeHeadCell*>(item);
  if (!cell) return;
  const int index = cell->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const HeadDate& entry = entries_[static_cast<size_t>(index)];
  // The index is stored before the ownership test, so it also follows a tap on an entry that is
  // not owned. The selection frame and the buttons are left as they were in that case.
  selectedIndex_ = index;
  if (!entry.isOwned) {
    if (headClass_ == kFrames) {
      // Both dialogs can fail to load, and then the tap has no further effect. The frame dialog is
      // given the whole entry, the head dialog just the id.
      if (ActivateHeadFrameUI* dialog = ActivateHeadFrameUI::showUI()) {
        dialog->setHeadFrameDate(entry);
        dialog->pushSelfToViewStack();
      }
    } else if (HallBuyHeadUI* dialog = HallBuyHeadUI::showUI()) {
      dialog->setHeadId(entry.headId);
      dialog->pushSelfToViewStack();
    }
    return;
  }
  // Clearing every cell before marking the tapped one keeps a single selection frame on the page,
  // without having to remember which cell had it.
  for (ChangeHeadCell* each : cells_) each->setSeleected(false);
  cell->setSeleected(true);
  refreshButtons();
}

void ChangeHeadChildUI::refreshButtons() {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= entries_.size()) return;
  const HeadDate& entry = entries_[static_cast<size_t>(selectedIndex_)];
  const PlayerInfo* player = PlayerInfo::instance(true);
  // Compared with PlayerInfo rather than isUsed, so the result follows the player's present head
  // or frame even if the list was built earlier.
  const bool current = entry.type == kFrameEntry ? entry.headFrameId == player->getHeadWindow()
                                                 : entry.headId == player->getHead();
  if (m_changeBtn) m_changeBtn->setVisible(!current);
  if (m_usedLabel) m_usedLabel->setVisible(current);
}

void ChangeHeadChildUI::toTouchButton(engine::Object*, int) {
  // While a request is pending the press is dropped without a message.
  if (changeGate_.pending()) return;
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= entries_.size()) return;
  const HeadDate& entry = entries_[static_cast<size_t>(selectedIndex_)];
  const PlayerInfo* player = PlayerInfo::instance(true);
  const bool frame = entry.type == kFrameEntry;
  LanguageManager* language = LanguageManager::instance(true);
  if (frame ? entry.headFrameId == player->getHeadWindow() : entry.headId == player->getHead()) {
    MessageTip::addShowErrorTip(language->getLanguage("ChangeHeadUI_error1", kindName_).c_str(), 1, 2.0f);
    return;
  }
  // Reached when the last tap was on an entry the player does not own, because that tap moved
  // selectedIndex_ too.
  if (!entry.isOwned) {
    MessageTip::addShowErrorTip(language->getLanguage("ChangeHeadUI_error2", kindName_).c_str(), 1, 2.0f);
    return;
  }
  if (frame) {
    // The id is copied for the callback. By the time the reply arrives another entry may be
    // selected, and a reference into entries_ might no longer be valid. For id 7 the body is
    // {"PTF":7}.
    const int32_t id = entry.headFrameId;
    changeGate_.send(this, kSetFrameRequest, "{\"PTF\":" + std::to_string(id) + "}",
                     [this, id](const std::string&) { onChangeHeadFrame(id); });
  } else {
    const int32_t id = entry.headId;
    changeGate_.send(this, kSetHeadRequest, "{\"PTO\":" + std::to_string(id) + "}",
                     [this, id](const std::string&) { onChangeHead(id); });
  }
}

void ChangeHeadChildUI::onChangeHead(int32_t headId) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // Has to come before refreshDate, whose refreshButtons call compares the selection with
  // PlayerInfo; otherwise the change button would stay visible for the head just put on.
  player->setHead(headId);
  // An odd id is sex 1; an even or negative odd id (remainder -1) is sex 2.
  player->setSex(static_cast<int16_t>(headId % 2 == 1 ? 1 : 2));
  refreshDate(headId);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  MessageTip::addShowNormalTip(
      LanguageManager::instance(true)->getLanguage("ChangeHeadUI_changeSuccss", kindName_).c_str(), 1, 2.0f);
}

void ChangeHeadChildUI::onChangeHeadFrame(int32_t frameId) {
  // PlayerInfo is written before the event goes out, so listeners that read it back see the new
  // frame.
  PlayerInfo::instance(true)->setHeadWindow(frameId);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  refreshDate(frameId);
  MessageTip::addShowNormalTip(
      LanguageManager::instance(true)->getLanguage("ChangeHeadUI_changeSuccss", kindName_).c_str(), 1, 2.0f);
}

void ChangeHeadChildUI::refreshDate(int32_t changedId) {
  // The mark goes to the entry that was changed to, even when another one
  // has been tapped while the request was on its way.
  for (HeadDate& entry : entries_) entry.isUsed = (entry.type == kFrameEntry ? entry.headFrameId : entry.headId) == changedId;
  // Redraws by the index each cell holds, which moves the in-use mark off the old entry as well as
  // onto the new one.
  for (ChangeHeadCell* cell : cells_) redrawCell(cell->getIndex());
  refreshButtons();
}

void ChangeHeadChildUI::redrawCell(int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  for (ChangeHeadCell* cell : cells_) {
    // setCellData leaves the selection frame alone, so a redraw does not lose the selection.
    if (cell->getIndex() == index) cell->setCellData(entries_[static_cast<size_t>(index)]);
  }
}

void ChangeHeadChildUI::refresh(const Bought& bought) {
  const int16_t type = headClass_ == kFrames ? kFrameEntry : kHeadEntry;
  // Heads and frames have separate ids that may have the same number, so the kind is compared
  // first. Both head pages pass this test, and the one that does not list the id finds no match
  // below.
  if (bought.type != type) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    HeadDate& entry = entries_[i];
    // An entry already marked as owned is skipped, so a repeated event causes no second redraw.
    if ((type == kFrameEntry ? entry.headFrameId : entry.headId) != bought.id || entry.isOwned) continue;
    entry.isOwned = true;
    redrawCell(static_cast<int>(i));
  }
}

engine::Node* ChangeHeadChildUILoader::createNode() const { return engine::createAutoreleased<ChangeHeadChildUI>(); }

ChangeHeadCell* ChangeHeadCell::showUI(const engine::Size& size) {
  return dynamic_cast<ChangeHeadCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new ChangeHeadCellLoader(), size));
}

bool ChangeHeadCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_logo", engine::Sprite, m_logo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_logoFrame", engine::Sprite, m_logoFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectedFrame", engine::Node, m_selectedFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_ownedLabel", engine::Label, m_ownedLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_luck", engine::Sprite, m_luck);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_usedSprite", engine::Sprite, m_usedSprite);
  return false;
}

void ChangeHeadCell::setCellData(const ChangeHeadChildUI::HeadDate& entry) {
  // The sheet is added before the sprite frames are set below.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kCellSheet);
  const bool head = entry.type == ChangeHeadChildUI::kHeadEntry;
  // An entry with no currency (coinType 0) is not drawn locked, even when the player does not own
  // it.
  locked_ = entry.coinType >= 1 && !entry.isOwned;
  engine::Color3B nameColour = kInfoColour;
  if (head) {
    if (locked_) nameColour = kLockedColour;
    // Called with false as well, since a reused cell may still be grey from a locked head. Locked
    // heads are shown by greying, locked frames by the lock sprite.
    setNodeSpriteGray(this, locked_);
  } else if (m_luck) {
    m_luck->setVisible(locked_);
  }
  if (m_ownedLabel) {
    engine::FontDefinition font = createStrokeByArgs(30, nameColour, false, kBlack, false);
    setLabelStyle(m_ownedLabel, font, false, kBlack, 0);
    m_ownedLabel->setString(entry.name);
  }
  if (m_logo) {
    // A frame entry also carries a head id, the player's own, but its picture is hidden so that
    // the frame is shown alone.
    m_logo->setVisible(head);
    if (head) m_logo->setSpriteFrame(getHeadIconStr(entry.headId, false));
  }
  if (m_logoFrame) m_logoFrame->setSpriteFrame(getHeadWindowStr(entry.headFrameId, false));
  if (m_usedSprite) m_usedSprite->setVisible(entry.isUsed);
}

void ChangeHeadCell::setSeleected(bool selected) {
  if (m_selectedFrame) m_selectedFrame->setVisible(selected);
}

engine::Node* ChangeHeadCellLoader::createNode() const { return engine::createAutoreleased<ChangeHeadCell>(); }
