// The chat row from its layout: which side a player's line takes and how it
// looks there (name colour, right-aligned own text, the bubble's least
// width, the alliance job only on the alliance tab, the title badge), the
// measured size against the drawn one, and the head menu of another
// player's row driven through a list: the relation request, the entries by
// what the server answers, the invitation and friend requests byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextNode.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabTipFloatMenuItem.h"
#include "engine/sprite/NineSliceSprite.h"
#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

using ChatInfo = HallChatList::ChatInfo;
constexpr int64_t kMe = 7;

// The sender's id decides the name and, through kMe, the side the row takes. The server id is
// always 2 and returns in the requests of the head menu tests.
ChatInfo lineOf(int64_t player, const std::string& text, const std::string& title = "", int32_t job = 2) {
  ChatInfo line;
  line.type = ChatInfo::kPlayerMessage;
  line.playerId = player;
  line.serverId = 2;
  line.name = player == kMe ? "Me" : "Ann";
  line.title = title;
  line.clubJob = job;
  line.time = 1767225600;
  line.message = text;
  return line;
}

class HallChatCellLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    ui_.openScreenScene();
    // The row compares a line's sender with this id, so it must be set before any setData.
    PlayerInfo::instance(true)->setPlayerId(kMe);
  }
  // The mode is set before any data because it decides whether the job is shown. The row is placed
  // in the scene, where it can be drawn and tapped.
  HallChatCell* cell(HallChatList::ParentMode mode) {
    HallChatCell* made = HallChatCell::showUI(engine::Size(1434.0f, 650.0f));
    made->setParentMode(mode);
    ui_.scene()->addChild(made);
    return made;
  }
  testsupport::ScreenHarness ui_;
};

TEST_F(HallChatCellLookTest, APlayersLineTakesItsSideWithItsNameColourJobAndTitle) {
  struct Case {
    const char* name;
    int64_t player;
    HallChatList::ParentMode mode;
    std::string title;
    int side;
    engine::Color4B nameColour;
    bool jobShown;
    bool badgeShown;
  };
  const Case cases[] = {
      {"another player's line on the world tab", 9, HallChatList::ParentMode_World, "", HallChatCell::Side_Others,
       {255, 255, 255, 255}, false, false},
      {"another player's line on the alliance tab, titled", 9, HallChatList::ParentMode_Club, "Hero",
       HallChatCell::Side_Others, {255, 255, 255, 255}, true, true},
      {"the player's own line on the alliance tab", kMe, HallChatList::ParentMode_Club, "", HallChatCell::Side_Own,
       {88, 225, 73, 255}, true, false},
      {"the player's own line on the private tab, titled", kMe, HallChatList::ParentMode_Private, "Hero",
       HallChatCell::Side_Own, {88, 225, 73, 255}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HallChatCell* row = cell(c.mode);
    // A named, changeable copy is needed because setData writes the measured size back into the
    // line.
    ChatInfo line = lineOf(c.player, "hello", c.title);
    // With false the row is really filled and drawn; true only measures.
    row->setData(line, false);
    const HallChatCell::Side& side = row->getSide(c.side);
    EXPECT_EQ(row->getSelectedSide(), &side);
    EXPECT_TRUE(side.root->isVisible());
    // The two sides are 0 and 1, so 1 - side is the other one. A row is reused for any line, so
    // the unused side has to be hidden explicitly, as do the time and message parts below.
    EXPECT_FALSE(row->getSide(1 - c.side).root->isVisible());
    EXPECT_FALSE(row->getTimePar()->isVisible());
    EXPECT_FALSE(row->getMessagePar()->isVisible());
    EXPECT_EQ(side.name->getString(), line.name);
    const engine::Color4B colour = side.name->getTextColor();
    // Only red, green and blue are compared, as integers so that a failure prints numbers. Alpha
    // is left out.
    EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}), std::vector<int>({c.nameColour.r, c.nameColour.g, c.nameColour.b}));
    EXPECT_EQ(side.job->isVisible(), c.jobShown);
    if (c.jobShown) {
      EXPECT_EQ(side.job->getString(), "[" + LanguageManager::instance(true)->getClubJobNameByJob(2) + "]");
    }
    EXPECT_EQ(side.title->isVisible(), c.badgeShown);
    if (c.badgeShown) {
      // The badge is built as a child of the title node. Exactly one child also shows that no
      // second badge was added, and the cast below relies on it being the label.
      ASSERT_EQ(side.title->getChildrenCount(), 1u);
      EXPECT_EQ(static_cast<engine::Label*>(side.title->getChildren().front())->getString(), "Hero");
    }
    EXPECT_EQ(side.text->getString(), HallChatCell::messageMarkup("hello"));
    // Each case gets a new row, so the old one is taken out of the scene and must not be used
    // after this.
    row->removeFromParent();
  }
}

TEST_F(HallChatCellLookTest, AShortLineKeepsTheLeastBubbleAndTheOwnTextIsRightAligned) {
  HallChatCell* row = cell(HallChatList::ParentMode_World);
  ChatInfo own = lineOf(kMe, "ok");
  row->setData(own, false);
  const HallChatCell::Side& side = row->getSide(HallChatCell::Side_Own);
  const engine::Size box = side.bubbleBox->getContentSize();
  const engine::Size container = side.container->getContentSize();
  // The least width is the margin around the container plus a quarter of the box. With a box of
  // 400 and a container of 360 that is 40 + 100 = 140, however short the text.
  const float least = box.width - container.width + 0.25f * box.width;
  EXPECT_FLOAT_EQ(side.bubble->getPreferredSize().width, least);
  // The container is shifted by the room the text leaves free, plus 18: at a width of 360 and a
  // text 60 wide it stands at 318.
  EXPECT_FLOAT_EQ(side.container->getPositionX(), container.width - side.text->getRealSize().width + 18.0f);
  EXPECT_FLOAT_EQ(own.size.height, side.root->getContentSize().height) << "one line: no extra height";

  // A long line grows the row by what its text needs beyond the container.
  ChatInfo longer = lineOf(9, std::string(400, 'w'));
  row->setData(longer, false);
  const float extra = row->getSide(HallChatCell::Side_Others).text->getRealSize().height - container.height;
  // Makes sure that the long text really needs more height than the container has; otherwise the
  // two checks below would hold without any growth.
  ASSERT_GT(extra, 0.0f);
  EXPECT_FLOAT_EQ(longer.size.height, row->getSide(HallChatCell::Side_Others).root->getContentSize().height + extra);
  // The side's root is raised by the extra height, so the additional lines have room beneath it
  // inside the taller row.
  EXPECT_FLOAT_EQ(row->getSide(HallChatCell::Side_Others).root->getPositionY(), extra);
}

TEST_F(HallChatCellLookTest, MeasuringGivesTheDrawnSizeWithoutDrawing) {
  // One line of each kind: a player's message with an image mark, a notice, a time line and an
  // exchange request. The lambdas run at once and fill the fields one by one, so the array can
  // stay const.
  const ChatInfo lines[] = {
      lineOf(9, std::string(300, 'm') + "#img=100#"),
      [] {
        ChatInfo notice;
        notice.type = ChatInfo::kNotice;
        notice.message = R"({"Type":1,"Data":{"Name":"Bo"}})";
        return notice;
      }(),
      [] {
        ChatInfo time;
        time.type = ChatInfo::kTimeLine;
        time.time = 1767225600;
        return time;
      }(),
      [] {
        ChatInfo exchange;
        exchange.type = ChatInfo::kExchangeRequest;
        exchange.message = R"({"Type":5,"Data":{"TradeId":1,"AppItemId":1,"AccItemId":2,"Name":"Bo","PlayerId":"9"}})";
        return exchange;
      }(),
  };
  for (const ChatInfo& original : lines) {
    SCOPED_TRACE(original.message);
    // Two separate rows are used, so the measuring one has never drawn this line and cannot take
    // over a size from drawing it.
    HallChatCell* measurer = cell(HallChatList::ParentMode_Club);
    HallChatCell* drawn = cell(HallChatList::ParentMode_Club);
    ChatInfo measured = original;
    ChatInfo shown = original;
    measurer->setData(measured, true);
    drawn->setData(shown, false);
    // Without this check two sizes of zero would count as equal.
    EXPECT_GT(measured.size.height, 0.0f);
    EXPECT_FLOAT_EQ(measured.size.height, shown.size.height);
    EXPECT_FLOAT_EQ(measured.size.width, shown.size.width);
  }
}

TEST_F(HallChatCellLookTest, TheHeadMenuOffersWhatTheRelationAllowsOnEachTab) {
  struct Case {
    const char* name;
    int32_t canInvite;
    int32_t isFriend;
    HallChatList::ParentMode mode;
    std::vector<int32_t> entries;
  };
  // Entry 1 depends on the invite flag and entry 2 on not being a friend yet. Entry 0 is missing
  // on the private tab, and entry 3 is there in each case. A friend on the alliance tab who may
  // not be invited thus gives {0, 3}.
  const Case cases[] = {
      {"world, may invite, no friend", 1, 0, HallChatList::ParentMode_World, {0, 1, 2, 3}},
      {"alliance, no invite, a friend", 0, 1, HallChatList::ParentMode_Club, {0, 3}},
      {"private, may invite, a friend", 1, 1, HallChatList::ParentMode_Private, {1, 3}},
      {"private, no invite, no friend", 0, 0, HallChatList::ParentMode_Private, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> keys;
    for (const auto& [key, text] : HallChatCell::headMenuEntries(c.canInvite, c.isFriend, c.mode)) {
      keys.push_back(key);
      EXPECT_EQ(text, LanguageManager::instance(true)->getLanguage("chat_click_taptip_" + std::to_string(key)));
    }
    EXPECT_EQ(keys, c.entries);
  }
  // The id 7000000002 does not fit into 32 bits, so a narrowed value would show here. The three
  // bodies also spell and order their keys differently: PID and SID in two of them, PId and SId in
  // the friend request.
  EXPECT_EQ(HallChatCell::relationBody(7000000002LL, 3), R"({"I":[{"SID":3,"PID":7000000002}],"C":1,"F":1})");
  EXPECT_EQ(HallChatCell::inviteBody(7000000002LL, 3), R"({"PID":7000000002,"SID":3})");
  EXPECT_EQ(HallChatCell::friendBody(7000000002LL, 3), R"({"PId":7000000002,"SId":3})");
}

TEST_F(HallChatCellLookTest, AnInvitationLinkIsFollowedOnceInThreeSecondsAndALapsedOneOnlySaysSo) {
  // The time of the last followed click is kept outside the single row, so a click from an earlier
  // test could otherwise block the first tap here.
  HallChatCell::resetInvitationClick();
  // A followed link starts the go-room exchange; each one is taken back to
  // idle here, as the hall server's refusal would, so the next can start.
  PlayerInfo::instance(true)->setClearanceCampaign(100000);
  InvateMeListener& listener = *InvateMeListener::instance(true);
  std::vector<std::vector<int32_t>> followed;
  // Records the room the listener was sent to and sets it back to idle. When no link was followed
  // the listener is idle already and nothing is added, so the size of followed counts the links
  // that got through.
  const auto take = [&] {
    if (listener.getState() == InvateMeListener::kIdle) return;
    const InvateMeListener::GoRoomInfo& room = listener.getLastRoom();
    followed.push_back({room.inviteType, room.roomId, room.matchServerId, room.roomType});
    listener.setState(InvateMeListener::kIdle);
  };
  HallChatCell* row = cell(HallChatList::ParentMode_Club);
  ChatInfo invitation;
  invitation.type = ChatInfo::kNotice;
  invitation.message = R"({"clubType":2,"NickName":"Ann","RoomId":7,"RoomType":2,"MatchServerId":3})";
  row->setData(invitation, false);
  ui_.frame();
  ASSERT_FALSE(row->getNoticeText()->getHotEntries().empty());
  // The node belongs to the text as it was last set. It serves for the three taps on this
  // invitation but is fetched anew after the next setData.
  EfRichTextNode* link = row->getNoticeText()->getHotEntries().front().node;
  ASSERT_TRUE(testsupport::tap(link));
  take();
  // The values are the invite type 5, room 7, match server 3 and room type 2; the last three come
  // from the notice.
  EXPECT_EQ(followed, (std::vector<std::vector<int32_t>>{{5, 7, 3, 2}})) << "an alliance notice invites from source 5";
  ui_.step(2.0);
  ASSERT_TRUE(testsupport::tap(link));
  take();
  EXPECT_EQ(followed.size(), 1u);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + LanguageManager::instance(true)->getLanguage("common_click_toFast"));
  // Two seconds and one more make three since the followed tap. The refused tap in between did not
  // restart the wait, or this one would be refused too.
  ui_.step(1.0);
  ASSERT_TRUE(testsupport::tap(link));
  take();
  EXPECT_EQ(followed.size(), 2u) << "three seconds on";

  ChatInfo lapsed = invitation;
  // The same invitation with an Expire long past. It is tapped right after a followed link and
  // still reports the loss, not the hurry, so the expiry is checked before the three seconds.
  lapsed.message = R"({"clubType":2,"NickName":"Ann","RoomId":7,"RoomType":2,"MatchServerId":3,"Expire":"1"})";
  row->setData(lapsed, false);
  ui_.frame();
  ASSERT_FALSE(row->getNoticeText()->getHotEntries().empty());
  ASSERT_TRUE(testsupport::tap(row->getNoticeText()->getHotEntries().front().node));
  take();
  EXPECT_EQ(followed.size(), 2u);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + LanguageManager::instance(true)->getLanguage("battle_invate_loss"));
  // Drops the listener with the state this test gave it, so later tests start with a new one.
  Singleton<InvateMeListener>::singletonClearFunc();
}

// Uses a real list because the menu depends on rows the list has created, with their mode and
// position taken from it.
class HallChatHeadMenuTest : public HallChatCellLookTest {
 protected:
  void SetUp() override {
    HallChatCellLookTest::SetUp();
    list_ = HallChatList::create();
    list_->initTableView(engine::Size(1434.0f, 650.0f), engine::ScrollView::Direction::Vertical,
                         engine::TableView::VerticalFillOrder::TopDown, nullptr);
    list_->setDefaultCellSize(engine::Size(1434.0f, 124.0f));
    // 650 / 124 is about 5.24 rows, so both test lines fit into the view without scrolling.
    list_->setNumOfCellsToShow(650.0f / 124.0f);
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setParentMode(HallChatList::ParentMode_World);
    list_->commitSettings();
    // Below the view stack, as a tab page's list is.
    ui_.scene()->addChild(list_, -1);
    // Rows exist only after the refresh and a frame, so rowOf can find them from the first line of
    // a test on.
    list_->setData({lineOf(kMe, "mine"), lineOf(9, "theirs")});
    list_->refresh(true);
    ui_.frame();
  }
  // Rows are searched by their text because their order among the list's nodes says nothing about
  // the line they show. Hidden ones are skipped, as they may still hold an old line.
  HallChatCell* rowOf(const std::string& text) {
    for (engine::Node* node : testsupport::findAllTagged(list_, HallChatList::kCellTag)) {
      auto* row = dynamic_cast<HallChatCell*>(node);
      if (row && row->isVisible() && row->getCacheInfo().message == text) return row;
    }
    return nullptr;
  }
  // Null stands for both a menu that is not open and a menu without this entry.
  TabTipFloatMenuItem* entry(int32_t id) {
    auto* tip = ui_.top<TabTip>();
    auto* menu = tip ? dynamic_cast<TabTipFloatMenu*>(tip->getContent()) : nullptr;
    if (!menu) return nullptr;
    for (engine::Node* child : menu->getRoot()->getChildren()) {
      auto* item = dynamic_cast<TabTipFloatMenuItem*>(child);
      if (item && item->getEntryId() == id) return item;
    }
    return nullptr;
  }
  HallChatList* list_ = nullptr;
};

TEST_F(HallChatHeadMenuTest, ATapOnAnotherPlayersHeadAsksTheRelationAndItsEntriesSendTheirRequests) {
  // The server gives the player's id as text here, while the requests send it as a number. Not a
  // friend and open to invitation, this player gets all four entries on the world tab.
  ui_.reply("1701", R"({"L":[{"PID":"9","SID":2,"F":0,"C":1}]})");
  ui_.replyBody("1502", R"({"status":{"flag":1,"content":"request sent"},"data":{}})");
  ui_.replyBody("1301", R"({"status":{"flag":1},"data":{}})");
  HallChatCell* mine = rowOf("mine");
  HallChatCell* theirs = rowOf("theirs");
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);

  // Settling before the check gives a wrongly sent request time to arrive, so the empty list below
  // means something.
  ASSERT_TRUE(testsupport::tap(mine->getSide(HallChatCell::Side_Own).head));
  ASSERT_TRUE(ui_.settleHttp());
  EXPECT_TRUE(ui_.callsOf("1701").empty()) << "the own head opens nothing";
  EXPECT_EQ(ui_.top<TabTip>(), nullptr);

  ASSERT_TRUE(testsupport::tap(theirs->getSide(HallChatCell::Side_Others).head));
  ASSERT_TRUE(ui_.settleHttp());
  ASSERT_EQ(ui_.callsOf("1701").size(), 1u);
  EXPECT_EQ(ui_.callsOf("1701")[0].param, R"({"I":[{"SID":2,"PID":9}],"C":1,"F":1})");
  ui_.frame();
  for (int32_t id : {0, 1, 2, 3}) EXPECT_NE(entry(id), nullptr) << "entry " << id;

  // Entry 2 sends the friend request "1502", whose content text is then shown as a notice.
  ASSERT_TRUE(testsupport::tap(entry(2)->getButton()));
  ASSERT_TRUE(ui_.settleHttp());
  EXPECT_EQ(ui_.top<TabTip>(), nullptr) << "a chosen entry closes the menu";
  ASSERT_EQ(ui_.callsOf("1502").size(), 1u);
  EXPECT_EQ(ui_.callsOf("1502")[0].param, R"({"PId":9,"SId":2})");
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:request sent"});

  // Choosing an entry closed the menu, so the head is tapped again, which asks for the relation
  // once more before entry 1 can be used.
  ASSERT_TRUE(testsupport::tap(theirs->getSide(HallChatCell::Side_Others).head));
  ASSERT_TRUE(ui_.settleHttp());
  ui_.frame();
  ASSERT_NE(entry(1), nullptr);
  ASSERT_TRUE(testsupport::tap(entry(1)->getButton()));
  ASSERT_TRUE(ui_.settleHttp());
  ASSERT_EQ(ui_.callsOf("1301").size(), 1u);
  EXPECT_EQ(ui_.callsOf("1301")[0].param, R"({"PID":9,"SID":2})");
}

TEST_F(HallChatHeadMenuTest, ARelationReplyWithoutDataLeavesTheMenuEmpty) {
  // The status reports success, but data is an empty array where an object with the list "L" is
  // expected.
  ui_.replyBody("1701", R"({"status":{"flag":1},"data":[]})");
  HallChatCell* theirs = rowOf("theirs");
  ASSERT_NE(theirs, nullptr);
  ASSERT_TRUE(testsupport::tap(theirs->getSide(HallChatCell::Side_Others).head));
  ASSERT_TRUE(ui_.settleHttp());
  ui_.frame();
  // Not even entry 3 appears, which each known relation offers: without an answer about the player
  // no entries are built from default values.
  for (int32_t id : {0, 1, 2, 3}) EXPECT_EQ(entry(id), nullptr) << "entry " << id;
}

}  // namespace
