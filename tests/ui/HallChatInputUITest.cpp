// The chat input bar's send rules: empty texts, lengths counted in UTF-8
// characters (stray bytes one each), the cool-down started by the first
// attempt, a clock set back, and emoticons past the limit.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include <cstdio>

#include "engine/textures/SpriteFrameCache.h"
#include "foundation/Utf8Utils.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "support/ScreenScene.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatInputRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputIconUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "Common/component/ControlButtonBase.h"

namespace {

// Fixture for the send rules alone, without the bar's view. Times are passed in by the tests, so
// no clock has to be moved, and sent_ collects what reaches the send function.
class ChatInputRulesTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    director().runWithScene(testsupport::ScreenScene::create());
    director().step(0.0f);
    input_.setSendFunction([this](std::string text) { sent_.push_back(text); });
  }
  // The newest toast, or an empty string when there is none, so a case can state "no toast" as "".
  std::string lastToast() {
    const std::vector<std::string> toasts = testsupport::toastTexts();
    return toasts.empty() ? std::string() : toasts.back();
  }

  ChatInputRules input_;
  std::vector<std::string> sent_;
};

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The cases share one ChatInputRules and run in order, each starting from the cool-down the
// previous ones left. Moving or removing a row changes the results after it.
TEST_F(ChatInputRulesTest, SendsAreCheckedForEmptinessLengthAndCoolDown) {
  EXPECT_EQ(input_.getCd(), 10) << "no \"ChatColdTime\" row";
  EXPECT_EQ(input_.getMaxLen(), 100);
  struct Case {
    const char* name;
    std::string text;
    int32_t at;
    ChatInputRules::SendResult result;
    std::string toast;
  };
  // 100 characters of one- to four-byte sequences and a stray byte.
  const std::string hundred = repeat("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 24) + "b" + "\x80" + "cd";
  // 24 groups of four characters are 96, then b, the stray byte, c and d make 100. In bytes the
  // text is 244 long, so a limit counted in bytes would refuse it.
  ASSERT_EQ(utf8CharacterCount(hundred), 100u);
  // The refused long text at 1000 starts the ten seconds, so 1004 has 6 left. The refusal at 1004
  // does not start them again, since 1010 goes out. At 900 the clock is behind 1020, so counting
  // restarts there: 905 has 5 left and 910 is sent.
  const Case cases[] = {
      {"empty", "", 1000, ChatInputRules::Send_Empty, "E:输入内容不能为空"},
      {"first attempt too long starts the clock", hundred + "x", 1000, ChatInputRules::Send_TooLong, "E:输入内容过长"},
      {"within the cool-down", "hi", 1004, ChatInputRules::Send_TooSoon, "E:发言过快，请6秒后再试"},
      {"100 characters after it", hundred, 1010, ChatInputRules::Send_Sent, ""},
      {"4 s later", "hi", 1014, ChatInputRules::Send_TooSoon, "E:发言过快，请6秒后再试"},
      {"spaces only are text", "   ", 1020, ChatInputRules::Send_Sent, ""},
      {"clock set back resets silently", "hi", 900, ChatInputRules::Send_ClockBack, ""},
      {"then the cool-down counts from there", "hi", 905, ChatInputRules::Send_TooSoon, "E:发言过快，请5秒后再试"},
      {"and ends", "hi", 910, ChatInputRules::Send_Sent, ""},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageTip::instance(true)->clearCurTip();
    // Both the toast on show and those waiting are dropped. Otherwise a case that expects no toast
    // would see the one from the case before.
    MessageTip::clearTipQueue();
    EXPECT_EQ(input_.trySend(c.text, c.at), c.result);
    EXPECT_EQ(lastToast(), c.toast);
    if (c.result == ChatInputRules::Send_Sent) expected.push_back(c.text);
  }
  EXPECT_EQ(sent_, expected) << "the text goes out exactly as typed";

  // A fresh object with no send function: trySend still reports Send_Sent, and two sends in the
  // same second both pass with the cool-down at -1.
  ChatInputRules unlimited;
  unlimited.setCd(-1);
  EXPECT_EQ(unlimited.trySend("a", 10), ChatInputRules::Send_Sent);
  EXPECT_EQ(unlimited.trySend("b", 10), ChatInputRules::Send_Sent) << "a negative cool-down is off";
}

// An emoticon counts as the nine characters of its tag, not as one picture. 91 + 9 = 100 just
// fits; the next would make 109, and the text must not be left with part of a tag.
TEST_F(ChatInputRulesTest, EmoticonsPastTheLimitLeaveTheTextAsItWas) {
  std::string text = repeat("x", 91);
  EXPECT_TRUE(input_.appendEmoticon(text, "#img=100#"));
  EXPECT_EQ(text, repeat("x", 91) + "#img=100#");
  EXPECT_FALSE(input_.appendEmoticon(text, "#img=101#"));
  EXPECT_EQ(text, repeat("x", 91) + "#img=100#");
  EXPECT_EQ(lastToast(), "E:输入内容过长");
}

}  // namespace

namespace {

// The bar's view as the player uses it: the hint while empty, an empty send,
// a sent text leaving the box empty, and an emoticon that would pass the
// limit refused from the picker.
class HallChatInputBarTest : public ::testing::Test {
 protected:
  // The icon frames are registered before the test opens the picker, which needs them for its
  // icons to have a size that can be tapped.
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    ui_.openScreenScene();
    for (int k = 1; k <= HallChatInputIconUI::kIconCount; ++k) {
      char frame[32];
      std::snprintf(frame, sizeof frame, "chat_ico_%02d.png", k);
      engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(frame);
      testsupport::addFrame(frame, 60, 50);
    }
    bar_ = HallChatInputUI::showUI(engine::Size(1434.0f, 100.0f));
    // A fatal failure in SetUp makes the framework skip the test body, so bar_ is not used while
    // null.
    ASSERT_NE(bar_, nullptr);
    bar_->setSendFunction([this](std::string text) { sent_.push_back(text); });
    ui_.scene()->addChild(bar_, -1);
    ui_.frame();
  }
  std::string lastToast() {
    const std::vector<std::string> toasts = testsupport::toastTexts();
    return toasts.empty() ? std::string() : toasts.back();
  }
  testsupport::ScreenHarness ui_;
  HallChatInputUI* bar_ = nullptr;
  std::vector<std::string> sent_;
};

// Goes through the real buttons and edit box, so it covers the wiring between bar, picker and
// rules that the rule tests above leave out.
TEST_F(HallChatInputBarTest, TheBarSendsWhatWasTypedAndRefusesAnEmoticonPastTheLimit) {
  const std::string hint = LanguageManager::instance(true)->getLanguage("chat_input_tips");
  EXPECT_EQ(bar_->getTipsLabel()->getString(), hint);
  ASSERT_TRUE(testsupport::tap(bar_->getSendButton()));
  EXPECT_EQ(lastToast(), "E:输入内容不能为空");
  EXPECT_TRUE(sent_.empty());

  // 95 characters are within the limit for sending but leave room for only 5 more, fewer than an
  // emoticon tag needs.
  ASSERT_TRUE(testsupport::typeInto(bar_->getEditBox(), std::string(95, 'a')));
  ASSERT_TRUE(testsupport::tap(bar_->getIconButton()));
  auto* picker = ui_.top<HallChatInputIconUI>();
  ASSERT_NE(picker, nullptr);
  // The refusal has to come back through the bar: the picker only hands over a tag, and the bar
  // compares it with the text in its box.
  ASSERT_TRUE(testsupport::tap(picker->getIconRoot()->getChildByTag(HallChatInputIconUI::kFirstTag)));
  EXPECT_EQ(lastToast(), "E:输入内容过长");
  EXPECT_EQ(bar_->getEditBox()->getText(), std::string(95, 'a')) << "95 + 9 characters would pass 100";

  ASSERT_TRUE(testsupport::tap(bar_->getSendButton())) << "the tap outside closes the picker";
  // The first tap was used up by the open picker. This second one reaches the bar, and the single
  // entry in sent_ shows that the first sent nothing.
  ASSERT_TRUE(testsupport::tap(bar_->getSendButton()));
  EXPECT_EQ(sent_, std::vector<std::string>{std::string(95, 'a')});
  EXPECT_TRUE(bar_->getEditBox()->getText().empty());
  // The hint comes back once the box has been emptied by the send.
  EXPECT_EQ(bar_->getTipsLabel()->getString(), hint);
}

}  // namespace
