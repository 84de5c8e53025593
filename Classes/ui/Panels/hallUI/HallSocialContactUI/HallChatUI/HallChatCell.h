#pragma once
// One row of the hall chat: the texts a row shows, built apart from any node
// so that the list, the tabs and the tests read the same markup.
//
// A player's row shows "#fdc=101#" + the typed text + "#/fdc#", the typed
// text made literal but for the game's emoticon tags ("#img=100#" to
// "#img=166#"). A notice is read from its JSON: an alliance notice by its
// "Type", a push ("worldType"/"clubType") by its kind, a battle invitation
// with the touchable run the rich text's event 2 follows. Other players'
// names in notices are made literal as well; only the game's own sentences
// carry style and event tags. Text that is no JSON object shows raw in style
// 113 (made literal too).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Size.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

class BaseButton;
class EfRichText;
class PlayerHeadUI;
class TabTip;
namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
class Touch;
}  // namespace engine

// The row node, loaded from its layout: the time line, the notice box, the
// exchange request, and the two sides of a player's message (others' on the
// left, the player's own on the right, each a head, sex and rank icons,
// name, alliance job, title badge and a bubble that grows with the text).
// Measure-only mode lays the row out without drawing its rich text and
// skips what does not change the size.
//
// A tap on another player's head (left side) asks the message server which
// actions apply ("1701") and opens them in a float menu: private chat,
// invitation into the alliance ("1301"), adding a friend ("1502") and the
// player card. A tap on an exchange request's agree button opens the
// exchange screen in agree mode, unless the player posted the request. An
// exchange row names as its poster the row's sender (the member whose line
// brought it), never the "Name" and "PlayerId" of the request's own text.
class HallChatCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallChatCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatCell.ccbi";
  static constexpr const char* kRelationRequest = "1701";
  static constexpr const char* kInviteRequest = "1301";
  static constexpr const char* kFriendRequest = "1502";

  // The parts of one side of a player's message.
  struct Side {
    engine::Node* root = nullptr;
    PlayerHeadUI* head = nullptr;
    engine::Sprite* sex = nullptr;
    engine::Sprite* rank = nullptr;
    engine::Label* name = nullptr;
    engine::Label* job = nullptr;
    engine::NineSliceSprite* title = nullptr;
    engine::Node* bubbleBox = nullptr;
    engine::Node* container = nullptr;
    engine::NineSliceSprite* bubble = nullptr;
    EfRichText* text = nullptr;
  };
  enum SideIndex : int { Side_Others = 0, Side_Own = 1 };

  static HallChatCell* showUI(const engine::Size& size);

  // Shows `line` (its copy kept) and writes the row's size into `line.size`.
  void setData(HallChatList::ChatInfo& line, bool measureOnly);
  virtual const HallChatList::ChatInfo& getCacheInfo() const { return shown_; }
  virtual HallChatList::ParentMode getParentMode() const { return parentMode_; }
  virtual void setParentMode(HallChatList::ParentMode mode) { parentMode_ = mode; }
  // The markup last shown by the notice or the player's side (empty for exchange requests).
  std::string getShownMarkup() const;
  // A tap on the row (the agree button, or another player's head).
  void touchInside(const engine::Touch* touch);
  // Opens the head menu's tip and asks the message server for its entries.
  void showTabTip(long long playerId, int serverId);

  const Side& getSide(int index) const { return sides_[index]; }
  const Side* getSelectedSide() const { return selected_; }
  engine::Node* getTimePar() const { return m_pTimePar; }
  engine::Label* getTimeLabel() const { return m_pTimeLabel; }
  engine::Node* getMessagePar() const { return m_pMessagePar; }
  EfRichText* getNoticeText() const { return noticeText_; }
  engine::Node* getExChangeNode() const { return m_pExChangeNode; }
  BaseButton* getExchangeButton() const { return m_pExchangeBtn; }
  engine::Label* getExchangePoster() const { return m_exchange_playName; }
  TabTip* getHeadMenu() const { return headMenu_; }

  // The head menu's entries for the "C" (may invite) and "F" (already a
  // friend) of the "1701" reply on a tab of `parentMode`.
  static std::map<int32_t, std::string> headMenuEntries(int32_t canInvite, int32_t isFriend, int32_t parentMode);
  // Request bodies, keys in their order.
  static std::string relationBody(long long playerId, int serverId);
  static std::string inviteBody(long long playerId, int serverId);
  static std::string friendBody(long long playerId, int serverId);
  // The head menu's reply: its entries, or false when "data" is no object.
  struct Relation {
    long long playerId = 0;
    int32_t serverId = 0;
    int32_t isFriend = 0;
    int32_t canInvite = 0;
  };
  static bool readRelations(const std::string& reply, std::vector<Relation>& relations);
  // Runs head menu entry `entry` (0 private chat, 1 invite, 2 add friend, 3
  // player card) for the player; the requests' replies go to `target`, and
  // their "status"."content" shows as a toast.
  static void runHeadMenuEntry(engine::Object* target, int32_t entry, long long playerId, int serverId);
  // Fills `tip` from a "1701" reply as a float menu at `anchor`, each
  // relation's entries for a tab of `parentMode` (the last relation wins);
  // a chosen entry goes to `choose` with the relation's player.
  using HeadMenuChoice = std::function<void(int32_t entry, long long playerId, int serverId)>;
  static void fillHeadMenu(TabTip* tip, engine::Node* anchor, const std::string& reply, int32_t parentMode,
                           const HeadMenuChoice& choose);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // The "Type" of an exchange message.
  static constexpr int kNewExchangeType = 5;
  static constexpr int kClosedExchangeType = 6;
  // Text styles of the rich text: typed text, the invitation link, notices.
  static constexpr int kMessageStyle = 101;
  static constexpr int kLinkStyle = 106;
  static constexpr int kNoticeStyle = 113;
  // Two invitation links followed less than this many seconds apart: the second is refused.
  static constexpr int32_t kInvitationThrottle = 3;

  // True when `message` is a JSON object whose integer "Type" is 5 (a new
  // exchange request) or 6 (one closed); the object as the chat-line reader
  // reads one (ClubChatMessages::readLineObject: the whole text, JSON
  // whitespace around it, within 16 KB and 512 levels).
  static bool isExchangeMsg(const std::string& message);
  // The same for a message already read (a null value is none).
  static bool isExchangeMsg(const rapidjson::Value& message);

  // What a notice shows and what its touchable run does.
  struct NoticeText {
    enum Link : int32_t { Link_None = 0, Link_Invitation = 1, Link_Lapsed = 2 };
    bool set = false;      // false: the notice sets no text (the cell keeps what it showed)
    std::string markup;
    int32_t labelType = 1;
    Link link = Link_None;
    bool clubNotice = false;  // the link comes from an alliance push (invite source 5, else 4)
    int32_t roomId = 0;
    int32_t roomType = 0;
    int32_t matchServerId = 0;
  };

  // The notice text of `message` on a tab of `parentMode`.
  static NoticeText transMessageJson(const std::string& message, int32_t parentMode);
  // The alliance notices by "Type" (1 to 4), wrapped in style 113; empty
  // style run for any other type.
  static std::string transClubMessageJson(const rapidjson::Value& notice);
  // A push notice of the kind in `kindKey` ("worldType" or "clubType").
  static NoticeText transPushMessageJson(const rapidjson::Value& notice, const char* kindKey);
  // Item names, "*" and counts of an "Item" array, joined by "、".
  static std::string transItemJson(const rapidjson::Value& items);

  // The player message's markup, typed text made literal but for its emoticons.
  static std::string messageMarkup(const std::string& message);

  // An exchange request's fields; outputs keep their starting values when
  // the message is no JSON object with a "Data" object.
  struct ExchangeRequest {
    std::string tradeId;
    int64_t endTime = -1;
    int32_t appItemId = 0;
    int32_t accItemId = 0;
    std::string name;
    int64_t playerId = 0;
  };
  static ExchangeRequest transExchangeJson(const std::string& message);

  // A time line's text for `time` (already in the server's zone): today's
  // time pattern 5, yesterday "chat_time_yesterday", any other date pattern 3.
  static std::string timeStringTrans(int32_t time);

  // The shared invitation throttle: true (and `now` kept) when no link was
  // followed within 3 s of `now`, either way; false shows
  // "common_click_toFast".
  static bool takeInvitationClick(int32_t now);
  static void resetInvitationClick() { m_pLastInvateEventTime = 0; }

 private:
  static int32_t m_pLastInvateEventTime;

  void switchVisible(const HallChatList::ChatInfo& line);
  void layOutTimeLine(HallChatList::ChatInfo& line, bool measureOnly);
  void layOutNotice(HallChatList::ChatInfo& line, bool measureOnly);
  void layOutMessage(HallChatList::ChatInfo& line, bool measureOnly);
  void layOutExchange(HallChatList::ChatInfo& line);
  void followLink(const NoticeText& notice);
  void onMenuChosen(int32_t entry, long long playerId, int serverId);

  HallChatList::ChatInfo shown_;
  HallChatList::ParentMode parentMode_ = static_cast<HallChatList::ParentMode>(0);
  Side sides_[2];
  Side* selected_ = nullptr;
  EfRichText* noticeText_ = nullptr;
  TabTip* headMenu_ = nullptr;
  engine::Node* m_pTimePar = nullptr;
  engine::Label* m_pTimeLabel = nullptr;
  engine::Node* m_pMessagePar = nullptr;
  engine::Node* m_pMessageBox = nullptr;
  engine::Node* m_messageTarget = nullptr;
  engine::NineSliceSprite* m_pMessageScaleSpr = nullptr;
  engine::Node* m_pExChangeNode = nullptr;
  engine::Sprite* m_exchange_item1_sp = nullptr;
  engine::Sprite* m_exchange_item2_sp = nullptr;
  engine::Label* m_exchange_item1_name = nullptr;
  engine::Label* m_exchange_item2_name = nullptr;
  engine::Label* m_exchange_playName = nullptr;
  engine::NineSliceSprite* m_exchange_playName_bg = nullptr;
  BaseButton* m_pExchangeBtn = nullptr;
};

class HallChatCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
