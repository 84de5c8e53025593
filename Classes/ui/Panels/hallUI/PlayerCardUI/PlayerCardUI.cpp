/*
 * Builds one page of a player's card and redraws it from shared data. Loading the layout binds its
 * nodes to members and creates the buttons and the row of units; then showUI stores the player's
 * ids and sends the card request. The reply is read into the single PlayerCardUIInfo record, and
 * setDetailInfoUI draws the whole page from there. Later changes to the own profile come from
 * PlayerInfo through refresh instead, which redraws a smaller part. The button callbacks read the
 * stored ids or the shared record at the moment of the press.
 */
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/MessageTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TextBound.h"
#include "info/PlayerCardUIInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeNicknameUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"

namespace {

constexpr const char* kSexSheet = "panel/generalPurpose.plist";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kBlueShadow{72, 148, 220};
const engine::Color3B kGreen{88, 225, 73};
const engine::Size kUnitCell{212.0f, 225.0f};

// Accepts a null label, so onNodeLoaded can pass each bound member without testing it first. The
// shadow colour is handed over in both cases; the flag decides whether a shadow is wanted.
void style(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, kBlueShadow, 1);
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Stacks the visible buttons bottom-up from y 0, each next one a gap above the last.
void stackColumn(std::initializer_list<BaseButton*> bottomUp) {
  float y = 0.0f;
  for (BaseButton* button : bottomUp) {
    // A hidden button takes no room. With buttons 80 high, three visible ones sit at 0, 113 and
    // 226; with the middle one hidden, the top one drops to 113. Visibility must therefore be
    // settled before the column is stacked.
    if (!button || !button->isVisible()) continue;
    button->setPositionY(y);
    y += button->getContentSize().height + PlayerCardUI::kButtonGap;
  }
}

// Reads the leader's width as it is now, so the leader's text has to be set first. A leader at x
// 100 that is 180 wide puts the follower at 280.
void placeAfter(engine::Label* follower, const engine::Label* leader) {
  if (follower && leader) follower->setPositionX(leader->getPositionX() + leader->getContentSize().width);
}

// The key names are parameters because the requests spell them differently ("PID" here, "PId"
// there). Ids 42 and 3 give {"PID":42,"SID":3}. Nothing is escaped, so only plain literal keys may
// be passed; the values are integers and need no quotes.
std::string idsBody(const char* playerKey, const char* serverKey, long long playerId, int serverId) {
  return std::string("{\"") + playerKey + "\":" + std::to_string(playerId) + ",\"" + serverKey +
         "\":" + std::to_string(serverId) + "}";
}

}  // namespace

PlayerCardUI::PlayerCardUI() {
  // The event concerns the logged-in player, whereas this page may show somebody else; refresh
  // makes that check.
  addCustomListener(Model::kPlayerInfoEvent, [this](engine::CustomEvent*) { refresh(); });
}

PlayerCardUI* PlayerCardUI::showUI(long long playerId, int serverId, const engine::Size& size) {
  auto* page = dynamic_cast<PlayerCardUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new PlayerCardUILoader(), size));
  // The cast gives null when loading failed or the root node is of another class. No request is
  // sent then, and the caller gets null.
  if (!page) return nullptr;
  // Both ids must be stored before getData, which writes them into the request body.
  page->playerId_ = playerId;
  page->serverId_ = serverId;
  page->getData();
  return page;
}

// The strings have to match the names in the layout file exactly. A member whose name does not
// occur there stays null, which is why the drawing code tests the members before using them.
bool PlayerCardUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot", PlayerHeadUI, m_headShot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "junxian_img", engine::Sprite, junxian_img);
  IV_LAYOUT_ASSIGN_MEMBER(this, "junxian_label", engine::Label, junxian_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "sex_icon_img", engine::Sprite, sex_icon_img);
  IV_LAYOUT_ASSIGN_MEMBER(this, "name_label", engine::Label, name_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "friend_label", engine::Label, friend_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "title_label", engine::Label, title_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "teamname_label", engine::Label, teamname_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "teamleader_label", engine::Label, teamleader_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "fun_node", engine::Node, fun_node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "myFun_node", engine::Node, myFun_node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "used_soldier_label", engine::Label, used_soldier_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "soldier_content_node", engine::Node, soldier_content_node);
  return false;
}

BaseButton* PlayerCardUI::makeButton(engine::Node* parent, const char* icon, const char* labelKey,
                                     std::function<void()> action) {
  BaseButton* button = BaseButton::showUI(kButtonLayout);
  // The caller's button member then stays null, which stackColumn and setDetailInfoUI allow for.
  if (!button) return nullptr;
  // Named after its text, so that it is found as a layout member is.
  button->setName(labelKey);
  button->setSelectBackGroundReplace(true);
  button->setTouchScale(true);
  button->setMode(0);
  const engine::FontDefinition font = createStrokeByArgs(32, kWhite, false, kBlack, false);
  button->setLabelFontDefinition(font, font, false, false, kBlack, kBlack, 0);
  if (parent) parent->addChild(button);
  button->setIcon(icon, "");
  if (button->getLabel()) button->getLabel()->setString(text(labelKey));
  button->setClickCallBack(std::move(action));
  return button;
}

void PlayerCardUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(name_label, 40, kWhite, true);
  style(friend_label, 40, kGreen, false);
  style(title_label, 32, {243, 181, 60}, false);
  style(teamname_label, 32, {165, 188, 228}, false);
  style(teamleader_label, 32, kGreen, false);
  style(used_soldier_label, 36, kWhite, true);
  // These three actions capture the page and not the ids, so a press uses the ids the page holds
  // by then, even though showUI stores them after loading. The three buttons for the own card need
  // no id and capture nothing.
  friendButton_ = makeButton(fun_node, "playercardui_playerInfo_btn_friend.png", "playercard_card_btn_friend",
                             [this]() { addFriend(); });
  clubButton_ = makeButton(fun_node, "playercardui_playerInfo_btn_club.png", "playercard_card_btn_club",
                           [this]() { inviteBattle(); });
  chatButton_ = makeButton(fun_node, "playercardui_playerInfo_btn_chat.png", "playercard_card_btn_chat",
                           [this]() { privateChat(); });
  nameButton_ = makeButton(myFun_node, "playercardui_playerInfo_btn_name.png", "playercard_card_btn_name", []() {
    if (ChangeNicknameUI* view = ChangeNicknameUI::createWithCCB()) view->pushSelfToViewStack();
  });
  titleButton_ = makeButton(myFun_node, "playercardui_playerInfo_btn_title.png", "playercard_card_btn_title", []() {
    if (ChangeTitleUI* view = ChangeTitleUI::showUI()) view->pushSelfToViewStack();
  });
  headButton_ = makeButton(myFun_node, "playercardui_playerInfo_btn_head.png", "playercard_card_btn_head", []() {
    if (ChangeHeadUI* view = ChangeHeadUI::showUI()) view->pushSelfToViewStack();
  });
  if (used_soldier_label) used_soldier_label->setString(text("changyongbingzhong"));
  if (soldier_content_node) {
    // The row takes its size from the layout node, so without that node there is no row and
    // commonUnitsView_ stays null. The page is its own data source; its item list is still empty
    // here, so the first reload shows no cells until setDetailInfoUI fills the list.
    commonUnitsView_ = CollectionView::create(this, soldier_content_node->getContentSize());
    commonUnitsView_->setDirection(engine::ScrollView::Direction::Horizontal);
    commonUnitsView_->setMinSpace({15.0f, 100.0f});
    commonUnitsView_->setBounceable(false);
    commonUnitsView_->setDelegate(this);
    commonUnitsView_->reloadData();
    soldier_content_node->addChild(commonUnitsView_);
  }
}

engine::Size PlayerCardUI::itemSizeForTable(CollectionView*) { return kUnitCell; }

CollectionViewItem* PlayerCardUI::CollectionItemAtIndex(CollectionView* view, int index) {
  // A cell that can be reused is preferred, and a new one is created only when none is available
  // or it is of another type. An index outside the list still yields a cell, but it is given no
  // data.
  auto* item = dynamic_cast<CollectionViewCommonItem*>(view ? view->dequeueItem() : nullptr);
  if (!item) item = CollectionViewCommonItem::createWithCCB(kUnitCell, ItemStyle_NoNameBigCount);
  if (item && index >= 0 && static_cast<size_t>(index) < commonUnitItems_.size()) {
    item->setItemData(commonUnitItems_[static_cast<size_t>(index)]);
  }
  return item;
}

int PlayerCardUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(commonUnitItems_.size()); }

void PlayerCardUI::getData() {
  Model::RequestMsgServerWithCallBack(
      this, kCardRequest, idsBody("PID", "SID", playerId_, serverId_),
      [this](const std::string& reply) { onHaveData(reply); }, Model::SYNC_NONE);
}

bool PlayerCardUI::readCard(const std::string& reply) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  // The value points into the local document, which is destroyed on return, so the record has to
  // take what it needs during this call.
  PlayerCardUIInfo::instance(true)->setData(*data);
  return true;
}

void PlayerCardUI::onHaveData(const std::string& reply) {
  // The result is not used: the page is drawn after a reply without data too, so that the buttons
  // still get their visibility and places.
  readCard(reply);
  setDetailInfoUI();
}

void PlayerCardUI::drawHeadAndSex(int32_t head, int32_t frame, int32_t sex) {
  // The sheet has to be in the frame cache before the sex icon is looked up by name below. Both
  // setDetailInfoUI and refresh draw through this method, each with values from its own source.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSexSheet);
  if (m_headShot) {
    m_headShot->setHeadWithHeadId(head, true);
    m_headShot->setHeadFrameWithHeadFrameId(frame, true);
    m_headShot->setVisible(true);
  }
  if (sex_icon_img) {
    // The longest possible name, with an eleven-character number, takes 46 characters and the
    // terminator, so 64 is enough. Sex 1 gives "iconRelated/generalPurpose_sex_1.png".
    char name[64];
    std::snprintf(name, sizeof name, "iconRelated/generalPurpose_sex_%d.png", static_cast<int>(sex));
    sex_icon_img->setSpriteFrame(std::string(name));
    sex_icon_img->setVisible(true);
  }
}

void PlayerCardUI::drawTitle(const std::string& name) {
  if (!title_label) return;
  // A player without a title gets a placeholder text, which goes through the same format as a real
  // title.
  const std::string shown = name.empty() ? text("playercard_card_title_null") : name;
  title_label->setString(LanguageManager::instance(true)->getLanguage("playercard_card_title_format", shown));
}

void PlayerCardUI::setDetailInfoUI() {
  const PlayerCardUIInfo* card = PlayerCardUIInfo::instance(true);
  LanguageManager* language = LanguageManager::instance(true);
  const int32_t rank = card->getMilitaryRank();
  drawHeadAndSex(card->getHead(), card->getHeadWindow(), card->getSex());
  if (junxian_img) {
    // The sprite lookup takes an unsigned level, and a rank of -1 would turn into 4294967295, so
    // negative ranks are drawn as 0. The text colour and the rank name get the rank unchanged.
    junxian_img->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(rank < 0 ? 0 : rank), false));
    junxian_img->setVisible(true);
  }
  if (junxian_label) {
    engine::FontDefinition definition = createStrokeByArgs(36, getMilitaryRankTextColorByLv(rank), false, kBlack, false);
    setLabelStyle(junxian_label, definition, false, kBlack, 1);
    junxian_label->setString(language->getMilitaryRankNameByLv(rank, true));
  }
  if (name_label) name_label->setString(card->getNick());
  drawTitle(language->getTitleNameLanguageByTitleId(card->getTitleId(), rank, card->getTitleText()));
  // A club id below 1 counts as no club: the club label shows a placeholder and the job label is
  // hidden.
  if (card->getClubId() >= 1) {
    if (teamname_label) teamname_label->setString(language->getLanguage("playercard_card_club_format", card->getClubName()));
    if (teamleader_label) {
      teamleader_label->setString(
          language->getLanguage("playercard_club_flag", language->getClubJobNameByJob(card->getClubJob())));
      // Has to follow the setString on teamname_label, whose new width decides where the job
      // starts.
      placeAfter(teamleader_label, teamname_label);
      teamleader_label->setVisible(true);
    }
  } else {
    if (teamname_label) teamname_label->setString(language->getLanguage("playercard_card_club_format", text("zanwuzhandui")));
    if (teamleader_label) teamleader_label->setVisible(false);
  }
  // Ownership is decided by the page's own id, not by anything in the reply. It selects which of
  // the two button groups is seen.
  const bool own = PlayerInfo::instance(true)->getPlayerId() == playerId_;
  if (fun_node) fun_node->setVisible(!own);
  if (myFun_node) myFun_node->setVisible(own);
  if (own) {
    if (friend_label) friend_label->setVisible(false);
  } else {
    // Only the value 1 means friends, while any nonzero invite flag shows the club button. The
    // friend mark and the add button exclude each other.
    const bool friends = card->getFriendFlag() == 1;
    if (friend_label) {
      friend_label->setString(text("playercard_friend_flag"));
      placeAfter(friend_label, name_label);
      friend_label->setVisible(friends);
    }
    if (friendButton_) friendButton_->setVisible(!friends);
    if (clubButton_) clubButton_->setVisible(card->getClubInviteFlag() != 0);
    if (chatButton_) chatButton_->setVisible(true);
  }
  // Runs after the visibility changes above, because hidden buttons are skipped. The lists go from
  // the bottom up, so chat and head are the lowest.
  stackColumn({chatButton_, clubButton_, friendButton_});
  stackColumn({headButton_, titleButton_, nameButton_});

  // The method can run again, so the old units are dropped first.
  commonUnitItems_.clear();
  const float width = soldier_content_node ? soldier_content_node->getContentSize().width : 0.0f;
  // The fraction is cut off so that only whole slots count: a width of 1000 gives 1000 / 222 = 4
  // units, and further ones are left out. Without the node the width is 0 and no unit is listed.
  const size_t capacity = static_cast<size_t>(width / kUnitSlotWidth);
  const std::vector<int32_t>& units = card->getCommonUnits();
  for (size_t i = 0; i < units.size() && i < capacity; ++i) {
    ItemData item;
    item.kind = ItemTypeSoldier;
    item.id = units[i];
    item.showName = false;
    item.count = 0;
    commonUnitItems_.push_back(item);
  }
  // Comes last because the view reads its count and cells from commonUnitItems_.
  if (commonUnitsView_) commonUnitsView_->reloadData();
}

// Updates nickname, title, head, frame and sex from PlayerInfo. Rank, club and units keep what the
// last full draw gave them, and a page of another player ignores the event.
void PlayerCardUI::refresh() {
  const PlayerInfo* player = PlayerInfo::instance(true);
  if (player->getPlayerId() != playerId_) return;
  if (name_label) name_label->setString(player->getNick());
  drawTitle(player->getTitle());
  drawHeadAndSex(player->getHead(), player->getHeadWindow(), player->getSex());
}

void PlayerCardUI::addFriend() {
  // The flag comes with the card. When it is 1 the player sees a tip and no request goes out.
  if (PlayerCardUIInfo::instance(true)->getFriendAddBlocked() == 1) {
    MessageTip::addShowErrorTip(text("FriendAddTip3").c_str(), 1, 2.0f);
    return;
  }
  friendGate_.send(
      this, kFriendRequest, idsBody("PId", "SId", playerId_, serverId_),
      [this](const std::string& reply) { onToastReply(reply); }, nullptr, GameRequestGate::Server::Message);
}

// Works like addFriend but without a check beforehand, and with a gate of its own, so a pending
// friend request does not hold it up.
void PlayerCardUI::inviteBattle() {
  inviteGate_.send(
      this, kInviteRequest, idsBody("PID", "SID", playerId_, serverId_),
      [this](const std::string& reply) { onToastReply(reply); }, nullptr, GameRequestGate::Server::Message);
}

// Handles the answers to both the friend request and the invitation. It shows the text in
// "status"."content" and stays silent when the reply cannot be parsed or that text is missing or
// not a string.
void PlayerCardUI::onToastReply(const std::string& reply) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return;
  const rapidjson::Value* status = jsonObjectMember(document, "status");
  const rapidjson::Value* content = status ? jsonMember(*status, "content") : nullptr;
  if (content && content->IsString()) {
    // The text comes from the server, so it is cut to the status bound before it is shown.
    MessageTip::addShowNormalTip(kStatusTextBound.cut(jsonStringView(*content)).c_str(), 1, 2.0f);
  }
}

void PlayerCardUI::privateChat() {
  // An id of 0 is the value before showUI has set one, and opens no chat.
  if (playerId_ != 0) HallChatPlayerUI::goToNewChat(playerId_, serverId_);
}

engine::Node* PlayerCardUILoader::createNode() const { return engine::createAutoreleased<PlayerCardUI>(); }
