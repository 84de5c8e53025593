// Every one-at-a-time gate of the hall screens (the requests that pay, grant
// or store something for the player, the player card's applications, the
// leaderboard's paging), driven through the shared screen harness against
// the loopback game and message servers, after each way a request can end
// without an answer (its time-out passes, its link is cut): a second press
// while the request is on its way sends nothing, also once a waiting cover
// has given way; after the end the next press sends it once more (the
// leaderboard pages on; a request whose time-out brings up the reconnection
// prompt is sent again from the prompt, and still once at a time). The
// renames, the custom title and the new role store the text that was sent,
// not what the box holds when the answer comes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/RequestResender.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "ExchangeFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/http/HttpClient.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGMission.h"
#include "foundation/CFGPublic.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "info/BackpackInfo.h"
#include "info/BattleLuckDrawInfo.h"
#include "info/BattleUnionInfo.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/HaveSoldierInfo.h"
#include "info/ItemData.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "info/RedPointInfo.h"
#include "info/SocialFriendInfo.h"
#include "info/TechnologyInfo.h"
#include "login/LoginManager.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "support/CampaignScenario.h"
#include "support/EventScenario.h"
#include "support/HallScenario.h"
#include "support/MailScenario.h"
#include "support/PlayerCard.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/SocialWindow.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/DrawingDesignUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableViewCell.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"
#include "ui/Panels/hallUI/HallEvent/HallEventItem.h"
#include "ui/Panels/hallUI/HallEvent/HallEventPrizeCell.h"
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallBattleSupplyUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallDiamondCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallExchangeUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallItemUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeUI.h"
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinList.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeNicknameUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HallBuyHeadUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/PlayerCardInputTitleUI.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyList.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

namespace {

using Unanswered = testsupport::ScreenHarness::Unanswered;

// Needs more than 32 bits, hence the long long type. The leaderboard's rows carry the same id.
constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;

// A screen opened on its gated button. `press` presses it as the player does
// (with what the press asks on the way, a confirmation box); null when the
// screen did not open. Where the request sends the text of a box, `type`
// types into it and `stored` reads what the player's profile keeps of it.
struct GatedPress {
  // An opener that fails returns {}, which leaves all three functions empty; the test takes an
  // empty `press` as the sign that the screen did not open. The default initialisers let the other
  // openers give the press alone.
  std::function<void()> press{};
  std::function<void(const std::string&)> type{};
  std::function<std::string()> stored{};
};

// Declared ahead because GateCase points to functions that take the fixture, while the fixture in
// turn has GateCase in its parameter type.
class RequestGateTest;

// `func` is the request whose calls the test counts and holds back, so it must be the one that the
// press from `open` sends. `open` sets the replies and tables before it brings up its screen.
struct GateCase {
  const char* name;
  const char* func;
  GatedPress (*open)(RequestGateTest&);
};

// gtest finds this by argument lookup and prints the gate's name; without it the struct would be
// printed as raw bytes, pointers included.
void PrintTo(const GateCase& gate, std::ostream* out) { *out << gate.name; }

// The stores the screens fill, emptied before and after each case.
constexpr void (*kStores[])() = {
    &Singleton<SoundManager>::singletonClearFunc,       &Singleton<HaveSoldierInfo>::singletonClearFunc,
    &Singleton<RedPointInfo>::singletonClearFunc,       &Singleton<TechnologyInfo>::singletonClearFunc,
    &Singleton<RechargeInfo>::singletonClearFunc,       &Singleton<BackpackInfo>::singletonClearFunc,
    &Singleton<BattleLuckDrawInfo>::singletonClearFunc, &Singleton<HallNetWork>::singletonClearFunc,
    &Singleton<BattleUnionInfo>::singletonClearFunc,    &Singleton<BattleUnionJoinInfo>::singletonClearFunc,
    &Singleton<ChatClubListener>::singletonClearFunc,   &Singleton<SocialFriendInfo>::singletonClearFunc,
};

// Each test gets one gate and one way for its request to end. The helpers are public because the
// openers are free functions that reach the fixture through a reference.
class RequestGateTest : public ::testing::TestWithParam<std::tuple<GateCase, Unanswered>> {
 public:
  void SetUp() override {
    // Singletons outlive a test in the same process, so what an earlier test left behind is
    // dropped before the player and the screens are set up.
    for (void (*clear)() : kStores) clear();
    // The engine is installed as a pointer to a member, so TearDown has to take it out again
    // before the fixture is destroyed.
    engine::AudioEngine::install(&audio_);
    HallTopBar::installLoader();
    HallPlayInfoBar::installLoader();
    SoldierModifiedItem::installLoader();
    CampaignNode::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnId);
    // Far above the amounts used in the cases' tables, so that a second press is held back by the
    // gate and not by an empty purse.
    player->setDiamond(100000);
    player->setGold(100000);
    player->setCrystal(100000);
    CFGPublic::load(false);
    // The reconnection prompt resends through the request layer, as the app sets it up.
    Model::installAsRequestResender();
    // Opened last, once the stores, the loaders, the language and the player are in place.
    testsupport::openCardScene(harness_);
  }
  void TearDown() override {
    // The views go first, then a frame lets their removal take effect, and only then are the
    // stores they read from emptied.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    for (void (*clear)() : kStores) clear();
    LoginManager::releaseInstance();
    // Undoes what SetUp installed, so the next test does not start with a resender left over from
    // this one.
    RequestResender::install(nullptr);
    engine::AudioEngine::install(nullptr);
  }

  testsupport::ScreenHarness& harness() { return harness_; }
  void settle() { harness_.settle(); }
  // A screen pushed as its opener pushes it, and settled.
  template <class View>
  View* push(View* view) {
    // Null is recorded as a failure and handed back, so an opener can write push(X::showUI()) and
    // check the result once. The wait covers the requests a screen makes on opening, so replies
    // and settings must be in place before the call.
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->pushSelfToViewStack();
    settle();
    return view;
  }
  // A tap, then a frame for what it sets off.
  void press(const engine::Node* node) {
    // The tap's result is left unchecked on purpose: during the test a press may well meet a cover
    // or a disabled button, and then it must simply send nothing. One frame follows, not settle(),
    // because the test presses while an answer is still being held back.
    testsupport::tap(node);
    harness_.frame();
  }
  // The own card, then the card page's button `button` names: the window it brings up.
  template <class Window, class Button>
  Window* fromOwnCard(Button button) {
    return testsupport::openFromOwnCard<Window>(harness_, card_, kOwnId, kOwnServer, button);
  }
  // Counts from the start of the test and so includes what the opener itself caused; the test
  // compares with the count it took just before its first press.
  size_t callsOf(const char* func) const { return harness_.callsOf(func).size(); }
  // A press of the window of kind `Window` on top of the stack, through `part`;
  // nothing when it is gone (its request's answer may have closed it).
  template <class Window, class Part>
  std::function<void()> pressOnTop(Part part) {
    // The window is looked up at each press and not kept from the opening, since a pointer kept
    // that long could outlive the window. `part` is copied into the closure because the opener's
    // own copy is gone by then.
    return [this, part] {
      if (Window* window = harness_.top<Window>()) press(part(window));
    };
  }
  // Typing into the box `box` of the window on top.
  template <class Window>
  std::function<void(const std::string&)> typeOnTop(engine::EditBox* (Window::*box)() const) {
    // Takes the getter as a pointer to member, which lets one helper serve dialogs that share no
    // common type for their box. Like the press, it does nothing when the window is no longer on
    // top.
    return [this, box](const std::string& text) {
      if (Window* window = harness_.top<Window>()) testsupport::typeInto((window->*box)(), text);
    };
  }

  // Kept in the fixture and not in the opener, because the server goes on answering from these
  // boxes after the opener has returned. It is declared before harness_ and so is destroyed after
  // it.
  testsupport::mail::Boxes mailBoxes;

 protected:
  // Frames until any waiting cover has given way (it lasts the connect time-out).
  void outlastTheCover() {
    // One second is added to be past the end of the cover and not right at it: a connect time-out
    // of 10 gives 11 frames of 1.0 each.
    const int seconds = engine::HttpClient::getInstance()->getTimeoutForConnect() + 1;
    for (int i = 0; i < seconds; ++i) harness_.frame(1.0);
  }

  // Holds the tables that cases overwrite, such as CFGMission::array in growthClaim and
  // CFGItem::array in friendGift. Declared before harness_, it is destroyed after it, so the
  // tables outlast the screens' harness.
  testsupport::HeldTables<CFGPublic, CFGMission, CFGItem, CFGUnit> heldTables_;
  testsupport::ScreenHarness harness_;
  engine::RecordingAudioEngine audio_;
  PlayerCardUIMenu* card_ = nullptr;
};

TEST_P(RequestGateTest, OneRequestAtATimeAndTheNextPressAfterItEndedUnanswered) {
  const GateCase& gate = std::get<0>(GetParam());
  const Unanswered end = std::get<1>(GetParam());
  GatedPress screen = gate.open(*this);
  // Tests whether the function is set at all; an opener that returned {} fails here, before an
  // empty function could be called.
  ASSERT_TRUE(screen.press) << "the screen did not open";
  // Each stage types a text of its own, so the text found at the end tells which request it came
  // from. All three have five letters, which fits the length limits the openers set.
  if (screen.type) screen.type("Alpha");
  const size_t before = callsOf(gate.func);
  // The harness makes the first press, runs the lambda while that request is still open and then
  // ends it in the given way. The lambda presses once right away and once after the cover has
  // gone, when the screen's own gate is all that can stop a second request.
  ASSERT_TRUE(harness_.endUnanswered(gate.func, end, screen.press, [&] {
    screen.press();
    outlastTheCover();
    screen.press();
  }));
  // Three presses have been made by now, and exactly one request may have come of them.
  EXPECT_EQ(callsOf(gate.func), before + 1) << "a second press came while the first request was on its way";

  // Ended without an answer: pressed again, the request goes out again, once.
  if (screen.type) screen.type("Bravo");
  // Holds the next answer back for five seconds, which leaves time to edit the box and press again
  // while this request is open.
  harness_.game().holdAnswers(gate.func, std::chrono::milliseconds(5000));
  screen.press();
  // Waits until the server has the request: one from the first round and one from this press.
  // Going on earlier could change the box before its text was sent.
  ASSERT_TRUE(harness_.pump([&] { return callsOf(gate.func) == before + 2; }))
      << "the press after the request's end sent nothing";
  // The box edited while the answer is on its way, and pressed again.
  outlastTheCover();
  // A screen that read its box only when the answer came would store this text, which no request
  // has carried.
  if (screen.type) screen.type("Delta");
  screen.press();
  // The delay is lifted before the held answer is released, so that whatever the screens ask for
  // afterwards is answered at once and settle() does not have to sit it out.
  harness_.game().holdAnswers(gate.func, std::chrono::milliseconds(0));
  harness_.http().releaseHeld();
  settle();
  // Counted again after the answer: the press made meanwhile was neither sent then nor kept back
  // to be sent now.
  EXPECT_EQ(callsOf(gate.func), before + 2);
  // Set by the nickname, the custom title, the new role and the alliance rename. "Alpha" went
  // unanswered and "Delta" was never sent, which leaves "Bravo" as the one text that may be
  // stored.
  if (screen.stored) {
    EXPECT_EQ(screen.stored(), "Bravo") << "the text that was sent is stored";
  }
}

// --- The player card and its change windows ---------------------------------

std::string cardReply(int friendFlag, int invite) {
  // The player id is the one strangersCard opens the card for. The two arguments are the fields
  // that the friend and the alliance button depend on.
  return R"({"IFO":{"PID":"8000000002","SID":3,"LV":9,"PE":120,"SE":2,"NN":"other","PTO":4,"PF":2,"TD":0,)"
         R"("TS":"","RN":)" +
         std::to_string(friendFlag) + R"(,"IVC":)" + std::to_string(invite) +
         R"(,"FM":0},"CLUB":{"CID":0,"GID":0,"NN":"","PTO":1},"SIFO":[]})";
}

// Another player's card page, no friend and open to an invitation.
PlayerCardUI* strangersCard(RequestGateTest& t) {
  // Set before the card opens, because the card asks for its data on opening.
  t.harness().reply(PlayerCardUI::kCardRequest, cardReply(0, 1));
  PlayerCardUIMenu* card = testsupport::openPlayerCard(t.harness(), 8000000002LL, 3, PlayerCardUIMenu::kCardTab);
  return card ? card->getCardPage() : nullptr;
}

// The page can be held by pointer, as an application leaves the card open. The button is fetched
// from it again at each press.
GatedPress friendApplication(RequestGateTest& t) {
  PlayerCardUI* page = strangersCard(t);
  if (!page || !page->getFriendButton()) return {};
  return {[&t, page] { t.press(page->getFriendButton()->getControlButton()); }};
}

// Uses the same card as the friend application but has a request of its own, so the two gates of
// one page are tested apart from each other.
GatedPress allianceInvitation(RequestGateTest& t) {
  PlayerCardUI* page = strangersCard(t);
  if (!page || !page->getClubButton()) return {};
  return {[&t, page] { t.press(page->getClubButton()->getControlButton()); }};
}

GatedPress nicknameChange(RequestGateTest& t) {
  // Written before the window opens. The limits of 4 to 12 letters let the test's five-letter
  // names through.
  testsupport::setPublicRow(ChangeNicknameUI::kConfigRow,
                            R"({"MinLen":4,"MaxLen":12,"FreeNum":1,"RenameRequest":{"ID":1,"T":1,"N":200}})");
  PlayerInfo::instance(true)->setNick("Commander");
  PlayerInfo::instance(true)->setChangeNickSum(1);
  // The answer is empty, so the name found in the profile afterwards can only be the one the
  // window kept from its request.
  t.harness().reply(ChangeNicknameUI::kRequest, "{}");
  auto* dialog = t.fromOwnCard<ChangeNicknameUI>([](PlayerCardUI* page) { return page->getNameButton(); });
  if (!dialog) return {};
  return {t.pressOnTop<ChangeNicknameUI>([](ChangeNicknameUI* window) { return window->getConfirmButton(); }),
          t.typeOnTop(&ChangeNicknameUI::getNameBox), [] { return PlayerInfo::instance(true)->getNick(); }};
}

// The title window on its custom tab.
ChangeTitleChildUI* customTitles(RequestGateTest& t) {
  // The row allows 2 to 13 letters, so the test's texts pass, and at most five titles, of which
  // the reply below fills two.
  testsupport::setPublicRow(ChangeTitleUI::kConfigRow,
                            R"({"LenMin":2,"LenMax":13,"MaxNum":5,"Coin":{"3":{"ID":1,"T":1,"N":100}}})");
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setMilitaryRank(3000);
  player->setTitleId(0);
  player->setTitlePD(0);
  // Starts empty, so that a title found at the end was put there by the request.
  player->setTitle("");
  // Two titles take cells 0 and 1. That leaves cell 2 as the free place that brings up the input
  // window, while titleWorn chooses cell 0.
  t.harness().reply(ChangeTitleUI::kRequest,
                    R"({"TL":[{"ID":1,"N":"Ironclad","PD":7},{"ID":2,"N":"Stormer","PD":9}]})");
  t.harness().reply(ChangeTitleChildUI::kRequest, "{}");
  t.harness().reply(PlayerCardInputTitleUI::kRequest, R"({"PD":12})");
  auto* window = t.fromOwnCard<ChangeTitleUI>([](PlayerCardUI* page) { return page->getTitleButton(); });
  // The custom titles are on tab 2. A window that did not open and a tab that could not be tapped
  // both end in null, which the two openers turn into {}.
  if (!window || !testsupport::tap(window->getTabButton(2)->getControlButton())) return nullptr;
  t.settle();
  return window->getPage(2);
}

GatedPress customTitle(RequestGateTest& t) {
  ChangeTitleChildUI* page = customTitles(t);
  if (!page) return {};
  // The free place after the two titles; its press opens the input window, which is then checked
  // to be on top.
  t.press(page->getCell(2)->getButton());
  t.settle();
  auto* input = t.harness().top<PlayerCardInputTitleUI>();
  if (!input) return {};
  return {
      t.pressOnTop<PlayerCardInputTitleUI>([](PlayerCardInputTitleUI* window) { return window->getConfirmButton(); }),
      t.typeOnTop(&PlayerCardInputTitleUI::getNameBox), [] { return PlayerInfo::instance(true)->getTitle(); }};
}

GatedPress titleWorn(RequestGateTest& t) {
  ChangeTitleChildUI* page = customTitles(t);
  if (!page) return {};
  // No title is worn at first, so choosing the first one is a change. Choosing sends nothing that
  // is counted here: the gated request belongs to the change button.
  t.press(page->getCell(0)->getButton());
  t.settle();
  return {[&t, page] { t.press(page->getChangeButton()); }};
}

// The head window, the heads and frames of the catalogue rows, nothing bought.
ChangeHeadUI* headWindow(RequestGateTest& t) {
  // The rows and the reply work together. Of the heads, 100 is owned but not worn; of the frames,
  // 1 is owned and worn while 3 is not owned. So the second head can be put on and the second
  // frame has to be bought.
  testsupport::setPublicRow(ChangeHeadChildUI::kHeadRow,
                            R"({"1":{},"100":{"S":0},"101":{"S":0},"102":{"S":1,"ID":1,"N":300}})");
  testsupport::setPublicRow(ChangeHeadChildUI::kFrameRow, R"({"1":{"S":0},"3":{}})");
  PlayerInfo::instance(true)->setHead(1);
  PlayerInfo::instance(true)->setHeadWindow(1);
  t.harness().reply(ChangeHeadUI::kRequest, R"({"Photo":[1,100],"Frame":[1]})");
  t.harness().reply(ChangeHeadChildUI::kSetHeadRequest, "{}");
  t.harness().reply(HallBuyHeadUI::kRequest, "{}");
  return t.fromOwnCard<ChangeHeadUI>([](PlayerCardUI* page) { return page->getHeadButton(); });
}

GatedPress headWorn(RequestGateTest& t) {
  ChangeHeadUI* window = headWindow(t);
  // A window that did not open gives a null page, so the one check below covers both.
  ChangeHeadChildUI* page = window ? window->getPage(0) : nullptr;
  if (!page) return {};
  // Picks the second head, since the first is the one already worn. The change button is what
  // sends the request.
  t.press(page->cellAt(1));
  t.settle();
  return {[&t, page] { t.press(page->getChangeButton()); }};
}

GatedPress headBought(RequestGateTest& t) {
  ChangeHeadUI* window = headWindow(t);
  // The purchase goes through the frames on tab 1, whose page is asked for only after the tab has
  // been selected and settled.
  if (!window || !testsupport::tap(window->getTabButton(1)->getControlButton())) return {};
  t.settle();
  ChangeHeadChildUI* page = window->getPage(1);
  if (!page) return {};
  // The second frame is not owned, so pressing it brings up the purchase window and not just a
  // selection.
  t.press(page->cellAt(1));
  t.settle();
  auto* dialog = t.harness().top<HallBuyHeadUI>();
  if (!dialog) return {};
  return {t.pressOnTop<HallBuyHeadUI>([](HallBuyHeadUI* window) { return window->getBuyButton(); })};
}

// --- The leaderboard's paging ------------------------------------------------

std::string leaderboardPage(int first) {
  // Ten rows with ranks counted on from `first`: leaderboardPage(11) holds ranks 11 to 20 and so
  // follows directly on leaderboardPage(1).
  std::string rows;
  for (int i = 0; i < 10; ++i) {
    rows += std::string(i ? "," : "") + R"({"PID":"7000000001","SID":3,"SX":1,"PT":2,"PF":1,"NN":"p","CID":1,)" +
            R"("CNN":"Iron","PE":1500,"RK":)" + std::to_string(first + i) + R"(,"CP":0})";
  }
  return R"({"status":{"flag":1},"data":[)" + rows + "]}";
}

GatedPress leaderboardPaging(RequestGateTest& t) {
  // The first body fills the list on opening, the second answers a request for the page after it.
  // Both use code "2101", which is why the test counts from `before` and not from zero.
  t.harness().replyBodies("2101", {leaderboardPage(1), leaderboardPage(11)});
  LeaderboardUI* window = t.push(LeaderboardUI::showUI());
  auto* board = window ? dynamic_cast<LeaderboardUI_MilitaryRank*>(window->getTabView()->getPage(0)) : nullptr;
  if (!board) return {};
  // The list drawn to its end with a finger asks for the next page.
  return {[&t, board] {
    // The gate is reached by scrolling and not by a button: a long pull in eight moves takes the
    // list past its end, and half a second lets it come to rest before the next pull.
    testsupport::drag(board->getTableView(), engine::Vec2(0.0f, 900.0f), 8);
    t.harness().step(0.5);
  }};
}

// --- Unit assembly and refit -------------------------------------------------

constexpr int kAssembledUnit = 22002;
// Must be the unit given as "UT" in the record that refitScreen loads, or the screen would find no
// skins for it.
constexpr int kRefittedUnit = 21002;

GatedPress unitAssembly(RequestGateTest& t) {
  t.harness().reply(
      SoldierAssembleUI::kCountsRequest,
      R"({"L":[{"I":40003,"N":5},{"I":30001,"N":5},{"I":30002,"N":3},{"I":30003,"N":2},{"I":40010,"N":4}]})");
  // Confirms the unit the screen was opened for: "UT" is the value of kAssembledUnit.
  t.harness().reply(SoldierAssembleUI::kAssembleRequest, R"({"L":[{"UT":22002,"LT":1,"USK":0,"SK":[]}],"PA":[]})");
  SoldierAssembleUI* view = SoldierAssembleUI::showUI();
  if (!view) return {};
  // Set before the push, which already settles the screen and its first request.
  view->setUnitType(kAssembledUnit);
  if (!t.push(view)) return {};
  // Lets the screen finish coming in before anything is pressed on it.
  t.harness().step(0.5);
  return {[&t] { t.press(t.harness().find("m_pBtnAssemble")); }};
}

// The refit screen of a unit in skin 2, one of whose two attributes is refitted; skin 1 is complete.
SoldierModifiedUI* refitScreen(RequestGateTest& t) {
  rapidjson::Document units;
  units.Parse(R"({"L":[{"UT":21002,"LT":1,"USK":2,"SK":[
    {"I":1,"CF":1,"AT":[{"I":1,"S":1,"A":150,"IT1":30001,"IN1":2}]},
    {"I":2,"CF":1,"AT":[{"I":1,"S":1,"A":200,"IT1":30001,"IN1":2},
                        {"I":2,"S":0,"A":300,"IT1":30001,"IN1":5,"IT2":40010,"IN2":2}]}]}]})");
  // The units are put into the store directly, before the screen that reads them is made.
  HaveSoldierInfo::instance(true)->initInfo(units, 0);
  // The stock is exactly what the open attribute needs: five of 30001 for "IN1" and two of 40010
  // for "IN2". The refit is thus affordable, and just once.
  t.harness().reply(SoldierModifiedUI::kCountsRequest, R"({"LS":[{"IId":30001,"IN":5},{"IId":40010,"IN":2}]})");
  t.harness().reply(SoldierModifiedUI::kSkinRequest, "{}");
  t.harness().reply(SoldierModifiedItem::kRefitRequest, "{}");
  SoldierModifiedUI* view = SoldierModifiedUI::showUI();
  if (!view) return nullptr;
  view->setUnitType(kRefittedUnit);
  if (!t.push(view)) return nullptr;
  t.harness().step(0.5);
  return view;
}

GatedPress unitRefit(RequestGateTest& t) {
  if (!refitScreen(t)) return {};
  // The refit button sits inside the row, so it is searched for within this row; the other rows
  // have a button of the same name.
  auto* row = t.harness().find<SoldierModifiedItem>("m_pModifiedItem1");
  if (!row) return {};
  return {[&t, row] { t.press(testsupport::find(row, "m_pBtnModified")); }};
}

GatedPress skinStored(RequestGateTest& t) {
  SoldierModifiedUI* view = refitScreen(t);
  // Skin 1 chosen in the list (its first entry is the plain look).
  engine::TableViewCell* cell = view ? view->getSkinList()->getMainTableView()->cellAtIndex(1) : nullptr;
  if (!cell) return {};
  // The unit wears skin 2, so choosing skin 1 leaves a change to store. The choice itself is not
  // the gated press: the request goes out when the player leaves through the return button.
  t.press(cell->getChildByTag(ModifiedSkinList::kCellTag));
  return {[&t] { t.press(t.harness().find("m_pBtnReturn")); }};
}

// --- The grow-up window ------------------------------------------------------

HallGrowUpUI* growUpWindow(RequestGateTest& t) { return t.push(HallGrowUpUI::showUI()); }

GatedPress dailyTaskClaim(RequestGateTest& t) {
  // The task page's red point is opened before the window is made, as in the other cases of this
  // window that have one.
  RedPointInfo::instance(true)->openRedPoint(DailyTaskUI::kRedPoint);
  t.harness().reply(DailyTaskUI::kListRequest, testsupport::dailyTaskListJson());
  HallGrowUpUI* window = growUpWindow(t);
  auto* page = window ? dynamic_cast<DailyTaskUI*>(window->getTabView()->getPage(HallGrowUpUI::kDailyTab)) : nullptr;
  // The first row, the claimable task, as the table shows it at the press.
  auto firstRow = [page] {
    // The row is fetched from the table each time, because the table may rebuild its cells between
    // two presses. The cast also turns a missing row into null.
    engine::TableViewCell* cell = page ? page->getTaskTable()->getMainTableView()->cellAtIndex(0) : nullptr;
    return cell ? dynamic_cast<DailyTaskTableViewCell*>(cell->getChildByTag(DailyTaskTableView::kRowTag)) : nullptr;
  };
  // Looked up once now, only to report a screen without a task row as not opened.
  if (!firstRow()) return {};
  return {[&t, firstRow] {
    if (DailyTaskTableViewCell* row = firstRow()) t.press(row->getButton());
  }};
}

GatedPress dailyChestClaim(RequestGateTest& t) {
  // One chest at 20 points, and the reply below gives the player exactly 20, so the chest can just
  // be claimed. The button index 0 is that single chest.
  testsupport::setPublicRow("ActiveReward", R"([{"Active":20,"Reward":[{"T":1,"ID":1,"N":100}]}])");
  RedPointInfo::instance(true)->openRedPoint(DailyTaskUI::kRedPoint);
  t.harness().reply(DailyTaskUI::kListRequest, R"({"L":[{"DId":3,"NNM":1,"ST":2}],"ACT":20})");
  t.harness().reply(DailyTaskUI::kChestRequest, R"({"R":[{"T":1,"ID":1,"N":100}]})");
  HallGrowUpUI* window = growUpWindow(t);
  auto* page = window ? dynamic_cast<DailyTaskUI*>(window->getTabView()->getPage(HallGrowUpUI::kDailyTab)) : nullptr;
  if (!page || !page->getChestButton(0)) return {};
  return {[&t, page] { t.press(page->getChestButton(0)); }};
}

GatedPress growthClaim(RequestGateTest& t) {
  // The mission and the reply have to match: id 53 is asked for as "MC" 53, level 5 is the reply's
  // level, and the progress "MV" of 10 reaches the target "Num" of 10.
  CFGMission claimable;
  claimable.missionId = 53;
  claimable.level = 5;
  claimable.missionType = 13;
  claimable.kind = CFGMission::kGrowthKind;
  claimable.params = R"({"Skill":21002,"Num":10})";
  claimable.targetKey = "Num";
  claimable.awards = R"([{"T":7,"ID":0,"N":50}])";
  // Replaces the whole table, so the line has this one mission and button 0 belongs to it.
  // `loaded` is set along with it to mark the table as filled.
  CFGMission::array = {claimable};
  CFGMission::loaded = true;
  t.harness().reply(GrowthExperienceUI::kLineRequest, R"({"Level":5,"L":[{"MC":53,"MV":10,"MS":2}]})");
  HallGrowUpUI* window = growUpWindow(t);
  auto* page =
      window ? dynamic_cast<GrowthExperienceUI*>(window->getTabView()->getPage(HallGrowUpUI::kGrowthTab)) : nullptr;
  if (!page || !page->getButton(0)) return {};
  return {[&t, page] { t.press(page->getButton(0)); }};
}

GatedPress achievementClaim(RequestGateTest& t) {
  RedPointInfo::instance(true)->openRedPoint(AchievementView::kRedPoint);
  t.harness().reply(AchievementView::kListRequest, testsupport::achievementListJson());
  HallGrowUpUI* window = growUpWindow(t);
  if (!window) return {};
  // The button is searched for by name at each press, since the list may be drawn anew after a
  // request.
  return {[&t, window] { t.press(testsupport::find(window, "m_headToButton")); }};
}

// --- Technology, the competition hub, the mall, the backpack -------------------

GatedPress technologyResearch(RequestGateTest& t) {
  // Put into the store by hand, because the list request is answered with nothing and so adds no
  // technology of its own.
  TechnologyInfo::instance(true)->setTechnologyItem({1002, -1, 0, 0}, 1);
  t.harness().reply(TechnologyUI::kListRequest, "{}");
  TechnologyUI* view = t.push(TechnologyUI::showUI());
  engine::TableViewCell* cell = view ? view->getTechnologyList()->getMainTableView()->cellAtIndex(1) : nullptr;
  if (!cell) return {};
  // Chooses the second entry of the list; the research button then acts on that choice.
  t.press(cell->getChildByTag(TechnologyList::kCellTag));
  return {[&t] { t.press(t.harness().find("m_pButton")); }};
}

GatedPress competitionContact(RequestGateTest& t) {
  // A contact is already given, so the form can be submitted without typing anything first.
  t.harness().reply(CompetitionMatchUI::kSeasonRequest,
                    R"({"S":1,"MY":{"S":3,"ROUND":2},"Contact":{"QQ":"12345","WeChat":"","Phone":""}})");
  t.harness().reply(CompetitionMatchUI::kContactRequest, "{}");
  CompetitionMatchUI* hub = CompetitionMatchUI::showUI();
  if (!hub) return {};
  // Set between creating the hub and pushing it, since the push already runs its opening.
  hub->setReqSocket(false);
  if (!t.push(hub)) return {};
  auto* submit = testsupport::find<ControlButtonBase>(hub, "m_submitBtn");
  if (!submit) return {};
  return {[&t, submit] { t.press(submit); }};
}

// The mall on tab `tab` with its goods list: three shop items and two gift packs.
HallMallUI* mallOn(RequestGateTest& t, int32_t tab) {
  // One list with goods for several tabs, so the purchase cases can share this helper and differ
  // only in the tab they select.
  t.harness().reply(
      HallMallUI::kGoodsListRequest,
      R"({"Pack":[{"PT":0,"TT":"pack","AId":5,"GC":100,"LT":3600,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}]},)"
      R"({"PT":0,"TT":"pack","AId":6,"GC":100,"LT":3600,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}]}],)"
      R"("LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0},)"
      R"({"CN":70,"IN":1,"CT":1,"IID":30003,"HB":0}],"LT":600}})");
  t.harness().reply(HallMallItemUI::kShopRequest, R"({"LItem":{"MinOP":0}})");
  // Each purchase is answered with empty data. A case counts only its own request; the replies for
  // the others do no harm.
  for (const char* purchase : {HallMallUI::kBuyGoldRequest, HallMallUI::kBuyItemRequest,
                               HallMallActivityCellUI::kBuyPackRequest, HallMallExchangeUI::kExchangeRequest}) {
    t.harness().reply(purchase, "{}");
  }
  PlayerInfo::instance(true)->setGrowUpLv(1);
  HallMallUI* mall = t.push(HallMallUI::showUI());
  if (!mall || !mall->getTabButton(tab) || !testsupport::tap(mall->getTabButton(tab))) return nullptr;
  // The tab's page needs time to build its rows, and what it asks for must be answered, before an
  // offer can be looked for in it.
  t.harness().step(1.0);
  t.settle();
  return mall;
}

// The first offer of the first row of a gold or shop page.
engine::Node* firstOffer(engine::Node* page) {
  // Searches depth first and stops at the first row it meets, so it returns the topmost branch's
  // first offer without knowing how deep the list lies in the page.
  if (auto* row = dynamic_cast<HallMallCoinListCellUI*>(page)) return row->getCell(0);
  for (engine::Node* child : page->getChildren()) {
    if (engine::Node* offer = firstOffer(child)) return offer;
  }
  return nullptr;
}

// A press on an offer, then the confirm box's confirm when one comes.
void buyThrough(RequestGateTest& t, engine::Node* offer) {
  t.press(offer);
  t.harness().step(0.5);
  // The box is optional. While a request is open the press on the offer may bring up none, and
  // then nothing is confirmed.
  if (auto* box = t.harness().top<CommonMessageBoxUI>()) t.press(box->getOkButton());
}

// The page's offer is found again at every press: a purchase may redraw the page.
GatedPress purchaseOn(RequestGateTest& t, int32_t tab, engine::Node* (*offerOf)(engine::Node* page)) {
  HallMallUI* mall = mallOn(t, tab);
  // Looks for the offer once on opening, so a page without goods counts as not opened. The press
  // below repeats the search and does not reuse this result.
  if (!mall || !offerOf(mall->getTabView()->getPage(tab))) return {};
  return {[&t, mall, tab, offerOf] { buyThrough(t, offerOf(mall->getTabView()->getPage(tab))); }};
}

GatedPress goldPurchase(RequestGateTest& t) { return purchaseOn(t, 3, firstOffer); }

GatedPress shopPurchase(RequestGateTest& t) { return purchaseOn(t, HallMallUI::kItemTab, firstOffer); }

GatedPress giftPackPurchase(RequestGateTest& t) {
  // The lambda captures nothing and so converts to the plain function pointer that purchaseOn
  // takes.
  return purchaseOn(t, 1, [](engine::Node* page) { return testsupport::find(page, "m_cellBtn"); });
}

GatedPress exchangeCode(RequestGateTest& t) {
  HallMallUI* mall = mallOn(t, 5);
  auto* page = mall ? dynamic_cast<HallMallExchangeUI*>(mall->getTabView()->getPage(5)) : nullptr;
  // Typed once and not through `type`, since no profile field keeps the code. The later presses
  // rely on the text staying in the box after a request without an answer.
  if (!page || !testsupport::typeInto(page->getEditBox(), "code-7")) return {};
  return {[&t, page] { t.press(testsupport::find(page, "m_btn")); }};
}

GatedPress supplyBoxOpening(RequestGateTest& t) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // None of five boxes is opened and three may be, so neither limit stands in the way of the two
  // requests the test makes.
  player->setBattleBoxLimit(5);
  player->setBattleBoxOpenSum(0);
  player->setBattleBoxCanOpenSum(3);
  t.harness().reply(HallMallBattleSupplyUI::kOpenRequest, R"({"LS":[{"ID":30001,"N":1}]})");
  HallMallBattleSupplyUI* page = HallMallBattleSupplyUI::showUI(engine::Size(1600, 800));
  if (!page) return {};
  // This page is not a window of the view stack, so it is hung into the scene directly and given a
  // frame instead of being pushed.
  t.harness().scene()->addChild(page);
  t.harness().frame();
  return {[&t] { t.press(t.harness().find("m_button")); }};
}

HallBackPackUI* backpackOn(RequestGateTest& t, int32_t tab) {
  HallBackPackUI* window = t.push(HallBackPackUI::showUI());
  // The luck draw is the tab the window opens on, so nothing has to be selected for it; the same
  // line passes on a window that failed to open.
  if (!window || tab == HallBackPackUI::kLuckDrawTab) return window;
  window->selectMenuWithTabs({tab}, nullptr);
  t.settle();
  return window;
}

GatedPress luckDraw(RequestGateTest& t) {
  t.harness().reply(BattleLuckDrawUI::kBoxListRequest, R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},)"
                                                       R"({"I":2,"T":1,"N":90,"M":10,"EN":"x"},)"
                                                       R"({"I":3,"T":3,"N":1000,"M":9,"EN":"3"},)"
                                                       R"({"I":4,"T":3,"N":9000,"M":10,"EN":""}]})");
  // The draw is for offer 1, the first in the list, whose button is box_btn0.
  t.harness().reply(BattleLuckDrawUI::kDrawRequest, R"({"I":1,"EN":"","L":[{"I":30001,"N":1}]})");
  if (!backpackOn(t, HallBackPackUI::kLuckDrawTab)) return {};
  return {[&t] { t.press(t.harness().find("box_btn0")); }};
}

GatedPress drawingResearch(RequestGateTest& t) {
  t.harness().reply(DrawingDesignUI::kInfoRequest, R"({"U":[],"D":[]})");
  t.harness().reply(DrawingDesignUI::kStartRequest, R"({"T":3600})");
  HallBackPackUI* window = backpackOn(t, HallBackPackUI::kDrawingTab);
  auto* page =
      window ? dynamic_cast<DrawingDesignUI*>(window->getTabView()->getPage(HallBackPackUI::kDrawingTab)) : nullptr;
  // Taken once and kept, which is enough here because the page and its button stay in place
  // through the request.
  engine::Node* start = page ? testsupport::find(page, "start_btn") : nullptr;
  if (!start) return {};
  return {[&t, start] { t.press(start); }};
}

GatedPress itemPurchase(RequestGateTest& t) {
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = 40001;
  item.count = 2;
  t.harness().reply(SellItemUI::kBuyRequest, "{}");
  // The selling window also serves for buying: the mode decides which request is sent, while the
  // button keeps the name m_sellBtn.
  if (!t.push(SellItemUI::showUI(item, 0, SellItemUI::kBuyMode))) return {};
  return {[&t] { t.press(t.harness().find("m_sellBtn")); }};
}

// --- The mail centre -----------------------------------------------------------

HallMailUI* mailTab(RequestGateTest& t, testsupport::mail::Boxes& boxes) {
  // Both mails carry an attachment, so the same boxes serve for taking one, taking all and
  // deleting all.
  boxes.mail.reset({{4, 0, "m4", 2, 60, R"([{"T":1,"ID":3,"N":50}])", R"("four")"},
                    {3, 0, "m3", 2, 60, R"([{"T":1,"ID":3,"N":40}])", R"("three")"}});
  // The server has to know the boxes before the window opens, because the mail list is asked for
  // on opening.
  boxes.answer(t.harness().game());
  RedPointInfo::instance(true)->openRedPoint(5);
  HallInfoUI* window = t.push(HallInfoUI::showUI());
  return window ? dynamic_cast<HallMailUI*>(window->getTabView()->getPage(HallInfoUI::kMailTab)) : nullptr;
}

GatedPress mailAttachmentTaken(RequestGateTest& t) {
  HallMailUI* tab = mailTab(t, t.mailBoxes);
  engine::TableViewCell* cell = tab ? tab->getMailList()->getMainTableView()->cellAtIndex(0) : nullptr;
  if (!cell) return {};
  // Pressing a mail in the list opens it for reading; the attachment is taken in that window and
  // not in the list.
  t.press(cell->getChildByTag(HallMailList::kCellTag));
  t.settle();
  auto* reading = t.harness().top<HallMailInfoUI>();
  if (!reading) return {};
  // For a mail that still has its attachment, the button returned by getDeleteButton sends the
  // taking request counted here.
  return {t.pressOnTop<HallMailInfoUI>([](HallMailInfoUI* window) { return window->getDeleteButton(); })};
}

GatedPress mailTakeAll(RequestGateTest& t) {
  HallMailUI* tab = mailTab(t, t.mailBoxes);
  if (!tab) return {};
  return {[&t, tab] { t.press(tab->getReceiveButton()); }};
}

GatedPress mailDeleteAll(RequestGateTest& t) {
  HallMailUI* tab = mailTab(t, t.mailBoxes);
  if (!tab) return {};
  return {[&t, tab] {
    t.press(tab->getDeleteButton());
    t.harness().step(0.5);
    // Deleting asks for confirmation first, and the request leaves only with the box's confirm
    // button. Without a box on top nothing more is pressed.
    if (auto* box = t.harness().top<CommonMessageBoxUI>()) t.press(box->getOkButton());
  }};
}

// --- Events, the campaign, role creation ----------------------------------------

GatedPress eventReward(RequestGateTest& t) {
  testsupport::events::answerEvents(t.harness().game());
  HallEventUI* window = t.push(HallEventUI::showUI());
  t.settle();
  auto* progress =
      window ? dynamic_cast<HallEventItem2*>(window->getTabView()->getPage(window->getTabView()->getCurrTabSeleteId()))
             : nullptr;
  // Expects the window to open on an event of the kind with reward rows; any other kind, or one
  // without rows, counts as not opened.
  if (!progress || progress->getRows().empty()) return {};
  // The rows are rebuilt with every list the window asks for.
  return {[&t, window] {
    // Both the page and its first row are fetched at the press, as pointers taken at the opening
    // would not survive the rebuilding.
    auto* page =
        dynamic_cast<HallEventItem2*>(window->getTabView()->getPage(window->getTabView()->getCurrTabSeleteId()));
    if (page && !page->getRows().empty()) t.press(testsupport::find(page->getRows()[0], "m_pGetBtn"));
  }};
}

GatedPress campaignBox(RequestGateTest& t) {
  t.harness().reply(campaign::kProgressRequest, testsupport::campaignProgressJson());
  t.harness().reply(campaign::kBoxRequest, testsupport::campaignBoxJson());
  CampaignChapterUI* map = t.push(CampaignChapterUI::showUI(2));
  if (!map) return {};
  // The map has one such button for each box under the same name, so all are collected and the
  // first is used for every press.
  const std::vector<engine::Node*> boxes = testsupport::findAll(map, "m_attachmentsBtn");
  if (boxes.empty()) return {};
  engine::Node* waiting = boxes[0];
  // A claim that ended unanswered brings up the reconnection prompt over the
  // map (its mode announces time-outs): the player reconnects there.
  return {[&t, waiting] {
    auto* prompt = t.harness().top<CommonMessageBoxUI>();
    // With a prompt on top the press confirms it, and the request is sent again from there.
    // Without one, as while the request is on its way, the same function presses the box on the
    // map. The cast gives both branches one type.
    t.press(prompt ? static_cast<engine::Node*>(prompt->getOkButton()) : waiting);
  }};
}

GatedPress roleCreation(RequestGateTest& t) {
  t.harness().reply(CreateRoleUI::kRandomNamesRequest, R"({"L":["n1","n2","n3","n4","n5","n6","n7","n8"]})");
  t.harness().reply(CreateRoleUI::kCreateRequest, R"({"SPK":"spk-new-role"})");
  CreateRoleUI* screen = CreateRoleUI::showUI();
  if (!screen) return {};
  // Pushed with its own animation and flags, so the fixture's push(), which passes none, cannot be
  // used here.
  screen->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
  t.settle();
  // The screen has two steps, and the start button belongs to the second. This press moves on to
  // it before the gated presses begin.
  t.press(t.harness().find("m_selectBtn"));
  t.settle();
  // The creation's reply brings only a key and no name, so the nickname in the profile has to come
  // from the text that was sent.
  return {[&t] { t.press(t.harness().find("m_startGame")); },
          [screen](const std::string& text) { testsupport::typeInto(screen->getNickEditBox(), text); },
          [] { return PlayerInfo::instance(true)->getNick(); }};
}

// --- The alliance and the friends -------------------------------------------------

std::string allianceMembers(int job) {
  // A complete body with its status, to be used with replyBody() and not with reply(). `job`
  // becomes the player's own post, and the alliance id 77 is the one allianceBoxOpening sets for
  // the player.
  return R"({"status":{"flag":1},"data":{"LS":[{"MID":1,"PID":"100","SID":3,"MJ":4,"MS":1,"MI":12,"MON":0,)"
         R"("PNN":"p100","PT":1,"PF":1,"PP":1200,"PSX":1,"AID":0}],"MYCJ":)" +
         std::to_string(job) +
         R"(,"MBNUM":{"1":1,"2":1,"3":1,"4":9},"CJA":{"JS":1,"JP":0,"NN":"Iron","PT":2,"ILV":3,"ASIL":100,"IL":250,)"
         R"("USIL":100,"ILT":600,"CID":77},"CFG":{"MaxL":2,"MaxE":4,"MaxM":30}}})";
}

GatedPress allianceBoxOpening(RequestGateTest& t) {
  // The player has to belong to an alliance for the tab to show its page; the id matches the "CID"
  // of the member data.
  PlayerInfo::instance(true)->setCbId(77);
  t.harness().replyBody("1202", allianceMembers(1));
  t.harness().reply("1403", R"({"IT":[]})");
  t.harness().reply("1402", R"({"IT":[{"IID":40001,"IN":3,"AI":5}],"CJA":{"IL":250,"USIL":200,"ASIL":100}})");
  // Filled in by openSocialTab. Only the page is needed afterwards, but the call asks for the
  // variable.
  HallSocialContactUI* window = nullptr;
  auto* page = testsupport::openSocialTab<BattleUnionUI>(t.harness(), HallSocialContactUI::kAllianceTab, window);
  engine::Node* box = page ? testsupport::find(page, "m_pBoxBtn") : nullptr;
  if (!box) return {};
  return {[&t, box] { t.press(box); }};
}

// The alliance's name and prices as the member data gives them.
void allianceNamed(const char* name) {
  rapidjson::Document data;
  // The limits of 4 to 12 letters admit the test's names. The data goes straight into the store
  // because the rename window is opened without the alliance page that would otherwise have loaded
  // it.
  const std::string json =
      std::string(R"({"CJA":{"NN":")") + name + R"(","PT":3,"CID":77},"CFG":{"CN":{"Min":4,"Max":12},"MC":{"1":100}}})";
  data.Parse(json.c_str());
  BattleUnionInfo::instance(true)->initInfo(data);
}

GatedPress allianceRename(RequestGateTest& t) {
  allianceNamed("Iron");
  // Success without any data: the name stored afterwards cannot come from the answer, so it has to
  // be the one the window remembered.
  t.harness().replyBody("1105", R"({"status":{"flag":1}})");
  auto* popup = t.push(BattleUnionEditNameUI::createWithCCB());
  if (!popup) return {};
  return {t.pressOnTop<BattleUnionEditNameUI>([](BattleUnionEditNameUI* window) { return window->getDiamondButton(); }),
          t.typeOnTop(&BattleUnionEditNameUI::getNameBox), [] { return BattleUnionInfo::instance(true)->getName(); }};
}

GatedPress allianceFounding(RequestGateTest& t) {
  rapidjson::Document data;
  data.Parse(R"({"LS":[],"CFG":{"CN":{"Min":4,"Max":12},"CC":{"1":300}}})");
  BattleUnionJoinInfo::instance(true)->initInfo(data);
  // The answer refuses the founding, so no alliance comes of it and the window's follow-up to a
  // success stays out of the test. An answer of either kind ends the request, which is all the
  // count needs.
  t.harness().replyBody("1101", R"({"status":{"flag":2,"content":"busy"}})");
  auto* popup = t.push(BattleUnionCreateUI::createWithCCB());
  // Eight letters, within the limits of 4 to 12. Typed once, as the case has no stored text to
  // compare.
  if (!popup || !testsupport::typeInto(popup->getNameBox(), "Ironvale")) return {};
  return {t.pressOnTop<BattleUnionCreateUI>([](BattleUnionCreateUI* window) { return window->getCreateButton(); })};
}

GatedPress exchangeAgreed(RequestGateTest& t) {
  // Sets up the items of the exchange before the screen is made; the ids 40001 and 40002 below are
  // the two sides of the trade.
  exchangefixture::install();
  PlayerInfo::instance(true)->setClubExchangeCount(3);
  t.harness().reply(BattleUnionExChangeUI::kOwnItemsRequest, R"({"L":[{"ID":40002,"N":4}]})");
  t.harness().replyBody(BattleUnionExChangeUI::kAgreeRequest, R"({"status":{"flag":1},"data":{}})");
  BattleUnionExChangeUI* screen = BattleUnionExChangeUI::showUI();
  if (!screen) return {};
  // Brings the screen straight to the agreeing view for one given exchange, without going through
  // a list of offers.
  screen->showAgreeExchangeUI("7", 40001, 40002);
  t.settle();
  return {t.pressOnTop<BattleUnionExChangeUI>([](BattleUnionExChangeUI* window) { return window->getSendButton(); })};
}

GatedPress friendGift(RequestGateTest& t) {
  CFGItem gift;
  gift.id = 40001;
  gift.kind = 2;
  gift.tradeIntimacy = 10;
  // The table holds just this gift, and the reply for the player's items gives three of the same
  // id, so the dialog has one thing to offer and enough of it for both requests.
  CFGItem::array = {gift};
  CFGItem::loaded = true;
  t.harness().reply("10603", R"({"LS":[{"IId":40001,"IN":3}]})");
  t.harness().reply(friendrequests::kGiveItem, "{}");
  SocialFriendTradeUI* dialog = SocialFriendTradeUI::createWithCCB();
  if (!dialog) return {};
  dialog->setFPid("61");
  dialog->setFCL(100);
  // Called after the friend's id and closeness are set and before the push, so the dialog is built
  // for this friend by the time it is shown.
  dialog->initUI();
  if (!t.push(dialog)) return {};
  return {t.pressOnTop<SocialFriendTradeUI>(
      [](SocialFriendTradeUI* window) { return testsupport::find(window, "m_pRequestBtn"); })};
}

// One row for each gate. The first field ends up in the test's name, so it must be unique and made
// of letters, digits or underscores only. A new gate needs an opener and a row here, and no change
// to the test itself.
const GateCase kGates[] = {
    {"friendApplication", PlayerCardUI::kFriendRequest, friendApplication},
    {"allianceInvitation", PlayerCardUI::kInviteRequest, allianceInvitation},
    {"nicknameChange", ChangeNicknameUI::kRequest, nicknameChange},
    {"customTitle", PlayerCardInputTitleUI::kRequest, customTitle},
    {"titleWorn", ChangeTitleChildUI::kRequest, titleWorn},
    {"headWorn", ChangeHeadChildUI::kSetHeadRequest, headWorn},
    {"headBought", HallBuyHeadUI::kRequest, headBought},
    {"leaderboardPaging", "2101", leaderboardPaging},
    {"unitAssembly", SoldierAssembleUI::kAssembleRequest, unitAssembly},
    {"unitRefit", SoldierModifiedItem::kRefitRequest, unitRefit},
    {"skinStored", SoldierModifiedUI::kSkinRequest, skinStored},
    {"dailyTaskClaim", DailyTaskTableView::kClaimRequest, dailyTaskClaim},
    {"dailyChestClaim", DailyTaskUI::kChestRequest, dailyChestClaim},
    {"growthClaim", GrowthExperienceUI::kClaimRequest, growthClaim},
    {"achievementClaim", AchievementView::kClaimRequest, achievementClaim},
    {"technologyResearch", TechnologyUI::kResearchRequest, technologyResearch},
    {"competitionContact", CompetitionMatchUI::kContactRequest, competitionContact},
    {"goldPurchase", HallMallUI::kBuyGoldRequest, goldPurchase},
    {"shopPurchase", HallMallUI::kBuyItemRequest, shopPurchase},
    {"giftPackPurchase", HallMallActivityCellUI::kBuyPackRequest, giftPackPurchase},
    {"exchangeCode", HallMallExchangeUI::kExchangeRequest, exchangeCode},
    {"supplyBoxOpening", HallMallBattleSupplyUI::kOpenRequest, supplyBoxOpening},
    {"luckDraw", BattleLuckDrawUI::kDrawRequest, luckDraw},
    {"drawingResearch", DrawingDesignUI::kStartRequest, drawingResearch},
    {"itemPurchase", SellItemUI::kBuyRequest, itemPurchase},
    {"mailAttachmentTaken", "10803", mailAttachmentTaken},
    {"mailTakeAll", "10806", mailTakeAll},
    {"mailDeleteAll", "10805", mailDeleteAll},
    {"eventReward", "11203", eventReward},
    {"campaignBox", campaign::kBoxRequest, campaignBox},
    {"roleCreation", CreateRoleUI::kCreateRequest, roleCreation},
    {"allianceBoxOpening", "1402", allianceBoxOpening},
    {"allianceRename", "1105", allianceRename},
    {"allianceFounding", "1101", allianceFounding},
    {"exchangeAgreed", BattleUnionExChangeUI::kAgreeRequest, exchangeAgreed},
    {"friendGift", friendrequests::kGiveItem, friendGift},
};

// Crosses each gate with both endings: 36 gates make 72 tests, each with its own fixture and
// server replies.
INSTANTIATE_TEST_SUITE_P(Gates, RequestGateTest,
                         ::testing::Combine(::testing::ValuesIn(kGates),
                                            ::testing::Values(Unanswered::TimedOut, Unanswered::CutLink)),
                         [](const ::testing::TestParamInfo<RequestGateTest::ParamType>& info) {
                           // Builds names such as headWorn_afterATimeOut, so a failure shows both
                           // the gate and the ending and can be picked out with a test filter.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Unanswered::TimedOut ? "_afterATimeOut"
                                                                                   : "_afterACutLink");
                         });

}  // namespace
