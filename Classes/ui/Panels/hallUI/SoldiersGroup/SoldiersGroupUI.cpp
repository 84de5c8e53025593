/*
 * Lets the player change the own units and technology, confirm the choice and chat, with the
 * server deciding every change. setData picks the own player out into own_, and setSoldiersGroup
 * derives group_ and candidates_ from it and fills the overview, candidate and exchange cards. A
 * tap on a candidate is kept in selectedKind_ and selectedId_, and a following tap on a group card
 * sends the request. Cards and ready state change only when the answer reaches a receive method,
 * which updates own_ or the ready state and redraws. Answers about other players go to the player
 * list.
 */
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ListView.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SelectionCountdown.h"
#include "ui/Panels/hallUI/SoldiersGroup/UnitOrder.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kTimeShadow{3, 9, 20};
constexpr float kChatCellHeight = 50.0f;
const engine::Size kOverviewCard(141.0f, 171.0f);
const engine::Size kExchangeCard(142.0f, 171.0f);

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void setText(engine::Label* label, const char* key) {
  if (label) label->setString(text(key));
}

// Passes over a button the layout lacks, so onNodeLoaded can wire all its buttons without testing
// them. The sender and the event number are dropped because the click methods take no arguments.
void onTouchUp(ControlButtonBase* button, engine::Object* owner, std::function<void()> action) {
  if (!button) return;
  button->addTargetWithActionForControlEvents(
      owner, [action](engine::Object* /*sender*/, int /*event*/) { action(); }, engine::Control::kEventTouchUpInside);
}

// Collects the direct children that are cards, hidden ones included, and skips other nodes. A null
// holder gives an empty list, so callers can loop without a test.
std::vector<SoldiersGroupCell*> cardsOf(engine::Node* holder) {
  std::vector<SoldiersGroupCell*> cards;
  if (!holder) return cards;
  for (engine::Node* child : holder->getChildren()) {
    if (auto* card = dynamic_cast<SoldiersGroupCell*>(child)) cards.push_back(card);
  }
  return cards;
}

// Refills a kept card with entry `index` of `entries`, or hides it when the
// list is shorter now.
void refill(SoldiersGroupCell* card, size_t index, const std::vector<SoldiersGroupCell::SoldiersGroupInfo>& entries) {
  if (index < entries.size()) {
    card->setCellData(entries[index]);
    card->setVisible(true);
  } else {
    card->setVisible(false);
  }
}

// The tag is the entry's index in its list, by which setSoldiersList later finds the entry for a
// kept card. A coinFontSize of 0 leaves the layout's own font. Touches are not swallowed, so nodes
// beneath the card, such as the scrolling list, can get them too. Returns null when the card
// cannot be loaded, and callers then leave its place empty.
SoldiersGroupCell* makeCard(const engine::Size& size, int tag, const SoldiersGroupCell::SoldiersGroupInfo& entry,
                            int coinFontSize) {
  SoldiersGroupCell* card = SoldiersGroupCell::showUI(size);
  if (!card) return nullptr;
  if (coinFontSize > 0) card->setCoinLabelFontDefinition(createStrokeByArgs(coinFontSize, kWhite, false, kBlack, false));
  card->setSwallowTouches(false);
  card->setTag(tag);
  card->setCellData(entry);
  return card;
}

}  // namespace

// When init fails, release gives back the reference from new and the loader gets null. On success
// the view is autoreleased, so whoever loads it must hold it or give it a parent.
engine::Node* SoldiersGroupUILoader::createNode() const {
  auto* view = new SoldiersGroupUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

SoldiersGroupUI* SoldiersGroupUI::showUI() {
  auto* view = dynamic_cast<SoldiersGroupUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SoldiersGroupUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (view) view->setName(kGuideName);
  return view;
}

// Every callback is registered with this as its target, which lets the destructor take them off
// with one removeCallback(this).
SoldiersGroupUI::SoldiersGroupUI() {
  g_SocketMatch.addCallback(MatchMessages::kSelectConfirmed, this, &SoldiersGroupUI::recvConfirm);
  g_SocketMatch.addCallback(MatchMessages::kUnitSwapped, this, &SoldiersGroupUI::recvSelectUnit);
  g_SocketMatch.addCallback(MatchMessages::kSelectWithdrawn, this, &SoldiersGroupUI::recvWithdraw);
  g_SocketMatch.addCallback(MatchMessages::kTechChosen, this, &SoldiersGroupUI::recvSelectTech);
  g_SocketMatch.addCallback(MatchMessages::kChatLine, this, &SoldiersGroupUI::recvChat);
  schedule(&SoldiersGroupUI::WaitTime, 1.0f);
}

SoldiersGroupUI::~SoldiersGroupUI() {
  g_SocketMatch.removeCallback(this);
  unschedule(&SoldiersGroupUI::WaitTime);
  // The view is the edit box's delegate. Clearing it keeps an edit box that outlives the view from
  // reporting to a destroyed object.
  if (editBox_) editBox_->setDelegate(nullptr);
}

bool SoldiersGroupUI::stdSort(const CFGUnit* a, const CFGUnit* b) { return soldiersgroup::unitBefore(a, b); }

bool SoldiersGroupUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", engine::Label, m_pTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumImg", engine::Sprite, m_pNumImg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPrepareView", engine::Node, m_pPrepareView);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlayerListNode", engine::Node, m_pPlayerListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pChatListNode", engine::Node, m_pChatListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pChatList", MatchChatList, m_pChatList);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSendBtn", ControlButtonBase, m_pSendBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTip1", engine::Label, m_pTip1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTip2", engine::Label, m_pTip2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldiersGroupNode", engine::Node, m_pSoldiersGroupNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnAdjustment", ControlButtonBase, m_pBtnAdjustment);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnConfirm", ControlButtonBase, m_pBtnConfirm);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExchangeView", engine::Node, m_pExchangeView);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldiersListNode", engine::Node, m_pSoldiersListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldiersTip", engine::Label, m_pSoldiersTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_combinationTitle", engine::Label, m_combinationTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExcSoldiersGroupNode", engine::Node, m_pExcSoldiersGroupNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExchangEconfirm", ControlButtonBase, m_pExchangEconfirm);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOwnSoldierLabel", engine::Label, m_pOwnSoldierLabel);
  return false;
}

void SoldiersGroupUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/buildIcon.plist");
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/soldiersGroup.plist");
  if (m_pTime) {
    engine::FontDefinition style = createStrokeByArgs(50, kWhite, false, kBlack, false);
    setLabelStyle(m_pTime, style, true, kTimeShadow, 1);
  }
  playerList_ = PlayerList::create();
  if (m_pPlayerListNode) {
    playerList_->setContentSize(m_pPlayerListNode->getContentSize());
    m_pPlayerListNode->addChild(playerList_);
  }
  // A list the layout holds gives way to the one made here.
  if (m_pChatList) m_pChatList->removeFromParent();
  chatList_ = MatchChatList::create();
  // The layout's own list has just left its parent and may be gone, so the member is pointed at
  // the new list and does not dangle.
  m_pChatList = chatList_;
  // The edit box is never shown; it serves to open the keyboard for onSendClicked and to hold the
  // typed line, which is limited to 100 characters. Its result comes back through the delegate
  // methods below.
  editBox_ = engine::EditBox::create(engine::Size(100.0f, 30.0f), engine::NineSliceSprite::create());
  editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  editBox_->setMaxLength(100);
  editBox_->setFontSize(42.0f);
  editBox_->setPlaceholderFontSize(42.0f);
  editBox_->setVisible(false);
  editBox_->setDelegate(this);
  editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
  editBox_->setReturnType(engine::EditBox::KeyboardReturnType::Send);
  if (m_pChatListNode) {
    const engine::Size holder = m_pChatListNode->getContentSize();
    // The table gets its size here from the holder, with lines as wide as the holder and 50 high.
    // Without a holder neither the list nor the edit box is added to the view.
    chatList_->initTable(holder, engine::Size(holder.width, kChatCellHeight));
    m_pChatListNode->addChild(chatList_);
    m_pChatListNode->addChild(editBox_);
  }
  onTouchUp(m_pSendBtn, this, [this] { onSendClicked(); });
  onTouchUp(m_pBtnAdjustment, this, [this] { onAdjustmentButtonClicked(); });
  // The exchange view's confirm button shares the handler of the adjustment button, since both
  // only switch between the two views. It sends nothing: swaps have already gone out with the taps
  // on the group cards.
  onTouchUp(m_pExchangEconfirm, this, [this] { onAdjustmentButtonClicked(); });
  onTouchUp(m_pBtnConfirm, this, [this] { onConfirmClicked(); });
  if (m_pBtnConfirm) m_pBtnConfirm->setName(kConfirmName);
  setText(m_pTip1, "SoldiersGroupTip3");
  setText(m_pTip2, "SoldiersGroupTip4");
  setText(m_combinationTitle, "SoldiersGroupTip3");
  setText(m_pSoldiersTip, "SoldiersGroupTip1");
  setText(m_pOwnSoldierLabel, "SoldiersGroupTip5");
  if (m_pBtnAdjustment) m_pBtnAdjustment->setTitle(text("BtnAdjustment"));
  if (m_pBtnConfirm) m_pBtnConfirm->setTitle(text("Prepare_BtnReady_0"));
  if (m_pExchangEconfirm) m_pExchangEconfirm->setTitle(text("common_determineBtn"));
  // Without this node candidateList_ is not created; setSoldiersList then still works out
  // candidates_ but makes no cards.
  if (m_pSoldiersListNode) {
    candidateList_ = engine::ListView::create(m_pSoldiersListNode->getContentSize());
    candidateList_->setDirection(engine::ScrollView::Direction::Vertical);
    candidateList_->setBounceable(false);
    candidateList_->setItemsMargin(12.0f);
    candidateList_->setScrollBarEnabled(false);
    m_pSoldiersListNode->addChild(candidateList_);
  }
  SoundManager::instance(true)->playSystemSound("hallSelectArms", kSoundTypeHallMusic, 0, true);
  // The exchange view starts hidden because onAdjustmentButtonClicked reads only the overview's
  // visibility and sets the exchange view to the opposite.
  if (m_pExchangeView) m_pExchangeView->setVisible(false);
}

// --- Filling -------------------------------------------------------------------

void SoldiersGroupUI::setData(std::vector<ResMatchSelectList::MatchPlayer> players,
                              std::vector<ResMatchSelectList::SkillInfo> skills,
                              std::vector<ResMatchSelectList::UnitInfo> units, int seconds) {
  skills_ = std::move(skills);
  units_ = std::move(units);
  players_ = std::move(players);
  seconds_ = seconds;
  // Shows the time at once instead of after the first tick, so seconds_ has to be set before this
  // call.
  WaitTime(0.0f);
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  std::vector<ResMatchSelectList::MatchPlayer> rows;
  // Separates the own player from the rest, so that the own row can go first while the others keep
  // their order. With own id 4, the players 7, 4, 9 become the rows 4, 7, 9.
  for (const ResMatchSelectList::MatchPlayer& player : players_) {
    if (player.playerId == self) {
      own_ = player;
    } else {
      rows.push_back(player);
    }
  }
  rows.insert(rows.begin(), own_);
  if (playerList_) playerList_->assignmentList(rows);
  // Both calls read own_, and setSoldiersGroup also reads skills_ and units_, so they have to come
  // after all of these are filled.
  setPrepareState(own_.confirmState == 1);
  setSoldiersGroup();
}

// Rebuilds group_ from own_ and then refreshes all three sets of cards. The technology takes index
// 0 and the units follow in the order of sortedRows, whose rows must not be null as their id is
// read directly. The order of steps matters: setSoldiersList leaves out units found in group_, so
// group_ must be complete by then.
void SoldiersGroupUI::setSoldiersGroup() {
  group_.clear();
  group_.push_back(SoldiersGroupInfo{SoldiersGroupCell::kTechnology, own_.skillId, nullptr});
  for (const CFGUnit* row : soldiersgroup::sortedRows(own_.units)) {
    group_.push_back(SoldiersGroupInfo{SoldiersGroupCell::kUnit, row->id, row});
  }
  prepareViewSoldiersGroup();
  setSoldiersList();
  battleSoldiersGroup();
}

void SoldiersGroupUI::prepareViewSoldiersGroup() {
  if (!m_pSoldiersGroupNode) return;
  // The cards are made on the first fill only; later calls refill them in place and add none. A
  // child's position picks its entry, which works because the cards were added in the order of
  // group_. If the group has become shorter, the surplus cards are hidden.
  if (!m_pSoldiersGroupNode->getChildren().empty()) {
    const std::vector<engine::Node*> children = m_pSoldiersGroupNode->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
      if (auto* card = dynamic_cast<SoldiersGroupCell*>(children[i])) refill(card, i, group_);
    }
    return;
  }
  for (size_t i = 0; i < group_.size(); ++i) {
    SoldiersGroupCell* card = makeCard(kOverviewCard, static_cast<int>(i), group_[i], 0);
    if (!card) continue;
    // The overview only displays the group, so its cards take no taps; swapping is done on the
    // exchange cards.
    card->setLayerTouchEnabled(false);
    card->setSwallowTouches(false);
    const engine::Size size = card->getContentSize();
    // The first kPerRow cards form the upper row and the rest the lower one, with positions given
    // for the card's centre. For a card of 141 by 171 the step is 151, so the second card's centre
    // is at x = 151 + 70.5 = 221.5. The rows have their centres at y = 270.5 and 85.5, which
    // leaves a gap of 14 between them.
    const int step = static_cast<int>(size.width + 10.0f);
    const int index = static_cast<int>(i);
    if (index < kPerRow) {
      card->setPosition(static_cast<float>(index * step) + size.width / 2.0f, size.height * 1.5f + 14.0f);
    } else {
      card->setPosition(static_cast<float>((index - kPerRow) * step) + size.width / 2.0f, size.height / 2.0f);
    }
    m_pSoldiersGroupNode->addChild(card);
  }
}

void SoldiersGroupUI::setSoldiersList() {
  candidates_.clear();
  // The own technology is removed from a copy, so skills_ keeps the full offer. After a change of
  // technology the former one therefore appears among the candidates again.
  std::vector<ResMatchSelectList::SkillInfo> skills = skills_;
  auto own = std::find_if(skills.begin(), skills.end(), [&](const ResMatchSelectList::SkillInfo& skill) {
    return static_cast<int32_t>(skill.skillId) == own_.skillId;
  });
  if (own != skills.end()) skills.erase(own);
  for (const ResMatchSelectList::SkillInfo& skill : skills) {
    candidates_.push_back(SoldiersGroupInfo{SoldiersGroupCell::kTechnology, skill.skillId, nullptr});
  }
  std::vector<int32_t> offered;
  for (const ResMatchSelectList::UnitInfo& unit : units_) offered.push_back(unit.unitType);
  for (const CFGUnit* row : soldiersgroup::sortedRows(offered)) {
    // The kind is compared along with the id, because a technology in the group may have the same
    // number as a unit and must not hide it.
    const bool inGroup = std::any_of(group_.begin(), group_.end(), [&](const SoldiersGroupInfo& entry) {
      return entry.kind == SoldiersGroupCell::kUnit && entry.id == row->id;
    });
    if (!inGroup) candidates_.push_back(SoldiersGroupInfo{SoldiersGroupCell::kUnit, row->id, row});
  }
  if (!candidateList_) return;
  // As in the overview, cards are made once and refilled afterwards. Here they sit in several row
  // nodes, so the tag gives the index in candidates_, not the position among the children.
  if (!candidateList_->getItems().empty()) {
    for (SoldiersGroupCell* card : candidateCards()) {
      // A negative tag stands for no entry; it is turned into the list's size, which refill treats
      // as past the end, so the card is hidden.
      refill(card, card->getTag() < 0 ? candidates_.size() : static_cast<size_t>(card->getTag()), candidates_);
    }
    return;
  }
  const float width = m_pSoldiersListNode ? m_pSoldiersListNode->getContentSize().width : 0.0f;
  // Each list item is a plain node holding up to kPerRow cards. If kPerRow were 5, twelve
  // candidates would make rows of 5, 5 and 2.
  for (size_t first = 0; first < candidates_.size(); first += kPerRow) {
    engine::Node* row = engine::Node::create();
    for (size_t i = first; i < candidates_.size() && i < first + kPerRow; ++i) {
      SoldiersGroupCell* card = makeCard(kExchangeCard, static_cast<int>(i), candidates_[i], 15);
      if (!card) continue;
      const engine::Size size = card->getContentSize();
      // A plain node has no size of its own, and the list stacks its items by their size, so the
      // row takes its height from the card.
      row->setContentSize(engine::Size(width, size.height));
      const int column = static_cast<int>(i - first);
      // The tag runs through the whole list, but the place depends on the column within the row. A
      // card 142 wide gives a step of 156, so the first two centres are at x = 71 and 227.
      card->setPosition(static_cast<float>(column * static_cast<int>(size.width + 14.0f)) + size.width / 2.0f,
                        size.height / 2.0f);
      // The handler reads kind and id from the card at the time of the tap, so the callback stays
      // right when the card is later refilled with another entry.
      card->setCallback([this, card](engine::Object* /*sender*/) { onSoldiersListClicked(card); });
      row->addChild(card);
    }
    candidateList_->pushBackCustomItem(row);
  }
  // Arranges the rows now that all of them are in the list.
  candidateList_->doLayout();
}

void SoldiersGroupUI::battleSoldiersGroup() {
  if (!m_pExcSoldiersGroupNode) return;
  // Unlike the other two sets, these cards are made anew each time, which also drops any wobble or
  // grey look left from a selection. Do not call this from a card's own tap handler, as it removes
  // the card whose callback is running.
  m_pExcSoldiersGroupNode->removeAllChildren();
  for (size_t i = 0; i < group_.size(); ++i) {
    SoldiersGroupCell* card = makeCard(kExchangeCard, static_cast<int>(i), group_[i], 16);
    if (!card) continue;
    const engine::Size size = card->getContentSize();
    const int column = static_cast<int>(i) % kPerRow;
    const int row = static_cast<int>(i) / kPerRow;
    const int rowStep = static_cast<int>(size.height + 14.0f);
    // The first row is the upper one, and the layout has room for two. With a height of 171 the
    // row step is 185, so row 0 has its centre at 185 + 85.5 = 270.5 and row 1 at 85.5; a third
    // row would fall below the holder's lower edge.
    card->setPosition(static_cast<float>(column * static_cast<int>(size.width + 6.0f)) + size.width / 2.0f,
                      static_cast<float>(rowStep - row * rowStep) + size.height / 2.0f);
    card->setCallback([this, card](engine::Object* /*sender*/) { onSoldiersGroupClicked(card); });
    m_pExcSoldiersGroupNode->addChild(card);
  }
}

std::vector<SoldiersGroupCell*> SoldiersGroupUI::overviewCards() const { return cardsOf(m_pSoldiersGroupNode); }

std::vector<SoldiersGroupCell*> SoldiersGroupUI::exchangeCards() const { return cardsOf(m_pExcSoldiersGroupNode); }

// Walks the list's rows from top to bottom, so the cards come in the order of their tags. Cards
// hidden by a refill are included.
std::vector<SoldiersGroupCell*> SoldiersGroupUI::candidateCards() const {
  std::vector<SoldiersGroupCell*> cards;
  if (!candidateList_) return cards;
  for (const auto& row : candidateList_->getItems()) {
    const std::vector<SoldiersGroupCell*> inRow = cardsOf(row.get());
    cards.insert(cards.end(), inRow.begin(), inRow.end());
  }
  return cards;
}

// --- Taps ------------------------------------------------------------------------

void SoldiersGroupUI::onSoldiersListClicked(SoldiersGroupCell* card) {
  // All candidates are set to unselected first, which takes the frame off an earlier choice, and
  // then the tapped one is selected. Nothing is sent yet; the choice waits for a tap on a group
  // card.
  for (SoldiersGroupCell* candidate : candidateCards()) candidate->setSelectState(false);
  setText(m_pSoldiersTip, "SoldiersGroupTip2");
  card->setSelectState(true);
  selectedKind_ = card->getKind();
  selectedId_ = card->getId();
  for (SoldiersGroupCell* member : exchangeCards()) {
    // Only cards of the chosen kind can be exchanged for it, so they wobble as targets. The others
    // turn grey, which also makes them untouchable, so a technology cannot be swapped for a unit.
    if (member->getKind() == selectedKind_) {
      member->setNormalState();
      // Starting at the positive angle makes the endless swing begin where each round ends, so
      // there is no jump between rounds.
      member->setRotation(kWobbleDegrees);
      member->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::RotateTo::create(kWobbleSeconds, -kWobbleDegrees),
                                    engine::RotateTo::create(kWobbleSeconds, kWobbleDegrees)})));
    } else {
      member->setGrayState(true);
    }
  }
}

void SoldiersGroupUI::onSoldiersGroupClicked(SoldiersGroupCell* card) {
  // With no choice pending selectedKind_ is -1 and selectedId_ is 0; that goes into this branch,
  // and the id test then stops the send. For units the chosen candidate comes in and the tapped
  // card's unit goes out.
  if (selectedKind_ != SoldiersGroupCell::kTechnology) {
    if (selectedId_ > 0) g_SocketMatch.send(MatchMessages::swapUnit(selectedId_, card->getId()));
    return;
  }
  // The tapped card is not consulted here, as the group holds a single technology and the chosen
  // id alone describes the change.
  g_SocketMatch.send(MatchMessages::chooseTech(static_cast<int16_t>(selectedId_)));
}

// Applies a ready state the server has reported, at the start or in an answer. While confirmed,
// the adjustment button and its tip are hidden, so the exchange view cannot be opened from the
// overview.
void SoldiersGroupUI::setPrepareState(bool confirmed) {
  setIsConfirm(confirmed);
  if (m_pBtnConfirm) m_pBtnConfirm->setTitle(text(confirmed ? "Prepare_BtnReady_1" : "Prepare_BtnReady_0"));
  if (m_pBtnAdjustment) m_pBtnAdjustment->setVisible(!confirmed);
  if (m_pTip2) m_pTip2->setVisible(!confirmed);
}

void SoldiersGroupUI::onAdjustmentButtonClicked() {
  if (m_pPrepareView && m_pExchangeView) {
    // The direction is read once before either view changes; reading the visibility again after
    // the first switch could give the wrong answer.
    const bool toExchange = m_pPrepareView->isVisible();
    m_pExchangeView->setVisible(toExchange);
    m_pPrepareView->setVisible(!toExchange);
  }
  setText(m_pSoldiersTip, "SoldiersGroupTip1");
  // Switching views drops a half-made choice. The value -1 matches neither kind, so a later tap on
  // a group card sends nothing until a new candidate is chosen.
  selectedKind_ = -1;
  selectedId_ = 0;
  for (SoldiersGroupCell* card : candidateCards()) card->setNormalState();
  for (SoldiersGroupCell* card : exchangeCards()) card->setNormalState();
}

// Only asks the server for the opposite of the present state. The button's title changes in
// recvConfirm or recvWithdraw through setPrepareState.
void SoldiersGroupUI::onConfirmClicked() {
  g_SocketMatch.send(
      MatchMessages::idOnly(getIsConfirm() ? MatchMessages::kWithdrawSelect : MatchMessages::kConfirmSelect));
}

void SoldiersGroupUI::onSendClicked() {
  if (!editBox_) return;
  // The box keeps its text between uses, so it is emptied before the keyboard opens; otherwise the
  // previous line would be there again.
  editBox_->setText("");
  editBox_->openKeyboard();
}

// Left empty because sending depends on how the editing ended, which only
// editBoxEditingDidEndWithAction is told.
void SoldiersGroupUI::editBoxReturn(engine::EditBox* /*box*/) {}

void SoldiersGroupUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) {
  // Only the return key sends the line. Editing that ends in another way leaves the text unsent,
  // and the next onSendClicked clears it.
  if (action != EndAction::Return || !box) return;
  messageMatchChat(box->getText());
}

void SoldiersGroupUI::messageMatchChat(const std::string& line) {
  // An empty line gets a tip instead of a message. A line of spaces is not empty and is sent. The
  // text is not added to the chat list here; lines enter it through recvChat.
  if (line.empty()) {
    MessageTip::addShowErrorTip(text("common_input_null").c_str(), 1, 2.0f);
    return;
  }
  SoundManager::instance(true)->playSystemSound("sendMsg", kSoundTypeHallEffect, 0, false);
  g_SocketMatch.send(MatchMessages::chatLine(kChatScope, line));
}

// --- Answers ---------------------------------------------------------------------

void SoldiersGroupUI::afterOwnChange() {
  // Ends the pending choice once the server has carried out an own change. It runs after
  // setSoldiersGroup, so it works on the newly made exchange cards, and the player has to pick a
  // candidate again for the next swap.
  for (SoldiersGroupCell* card : exchangeCards()) card->setNormalState();
  selectedKind_ = -1;
  selectedId_ = 0;
  setText(m_pSoldiersTip, "SoldiersGroupTip1");
}

void SoldiersGroupUI::recvSelectUnit(void* message, unsigned length) {
  MatchMessages::UnitSwapped swapped;
  if (!MatchMessages::readUnitSwapped(message, length, swapped)) return;
  if (swapped.playerId == PlayerInfo::instance(true)->getPlayerId()) {
    // Only the first slot holding the outgoing unit is changed; the break keeps a second slot with
    // the same unit as it is. The groups 3, 5, 5 with 5 out and 8 in become 3, 8, 5.
    for (int32_t& unit : own_.units) {
      if (unit == swapped.unitOut) {
        unit = swapped.unitIn;
        break;
      }
    }
    // own_ must hold the new unit before this call, because all cards are derived from it. The
    // replaced unit then shows up among the candidates if it is in units_.
    setSoldiersGroup();
    afterOwnChange();
  }
  if (playerList_) playerList_->updateList(&swapped);
}

void SoldiersGroupUI::recvSelectTech(void* message, unsigned length) {
  MatchMessages::TechChosen chosen;
  if (!MatchMessages::readTechChosen(message, length, chosen)) return;
  // The loading screen gets each player's choice, not just the own one, so this comes before the
  // test for the own id.
  LoadingUI::updateSkillId(chosen.playerId, chosen.techId);
  if (chosen.playerId == PlayerInfo::instance(true)->getPlayerId()) {
    own_.skillId = chosen.techId;
    setSoldiersGroup();
    afterOwnChange();
  }
  if (playerList_) playerList_->updateList(&chosen);
}

void SoldiersGroupUI::recvConfirm(void* message, unsigned length) {
  int64_t playerId = 0;
  if (!MatchMessages::readPlayerId(message, length, playerId)) return;
  // Only the own confirmation touches the buttons of this view, while the player list marks
  // whichever player the message names.
  if (playerId == PlayerInfo::instance(true)->getPlayerId()) setPrepareState(true);
  if (playerList_) playerList_->setConfirm(playerId, true);
}

void SoldiersGroupUI::recvWithdraw(void* message, unsigned length) {
  int64_t playerId = 0;
  if (!MatchMessages::readPlayerId(message, length, playerId)) return;
  if (playerId == PlayerInfo::instance(true)->getPlayerId()) setPrepareState(false);
  if (playerList_) playerList_->setConfirm(playerId, false);
}

void SoldiersGroupUI::recvChat(void* message, unsigned length) {
  MatchMessages::ChatLine line;
  if (!MatchMessages::readChatLine(message, length, line) || !chatList_) return;
  // The chat line is built from the nickname and text in the message, so what appears is what the
  // server sent out.
  chatList_->insertData(MatchChatList::ChatInfo{MatchChatList::playerLine(kChatFormat, line.nickname, line.text), {}});
}

// Called every second by the schedule and once directly by setData. The elapsed time dt is not
// used; the count depends on the number of calls.
void SoldiersGroupUI::WaitTime(float /*dt*/) { soldiersgroup::countdownStep(seconds_, m_pTime, m_pNumImg); }
