/*
 * Runs the join page from its layout to its requests. `onNodeLoaded` builds the list, the
 * warehouse grid and the search box; `onSwitchToMySelf` clears them and calls `getData`, whose
 * reply passes through `onListData` into the shared `BattleUnionJoinInfo`, the rows and the
 * preview, and ends in `rankGate`. A touched row comes back through `onCellClicked`, which asks
 * for that alliance's warehouse. `selectedIndex_` ties the records to the preview, so it has to be
 * set before a request whose reply fills the preview.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinUI.h"

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/EditBox.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::show;
using friendlook::style;
using friendlook::text;

constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr float kSearchFontSize = 30.0f;
// An item of 142 and a spacing of 1 make up the 143 of `kGridRowHeight`; change the three
// together.
constexpr float kItemSize = 142.0f;
constexpr float kGridSpacing = 1.0f;
const engine::Color3B kWhite{255, 255, 255};

void setEmpty(engine::Label* label) {
  if (label) label->setString("");
}

// A notice placed in the page's layout holds no text of its own (its parts
// would bind to the page): the packaged notice takes its place, under the
// same name and at the same spot.
ListNullTip* withText(ListNullTip* placed) {
  // A notice that already has its label, or that hangs in no parent, is kept as it is.
  if (!placed || placed->getLabel() || !placed->getParent()) return placed;
  ListNullTip* tip = ListNullTip::showUI();
  if (!tip) return placed;
  tip->setName(placed->getLayoutMemberName());
  tip->setPosition(placed->getPosition());
  tip->setVisible(placed->isVisible());
  placed->getParent()->addChild(tip, placed->getLocalZOrder());
  // Removal can free the placed notice, so its name, position, visibility and order are read
  // before this, and callers must go on with the returned pointer.
  placed->removeFromParent();
  return tip;
}

}  // namespace

// Null when the loaded root is not a `BattleUnionJoinUI`.
BattleUnionJoinUI* BattleUnionJoinUI::showUI(const engine::Size& size) {
  return dynamic_cast<BattleUnionJoinUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleUnionJoinUILoader(), size));
}

// A member that the layout does not name keeps its null from the header, which is why the methods
// below test their pointers before use.
bool BattleUnionJoinUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip_left", ListNullTip, m_listNullTip_left);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLeftPanel", engine::Node, m_pLeftPanel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSearchBtn", ControlButtonBase, m_pSearchBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCreateBtn", ControlButtonBase, m_pCreateBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRightPanel", engine::Node, m_pRightPanel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTeamName", engine::Label, m_pTeamName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouseListNode", engine::Node, m_pWarehouseListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouseTip", ListNullTip, m_pWarehouseTip);
  return false;
}

void BattleUnionJoinUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The notices are swapped before any text is set, because a text given to a placed notice would
  // be lost with it.
  m_listNullTip = withText(m_listNullTip);
  m_listNullTip_left = withText(m_listNullTip_left);
  m_pWarehouseTip = withText(m_pWarehouseTip);
  style(m_pTeamName, 26, kWhite, true, {72, 148, 220});
  friendlook::setButton(m_pSearchBtn, "SearchBtn", {34, 45, 68}, [this] { onSearchClicked(); });
  friendlook::setButton(m_pCreateBtn, "BattleUnionCreate", {124, 75, 22}, [this] { onCreateClicked(); });
  if (m_pWarehouseTip) m_pWarehouseTip->setString(text("WarehouseTip"));
  if (m_listNullTip_left) m_listNullTip_left->setString(text("BattleUnionTip"));

  if (m_pListNode) {
    const engine::Size size = m_pListNode->getContentSize();
    list_ = BattleUnionJoinList::create();
    list_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // The count is a fraction when the node is no multiple of the row height: 600 gives 4 rows,
    // 675 gives 4.5.
    list_->setNumOfCellsToShow(size.height / kRowHeight);
    list_->setDefaultCellSize(engine::Size(size.width, kRowHeight));
    list_->setCellTouchedCallBack([this](int index) { onCellClicked(index); });
    m_pListNode->addChild(list_);
  }
  if (m_pWarehouseListNode) {
    const engine::Size size = m_pWarehouseListNode->getContentSize();
    preview_ = BattleUnionWarehousList::create();
    preview_->setItemShowPoint(true);
    preview_->initTableView(size, engine::ScrollView::Direction::Vertical,
                            engine::TableView::VerticalFillOrder::TopDown, nullptr);
    preview_->setNumOfCellsToShow(size.height / kGridRowHeight);
    preview_->setDefaultCellSize(engine::Size(size.width, kGridRowHeight));
    preview_->setCellSize(engine::Size(kItemSize, kItemSize));
    preview_->setColumnsSpacing(kGridSpacing);
    // Comes after the cell size and the column spacing, so that both are already set when the
    // settings are committed.
    preview_->commitSettings();
    m_pWarehouseListNode->addChild(preview_);
  }
  if (m_pInputNode) {
    const engine::Size size = m_pInputNode->getContentSize();
    // The box is 10 units narrower than its node and starts at the node's left edge, which leaves
    // the gap on the right.
    searchBox_ = engine::EditBox::create(engine::Size(size.width - 10.0f, size.height), engine::NineSliceSprite::create());
    if (searchBox_) {
      searchBox_->setName(kSearchBoxName);
      searchBox_->setFont(kFont, kSearchFontSize);
      searchBox_->setPlaceholderFont(kFont, kSearchFontSize);
      searchBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
      searchBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
      searchBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      searchBox_->setPosition(engine::Vec2(0.0f, 0.0f));
      searchBox_->setFontColor(engine::Color4B(165, 188, 228, 255));
      searchBox_->setPlaceholderFontColor(engine::Color4B(179, 211, 255, 255));
      searchBox_->setPlaceHolder(text("SearchTip"));
      m_pInputNode->addChild(searchBox_);
    }
  }
}

// The search key is cleared before `getData` reads it, so the page opens on the unfiltered list.
// Both panels and the notice stay hidden until the reply reaches `rankGate`, which decides which
// of them the player sees.
void BattleUnionJoinUI::onSwitchToMySelf(TabEvent*) {
  selectedIndex_ = 0;
  if (list_) list_->reset();
  if (searchBox_) searchBox_->setText("");
  searchKey_.clear();
  setEmpty(m_pTeamName);
  show(m_listNullTip, false);
  show(m_pLeftPanel, false);
  show(m_pRightPanel, false);
  getData();
}

// Sends the stored key and not the text in the box, so typing has no effect until
// `onSearchClicked` has accepted it.
void BattleUnionJoinUI::getData() {
  Model::RequestMsgServerWithCallBack(
      this, unionjoin::kListRequest, unionjoin::searchBody(searchKey_),
      [this](const std::string& reply) { onListData(reply); }, Model::SYNC_NONE);
}

// Without a "data" object the records, rows and preview stay as they were, yet `rankGate` still
// runs, on the join points already held.
void BattleUnionJoinUI::onListData(const std::string& reply) {
  rapidjson::Document document;
  readJsonText(reply, document, "BattleUnionJoinUI", "alliance list reply");
  const rapidjson::Value* data = document.IsObject() ? jsonObjectMember(document, "data") : nullptr;
  if (data) {
    // The records are replaced first, because `assignmentList`, the test for an empty list and
    // `onWarehouseInfo` all read them from this shared object.
    BattleUnionJoinInfo::instance(true)->initInfo(*data);
    if (list_) list_->assignmentList();
    show(m_listNullTip_left, BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList().empty());
    // The same reply is read a second time for warehouse items, which fill the preview of the
    // selected row without another request.
    onWarehouseInfo(reply);
  }
  rankGate();
}

// Shows either the notice or the two panels, never both. It needs the join points and name limit
// from `BattleUnionJoinInfo`, so it runs after the list reply has been read.
void BattleUnionJoinUI::rankGate() {
  const BattleUnionJoinInfo* info = BattleUnionJoinInfo::instance(true);
  const int32_t required = info->getJoinPoints();
  // A requirement of 0 switches the gate off. With 5 required, rank 4 sees the notice and rank 5
  // gets in.
  const bool tooLow = required != 0 && PlayerInfo::instance(true)->getMilitaryRank() < required;
  if (tooLow) {
    if (m_listNullTip) {
      const LanguageManager* language = LanguageManager::instance(true);
      m_listNullTip->setString(language->getLanguage(
          "OpenBattleUnion", std::vector<std::string>{language->getMilitaryRankNameByLv(required, true)}));
    }
    show(m_listNullTip, true);
    show(m_pLeftPanel, false);
    show(m_pRightPanel, false);
    return;
  }
  show(m_listNullTip, false);
  show(m_pLeftPanel, true);
  show(m_pRightPanel, true);
  // Set here and not in `onNodeLoaded`, since the limit is read from the info that the reply
  // fills.
  if (searchBox_) searchBox_->setMaxLength(info->getNameMax());
}

// A refused text leaves the stored key, the rows and the selection untouched. As an empty box is
// refused, only a new switch to the tab brings back the unfiltered list.
void BattleUnionJoinUI::onSearchClicked() {
  const std::string typed = searchBox_ ? searchBox_->getText() : std::string();
  if (typed.empty()) {
    friendlook::errorToast(text("please_input_team"));
    return;
  }
  if (typed.find(' ') != std::string::npos) {
    friendlook::errorToast(text("haveSpaceStr"));
    return;
  }
  // Key and selection are both set before the request: the key goes into its body, and row 0 is
  // the one whose name the reply will put over the preview.
  searchKey_ = typed;
  selectedIndex_ = 0;
  if (list_) list_->reset();
  getData();
}

void BattleUnionJoinUI::onCreateClicked() {
  if (BattleUnionCreateUI* create = BattleUnionCreateUI::createWithCCB()) create->pushSelfToViewStack();
}

void BattleUnionJoinUI::onCellClicked(int index) {
  selectedIndex_ = index;
  const std::vector<BattleUnionJoinInfo::BattleUnionJoinItem> records =
      BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
  // `selectedIndex_` has already taken the index, but one outside the records sends no request.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  Model::RequestMsgServerWithCallBack(
      this, unionjoin::kWarehouseRequest, unionjoin::idBody("CID", records[static_cast<size_t>(index)].allianceId),
      [this](const std::string& reply) { onWarehouseInfo(reply); }, Model::SYNC_NONE);
}

// Serves two replies, that of the list and that of a touched row, and reads both in the same way.
void BattleUnionJoinUI::onWarehouseInfo(const std::string& reply) {
  const std::vector<BattleUnionJoinInfo::BattleUnionJoinItem> records =
      BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
  // A preview is read only into a row that exists: a reply that comes after
  // the list shrank below the selected row reads nothing.
  const bool rowExists = selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < records.size();
  // With 3 records left and row 4 selected, the preview stays as it is. An empty list goes on
  // instead, so that the old name is cleared below.
  if (!records.empty() && !rowExists) return;
  rapidjson::Document document;
  readJsonText(reply, document, "BattleUnionJoinUI", "warehouse reply");
  const rapidjson::Value* data = document.IsObject() ? jsonObjectMember(document, "data") : nullptr;
  // A reply without "data" empties the grid, so the items of an earlier alliance do not stay under
  // the new name.
  previewItems_ = data ? BattleUnionUI::readItems(*data) : std::vector<std::pair<ItemData, int>>{};
  if (preview_) {
    preview_->setVisible(true);
    preview_->setListData(previewItems_);
  }
  // The warehouse notice is only for a selected alliance that has no items; for an empty list,
  // `onListData` shows the notice on the left.
  show(m_pWarehouseTip, !records.empty() && previewItems_.empty());
  if (records.empty()) {
    setEmpty(m_pTeamName);
  } else if (m_pTeamName) {
    // The index is in range here, because the early return above has dropped the case of records
    // without the selected row.
    m_pTeamName->setString(records[static_cast<size_t>(selectedIndex_)].name);
  }
}

// The page is autoreleased, so it lives on only once something retains it, such as a parent node.
engine::Node* BattleUnionJoinUILoader::createNode() const { return engine::createAutoreleased<BattleUnionJoinUI>(); }
