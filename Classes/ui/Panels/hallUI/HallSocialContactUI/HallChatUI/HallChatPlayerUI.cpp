/*
 * Keeps the list of private chat partners in step with the chat store and shows the chosen
 * partner's conversation. refreshUI drives it: the partners are synced first, then cards and
 * online states are asked for, and the lines are read from the store and sorted without waiting
 * for the answers. An answer later updates entries_ and sorts again; a card answer also rebuilds
 * the lines, since they carry copies of the card. Entries can move on a sort, so they are looked
 * up by player id. Selecting a partner fills the chat list and marks the conversation read.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"

#include <algorithm>
#include <ctime>
#include <map>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/ListNullTip.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TextBound.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatTables.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"

namespace {

using chatnotice::idFromText;
using chatnotice::intOf;
using chatnotice::member;
using chatnotice::stringOf;

// The partner handed down the tab path: it outlives the call that sends it
// on, whichever screen reads it.
int64_t g_newChatPartner = 0;
// The hall main view's tab path entry that opens the chat window.
constexpr int kHallChatTab = 4;

// The first second a conversation shows: 30 days before the start of the
// day of its newest line (the day taken in UTC, read back as device time,
// moved by the server's zone). A conversation not read yet, or opened without
// lines, shows every stored line.
int32_t historyStart(int32_t lastChatTime) {
  if (lastChatTime == 0 || lastChatTime == FriendChatInfo::kNoMessageTime) return 0;
  const std::time_t last = lastChatTime;
  std::tm day{};
  if (!gmtime_r(&last, &day)) return 0;
  day.tm_hour = 0;
  day.tm_min = 0;
  day.tm_sec = 0;
  // gmtime_r leaves the daylight flag at 0; -1 makes mktime work out itself whether the device's
  // zone has daylight time on that day.
  day.tm_isdst = -1;
  // For a last line at 1700000000 the UTC day starts at 1699920000. On a device eight hours ahead
  // of UTC mktime gives 1699891200, a getTimeZone() of 28800 brings it back to 1699920000, and
  // taking off 2592000 leaves 1697328000.
  const int64_t start = static_cast<int64_t>(std::mktime(&day)) + SettingInfo::instance(true)->getTimeZone() -
                        HallChatPlayerUI::kHistorySeconds;
  return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(start, INT32_MAX)));
}

}  // namespace

engine::Node* HallChatPlayerUILoader::createNode() const { return engine::createAutoreleased<HallChatPlayerUI>(); }

HallChatPlayerUI* HallChatPlayerUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatPlayerUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatPlayerUILoader(), size));
}

void HallChatPlayerUI::goToNewChat(int64_t playerId, int32_t serverId) {
  // The store entry has to come first: the tab builds its partners from the store, so an id not
  // recorded there would have no entry to select.
  FriendChatInfo::instance(true)->insertNoneChat(playerId, serverId);
  g_newChatPartner = playerId;
  PopUpViewManager::instance(true)->backToMainHallWithID({kHallChatTab, kTabIndex, 0}, &g_newChatPartner,
                                                        HallChatMainUI::kViewId, {kTabIndex, 0});
}

HallChatPlayerUI::HallChatPlayerUI() {
  addCustomListener(ChatPlayerListener::kFriendMessageEvent, [this](engine::CustomEvent* event) { refreshUI(event); });
  g_SocketHall.addCallback(ChatPlayerListener::kOnlineAnswer, this, &HallChatPlayerUI::recvPlayerOnLine);
}

// The socket callback was registered with this object as its target; left in place it would call
// into a destroyed panel.
HallChatPlayerUI::~HallChatPlayerUI() { g_SocketHall.removeCallback(this); }

bool HallChatPlayerUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pFriendNode", engine::Node, m_pFriendNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

void HallChatPlayerUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_listNullTip) m_listNullTip->setString(LanguageManager::instance(true)->getLanguage("common_listNoRecord"));
  friendList_ = chattables::makeIn<HallChatFriendList>(m_pFriendNode, HallChatFriendList::kRowHeight,
                                                       [this](HallChatFriendList& list) {
                                                         list.setKeepScrollDistance(true);
                                                         list.setDefaultCellSize(engine::Size(
                                                             HallChatFriendList::kRowWidth, HallChatFriendList::kRowHeight));
                                                         list.setDataBase(this);
                                                         list.setTouchCallFun([this](int64_t previousId, int64_t newId) {
                                                           onSelected(previousId, newId);
                                                         });
                                                       });
  chatList_ = chattables::makeIn<HallChatList>(m_pListNode, kChatRowHeight, [](HallChatList& list) {
    list.setParentMode(HallChatList::ParentMode_Private);
  });
  if (m_pInputNode) {
    input_ = HallChatInputUI::showUI(m_pInputNode->getContentSize());
    if (input_) {
      input_->setSendFunction([this](const std::string& text) { sendLine(text); });
      m_pInputNode->addChild(input_);
    }
  }
}

void HallChatPlayerUI::selectMenuWithTabs(const std::vector<int>&, void* data) {
  // `data` carries no type of its own, so callers must pass the address of an int64_t, as
  // goToNewChat does with g_newChatPartner.
  if (data && friendList_) friendList_->select(*static_cast<const int64_t*>(data));
}

void HallChatPlayerUI::onSwitchToMySelf(TabEvent*) { refreshUI(); }

// The order matters: getChatedPlayers fills entries_, from which both requests and the history
// read take their ids; sorting needs the newest-line times that reqAllHistoryChat sets, and the
// dot check needs the lines too. The lines built now carry the cards at hand, and playersInfoRtn
// builds them again when fresh cards arrive.
void HallChatPlayerUI::refreshUI(engine::CustomEvent*) {
  if (!isRealyVisible(this)) return;
  getChatedPlayers();
  getPlayersInfo();
  reqPlayerOnLine();
  reqAllHistoryChat();
  sortPlayerList();
  redPointCheck();
}

// Returns a position in entries_, or -1. It holds only until the list is next sorted or synced, so
// keep the id across calls, not the index.
int HallChatPlayerUI::getFriendAllInfoById(int64_t playerId) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].playerId == playerId) return static_cast<int>(i);
  }
  return -1;
}

// Syncs entries_ in two passes instead of rebuilding it: partners gone from the store are dropped,
// then missing ones are appended. Entries that stay keep their card, lines and online state, so a
// refresh does not blank them while the answers are under way.
void HallChatPlayerUI::getChatedPlayers() {
  FriendChatInfo* store = FriendChatInfo::instance(true);
  const std::vector<FriendChatInfo::ChatedPlayer> partners = store->getChatedPlayerIds();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const FriendAllInfo& entry) {
                                  return std::none_of(partners.begin(), partners.end(),
                                                      [&](const FriendChatInfo::ChatedPlayer& partner) {
                                                        return partner.playerId == entry.playerId;
                                                      });
                                }),
                 entries_.end());
  for (const FriendChatInfo::ChatedPlayer& partner : partners) {
    if (getFriendAllInfoById(partner.playerId) >= 0) continue;
    FriendAllInfo entry;
    entry.playerId = partner.playerId;
    entry.playerSId = partner.playerSId;
    entry.lastChatTime = partner.noMessage ? FriendChatInfo::kNoMessageTime : 0;
    const FriendInfo cached = store->getCachePlayerInfo(partner.playerId);
    if (cached.playerId != 0) {
      entry.name = cached.name;
      entry.title = cached.title;
      entry.headIcon = cached.headIcon;
      entry.headWindow = cached.headWindow;
      entry.sex = cached.sex;
      entry.lv = cached.lv;
    }
    entries_.push_back(std::move(entry));
  }
}

// Ids 11 and 12 on server 3 and id 7 on server 1 give
// {"I":[{"SID":1,"PID":[7],"C":0,"F":0},{"SID":3,"PID":[11,12],"C":0,"F":0}]}. The ordered map
// puts server 1 first. An id past the twentieth of its server is not asked for and its entry keeps
// the card it has.
std::string HallChatPlayerUI::profileBody(const std::vector<FriendAllInfo>& entries) {
  std::map<int32_t, std::vector<int64_t>> groups;
  for (const FriendAllInfo& entry : entries) {
    std::vector<int64_t>& ids = groups[entry.playerSId];
    if (ids.size() < kProfilesPerServer) ids.push_back(entry.playerId);
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("I");
  writer.StartArray();
  for (const auto& group : groups) {
    writer.StartObject();
    writer.Key("SID");
    writer.Int(group.first);
    writer.Key("PID");
    writer.StartArray();
    for (const int64_t id : group.second) writer.Int64(id);
    writer.EndArray();
    writer.Key("C");
    writer.Int(0);
    writer.Key("F");
    writer.Int(0);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return buffer.GetString();
}

void HallChatPlayerUI::getPlayersInfo() {
  if (entries_.empty()) return;
  Model::RequestMsgServerWithCallBack(this, kProfileRequest, profileBody(entries_),
                                      [this](const std::string& reply) { playersInfoRtn(reply); }, Model::SYNC_NONE);
}

bool HallChatPlayerUI::readProfiles(const std::string& reply, std::vector<Profile>& profiles) {
  profiles.clear();
  rapidjson::Document document;
  const rapidjson::Value* data = chatnotice::replyData(reply, document);
  if (!data) return false;
  const rapidjson::Value* list = member(*data, "L");
  if (!list || !list->IsArray()) return false;
  for (const rapidjson::Value& card : list->GetArray()) {
    if (!card.IsObject()) continue;
    Profile profile;
    profile.playerId = idFromText(stringOf(card, "PID"));
    profile.serverId = intOf(card, "SID");
    profile.name = kNicknameBound.member(card, "N");
    profile.titleId = intOf(card, "TD");
    profile.military = intOf(card, "H");
    profile.titleText = kOwnTitleBound.member(card, "TS");
    profile.head = intOf(card, "P");
    profile.headWindow = intOf(card, "PF");
    profile.sex = intOf(card, "S");
    profiles.push_back(std::move(profile));
  }
  return true;
}

void HallChatPlayerUI::playersInfoRtn(const std::string& reply) {
  std::vector<Profile> profiles;
  // The result can be ignored: a reply that cannot be read leaves `profiles` empty, the loop does
  // nothing, and the list is rebuilt from the cards already held.
  readProfiles(reply, profiles);
  FriendChatInfo* store = FriendChatInfo::instance(true);
  LanguageManager* language = LanguageManager::instance(true);
  for (const Profile& profile : profiles) {
    // The list may have changed since the request went out, so a card whose partner is gone, or
    // whose id is 0, is passed over.
    const int index = profile.playerId == 0 ? -1 : getFriendAllInfoById(profile.playerId);
    if (index < 0) continue;
    FriendAllInfo& entry = entries_[static_cast<size_t>(index)];
    entry.playerSId = profile.serverId;
    entry.name = profile.name;
    entry.title = language->getTitleNameLanguageByTitleId(profile.titleId, profile.military, profile.titleText);
    entry.headIcon = profile.head;
    entry.headWindow = profile.headWindow;
    entry.sex = static_cast<int16_t>(profile.sex);
    entry.lv = profile.military;
    store->insertCachePlayerInfo(entry);
  }
  // Each line holds a copy of its sender's card, so the new names and heads show only once the
  // lines are built again.
  reqAllHistoryChat();
  sortPlayerList();
}

void HallChatPlayerUI::reqPlayerOnLine() {
  if (entries_.empty()) return;
  std::vector<int64_t> ids;
  ids.reserve(entries_.size());
  for (const FriendAllInfo& entry : entries_) ids.push_back(entry.playerId);
  ChatRequests::send(g_SocketHall, ChatPlayerListener::onlineQuery(ids));
}

void HallChatPlayerUI::recvPlayerOnLine(void* msg, unsigned len) {
  if (!msg) return;
  const std::vector<int64_t> online = ChatPlayerListener::readOnlineAnswer(msg, len);
  for (FriendAllInfo& entry : entries_) {
    // Assigned for every entry, so a partner absent from the answer turns offline.
    entry.online = std::find(online.begin(), online.end(), entry.playerId) != online.end();
  }
  // The online state plays no part in the order; the call is needed for its friend list refresh.
  sortPlayerList();
}

void HallChatPlayerUI::reqAllHistoryChat() {
  std::vector<int64_t> ids;
  ids.reserve(entries_.size());
  for (const FriendAllInfo& entry : entries_) ids.push_back(entry.playerId);
  for (const int64_t id : ids) reqHistoryChat(id);
}

void HallChatPlayerUI::reqHistoryChat(int64_t playerId) {
  const int index = getFriendAllInfoById(playerId);
  if (index < 0) return;
  FriendAllInfo& entry = entries_[static_cast<size_t>(index)];
  entry.chats.clear();
  FriendChatInfo* store = FriendChatInfo::instance(true);
  PlayerInfo* me = PlayerInfo::instance(true);
  // lastChatTime is still the value from before this read, as it is updated only after the loop. A
  // new entry holds 0 or kNoMessageTime, and historyStart turns both into 0, the full history.
  for (const FriendChatInfo::rtnInfo& stored : store->getChat(playerId, historyStart(entry.lastChatTime))) {
    if (stored.reqOrRecv != FriendChatInfo::Req && stored.reqOrRecv != FriendChatInfo::Recv) continue;
    HallChatList::ChatInfo line;
    line.type = HallChatList::ChatInfo::kPlayerMessage;
    line.clubJob = 0;
    line.time = stored.time;
    line.message = stored.msg;
    if (stored.reqOrRecv == FriendChatInfo::Recv) {
      line.playerId = entry.playerId;
      line.serverId = entry.playerSId;
      line.name = entry.name;
      line.title = entry.title;
      line.head = entry.headIcon;
      line.headWindow = entry.headWindow;
      line.sex = entry.sex;
      line.militaryRank = entry.lv;
    } else {
      line.playerId = me->getPlayerId();
      line.serverId = me->getServerId();
      line.name = me->getNick();
      line.title = me->getTitle();
      line.head = me->getHead();
      line.headWindow = me->getHeadWindow();
      line.sex = me->getSex();
      line.militaryRank = me->getMilitaryRank();
    }
    entry.chats.push_back(std::move(line));
  }
  entry.lastChatTime = store->getLastChatTime(playerId);
  // With a last select time of 100 and a newest line at 160 the conversation is unread; once 160
  // is recorded as selected the times are equal and it counts as read. One without lines is never
  // unread.
  entry.unread = store->getLastSelectTime(playerId) < entry.lastChatTime && !entry.chats.empty();
}

// Also sets the empty-list tip and redraws the friend list, so a change to entries_ that should be
// seen has to end here.
void HallChatPlayerUI::sortPlayerList() {
  if (!entries_.empty()) {
    std::sort(entries_.begin(), entries_.end(),
              [](const FriendAllInfo& a, const FriendAllInfo& b) { return a.lastChatTime > b.lastChatTime; });
  }
  if (m_listNullTip) m_listNullTip->setVisible(entries_.empty());
  if (friendList_) friendList_->refresh();
}

// Takes the select time from the store, where onSelected has just recorded it before calling. One
// unread conversation is enough to light the dot; it goes out when the loop finds none.
void HallChatPlayerUI::redPointCheck() {
  FriendChatInfo* store = FriendChatInfo::instance(true);
  RedPointInfo* dots = RedPointInfo::instance(true);
  for (const FriendAllInfo& entry : entries_) {
    if (entry.chats.empty()) continue;
    if (store->getLastSelectTime(entry.playerId) < entry.lastChatTime) {
      dots->openRedPoint(ChatPlayerListener::kPrivateChatPoint);
      return;
    }
  }
  dots->closeRedPoint(ChatPlayerListener::kPrivateChatPoint);
}

void HallChatPlayerUI::onSelected(int64_t previousId, int64_t newId) {
  if (!chatList_) return;
  // -1 stands for no selection. It and an id without an entry both empty the chat list, and no
  // conversation is marked read.
  const int index = newId == -1 ? -1 : getFriendAllInfoById(newId);
  if (index < 0) {
    chatList_->setData({});
    chatList_->refresh(true);
    return;
  }
  const FriendAllInfo& entry = entries_[static_cast<size_t>(index)];
  chatList_->setData(entry.chats);
  if (newId != previousId) chatList_->setDiffPar(true);
  chatList_->refresh(true);
  // Records the newest line as read. This must come before redPointCheck, which would otherwise
  // still find the conversation unread and keep the dot lit.
  FriendChatInfo::instance(true)->insertLastSelectTime(entry.playerId, entry.lastChatTime);
  redPointCheck();
}

void HallChatPlayerUI::sendLine(const std::string& text) {
  // A missing friend list counts as no selection. The sent line is not added to the partner's
  // lines here; they are filled from the store alone, in reqHistoryChat.
  const int64_t receiver = friendList_ ? friendList_->getLastPlayerId() : -1;
  if (receiver == -1) return;
  ChatRequests::send(g_SocketHall, ChatPlayerListener::lineRequest(receiver, text));
}
