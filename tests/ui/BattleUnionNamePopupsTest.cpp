// The founding and rename popups of the alliance, driven through the shared
// screen harness against the loopback message server: the name rules' toast,
// the price line, the currency check, one request at a time, and what a
// reply does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

namespace {

using testsupport::tap;

// Kept as UTF-8 bytes so that the test does not depend on the encoding of the source. Two of these
// reach the lower limit of 4, which the three letters of "abc" do not.
const std::string kHan = "\xE8\x81\x94";

std::string text(const char* key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

void clearToasts() {
  MessageTip::instance(true)->clearCurTip();
  MessageTip::clearTipQueue();
}

// The parsed document lives only until this call returns, so `into` must not keep references into
// it. As a plain function pointer, it takes only lambdas without captures.
void fill(const std::string& json, void (*into)(const rapidjson::Value&)) {
  rapidjson::Document document;
  document.Parse(json.c_str());
  into(document);
}

// The integers an event carried, in order.
class EventEar {
 public:
  // The listener keeps a pointer to this object, so an ear must stay where it was built until its
  // destructor runs.
  explicit EventEar(const char* name) {
    listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        name, [this](engine::CustomEvent* event) {
          // The event's data is an untyped pointer, and the cast holds only for events that carry
          // an engine::Object. Any other kind of object, or none, is recorded as -1, so a wrong
          // payload shows up in `heard`.
          auto* boxed = dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData()));
          heard.push_back(boxed ? boxed->getValue() : -1);
        });
  }
  // Without the removal, a later event would write into the list of an ear that no longer exists.
  // The tests rely on this when they build a new one for each case.
  ~EventEar() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
  std::vector<int> heard;

 private:
  engine::EventListenerCustom* listener_ = nullptr;
};

class BattleUnionNamePopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(7000000001LL);
    harness_.openScreenScene();
    harness_.serveGame();
  }
  void TearDown() override {
    // The popups are removed before the two info singletons they work with are cleared.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setDiamond(0);
    PlayerInfo::instance(true)->setCrystal(0);
  }

  // `cost` is pasted straight after the "CN" object, so it is either empty or begins with a comma,
  // as in ,"CC":{"1":300}.
  static void joinConfig(const std::string& cost) {
    fill(R"({"LS":[],"CFG":{"CN":{"Min":4,"Max":12})" + cost + "}}",
         [](const rapidjson::Value& data) { BattleUnionJoinInfo::instance(true)->initInfo(data); });
  }
  // Here `prices` is a whole JSON object. The alliance is named "Iron", and its "PT" of 3 is the
  // value that comes back as "CPT" in the rename request.
  static void allianceConfig(const std::string& prices) {
    fill(R"({"CJA":{"NN":"Iron","PT":3,"CID":77},"CFG":{"CN":{"Min":4,"Max":12},"MC":)" + prices + "}}",
         [](const rapidjson::Value& data) { BattleUnionInfo::instance(true)->initInfo(data); });
  }
  // Returns what is on top of the view stack after settling and not the argument itself, so null
  // tells the test that the popup did not get there.
  template <class Popup>
  Popup* open(Popup* popup) {
    EXPECT_NE(popup, nullptr);
    if (popup) popup->pushSelfToViewStack();
    settle();
    return harness_.top<Popup>();
  }
  void settle() { harness_.settle(); }
  // The toasts are cleared between the typing and the tap, so only those caused by the button are
  // left to compare.
  void press(PricedNameInput* popup, const std::string& name, const char* button) {
    ASSERT_TRUE(testsupport::typeInto(popup->getNameBox(), name));
    clearToasts();
    tap(testsupport::find(popup, button));
    settle();
  }
  std::vector<std::string> bodiesOf(const char* func) const { return harness_.paramsOf(func); }

  testsupport::ScreenHarness harness_;
};

TEST_F(BattleUnionNamePopupsTest, FoundingShowsTheLimitsAndThePrice) {
  // Key "2" is written before key "1" on purpose: the price of 300 under "1" must win whatever the
  // order in the JSON.
  joinConfig(R"(,"CC":{"2":250,"1":300})");
  BattleUnionCreateUI* popup = open(BattleUnionCreateUI::createWithCCB());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getViewID(), BattleUnionCreateUI::kViewId);
  EXPECT_EQ(popup->getNameBox()->getMaxLength(), 12);
  // The limits 4 and 12 are also given as 2 and 6, because a Chinese character counts as two: two
  // of kHan make exactly 4.
  EXPECT_EQ(popup->getNameBox()->getPlaceHolder(), text("BattleUnionCreate_UnionNameHolder", {"2", "6", "4", "12"}));
  ASSERT_EQ(popup->getFees().size(), 1u) << "one founding price";
  EXPECT_EQ(popup->getFees()[0].currency, 1) << "the first of the keys 1, 2, 3";
  engine::Node* line = testsupport::find(popup->getFeeFrame(), PricedNameInput::kPriceLineName);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(testsupport::labelTexts(line), (std::vector<std::string>{text("BattleUnionCreate_Fee"), "300"}));
  std::vector<std::string> icons;
  // The icons are children of the line's parts, two levels below the line, so two loops are needed
  // to reach them.
  for (engine::Node* part : line->getChildren()) {
    for (engine::Node* inner : part->getChildren()) {
      if (auto* icon = dynamic_cast<engine::Sprite*>(inner)) {
        EXPECT_FALSE(icon->isMissing());
        icons.push_back(icon->getSourceName());
      }
    }
  }
  EXPECT_EQ(icons, (std::vector<std::string>{"iconRelated/generalPurpose_icon_Diamond.png"}));
  EXPECT_TRUE(popup->getCreateButton()->isEnabled());
}

// The checks run before anything is sent. A balance of 299 is short of the price of 300, and 300
// is just enough.
TEST_F(BattleUnionNamePopupsTest, FoundingChecksNameAndBalanceThenFollowsTheReply) {
  const struct {
    const char* name;
    std::string typed;
    int diamonds;
    std::string reply;  // the whole "1101" reply
    bool sent;
    std::vector<int> announced;
    bool open;
    std::vector<std::string> toasts;
  } cases[] = {
      {"name with a space", "Iron vale", 500, "", false, {}, true, {"E:" + text("BattleUnion_UnionNameNoSpace")}},
      {"too short", "abc", 500, "", false, {}, true,
       {"E:" + text("BattleUnion_UnionNameLengthGuide", {"2", "6", "4", "12"})}},
      {"short balance", "Ironvale", 299, "", false, {}, true, {"E:" + text("BattleUnion_NotEnoughDiamond")}},
      {"founded", kHan + kHan, 300, R"({"status":{"flag":1},"data":{"CID":88}})", true, {88}, false, {}},
      {"refused", "Ironvale", 300, R"({"status":{"flag":2,"content":"taken"}})", true, {}, true, {"E:taken"}},
      {"founded without an id", "Ironvale", 300, R"({"status":{"flag":1},"data":{}})", true, {}, true, {}},
      {"not json", "Ironvale", 300, "<html>", true, {}, true, {}},
  };
  joinConfig(R"(,"CC":{"1":300})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases end with the popup still open, so it is removed before the next one is built.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    PlayerInfo::instance(true)->setDiamond(c.diamonds);
    if (!c.reply.empty()) harness_.replyBody("1101", c.reply);
    const size_t before = harness_.callsOf("1101").size();
    // Set up before the popup opens, so no announcement can be missed, and dropped at the end of
    // each case, so the cases don't mix.
    EventEar ear(HallSocialContactUI::kBattleUnionEvent);
    BattleUnionCreateUI* popup = open(BattleUnionCreateUI::createWithCCB());
    ASSERT_NE(popup, nullptr);
    press(popup, c.typed, "m_diamondButton");
    EXPECT_EQ(harness_.callsOf("1101").size(), before + (c.sent ? 1 : 0));
    // The body is parsed and not compared as text, so the check does not depend on how the name's
    // bytes are escaped.
    if (c.sent) {
      rapidjson::Document body;
      body.Parse(harness_.callsOf("1101").back().param.c_str());
      ASSERT_TRUE(body.IsObject());
      EXPECT_EQ(std::string(body["CNN"].GetString()), c.typed);
      EXPECT_EQ(body["CT"].GetInt(), 1);
    }
    // Only a reply with an alliance id announces it and closes the popup. Success without an id
    // and a body that is no JSON both leave it open, without an event or a toast.
    EXPECT_EQ(ear.heard, c.announced);
    EXPECT_EQ(harness_.top<BattleUnionCreateUI>() != nullptr, c.open);
    EXPECT_EQ(testsupport::toastTexts(), c.toasts);
  }
}

TEST_F(BattleUnionNamePopupsTest, FoundingSendsOneRequestForADoublePressAndAgainAfterARefusal) {
  joinConfig(R"(,"CC":{"1":300})");
  PlayerInfo::instance(true)->setDiamond(1000);
  harness_.replyBody("1101", R"({"status":{"flag":2,"content":"busy"}})");
  // The answer is held back so that the further presses fall while the first request is still
  // open.
  harness_.game().holdAnswers("1101", std::chrono::milliseconds(3000));
  BattleUnionCreateUI* popup = open(BattleUnionCreateUI::createWithCCB());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(testsupport::typeInto(popup->getNameBox(), "Ironvale"));
  tap(popup->getCreateButton());
  harness_.frame();
  tap(popup->getCreateButton());
  // Calls the handler directly, past the button, so the rule of one request at a time has to hold
  // in the handler as well.
  popup->onCreateWithDiamond(nullptr, 0);
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(bodiesOf("1101").size(), 1u) << "one request while one is on its way";
  EXPECT_EQ(harness_.top<BattleUnionCreateUI>(), popup);
  // The refusal must have ended the waiting state, or this press would send nothing and the list
  // below would have one body, not two.
  tap(popup->getCreateButton());
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(bodiesOf("1101"), (std::vector<std::string>(2, R"({"CNN":"Ironvale","CT":1})")))
      << "the same name again after the refusal";
}

TEST_F(BattleUnionNamePopupsTest, WithoutAFoundingPriceTheCreateButtonIsDisabled) {
  // No "CC" at all, so there is no price to charge. The name and the balance would both pass,
  // which leaves the missing price as the only reason for not sending.
  joinConfig("");
  PlayerInfo::instance(true)->setDiamond(1000);
  BattleUnionCreateUI* popup = open(BattleUnionCreateUI::createWithCCB());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->getFees().empty());
  EXPECT_FALSE(popup->getCreateButton()->isEnabled());
  press(popup, "Ironvale", "m_diamondButton");
  EXPECT_TRUE(harness_.callsOf("1101").empty());
}

TEST_F(BattleUnionNamePopupsTest, RenamePaysWithTheButtonsPriceAndStoresTheSentName) {
  // The prices are matched to the buttons in order, the first to diamonds and the second to
  // crystal. 199 crystal is refused against the second price of 200, although it would cover the
  // first of 100.
  const struct {
    const char* name;
    std::string prices;
    std::string typed;
    const char* button;
    int diamonds, crystal;
    std::string body;  // "" sends nothing
    bool open;
    std::vector<std::string> toasts;
  } cases[] = {
      {"unchanged closes", R"({"1":100,"2":200})", "Iron", "m_diamondButton", 1000, 1000, "", false, {}},
      {"emptied", R"({"1":100,"2":200})", "", "m_diamondButton", 1000, 1000, "", true,
       {"E:" + text("BattleUnion_EmptyUnionName")}},
      {"diamonds", R"({"1":100,"2":200})", "Ironvale", "m_diamondButton", 100, 0,
       R"({"CNN":"Ironvale","CPT":3,"CT":1})", false, {}},
      {"crystal checks the second price", R"({"1":100,"2":200})", "Ironvale", "m_crystalButton", 1000, 199, "", true,
       {"E:" + text("common_insufficientCrystal")}},
      {"crystal", R"({"1":100,"2":200})", "Ironvale", "m_crystalButton", 0, 200,
       R"({"CNN":"Ironvale","CPT":3,"CT":2})", false, {}},
      {"one price disables crystal", R"({"1":100})", "Ironvale", "m_crystalButton", 1000, 1000, "", true, {}},
      {"no price disables both", "{}", "Ironvale", "m_diamondButton", 1000, 1000, "", true, {}},
  };
  harness_.replyBody("1105", R"({"status":{"flag":1}})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    // Also puts the name back to "Iron", which a renaming case before this one has changed.
    allianceConfig(c.prices);
    PlayerInfo::instance(true)->setDiamond(c.diamonds);
    PlayerInfo::instance(true)->setCrystal(c.crystal);
    const size_t before = harness_.callsOf("1105").size();
    EventEar ear(BattleUnionEditNameUI::kAllianceEvent);
    BattleUnionEditNameUI* popup = open(BattleUnionEditNameUI::createWithCCB());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getNameBox()->getText(), "Iron");
    // The crystal button needs a second price and the diamond button only a first, so {"1":100}
    // disables just one of them and {} both.
    EXPECT_EQ(popup->getCrystalButton()->isEnabled(), popup->getPrices().size() >= 2);
    EXPECT_EQ(popup->getDiamondButton()->isEnabled(), !popup->getPrices().empty());
    press(popup, c.typed, c.button);
    // An unchanged name also sends nothing but closes the popup, whereas an empty name, a short
    // balance or a disabled button leaves it open.
    if (c.body.empty()) {
      EXPECT_EQ(harness_.callsOf("1105").size(), before);
      EXPECT_TRUE(ear.heard.empty());
      EXPECT_EQ(BattleUnionInfo::instance(true)->getName(), "Iron");
    } else {
      ASSERT_EQ(harness_.callsOf("1105").size(), before + 1);
      EXPECT_EQ(harness_.callsOf("1105").back().param, c.body);
      EXPECT_EQ(ear.heard, (std::vector<int>{1}));
      // The reply holds only a status, so the new name can come only from what was sent.
      EXPECT_EQ(BattleUnionInfo::instance(true)->getName(), c.typed);
    }
    EXPECT_EQ(harness_.top<BattleUnionEditNameUI>() != nullptr, c.open);
    EXPECT_EQ(testsupport::toastTexts(), c.toasts);
  }
}

TEST_F(BattleUnionNamePopupsTest, RenameKeepsTheNameThatWasSentWhateverTheBoxHoldsLater) {
  allianceConfig(R"({"1":100,"2":200})");
  PlayerInfo::instance(true)->setDiamond(1000);
  harness_.replyBody("1105", R"({"status":{"flag":1}})");
  harness_.game().holdAnswers("1105", std::chrono::milliseconds(3000));
  BattleUnionEditNameUI* popup = open(BattleUnionEditNameUI::createWithCCB());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(testsupport::typeInto(popup->getNameBox(), "Ironvale"));
  tap(popup->getDiamondButton());
  harness_.frame();
  // The box is changed while the answer is still held, so taking the name from the box when the
  // reply arrives would store "Other" and not the name that was paid for.
  popup->getNameBox()->setText("Other");
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(BattleUnionInfo::instance(true)->getName(), "Ironvale");
}

}  // namespace
