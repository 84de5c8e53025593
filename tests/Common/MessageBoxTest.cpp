// The message box on the popup stack: the view id of each kind, its buttons'
// layout, how it closes (buttons, a tap outside its frame, the back key) and
// in which order callbacks and closing come; the currency check and its prompts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "GoldBandTable.h"
#include "ScreenTestSupport.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/TeaCipher.h"
#include "info/PlayerInfo.h"
#include "info/SettingInfo.h"
#include "info/RechargeInfo.h"
#include "support/PictureFrames.h"
#include "support/TempDir.h"
#include "support/ToastProbe.h"

namespace {

// Joins name and type into one string, so a whole sequence of sounds can be compared at once:
// "viewClose/6" is the sound viewClose played with type 6.
class RecordingUiSounds : public UiSounds {
 public:
  void playSystemSound(const std::string& name, int type) override {
    played.push_back(name + "/" + std::to_string(type));
  }
  std::vector<std::string> played;
};

// Adds known texts, empty stores and a sound recorder to the screen fixture. Tests open a box with
// show(), act on it with press() or tap(), run some time and then ask topBox() what is left.
class MessageBoxTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The stores are singletons shared between tests, so balances, texts and tables of an earlier
    // test must go before this one puts in its own.
    clearStores();
    UiSounds::install(&sounds_);
    // Has to follow clearStores(), which throws the language manager away. The tests compare with
    // these short words; {S0} is the slot for the missing amount, as in "120 gold short".
    LanguageManager::instance(true)->loadPackText(
        "messageBoxTip,Notice,\ncommon_insufficientDiamonds,Diamonds short,\ncommon_gotoBtn,Go,\n"
        "goldNotEnoughTitle,Gold short,\ngoldNotEnoughTip,{S0} gold short,\ncommon_insufficientCrystal,Crystal short,\n"
        "BattleUnion_NotEnoughDiamond,No diamonds,\nearnRewardsLabel,Rewards,\n");
  }
  void TearDown() override {
    ScreenTest::TearDown();
    clearStores();
  }
  static void clearStores() {
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<SettingInfo>::singletonClearFunc();
  }
  // Null when the top view is not a message box, as well as when there is none, so tests take null
  // to mean that the box has closed.
  static CommonMessageBoxUI* topBox() { return dynamic_cast<CommonMessageBoxUI*>(stack().getTopView()); }
  static size_t boxesWithId(int id) {
    size_t count = 0;
    for (const CommonPanel* panel : stack().getPanels()) {
      const BaseView* view = panel->getBaseView();
      // Adds 1 or 0 from the comparison; the test of the pointer comes first so that a panel
      // without a base view is skipped and not read.
      count += view && view->getViewID() == id;
    }
    return count;
  }
  // Shows a box and lets its pop-up effect finish.
  static CommonMessageBoxUI* show(_MsgData& data) {
    PopUpViewManager::showMessage(data);
    run(0.5f);
    return topBox();
  }
  static void press(CommonMessageBoxUI* box, ControlButtonBase* button) {
    // Calls the button's handler directly, so neither position nor hit testing plays a part. tap()
    // is the helper that goes through the touch dispatcher.
    box->toTouchButton(button, engine::Control::kEventTouchUpInside);
  }
  static void tap(const engine::Vec2& where) {
    touches().touchBegan(1, where);
    touches().touchEnded(1, where);
  }
  // The item cells of a row, in order.
  static std::vector<CollectionViewCommonItem*> cellsOf(engine::ScrollView* row) {
    std::vector<CollectionViewCommonItem*> cells;
    for (engine::Node* child : row->getContainer()->getChildren()) {
      // Children that are not item cells are left out, so whatever else the container holds does
      // not disturb counts and indexes.
      if (auto* cell = dynamic_cast<CollectionViewCommonItem*>(child)) cells.push_back(cell);
    }
    return cells;
  }
  // A currency label of the coin and price centred on the confirm button.
  static void expectPriceOnConfirm(CommonMessageBoxUI* box, int coin, int price) {
    // A fatal check leaves only this helper; the test that called it goes on with its next
    // statement.
    ASSERT_NE(box, nullptr);
    CurrencyLabel* label = box->getPriceLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), box->getOkButton());
    EXPECT_EQ(label->getCurrencyId(), coin);
    EXPECT_EQ(label->getAmount(), price);
    EXPECT_EQ(label->getAmountLabel()->getString(), std::to_string(price));
    // The label is a child of the button, so its box is in the button's own space and its middle
    // is compared with half the button's size, not with a place on the screen.
    const engine::Rect bounds = label->getBoundingBox();
    const engine::Size button = box->getOkButton()->getContentSize();
    EXPECT_FLOAT_EQ((bounds.getMinX() + bounds.getMaxX()) / 2.0f, button.width / 2.0f);
    EXPECT_FLOAT_EQ((bounds.getMinY() + bounds.getMaxY()) / 2.0f, button.height / 2.0f);
  }
  RecordingUiSounds sounds_;
  static const engine::Vec2 kOutside;
  static const engine::Vec2 kInside;
};

// In the corner of the screen, clear of the box's frame. The other point is the middle of a 1704
// by 960 screen, where the frame lies.
const engine::Vec2 MessageBoxTest::kOutside(20, 20);
const engine::Vec2 MessageBoxTest::kInside(852, 480);

TEST_F(MessageBoxTest, EachKindHasItsViewIdAndASecondSystemBoxIsDropped) {
  struct KindCase {
    int msgType;
    bool isSystem;
    int viewId;
  };
  // Several kinds can share a view: 2 and 5 both open 64, and 9 gets 1 like the plain box. The
  // last row repeats kind 4 with the system flag, which wins over the kind and gives 2 in place of
  // 65.
  const KindCase cases[] = {{1, false, 1},  {2, false, 64}, {3, false, 63}, {4, false, 65},
                            {5, false, 64}, {6, false, 66}, {9, false, 1},  {4, true, 2}};
  for (const KindCase& row : cases) {
    SCOPED_TRACE(row.msgType);
    _MsgData data;
    data.msgType = static_cast<int16_t>(row.msgType);
    data.isSystem = row.isSystem;
    data.okText = "OK";
    CommonMessageBoxUI* box = show(data);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getViewID(), row.viewId);
    EXPECT_EQ(box->getMsgType(), row.msgType);
    // Emptied after each row, so that the next row cannot mistake this box for its own.
    stack().removeAllViews();
  }
  _MsgData system;
  system.content = "text";
  system.okCallback = [] {};
  PopUpViewManager::showSystemMessage(system);
  // The call sets the flag in the caller's own struct, so the struct is changed once it returns.
  EXPECT_TRUE(system.isSystem);
  // A different text tells the two requests apart: if the second box had replaced the first, or
  // the box read the caller's struct, the label would show it.
  system.content = "changed afterwards";
  PopUpViewManager::showSystemMessage(system);
  run(0.5f);
  EXPECT_EQ(boxesWithId(PopUpViewManager::kSystemMessageViewId), 1u);
  EXPECT_EQ(topBox()->getContentLabel()->getString(), "text") << "the box keeps its own copy";
}

TEST_F(MessageBoxTest, OneConfirmStandsCentredOrCancelLeftAndConfirmAHundredApart) {
  _MsgData one;
  one.content = "only content";
  one.okText = "OK";
  CommonMessageBoxUI* box = show(one);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentLabel()->getString(), "only content");
  EXPECT_TRUE(box->getOkButton()->isVisible());
  EXPECT_FALSE(box->getCancelButton()->isVisible());
  EXPECT_NEAR(box->getOkButton()->getPositionX(), CommonMessageBoxUI::kWidth / 2, 1.0f) << "whole points";
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), "OK");
  stack().removeAllViews();

  _MsgData two;
  two.okText = "Yes";
  two.cancelText = "No";
  box = show(two);
  const float okX = box->getOkButton()->getPositionX();
  const float cancelX = box->getCancelButton()->getPositionX();
  EXPECT_LT(cancelX, okX);
  // The 100 lies between the buttons' edges, so their centres are one button width more than that
  // apart, with the middle of the box halfway between them.
  EXPECT_FLOAT_EQ(okX - cancelX, box->getOkButton()->getContentSize().width + 100.0f);
  EXPECT_NEAR((okX + cancelX) / 2, CommonMessageBoxUI::kWidth / 2, 1.0f);
  stack().removeAllViews();

  _MsgData untitled;
  untitled.okCallback = [] {};
  box = show(untitled);
  EXPECT_TRUE(box->getOkButton()->isVisible()) << "a callback keeps the button";
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), "");
}

TEST_F(MessageBoxTest, ATapOutsideTheFrameClosesAClosableBoxAndRunsItsCloseCallback) {
  int closed = 0;
  _MsgData data;
  data.content = "tap outside";
  data.okText = "OK";
  // One counter serves all the ways of closing and is not reset, so the expected values run 1, 2,
  // 3 and a callback that ran twice would show at the next check.
  data.closeCallback = [&] { ++closed; };
  CommonMessageBoxUI* box = show(data);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->getShowCloseBtn());
  // Tried before the tap outside, while there is still a box that a wrong hit test could close.
  tap(kInside);
  EXPECT_EQ(topBox(), box) << "a tap on the frame does nothing";
  EXPECT_EQ(closed, 0);
  tap(kOutside);
  run(0.5f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(topBox(), nullptr);

  // The frame's close button: the close sound, the callback, closed; other events do nothing.
  box = show(data);
  // Another event comes first, because the box must still be there when the real one follows. The
  // handler does without a sender.
  box->onTerminate(nullptr, engine::Control::kEventTouchDown);
  EXPECT_EQ(topBox(), box);
  box->onTerminate(nullptr, engine::Control::kEventTouchUpInside);
  run(0.5f);
  EXPECT_EQ(closed, 2);
  // The list holds a single entry although the box had already been closed once by a tap outside,
  // so that way of closing plays no sound here.
  EXPECT_EQ(sounds_.played, std::vector<std::string>{"viewClose/6"});
  EXPECT_EQ(topBox(), nullptr);

  // The back key (over a screen, as always in the hall): the callback, and the stack closes the box.
  view("hall", fullScreen(4))->pushSelfToViewStack();
  // Shown after the hall is pushed, so that the box lies on top and is the panel the back key
  // reaches.
  show(data);
  stack().popBackPanelFromBackClick();
  run(0.5f);
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(topBox(), nullptr);
}

TEST_F(MessageBoxTest, ABoxThatIsNotClosableIgnoresTheBackKeyAndOutsideTaps) {
  int closed = 0;
  _MsgData data;
  data.content = "must answer";
  data.okText = "OK";
  // This one flag takes away the close button, the back key and the tap outside, and the close
  // callback along with them.
  data.closable = false;
  data.closeCallback = [&] { ++closed; };
  view("hall", fullScreen(4))->pushSelfToViewStack();
  CommonMessageBoxUI* box = show(data);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->getShowCloseBtn());
  EXPECT_FALSE(box->getBackClickToClose());
  // Three attempts in a row: the back key through the stack, a tap outside, and the box's own back
  // handler called directly, so that the box has to refuse it by itself.
  stack().popBackPanelFromBackClick();
  tap(kOutside);
  box->onBackClick();
  run(0.5f);
  EXPECT_EQ(topBox(), box);
  EXPECT_EQ(closed, 0) << "the close callback is not kept";
  // The confirm button is not affected by closable and remains the way out.
  press(box, box->getOkButton());
  run(0.5f);
  EXPECT_EQ(topBox(), nullptr);
}

TEST_F(MessageBoxTest, ACallbackRunsBeforeItsBoxClosesAndMayPushAnotherBox) {
  _MsgData data;
  data.okText = "OK";
  // Declared ahead of the callback, which captures it by reference. The pointer is read when the
  // button is pressed, by which time show() has returned the box.
  CommonMessageBoxUI* first = nullptr;
  bool firstWasThere = false;
  data.okCallback = [&] {
    // Asked from inside the callback, so true means that the box was still on the stack while its
    // callback ran.
    firstWasThere = stack().viewIsExist(first);
    // This data is gone as soon as the callback returns; the box can outlive it because it keeps
    // its own copy.
    _MsgData next;
    next.content = "pushed by the callback";
    next.okText = "OK";
    PopUpViewManager::showMessage(next);
  };
  first = show(data);
  ASSERT_NE(first, nullptr);
  press(first, first->getOkButton());
  run(0.5f);
  EXPECT_TRUE(firstWasThere);
  // The pushed box lies above the first one when the first closes, so closing has to remove the
  // box that was pressed and not whatever is on top.
  ASSERT_NE(topBox(), nullptr);
  EXPECT_EQ(topBox()->getContentLabel()->getString(), "pushed by the callback");

  _MsgData kept;
  kept.okText = "OK";
  kept.closeOnOk = false;
  int confirmed = 0;
  kept.okCallback = [&] { ++confirmed; };
  CommonMessageBoxUI* stays = show(kept);
  press(stays, stays->getOkButton());
  run(0.5f);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(topBox(), stays) << "closeOnOk off keeps the box";
}

TEST_F(MessageBoxTest, TheCurrencyCheckAnswersAndRaisesTheFittingPrompt) {
  struct CurrencyCase {
    const char* name;
    int coin;
    int holding;
    int price;
    bool rechargeOpen;
    bool showPrompt;
    bool enough;
    const char* toast;  // "" for none
    int boxViewId;      // 0 for none
  };
  // Holding exactly the price is enough for each coin. Too few diamonds give a toast while
  // recharging is closed and a box while it is open. Crystal gives its toast even with recharging
  // open, and gold opens the offer even with it closed. Without showPrompt the answer is the same
  // but nothing appears.
  const CurrencyCase cases[] = {
      {"diamonds equal", 1, 50, 50, false, true, true, "", 0},
      {"diamonds over", 1, 60, 50, false, true, true, "", 0},
      {"diamonds short, recharge closed", 1, 40, 50, false, true, false, "E:No diamonds", 0},
      {"diamonds short, recharge open", 1, 40, 50, true, true, false, "", 1},
      {"diamonds short, no prompt", 1, 40, 50, true, false, false, "", 0},
      {"crystal equal", 2, 7, 7, false, true, true, "", 0},
      {"crystal short", 2, 6, 7, true, true, false, "E:Crystal short", 0},
      {"crystal short, no prompt", 2, 6, 7, true, false, false, "", 0},
      {"gold equal", 3, 300, 300, false, true, true, "", 0},
      {"gold over", 3, 301, 300, false, true, true, "", 0},
      {"gold short", 3, 180, 300, false, true, false, "", 65},
      {"gold short, no prompt", 3, 180, 300, false, false, false, "", 0},
  };
  for (const CurrencyCase& row : cases) {
    SCOPED_TRACE(row.name);
    stack().removeAllViews();
    // The stack and the toasts are both cleared, since each row expects its own prompt or none,
    // and one left over would be counted as its own.
    MessageTip::instance(true)->clearCurTip();
    PlayerInfo* player = PlayerInfo::instance(true);
    // The coins not under test are set to 0, so a check that looked at the wrong balance would
    // answer "short" where the row expects enough.
    player->setDiamond(row.coin == 1 ? row.holding : 0);
    player->setCrystal(row.coin == 2 ? row.holding : 0);
    player->setGold(row.coin == 3 ? row.holding : 0);
    player->setOpenRecharge(row.rechargeOpen);
    EXPECT_EQ(PopUpViewManager::haveEnoughCurrency(row.coin, row.price, row.showPrompt, nullptr), row.enough);
    run(0.5f);
    EXPECT_EQ(testsupport::toastTexts(),
              row.toast[0] ? std::vector<std::string>{row.toast} : std::vector<std::string>{});
    CommonMessageBoxUI* box = topBox();
    EXPECT_EQ(box ? box->getViewID() : 0, row.boxViewId);
    if (box && row.boxViewId == 1) {
      EXPECT_EQ(box->getContentLabel()->getString(), "Diamonds short");
      EXPECT_FALSE(box->getCancelButton()->isVisible()) << "one button";
    }
  }
}

TEST_F(MessageBoxTest, TheGoldOfferNamesTheShortfallAndPaysOnlyWithEnoughDiamonds) {
  testsupport::TempDir tables;
  screentest::writeTwoGoldADiamondTable(tables);
  // The paths must be set before RechargeInfo is first asked, so that it can find this table.
  // SetUp has already cleared any earlier instance.
  files().setSearchPaths({tables.path(), "universal", "img_zh"});
  // The table's rate of 20000 ten-thousandths is 2 gold for a diamond, so 120 gold cost 120 / 2 =
  // 60 diamonds.
  const int diamonds = RechargeInfo::instance(true)->getDiamondPayToGold(120);
  ASSERT_EQ(diamonds, 60) << "the bands' price of 120 gold";
  for (const bool rich : {false, true}) {
    SCOPED_TRACE(rich);
    stack().removeAllViews();
    MessageTip::instance(true)->clearCurTip();
    PlayerInfo* player = PlayerInfo::instance(true);
    // 300 - 180 = 120 gold are missing, which is the amount priced above. The player then holds
    // either 60 diamonds, exactly enough, or 59, one too few.
    player->setGold(180);
    player->setDiamond(rich ? diamonds : diamonds - 1);
    player->setOpenRecharge(false);
    int paid = 0;
    // False for the rich player too: the answer is about the gold held now, and the callback runs
    // later, if the offer is confirmed and can be paid.
    EXPECT_FALSE(PopUpViewManager::haveEnoughCurrency(3, 300, true, [&] { ++paid; }));
    run(0.5f);
    CommonMessageBoxUI* offer = topBox();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getViewID(), 65);
    EXPECT_EQ(offer->getContentLabel()->getString(), "120 gold short");
    // Two spaces leave the face of the button to the price label, which stands centred on it.
    EXPECT_EQ(offer->getOkButton()->getCurrentTitle(), "  ");
    EXPECT_EQ(offer->getPrice(), diamonds);
    press(offer, offer->getOkButton());
    run(0.5f);
    EXPECT_EQ(paid, rich ? 1 : 0);
    EXPECT_EQ(testsupport::toastTexts(),
              rich ? std::vector<std::string>{} : std::vector<std::string>{"E:No diamonds"});
    EXPECT_EQ(topBox(), nullptr) << "the offer closes either way";
  }
}

TEST_F(MessageBoxTest, AwardBoxesCelebrateOnlyForTheirOwnKindAndLayTheRowOut) {
  struct AwardCase {
    int msgType;
    std::vector<std::string> sounds;
    bool effects;
  };
  // Kinds 5 and 2 open the same view, 64, so the sound and the effects must depend on the kind and
  // not on the view id.
  const AwardCase cases[] = {{5, {"getAward/6"}, true}, {2, {}, false}};
  for (const AwardCase& row : cases) {
    SCOPED_TRACE(row.msgType);
    sounds_.played.clear();
    _MsgData data;
    data.msgType = static_cast<int16_t>(row.msgType);
    data.okText = "OK";
    data.awards = {{1, 1, 10}, {1, 2, 20}, {1, 3, 30}};
    // The pictures are registered before the box is shown, so that each cell finds its icon's
    // frame when it is filled.
    for (int id = 1; id <= 3; ++id) testsupport::addFrame(getItemInfoByType(ItemTypeCoin, id, false, false).icon, 50, 50);
    // Not shown through show(), whose half second would let the effects move on before they are
    // checked. The full second at the end of the round is there to see them finish.
    PopUpViewManager::showMessage(data);
    CommonMessageBoxUI* box = topBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(sounds_.played, row.sounds);
    EXPECT_TRUE(box->getAwardBgNode()->isVisible());
    EXPECT_EQ(box->getEffectSprite1()->isVisible(), row.effects);
    EXPECT_EQ(box->getEffectSprite2()->isVisible(), row.effects);
    EXPECT_EQ(box->getAwardLabel()->getString(), "Rewards") << "the caption without a content";
    // Three cells of 176, 40 apart: 608, narrower than the 760 of the row's node, so it does not scroll.
    ASSERT_NE(box->getItemScrollView(), nullptr);
    EXPECT_FLOAT_EQ(box->getItemScrollView()->getContentSize().width, 608.0f);
    EXPECT_FLOAT_EQ(box->getItemScrollView()->getViewSize().width, 608.0f);
    EXPECT_FALSE(box->getItemScrollView()->isTouchEnabled());
    // One item cell of style 3 for each award, 216 apart, at half the row node's height.
    const auto cells = cellsOf(box->getItemScrollView());
    ASSERT_EQ(cells.size(), 3u);
    const float middle = box->getItemScrollView()->getParent()->getContentSize().height / 2.0f;
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cells[i]->getStyle(), ItemStyle_NoNameBigCount);
      EXPECT_EQ(cells[i]->getContentSize(), engine::Size(176, 176));
      // The first centre is half a cell in, 176 / 2 = 88, and each step is a cell and a gap, 176 +
      // 40 = 216: 88, 304, 520.
      EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 88.0f + static_cast<float>(i) * 216.0f);
      EXPECT_FLOAT_EQ(cells[i]->getPositionY(), middle);
      EXPECT_EQ(cells[i]->getCountLabel()->getString(), std::to_string(10 * (i + 1)));
      EXPECT_EQ(cells[i]->getIcon()->getSourceName(), getItemInfoByType(ItemTypeCoin, static_cast<int>(i) + 1, false, false).icon);
    }
    EXPECT_EQ(box->getPriceLabel(), nullptr) << "no price on an award box";
    run(1.0f);
    EXPECT_FALSE(box->getEffectSprite2()->isVisible()) << "the effects hide when they end";
    stack().removeAllViews();
  }
}

TEST_F(MessageBoxTest, ABuyBoxShowsItsRowAndAnUnknownKindKeepsTheLayoutsButtons) {
  _MsgData buy;
  buy.msgType = 3;
  buy.okText = "Buy";
  buy.content = "two items";
  buy.awards = {{1, 1, 1}, {1, 2, 1}};
  buy.coinId = 1;
  buy.price = 25;
  PopUpViewManager::showMessage(buy);
  // Looked at without running any time, so the row, its cells and the price have to be in place as
  // soon as showMessage returns.
  CommonMessageBoxUI* box = topBox();
  ASSERT_NE(box, nullptr);
  engine::ScrollView* row = box->getItemScrollView();
  ASSERT_NE(row, nullptr);
  // Two cells and the one gap between them, 328 + 40 = 368. These cells are 164 square, smaller
  // than the 176 of an award box.
  EXPECT_FLOAT_EQ(row->getContentSize().width, 2 * 164.0f + 40.0f);
  EXPECT_FLOAT_EQ(row->getContentSize().height, 164.0f);
  EXPECT_TRUE(row->getParent()->getParent()->isVisible()) << "the row's frame shows";
  EXPECT_FALSE(box->getAwardLabel()->getParent()->isVisible()) << "the award caption's frame hides";
  EXPECT_EQ(box->getAwardLabel()->getString(), "two items");
  EXPECT_FLOAT_EQ(box->getAwardLabel()->getPositionY(), row->getParent()->getPositionY() - 40.0f);
  const auto cells = cellsOf(row);
  ASSERT_EQ(cells.size(), 2u);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->getContentSize(), engine::Size(164, 164));
    // 82 is half a cell and 204 a cell and a gap, so the centres are at 82 and 286 in the row of
    // 368.
    EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 82.0f + static_cast<float>(i) * 204.0f);
    EXPECT_FLOAT_EQ(cells[i]->getPositionY(), 82.0f);
  }
  expectPriceOnConfirm(box, 1, 25);
  stack().removeAllViews();

  // The not-enough box carries the same price.
  _MsgData offer;
  offer.msgType = 4;
  offer.okText = "  ";
  offer.coinId = 1;
  offer.price = 60;
  PopUpViewManager::showMessage(offer);
  expectPriceOnConfirm(topBox(), 1, 60);
  stack().removeAllViews();

  // Copied with its coin and price, so the price label is missing because there are no items and
  // not because no price was given.
  _MsgData empty = buy;
  empty.awards.clear();
  PopUpViewManager::showMessage(empty);
  EXPECT_EQ(topBox()->getItemScrollView(), nullptr) << "no row without items";
  EXPECT_EQ(topBox()->getPriceLabel(), nullptr) << "nor a price";
  stack().removeAllViews();

  _MsgData other;
  // This kind ignores the content and title it is given. Both buttons stay visible although there
  // is no cancel text, which hides the cancel button in a plain box.
  other.msgType = 9;
  other.content = "not shown";
  other.okText = "ignored";
  PopUpViewManager::showMessage(other);
  box = topBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentLabel()->getString(), "") << "no content";
  EXPECT_TRUE(box->getOkButton()->isVisible());
  EXPECT_TRUE(box->getCancelButton()->isVisible()) << "the layout's look";
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), "");
}

}  // namespace
