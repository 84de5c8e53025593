// The role creation screen driven as a new player meets it: the heads, the
// random names, the nickname rules and the create request against the
// loopback game server.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "login/LoginTestSupport.h"
#include "login/NoticeUI.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/CreateRole/RoleHeadCell.h"
#include "ui/Panels/hallUI/CreateRole/RoleCreationLinks.h"
#include "ui/Panels/hallUI/CreateRole/RoleHeadTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStartUI.h"

namespace {

using testsupport::tap;

// A login mode that keeps what is handed to its channel reports.
class ReportingLogin : public LoginManager {
 public:
  // Releases the instance in place before putting the new one there. The manager's own slot is
  // what the screen's code reaches, so a test reads its reports through the returned pointer,
  // which must not be used once TearDown has released the instance.
  static ReportingLogin* install() {
    LoginManager::releaseInstance();
    auto* login = new ReportingLogin();
    replaceInstance(login);
    return login;
  }
  // Nothing goes to a channel: the JSON is kept in call order, so a test can compare both the
  // texts and their sequence.
  void reportData(std::string json) override { reports.push_back(std::move(json)); }
  std::vector<std::string> reports;
};

// Builds the body of a random-names reply. names(1, 3) gives {"L":["name1","name2","name3"]}: the
// first entry finds the list empty and gets no comma, the later ones do. A count of 0 gives an
// empty "L".
std::string names(int first, int count) {
  std::string list;
  for (int i = first; i < first + count; ++i) list += (list.empty() ? "\"name" : ",\"name") + std::to_string(i) + "\"";
  return R"({"L":[)" + list + "]}";
}

// The frame a sprite shows as "<run|idle> <index>" of the role's animations; "" for another.
std::string animationFrame(const engine::Sprite* sprite, int role) {
  // The cache is searched by name, run frames 0 to 9 first and then the idle ones. A role may have
  // fewer than ten of a kind, as names without a frame are passed over.
  for (const char* kind : {"run", "idle"}) {
    for (int i = 0; i < 10; ++i) {
      const std::string name =
          "selectRole/" + std::to_string(role) + "/" + kind + "/" + kind + std::to_string(i) + ".png";
      const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
      // Frames are compared by pointer, so the sprite must show the very frame object the cache
      // hands out for that name.
      if (frame && frame == sprite->getSpriteFrame()) return std::string(kind) + " " + std::to_string(i);
    }
  }
  return "";
}

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

class CreateRoleUITest : public ::testing::Test {
 protected:
  // The language is set before a screen is opened, since the tests compare its texts. The player
  // id does not fit in 32 bits, so the reports checked later also show that it is carried whole.
  // The rename count starts at 0 for a created role to raise, and "20401" gets its answer here
  // because opening the screen already sends a step report.
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    harness_.openScreenScene();
    login_ = ReportingLogin::install();
    PlayerInfo::instance(true)->setPlayerId(7000000001LL);
    PlayerInfo::instance(true)->setChangeNickSum(0);
    harness_.reply("20401", "{}");
  }
  void TearDown() override { LoginManager::releaseInstance(); }

  // The names reply has to be registered before the screen is shown, as opening it sends the first
  // request. On return that reply has been handled: the box is filled and one name is used up. The
  // null check is an EXPECT with a return because an ASSERT cannot be used in a function that
  // returns a value; callers therefore assert on the result.
  CreateRoleUI* open(const std::string& firstNames) {
    harness_.reply(CreateRoleUI::kRandomNamesRequest, firstNames);
    CreateRoleUI* screen = CreateRoleUI::showUI();
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
    awaitCalls(CreateRoleUI::kRandomNamesRequest, 1);
    return screen;
  }
  // `count` is the total since the harness started, not the number of new calls, so a caller
  // waiting for one more passes the earlier total plus one. After the server has the call, the
  // reply is settled and a frame is run before the screen is looked at. A failed ASSERT leaves
  // this helper, not the calling test.
  void awaitCalls(const std::string& func, size_t count) {
    ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(func).size() >= count; })) << func;
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  // The head cell of list index `index`.
  RoleHeadCell* headCell(CreateRoleUI* screen, int index) {
    // Indexes count from 0 while head ids count from 1, so index 2 is head 3. The result is null
    // when the table has no cell at that index.
    engine::TableViewCell* cell = screen->getHeadTable()->getMainTableView()->cellAtIndex(index);
    return cell ? dynamic_cast<RoleHeadCell*>(cell->getChildByTag(RoleHeadTableView::kHeadCellTag)) : nullptr;
  }
  // A missing cell or sprite gives an empty name, so a comparison with a frame name fails instead
  // of dereferencing null.
  std::string cellFrame(CreateRoleUI* screen, int index) {
    RoleHeadCell* cell = headCell(screen, index);
    auto* background = cell ? testsupport::find<engine::Sprite>(cell, "m_cellBg") : nullptr;
    return background ? background->getSourceName() : std::string();
  }
  // Confirms the chosen head: the name panel comes into view.
  void confirmHead() { ASSERT_TRUE(tap(harness_.find("m_selectBtn"))); }
  // The step reports the server has had, in step order: each is a request of
  // its own, and two sent close together may reach the server either way round.
  std::vector<std::string> steps() {
    // The parameters are sorted as text, which equals step order because the step ids 256, 257 and
    // 258 have the same number of digits.
    std::vector<std::string> out;
    for (const auto& call : harness_.callsOf("20401")) out.push_back(call.param);
    std::sort(out.begin(), out.end());
    return out;
  }

  testsupport::ScreenHarness harness_;
  ReportingLogin* login_ = nullptr;
};

// Follows the choice of a head from the default to the confirm. The order matters: the voice id
// and figure of head 1 are taken first, so that the tap on head 4 can be compared with them.
TEST_F(CreateRoleUITest, HeadOneIsChosenAtOnceATouchChoosesAnotherAndTheConfirmShowsTheNamePanel) {
  CreateRoleUI* screen = open(names(1, 8));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getViewID(), 16);
  EXPECT_EQ(steps(), std::vector<std::string>{R"({"SPID":256})"});
  // The first names reply fills the box with its first name.
  EXPECT_EQ(screen->getNickEditBox()->getText(), "name1");
  // Eight names came and the first went into the box, which takes it off the list.
  EXPECT_EQ(screen->getRandomNames().size(), 7u);
  EXPECT_EQ(harness_.callsOf(CreateRoleUI::kRandomNamesRequest).at(0).param, R"({"Num":20,"Lock":0})");

  EXPECT_EQ(screen->getRoleId(), 1);
  EXPECT_TRUE(testsupport::isShown(harness_.find("m_selectBtn")));
  EXPECT_EQ(cellFrame(screen, 0), "createRoleUI/selectHead_S.png");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(cellFrame(screen, i), "createRoleUI/selectHead_N.png") << i;
  auto* logo = testsupport::find<engine::Sprite>(headCell(screen, 2), "m_headLogo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getSourceName(), "createRoleUI/selectHead_3.png");
  EXPECT_FALSE(testsupport::isShown(testsupport::find(headCell(screen, 2), "m_openLabel")));
  const unsigned int firstVoice = screen->getVoiceId();
  EXPECT_NE(firstVoice, 0u);
  auto* figure = testsupport::find<engine::Sprite>(screen, "m_selectRole");
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->isVisible());
  // rfind with position 0 is a prefix test. The frame number is left open because opening the
  // screen has already let some animation time pass.
  EXPECT_EQ(animationFrame(figure, 1).rfind("run ", 0), 0u) << animationFrame(figure, 1);

  // Head 4: selected alone, its animation and a new voice line.
  ASSERT_TRUE(tap(headCell(screen, 3)));
  EXPECT_EQ(screen->getRoleId(), 4);
  EXPECT_EQ(cellFrame(screen, 3), "createRoleUI/selectHead_S.png");
  EXPECT_EQ(cellFrame(screen, 0), "createRoleUI/selectHead_N.png");
  EXPECT_NE(screen->getVoiceId(), firstVoice);
  // Six run frames of 0.06 s, then the idle frames of 0.12 s for ever.
  harness_.frame();
  EXPECT_EQ(animationFrame(figure, 4), "run 0");
  // The six run frames take 6 x 0.06 = 0.36 s. The 0.13 s beyond that is just over one idle frame
  // of 0.12 s, so the second idle frame, index 1, is showing.
  harness_.step(0.36 + 0.13);
  EXPECT_EQ(animationFrame(figure, 4), "idle 1");
  // 0.96 s is eight idle frames of 0.12 s. Being back on index 1 means that a whole number of
  // loops has passed.
  harness_.step(0.96);
  EXPECT_EQ(animationFrame(figure, 4), "idle 1") << "the idle loops";

  confirmHead();
  harness_.settleHttp();
  // The head is stored by the confirm already, before a create request has been sent.
  EXPECT_EQ(PlayerInfo::instance(true)->getHead(), 4);
  EXPECT_FLOAT_EQ(harness_.find("m_createNode")->getPositionX(), screen->getContentSize().width * 0.5f);
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_headListNode")));
  engine::Node* role = harness_.find("m_myRole")->getChildByTag(CreateRoleUI::kRoleTag);
  ASSERT_NE(dynamic_cast<DragonBonesSprite*>(role), nullptr);
  EXPECT_FLOAT_EQ(role->getScale(), 1.1f) << "an even head is shown larger";
  EXPECT_EQ(steps(), (std::vector<std::string>{R"({"SPID":256})", R"({"SPID":257})"}));
}

// Opening leaves seven names, name2 to name8. The test walks that list down past the refill mark,
// then to empty, and checks the two things a reply can do: lengthen a list still in use, or fill
// the box as well when the list had run out.
TEST_F(CreateRoleUITest, TheDiceUsesEachNameOnceAndAsksForMoreWithFiveOrFewerLeft) {
  CreateRoleUI* screen = open(names(1, 8));
  ASSERT_NE(screen, nullptr);
  confirmHead();
  engine::Node* dice = harness_.find("m_randBtn");
  // 7 left, then 6: a name each, no request.
  ASSERT_TRUE(tap(dice));
  ASSERT_TRUE(tap(dice));
  EXPECT_EQ(screen->getNickEditBox()->getText(), "name3");
  EXPECT_EQ(screen->getRandomNames().size(), 5u);
  EXPECT_EQ(harness_.callsOf(CreateRoleUI::kRandomNamesRequest).size(), 1u);
  // 5 left: a name, and 20 more asked for; the reply only refills the list.
  harness_.reply(CreateRoleUI::kRandomNamesRequest, names(100, 3));
  // The reply is set before this tap because the tap itself sends the request. The box shows name4
  // at once, without waiting for the answer.
  ASSERT_TRUE(tap(dice));
  EXPECT_EQ(screen->getNickEditBox()->getText(), "name4");
  awaitCalls(CreateRoleUI::kRandomNamesRequest, 2);
  EXPECT_EQ(screen->getNickEditBox()->getText(), "name4");
  // Taking name4 left four names, and the three of the reply go behind them: 4 + 3 = 7, with
  // name102 last.
  EXPECT_EQ(screen->getRandomNames().size(), 7u);
  EXPECT_EQ(screen->getRandomNames().back(), "name102");

  // A reply without names adds none; with none left a tap only asks.
  harness_.reply(CreateRoleUI::kRandomNamesRequest, "[]");
  // Each request covers the screen until its reply has been handled.
  for (int i = 0; i < 10 && !screen->getRandomNames().empty(); ++i) {
    // Seven names need seven taps. The bound of ten stops the loop if the list should fail to
    // shrink, and the ASSERT after it then reports that.
    ASSERT_TRUE(tap(dice));
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  ASSERT_TRUE(screen->getRandomNames().empty());
  harness_.reply(CreateRoleUI::kRandomNamesRequest, names(200, 2));
  // The loop sent several requests, so the total is read here, just before the tap whose request
  // is awaited.
  const size_t asked = harness_.callsOf(CreateRoleUI::kRandomNamesRequest).size();
  const std::string shown = screen->getNickEditBox()->getText();
  ASSERT_TRUE(tap(dice));
  EXPECT_EQ(screen->getNickEditBox()->getText(), shown);
  awaitCalls(CreateRoleUI::kRandomNamesRequest, asked + 1);
  EXPECT_EQ(screen->getNickEditBox()->getText(), "name200") << "the reply to an empty list fills the box";
}

// In every row exactly one of `sent` and `toast` is filled: either the name goes to the server,
// which refuses it, or the screen refuses it itself and sends nothing.
struct NickCase {
  const char* name;
  const char* typed;
  const char* sent;   // the "NN" sent, "" for none
  const char* toast;  // the language key of the refusal, "" for the server's
};

// The length rule counts an ASCII letter as 1 and a two-byte letter or CJK character as 2, and
// accepts 4 to 12: "éab" is 2 + 1 + 1 = 4. The box cuts thirteen letters to twelve, yet lets seven
// CJK characters through for the rule to refuse. The four-byte literal is split before its "c"
// because a hex escape would otherwise take that letter as a further digit.
const NickCase kNickCases[] = {
    {"three letters", "abc", "", "createRole_nickLenError"},
    {"four letters", "abcd", "abcd", ""},
    {"twelve letters", "abcdefghijkl", "abcdefghijkl", ""},
    {"thirteen letters: the box keeps twelve", "abcdefghijklm", "abcdefghijkl", ""},
    {"one CJK character counts 2", "北", "", "createRole_nickLenError"},
    {"six CJK characters count 12", "北风吹雪满山", "北风吹雪满山", ""},
    {"seven CJK characters count 14", "北风吹雪满山川", "", "createRole_nickLenError"},
    {"two two-byte letters count 4", "éü", "éü", ""},
    {"seven two-byte letters count 14", "éüöäßçñ", "", "createRole_nickLenError"},
    {"a two-byte letter and two ASCII count 4", "éab", "éab", ""},
    {"a space", "ab cd", "", "haveSpaceStr"},
    {"a four-byte character", "ab\xF0\x9F\x98\x80" "c", "", "createRole_ilg_text"},
    {"nothing", "", "", "please_input_nick"},
};

// All rows run on one screen, so each also shows that the refusal before it left the box and the
// start button usable.
TEST_F(CreateRoleUITest, TheNicknameRulesRefuseWithTheirToastsAndARefusedCreateKeepsTheScreen) {
  CreateRoleUI* screen = open(names(1, 8));
  ASSERT_NE(screen, nullptr);
  confirmHead();
  // The whole body is given so that its status can carry a refusal with its text, which the screen
  // is expected to show as a toast.
  harness_.replyBody(CreateRoleUI::kCreateRequest, R"({"status":{"flag":2,"content":"名字已被占用"}})");
  engine::Node* start = harness_.find("m_startGame");
  for (const NickCase& row : kNickCases) {
    SCOPED_TRACE(row.name);
    const size_t sent = harness_.callsOf(CreateRoleUI::kCreateRequest).size();
    // The toasts before have gone.
    harness_.step(6.0);
    ASSERT_TRUE(testsupport::toastTexts().empty());
    ASSERT_TRUE(testsupport::typeInto(screen->getNickEditBox(), row.typed));
    ASSERT_TRUE(tap(start));
    if (*row.sent) {
      awaitCalls(CreateRoleUI::kCreateRequest, sent + 1);
      EXPECT_EQ(harness_.callsOf(CreateRoleUI::kCreateRequest).back().param,
                std::string(R"({"NN":")") + row.sent + R"(","PTO":1})");
    } else {
      // No request is expected, so there is nothing to wait for; one frame is run and the total
      // must be unchanged.
      harness_.frame();
      EXPECT_EQ(harness_.callsOf(CreateRoleUI::kCreateRequest).size(), sent);
    }
    // The expected text has three sources: the server's own words when the name was sent, the
    // length message with its limits 4 and 12 filled in, or a plain language string.
    const std::string expected =
        !*row.toast ? std::string("名字已被占用")
        : std::string(row.toast) == "createRole_nickLenError"
            ? LanguageManager::instance(true)->getLanguage(row.toast, 4, 12)
            : language(row.toast);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + expected});
    EXPECT_TRUE(testsupport::isShown(start));
  }
  // The server refused several names by now, and none of those replies had the effects of a
  // success.
  EXPECT_EQ(PlayerInfo::instance(true)->getChangeNickSum(), 0);
  EXPECT_TRUE(login_->reports.empty());

  // The placeholder text itself counts as empty.
  ASSERT_TRUE(testsupport::typeInto(screen->getNickEditBox(),
                                    LanguageManager::instance(true)->getLanguage("createRole_inputLenTip", 4, 12)));
  // The last table row raised this same toast. Without the wait it could still be showing and the
  // list would not prove that this tap raised one.
  harness_.step(6.0);
  ASSERT_TRUE(tap(start));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + language("please_input_nick")});
}

// Head 3 is chosen instead of the default so that the "PTO" sent and the stored head cannot match
// by chance.
TEST_F(CreateRoleUITest, AGoodReplyStoresTheNameItsRequestSentAnnouncesTheRoleAndReportsIt) {
  CreateRoleUI* screen = open(names(1, 8));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(tap(headCell(screen, 2)));
  confirmHead();
  int announced = 0;
  // The listener holds a reference to a local counter, so it is removed before the test ends.
  auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      CreateRoleUI::kCompleteEvent, [&announced](engine::CustomEvent*) { ++announced; });
  harness_.reply(CreateRoleUI::kCreateRequest, R"({"SPK":"spk-new-role"})");
  ASSERT_TRUE(testsupport::typeInto(screen->getNickEditBox(), "Commander"));
  ASSERT_TRUE(tap(harness_.find("m_startGame")));
  // Edited while the request is pending: the stored name is the sent one.
  ASSERT_TRUE(testsupport::typeInto(screen->getNickEditBox(), "Other"));
  awaitCalls(CreateRoleUI::kCreateRequest, 1);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  // Handling the reply sends a step report of its own, 258. Settling again gets it to the server
  // before the calls are read.
  harness_.settleHttp();

  EXPECT_EQ(harness_.callsOf(CreateRoleUI::kCreateRequest).at(0).param, R"({"NN":"Commander","PTO":3})");
  PlayerInfo* player = PlayerInfo::instance(true);
  EXPECT_EQ(player->getNick(), "Commander");
  EXPECT_EQ(player->getChangeNickSum(), 1);
  EXPECT_EQ(player->getHead(), 3);
  EXPECT_EQ(player->getSPK(), "spk-new-role");
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_startGame")));
  EXPECT_EQ(steps(), (std::vector<std::string>{R"({"SPID":256})", R"({"SPID":257})", R"({"SPID":258})"}));
  // Unlike the step reports these are calls on one object, so their order is fixed and is compared
  // unsorted: 1101 comes before 1100.
  EXPECT_EQ(login_->reports,
            (std::vector<std::string>{R"({"reportType":1101,"id":7000000001,"name":"Commander"})",
                                      R"({"reportType":1100,"id":7000000001,"name":"Commander"})"}));
}

// Drives one cell without the screen. The ids run 0, 5, 2 so that the out-of-range id meets a
// locked cell and must leave it locked, before a valid id opens it.
TEST(RoleHeadCellTest, AnIdBelowOneLocksTheCellAndAboveFourChangesNothing) {
  testsupport::ScreenHarness harness;
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  harness.openScreenScene();
  RoleHeadCell* cell = RoleHeadCell::showUI();
  ASSERT_NE(cell, nullptr);
  harness.scene()->addChild(cell);
  auto* background = testsupport::find<engine::Sprite>(cell, "m_cellBg");
  engine::Node* label = testsupport::find(cell, "m_openLabel");
  cell->setHeadId(0);
  EXPECT_FALSE(cell->getOpenFlag());
  EXPECT_TRUE(testsupport::isShown(label));
  EXPECT_FALSE(testsupport::isShown(testsupport::find(cell, "m_headLogo")));
  // Selecting a locked cell gives it the "D" frame, not the "S" frame an open cell gets further
  // down.
  cell->setSelected(true);
  EXPECT_EQ(background->getSourceName(), "createRoleUI/selectHead_D.png");
  cell->setHeadId(5);
  EXPECT_FALSE(cell->getOpenFlag());
  cell->setHeadId(2);
  EXPECT_TRUE(cell->getOpenFlag());
  cell->setSelected(true);
  EXPECT_EQ(background->getSourceName(), "createRoleUI/selectHead_S.png");
  cell->setSelected(false);
  EXPECT_EQ(background->getSourceName(), "createRoleUI/selectHead_N.png");
  EXPECT_EQ(dynamic_cast<engine::Label*>(label)->getString(), language("common_notOpenLabel"));
}

}  // namespace

namespace {

using logintest::LoginTest;
using testsupport::tap;

// The whole road of a new player: the login without a role, the role
// creation screen the login screen opens, the campaign opening after the
// role and the tutorial battle's request.
class NewPlayerLoginTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    RoleCreationLinks::install();
    NoticeUI::resetShown();
    std::string login = servers_.gameLoginData(h().hallServer().host(), h().hallServer().port(), logintest::kServerTime);
    // Turns the login data into that of a player without a role. The 7 is the length of "NNC":1
    // with its quotes, so the text must occur in exactly this form; if it did not, find would
    // return npos and replace would throw.
    login.replace(login.find(R"("NNC":1)"), 7, R"("NNC":0)");
    servers_.game().answer("10001", login);
    servers_.game().answer(CreateRoleUI::kRandomNamesRequest, R"({"L":["Ashfall","Brightmoor"]})");
    servers_.game().answer(CreateRoleUI::kCreateRequest, R"({"SPK":"spk-role"})");
  }
  void TearDown() override {
    LoginScreenLinks::install(nullptr);
    NoticeUI::resetShown();
    LoginTest::TearDown();
  }
  // Frames of virtual time until `done`, the replies given real time.
  bool until(const std::function<bool()>& done) {
    // Each check first advances the game by 0.05 s, so screens and animations move on while the
    // condition is polled.
    return h().pump([&] {
      h().frame(0.05);
      return done();
    });
  }
};

// The screens are opened by the game's own flow, so the test waits for each to reach the top of
// the stack before touching it.
TEST_F(NewPlayerLoginTest, ALoginWithoutARoleOpensRoleCreationAndTheCreatedRoleLeadsToTheTutorialBattle) {
  ASSERT_NE(LoginUI::showUI(), nullptr);
  ASSERT_TRUE(until([&] { return h().top<CreateRoleUI>() != nullptr; }));
  CreateRoleUI* screen = h().top<CreateRoleUI>();
  // The name must be in the box before the start button is tapped, because an empty nickname is
  // refused without a request.
  ASSERT_TRUE(until([&] { return screen->getNickEditBox()->getText() == "Ashfall"; }));
  h().step(1.0);
  ASSERT_TRUE(tap(testsupport::find(screen, "m_selectBtn")));
  ASSERT_TRUE(tap(testsupport::find(screen, "m_startGame")));
  ASSERT_TRUE(until([&] { return h().top<CampaignStartUI>() != nullptr; }));
  EXPECT_EQ(PlayerInfo::instance(true)->getNick(), "Ashfall");
  EXPECT_EQ(PlayerInfo::instance(true)->getChangeNickSum(), 1);
  EXPECT_TRUE(callsOf("game", "10305").empty()) << "the battle waits for the opening's end";
  // The opening ends (and loops on): the tutorial battle is asked for once.
  ASSERT_TRUE(until([&] { return !callsOf("game", "10305").empty(); }));
  // The opening keeps looping, so 25 s more gives a later pass the chance to ask again; the count
  // must still be one.
  h().step(25.0);
  h().settleHttp();
  EXPECT_EQ(callsOf("game", "10305").size(), 1u);
}

}  // namespace
