// The nickname change opened from the own player card and driven through the
// shared screen harness against the loopback game server: free and paid
// renames, the name rules in their order with the display length of role
// creation, one rename request at a time and the name that was sent kept
// for the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/ScenarioTables.h"
#include "support/PlayerCard.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeNicknameUI.h"

namespace {

// Stored as long long because it does not fit 32 bits. The card is opened with this same id, so it
// is the own card and its name button leads to the rename dialog.
constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;
// Names may have a display length of 4 to 12, one rename is free and later ones cost 200 of
// currency 1, the diamonds.
constexpr const char* kConfig = R"({"MinLen":4,"MaxLen":12,"FreeNum":1,"RenameRequest":{"ID":1,"T":1,"N":200}})";

// Short form for texts without inserted values; the length error needs its two limits and goes to
// the manager directly.
std::string lang(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

class ChangeNicknameUITest : public ::testing::Test {
 protected:
  // The rename count starts at 1, which still falls within the one free rename of kConfig, so a
  // test that changes neither gets a free rename.
  void SetUp() override {
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnId);
    player->setNick("Commander");
    player->setChangeNickSum(1);
    player->setDiamond(1000);
    // The table is loaded first and the config row set afterwards, so that loading cannot replace
    // the test's values.
    CFGPublic::load(false);
    setConfig(kConfig);
    testsupport::openCardScene(harness_);
    harness_.reply(ChangeNicknameUI::kRequest, "{}");
  }
  // Removes the windows and runs a last frame while the harness is still alive, since the members
  // are destroyed only after this.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
  // Tests call this before openFromCard, so that the dialog is opened with the new limits and
  // price.
  void setConfig(const char* value) { testsupport::setPublicRow(ChangeNicknameUI::kConfigRow, value); }
  void settle() { harness_.settle(); }
  ChangeNicknameUI* openFromCard() {
    return testsupport::openFromOwnCard<ChangeNicknameUI>(harness_, card_, kOwnId, kOwnServer,
                                                [](PlayerCardUI* page) { return page->getNameButton(); });
  }

  // Comes before harness_ so that it is destroyed after it.
  testsupport::HeldTable<CFGPublic> heldPublic_;
  testsupport::ScreenHarness harness_;
  PlayerCardUIMenu* card_ = nullptr;
};

TEST_F(ChangeNicknameUITest, FreeRenamesAreSentAtOnceAndPaidOnesOnlyWhenThePlayerCanPay) {
  struct Row {
    const char* name;
    const char* config;
    int16_t renames;
    int32_t diamonds;
    bool paid;
    bool sent;
  };
  // A rename is free while the count is not above "FreeNum": 1 against 1 is free, 2 against 1 is
  // paid. Without "FreeNum" the limit is 0, so a count of 1 already has to pay. The price is 200,
  // so 1000 diamonds are enough and 100 are not.
  const Row rows[] = {
      {"within the free renames, nothing held", kConfig, 1, 0, false, true},
      {"past them, enough diamonds", kConfig, 2, 1000, true, true},
      {"past them, too few diamonds", kConfig, 2, 100, true, false},
      {"no free rename at all", R"({"MinLen":4,"MaxLen":12,"RenameRequest":{"ID":1,"T":1,"N":200}})", 1, 100, true,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setConfig(row.config);
    // Count and diamonds are set before the dialog opens, as its free label and price label depend
    // on them.
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setChangeNickSum(row.renames);
    player->setDiamond(row.diamonds);
    ChangeNicknameUI* dialog = openFromCard();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewID(), ChangeNicknameUI::kViewId);
    EXPECT_EQ(dialog->getFreeLabel()->isVisible(), !row.paid);
    EXPECT_EQ(dialog->getCoinLabel()->isVisible(), row.paid);
    if (row.paid) {
      EXPECT_EQ(dialog->getCoinLabel()->getCurrencyId(), 1);
      EXPECT_EQ(dialog->getCoinLabel()->getAmount(), 200);
    }
    // The harness keeps the calls of earlier rows, so only the increase is compared.
    const size_t before = harness_.callsOf(ChangeNicknameUI::kRequest).size();
    ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "Rookie"));
    ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
    settle();
    EXPECT_EQ(harness_.callsOf(ChangeNicknameUI::kRequest).size(), before + (row.sent ? 1 : 0));
    EXPECT_EQ(player->getNick(), row.sent ? "Rookie" : "Commander");
    // A rename that went through raises the count by one, for example from 2 to 3 in the paid row;
    // one that was not sent leaves it alone.
    EXPECT_EQ(player->getChangeNickSum(), row.renames + (row.sent ? 1 : 0));
    // Puts the old name back, since the next row expects "Commander" when nothing is sent.
    player->setNick("Commander");
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(ChangeNicknameUITest, AGoldRenameGoesOutOnceThePlayerTakesTheOfferedExchange) {
  // The rename costs 500 of currency 3, the gold. The player holds 100, so 400 are lacking.
  setConfig(R"({"MinLen":4,"MaxLen":12,"FreeNum":0,"RenameRequest":{"ID":3,"T":1,"N":500}})");
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setGold(100);
  player->setDiamond(1000);
  ChangeNicknameUI* dialog = openFromCard();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "Rookie"));
  ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
  settle();
  // Too little gold: the box offers the shortfall for diamonds; nothing is sent yet.
  auto* offer = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(harness_.callsOf(ChangeNicknameUI::kRequest).empty());
  ASSERT_TRUE(testsupport::tap(offer->getOkButton()));
  settle();
  // Taking the offer carries on with the rename that was waiting: the request goes out without a
  // second press of the confirm button.
  EXPECT_EQ(harness_.callsOf(ChangeNicknameUI::kRequest).size(), 1u);
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr) << "the offer is not made again";
  EXPECT_EQ(player->getNick(), "Rookie");
}

// The first rule that fails decides the message: empty, then length, then spaces, then characters
// that are not allowed. "a bc" breaks two rules with a minimum of 5, and its length of 4 is what
// gets reported.
TEST_F(ChangeNicknameUITest, TheNameRulesApplyInTheirOrder) {
  struct Row {
    const char* name;
    std::string text;
    int minimum;
    int maximum;
    const char* key;  // "" when accepted
  };
  // An ASCII letter counts 1 and a two-byte or three-byte character counts 2, so four three-byte
  // characters make 8 and seven make 14, above the limit of 12. The literal "\xC3\xA9" "abc" is
  // split because a hex escape takes in every hex digit that follows, and a, b and c are hex
  // digits.
  const Row rows[] = {
      {"empty first", "", 4, 12, "please_input_nick"},
      {"three letters", "abc", 4, 12, "createRole_nickLenError"},
      {"four letters", "abcd", 4, 12, ""},
      {"four three-byte characters (8)", "\xE9\x93\x81\xE8\xB0\xB7\xE6\x8C\x87\xE6\x8C\xA5", 4, 12, ""},
      {"seven three-byte characters (14)",
       "\xE9\x93\x81\xE8\xB0\xB7\xE6\x8C\x87\xE6\x8C\xA5\xE5\xAE\x98\xE5\xA4\xA7\xE4\xBA\xBA", 4, 12,
       "createRole_nickLenError"},
      {"a two-byte letter then three letters (5)", "\xC3\xA9" "abc", 5, 5, ""},
      {"one two-byte letter (2)", "\xC3\xA9", 2, 2, ""},
      {"five letters with a space", "ab cde", 4, 12, "haveSpaceStr"},
      {"three letters with a space: length first", "a bc", 5, 12, "createRole_nickLenError"},
      {"an emoji", "abc\xF0\x9F\x98\x80", 4, 12, "createRole_ilg_text"},
      {"missing limits refuse every name", "abcd", 0, 0, "createRole_nickLenError"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ChangeNicknameUI::faultKey(row.text, row.minimum, row.maximum), row.key);
  }
  // Absent limits are read as 0, and by the last row above limits of 0 refuse a name such as
  // "abcd", while the free renames are still read.
  const auto missing = ChangeNicknameUI::readConfig(R"({"FreeNum":2})");
  EXPECT_EQ(missing.minLength, 0);
  EXPECT_EQ(missing.maxLength, 0);
  EXPECT_EQ(missing.freeRenames, 2);
}

TEST_F(ChangeNicknameUITest, ARefusedNameShowsItsToastAndSendsNothing) {
  ChangeNicknameUI* dialog = openFromCard();
  ASSERT_NE(dialog, nullptr);
  // Six characters pass the length rule, so it is the space that is refused.
  ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "ab cde"));
  ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
  settle();
  EXPECT_TRUE(harness_.callsOf(ChangeNicknameUI::kRequest).empty());
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + lang("haveSpaceStr"));
  // The new text replaces the old one. Were it appended, the name would have a valid length and
  // still contain a space, giving the other toast.
  ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "abc"));
  ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
  settle();
  EXPECT_EQ(testsupport::toastTexts().back(),
            "E:" + LanguageManager::instance(true)->getLanguage("createRole_nickLenError", "4", "12"));
  // A refused name leaves the same dialog open, so the player can correct it.
  EXPECT_EQ(harness_.top<ChangeNicknameUI>(), dialog);
}

TEST_F(ChangeNicknameUITest, ADoublePressRenamesOnceToTheNameThatWasSent) {
  ChangeNicknameUI* dialog = openFromCard();
  ASSERT_NE(dialog, nullptr);
  // The answer is held so that the second press and the new text fall between the request and its
  // reply.
  harness_.game().holdAnswers(ChangeNicknameUI::kRequest, std::chrono::milliseconds(5000));
  ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "Rookie"));
  ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(ChangeNicknameUI::kRequest).size() == 1; }));
  EXPECT_TRUE(dialog->isRenamePending());
  ASSERT_TRUE(testsupport::tap(dialog->getConfirmButton()));
  // The box now differs from the name on its way. The reply has to apply the name that was sent,
  // so the checks below expect "Rookie" and not "Veteran".
  ASSERT_TRUE(testsupport::typeInto(dialog->getNameBox(), "Veteran"));
  harness_.http().releaseHeld();
  settle();
  const auto calls = harness_.callsOf(ChangeNicknameUI::kRequest);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param, R"({"NN":"Rookie"})");
  EXPECT_EQ(PlayerInfo::instance(true)->getNick(), "Rookie");
  // The count goes from 1 to 2, once, in spite of the two presses.
  EXPECT_EQ(PlayerInfo::instance(true)->getChangeNickSum(), 2);
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + lang("ChangeNickNameUI_renameSuccss"));
  // Success closes the dialog and uncovers the same card, whose name label has to show the new
  // name without being opened again.
  EXPECT_EQ(harness_.top<PlayerCardUIMenu>(), card_);
  auto* shown = testsupport::find<engine::Label>(card_->getCardPage(), "name_label");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getString(), "Rookie");
}

}  // namespace
