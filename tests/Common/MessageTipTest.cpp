// The toasts on a stepped clock: the tip queue's order, replacement and
// hand-over, the text UI tips' stacking, the toasts' timing and sound, and
// their pictures as the font-metric model measures them. Also the queue as
// the answer to the data store's error tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CoinAdditionTip.h"
#include "Common/component/ErrorTip.h"
#include "Common/component/ImageTextTip.h"
#include "Common/component/MessageTip.h"
#include "Common/component/NoticeTip.h"
#include "Common/component/TextTip.h"
#include "Common/component/TextUiTip.h"
#include "ScreenTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "foundation/LanguageManager.h"
#include "info/ErrorTips.h"
#include "info/PlayerInfo.h"
#include "support/ToastProbe.h"

namespace {

// Stands in for the sound player and writes each call down as one string, name then type, so a
// whole run of sounds can be compared with a list such as {"errorTip/5"}.
class RecordingUiSounds : public UiSounds {
 public:
  void playSystemSound(const std::string& name, int type) override {
    played.push_back(name + "/" + std::to_string(type));
  }
  std::vector<std::string> played;
};

class MessageTipTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The queue is a singleton that would carry its toasts and waiting records from one test into
    // the next, so it is cleared on both sides of each test.
    Singleton<MessageTip>::singletonClearFunc();
    UiSounds::install(&sounds_);
  }
  void TearDown() override {
    Singleton<MessageTip>::singletonClearFunc();
    ScreenTest::TearDown();
  }
  // Fetched anew on each call rather than kept, so it still gives the live queue after a test has
  // cleared the singleton midway.
  static MessageTip& tips() { return *MessageTip::instance(true); }
  // The text of the queued toast on screen, or "" when none shows.
  static std::string showing() {
    // The current tip is null while the queue is idle. As "" stands for that, a test must give its
    // toasts a text that isn't empty.
    const BaseTip* tip = MessageTip::getCurrentTip();
    return tip ? tip->getInfo().text : "";
  }
  // The toasts with the queue's tag on the scene (more than one only during a hand-over).
  size_t tipsOnScene() const {
    size_t count = 0;
    // The comparison adds 1 for a child with the tag and 0 for any other.
    for (const engine::Node* child : scene_->getChildren()) count += child->getTag() == MessageTip::kCurrentTipTag;
    return count;
  }
  // Adds frames of the given sizes (heads and notice icons come with the screens that raise notices).
  static void addFrames(const std::string& sheet, const std::vector<std::pair<std::string, int>>& squares) {
    // Builds the sheet's frame entries as JSON. The pair {"icon/2.png", 40} becomes "icon/2.png":
    // {"rect": [0, 0, 40, 40]}, with a comma ahead of each entry but the first. The rects may
    // overlap because the sheet is given no texture and the tests read sizes only.
    std::string frames;
    for (const auto& [name, side] : squares) {
      if (!frames.empty()) frames += ",";
      frames += "\"" + name + "\": {\"rect\": [0, 0, " + std::to_string(side) + ", " + std::to_string(side) + "]}";
    }
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithText(
        "{\"format\": \"ironvale-sheet\", \"version\": 1, \"frames\": {" + frames + "}}", sheet, nullptr);
  }

  RecordingUiSounds sounds_;
};

TEST_F(MessageTipTest, AnErrorToastReplacesTheOneOnScreenAtOnce) {
  MessageTip::addShowText("waiting text", 1, true, 2.0f);
  MessageTip::addShowText("queued text", 1, true, 2.0f);
  run(0.5f);
  ASSERT_EQ(showing(), "waiting text");
  // The toast on screen has already left the queue, so of the two added only the second still
  // counts.
  ASSERT_EQ(tips().queuedTips().size(), 1u);

  MessageTip::addShowErrorTip("failure", 1, 2.0f);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:failure"}) << "queue and screen cleared";
  EXPECT_EQ(tipsOnScene(), 1u) << "the text toast left at once";
  EXPECT_NE(dynamic_cast<ErrorTip*>(MessageTip::getCurrentTip()), nullptr);
  // A normal toast replaces just as an error toast does, here pushing out an error that has not
  // run its time.
  MessageTip::addShowNormalTip("done", 1, 2.0f);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:done"});
  EXPECT_EQ(tipsOnScene(), 1u);
}

TEST_F(MessageTipTest, QueuedTextToastsComeUpBySmallerOrderThenByArrival) {
  MessageTip::addShowText("on screen", 1, true, 1.0f);
  MessageTip::addShowText("order 1 first", 1, true, 1.0f);
  // A smaller order moves a record ahead of those waiting but doesn't displace the toast on
  // screen, so "on screen" still comes first in the expected list.
  MessageTip::addShowText("order 0", 0, true, 1.0f);
  MessageTip::addShowImgText(1, "order 1 second", 1, true, 1.0f);
  std::vector<std::string> seen{showing()};
  // The cap of 200 frames of 0.05 s, 10 s in all, makes a queue that never empties fail instead of
  // hang. The loop also stops at the first frame without a toast, so all four texts are seen only
  // if each hand-over leaves no empty frame between toasts.
  for (int frame = 0; frame < 200 && !showing().empty(); ++frame) {
    director().step(0.05f);
    // Only a change of text is noted, so neighbouring toasts need different texts to be told
    // apart.
    if (!showing().empty() && showing() != seen.back()) seen.push_back(showing());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"on screen", "order 0", "order 1 first", "order 1 second"}));
  EXPECT_FALSE(tips().isShowing()) << "an empty queue leaves the queue idle";
  MessageTip::addShowText("next", 1, true, 1.0f);
  EXPECT_EQ(showing(), "next") << "the next addition shows at once";
}

TEST_F(MessageTipTest, ARecordThatCannotBeShownIsDroppedAndTheNextComesUp) {
  MessageTip::addShowText("on screen", 1, true, 1.0f);
  _MessageInfo textUi;
  textUi.type = _MessageInfo::Type_TextUi;  // never queued: the queue shows no such toast
  textUi.text = "not a queue kind";
  tips().addTipQueue(textUi);
  _MessageInfo unknown;
  unknown.type = 9;
  unknown.text = "unknown kind";
  tips().addTipQueue(unknown);
  MessageTip::addShowText("behind them", 1, true, 1.0f);
  // The queue takes in both odd records without complaint. They are dropped only when their turn
  // to show comes.
  ASSERT_EQ(tips().queuedTips().size(), 3u);

  // One toast of 1.0 s passes in this time. Both bad records must be skipped in the same hand-over
  // for the third to be up by now.
  run(1.55f);
  EXPECT_EQ(showing(), "behind them") << "no wait for an unrelated toast";
  EXPECT_TRUE(tips().queuedTips().empty());
}

TEST_F(MessageTipTest, NothingIsShownOrQueuedWithoutARunningScene) {
  // The reset leaves the director with no running scene, so the three ways of raising a tip have
  // nothing to attach to and must leave no record behind for later.
  director().reset();
  MessageTip::addShowErrorTip("no scene", 1, 2.0f);
  MessageTip::addShowNormalTip("no scene", 1, 2.0f);
  tips().addTip("no scene", true);
  EXPECT_TRUE(tips().queuedTips().empty());
  EXPECT_FALSE(tips().isShowing());
  EXPECT_EQ(tips().uiTipCount(), 0u);
}

// The life is a 0.25 s fade-in, the 2.0 s duration and a 0.25 s fade-out. The runs add up to 0.2,
// 0.25, 2.25, 2.45 and 2.55 s, so the last two checks stand 0.05 s either side of the end.
TEST_F(MessageTipTest, AnErrorToastLivesTwoAndAHalfSecondsAndPlaysItsSoundOnce) {
  struct KindCase {
    const char* name;
    void (*add)(const char*, int, float);
    std::vector<std::string> sounds;
  };
  const KindCase cases[] = {{"error", &MessageTip::addShowErrorTip, {"errorTip/5"}},
                            {"normal", &MessageTip::addShowNormalTip, {}}};
  for (const KindCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Both rows share the fixture's recorder, so the first row's sound must not be counted against
    // the second, which expects none.
    sounds_.played.clear();
    row.add(row.name, 1, 2.0f);
    BaseTip* tip = MessageTip::getCurrentTip();
    ASSERT_NE(tip, nullptr);
    // Keeps the toast alive once the queue and the scene let go of it, since its parent is read
    // after it has gone.
    engine::RefPtr<BaseTip> held(tip);
    EXPECT_FLOAT_EQ(tip->getPositionX(), 0.5f * kWidth);
    // The toast starts at 0.45 of the height, fully transparent, and rises to 0.6.
    EXPECT_FLOAT_EQ(tip->getPositionY(), 0.45f * kHeight);
    EXPECT_EQ(tip->getOpacity(), 0);
    run(0.2f);
    EXPECT_NEAR(tip->getPositionY(), 0.6f * kHeight, 0.01f) << "the eased move takes 0.2 s";
    EXPECT_LT(tip->getOpacity(), 255) << "the fade-in takes 0.25 s";
    run(0.05f);
    EXPECT_EQ(tip->getOpacity(), 255);
    run(2.0f);
    EXPECT_EQ(tip->getOpacity(), 255) << "held for the duration";
    run(0.2f);
    EXPECT_EQ(MessageTip::getCurrentTip(), tip) << "fading out at 2.45 s";
    run(0.1f);
    EXPECT_EQ(MessageTip::getCurrentTip(), nullptr) << "gone at 2.55 s";
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_FALSE(tips().isShowing());
    // Compared at the end of the toast's life, so a repeat of the sound on any frame in between
    // would fail too.
    EXPECT_EQ(sounds_.played, row.sounds);
  }
}

TEST_F(MessageTipTest, AFourthTextUiTipRemovesTheOldestAndTheRestStackNewestLowest) {
  int ends = 0;
  director().getEventDispatcher()->addCustomEventListener(TextUiTip::kUiTipEndEvent,
                                                          [&](engine::CustomEvent*) { ++ends; });
  for (const char* text : {"1", "2", "3"}) tips().addTip(text, true);
  // The front of the list is the oldest tip. The reference keeps "1" readable after the fourth
  // addition takes it off the layer.
  engine::RefPtr<TextUiTip> oldest(tips().getUiTips().front().get());
  // Sets the fourth tip half a second behind the others, so that its end can be told from theirs.
  run(0.5f);
  tips().addTip("4", false);
  EXPECT_EQ(oldest->getParent(), nullptr) << "removed at once";
  EXPECT_EQ(ends, 0) << "a removed tip announces no end";
  ASSERT_EQ(tips().uiTipCount(), 3u);

  engine::Node* layer = scene_->getChildByTag(MessageTip::kUiTipLayerTag);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), MessageTip::kUiTipLayerZOrder);
  EXPECT_EQ(layer->getChildrenCount(), 3u);
  const float base = 0.28f * kHeight;
  const auto& standing = tips().getUiTips();
  const std::vector<std::string> texts{"2", "3", "4"};
  for (size_t i = 0; i < standing.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(standing[i]->getInfo().text, texts[i]);
    const float height = standing[i]->getContentSize().height;
    EXPECT_FLOAT_EQ(height, standing[i]->getLabel()->getContentSize().height);
    // The newest tip stands one height above the base and each older one a height further up: "4"
    // at base + 1 height, "3" at base + 2, "2" at base + 3.
    EXPECT_FLOAT_EQ(standing[i]->getPositionY(), base + static_cast<float>(3 - i) * height);
  }
  const engine::Color4B red{255, 26, 12, 255};
  // The fourth tip was added with false, which gives it the failure colour.
  EXPECT_EQ(standing[2]->getLabel()->getTextColor(), red);

  // The first three end after their 3.0 s and 1.0 s fade, 4.0 s from their start.
  run(3.45f);
  // "2" and "3" are now 3.95 s old, just short of their 4.0 s, and "4" is 3.45 s old.
  EXPECT_EQ(ends, 0);
  run(0.1f);
  // At 4.05 s "2" and "3" have ended. The count is 2 and not 3 because "1" was removed without an
  // event.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(tips().uiTipCount(), 1u);
  EXPECT_EQ(tips().getUiTips().front()->getInfo().text, "4");
  run(0.5f);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(tips().uiTipCount(), 0u);
  // The layer itself stays on the scene when its last tip goes, which is also why the pointer
  // taken earlier can still be read here.
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(MessageTipTest, TheErrorBackgroundGrowsWithALongTextAndKeepsItsSizeForAShortOne) {
  struct WidthCase {
    const char* text;
    float width;  // 20 points a Latin letter at size 40
  };
  // The width is the text plus 300, but at least 700. Twenty letters make 400 + 300 = 700, the
  // last length that fits; twenty-one make 420 + 300 = 720 and thirty make 600 + 300 = 900.
  const WidthCase cases[] = {{"short", 700.0f}, {"twenty letters fit!!", 700.0f},
                             {"twenty-one letters no", 720.0f}, {"a text of thirty letters long.", 900.0f}};
  for (const WidthCase& row : cases) {
    SCOPED_TRACE(row.text);
    _MessageInfo info;
    info.text = row.text;
    engine::RefPtr<ErrorTip> tip(ErrorTip::create(&info));
    ASSERT_NE(tip.get(), nullptr);
    const engine::NineSliceSprite* background = tip->getBackground();
    EXPECT_FALSE(background->isMissing());
    EXPECT_FLOAT_EQ(background->getPreferredSize().width, row.width);
    EXPECT_FLOAT_EQ(background->getPreferredSize().height, 90.0f);
    // At 700 by 90 these insets leave 130 at either side and 20 above and below. The insets must
    // not change with the width, so that only the middle stretches.
    EXPECT_EQ(background->getCapInsets(), engine::Rect(130, 20, 440, 50));
    // The label has to be centred on the grown width, not on the 700 it starts from: 360 for a
    // width of 720.
    EXPECT_FLOAT_EQ(tip->getLabel()->getPositionX(), row.width / 2);
  }
}

TEST_F(MessageTipTest, ANoticePlacesItsLabelByTheIconAndCountsTheIconInTheWidth) {
  // The names have to match the ids set below, imageId 7 for the head and iconId 2 for the icon.
  // The icon's side of 40 goes straight into the expected width.
  addFrames("notice test frames", {{"headCircular/circularHaed_7.png", 80}, {"icon/2.png", 40}});
  struct NoticeCase {
    int iconId;
    const char* text;  // 15 points a Latin letter at size 30
    float labelX;
    float width;
  };
  // The icon moves the label by 50 but adds only its own 40 to the width. The third text has 19
  // characters, so 19 * 15 = 285 and 157 + 285 = 442.
  const NoticeCase cases[] = {{0, "twelve chars", 117.0f, 360.0f},  // 180 fits in 360 - 157
                              {2, "twelve chars", 167.0f, 377.0f},  // 180 > 360 - 197: 157 + 40 + 180
                              {0, "a notice of fifteen", 117.0f, 442.0f}};
  for (const NoticeCase& row : cases) {
    SCOPED_TRACE(row.text + std::string(" icon ") + std::to_string(row.iconId));
    _MessageInfo info;
    info.type = _MessageInfo::Type_Notice;
    info.imageId = 7;
    info.iconId = row.iconId;
    info.color = engine::Color3B{10, 200, 30};
    info.text = row.text;
    engine::RefPtr<NoticeTip> tip(NoticeTip::create(&info));
    ASSERT_NE(tip.get(), nullptr);
    // An iconId of 0 means no icon, and the getter then gives null.
    EXPECT_EQ(tip->getIcon() != nullptr, row.iconId > 0);
    EXPECT_FLOAT_EQ(tip->getLabel()->getPositionX(), row.labelX);
    EXPECT_FLOAT_EQ(tip->getLabel()->getPositionY(), 93.0f / 2);
    EXPECT_FLOAT_EQ(tip->getBackground()->getPreferredSize().width, row.width);
  }
}

TEST_F(MessageTipTest, TextToastsTakeTheSuccessOrFailureLook) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success);
    _MessageInfo info;
    info.text = "result";
    info.isSuccess = success;
    // The toasts are created directly, without the queue, so the record's type plays no part and
    // one record can serve both classes.
    engine::RefPtr<TextTip> text(TextTip::create(&info));
    ASSERT_NE(text.get(), nullptr);
    const engine::Color4B colour = success ? engine::Color4B{32, 245, 32, 255} : engine::Color4B{255, 67, 67, 255};
    EXPECT_EQ(text->getLabel()->getTextColor(), colour);
    // The label's box is fixed and doesn't shrink to the short text.
    EXPECT_EQ(text->getLabel()->getContentSize(), engine::Size(500, 600));

    // An imageId of 2 gives the toast an icon made of two children, while the 3 used further down
    // gives none.
    info.imageId = 2;
    engine::RefPtr<ImageTextTip> image(ImageTextTip::create(&info));
    ASSERT_NE(image.get(), nullptr);
    EXPECT_EQ(image->getLabel()->getTextColor(), colour);
    ASSERT_NE(image->getBox(), nullptr);
    EXPECT_EQ(image->getBox()->getSourceName(),
              success ? ImageTextTip::kSuccessBoxFrame : ImageTextTip::kFailureBoxFrame);
    EXPECT_EQ(image->getIcon()->getChildrenCount(), 2u) << "the cross and the box";
  }
  _MessageInfo plain;
  plain.imageId = 3;
  plain.text = "alone";
  engine::RefPtr<ImageTextTip> alone(ImageTextTip::create(&plain));
  EXPECT_EQ(alone->getIcon(), nullptr);
  EXPECT_EQ(alone->getBox(), nullptr);
  // With no icon beside it, the label moves to the middle of the background.
  EXPECT_FLOAT_EQ(alone->getLabel()->getPositionX(), alone->getBackground()->getContentSize().width / 2);
}

TEST_F(MessageTipTest, ACoinToastLeavesOutAMissingNumberPicture) {
  struct CoinCase {
    const char* number;
    size_t pictures;
    float width;  // 40 + 5, 120 + 5, 30 + 5 and the number 24 + 5
  };
  // Each picture takes its width plus 5: 45 + 125 + 35 + 29 = 234. "99" has no picture, so its 29
  // drops out and 205 is left.
  const CoinCase cases[] = {{"3", 4, 234.0f}, {"99", 3, 205.0f}};
  for (const CoinCase& row : cases) {
    SCOPED_TRACE(row.number);
    _MessageInfo info;
    info.type = _MessageInfo::Type_CoinAddition;
    info.text = row.number;
    tips().addTipQueue(info);
    const auto* tip = dynamic_cast<CoinAdditionTip*>(MessageTip::getCurrentTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getPictures().size(), row.pictures);
    EXPECT_EQ(tip->getChildrenCount(), row.pictures);
    EXPECT_FLOAT_EQ(tip->getContentSize().width, row.width);
    // The third picture starts after the first two, at 45 + 125 = 170, in both rows: a missing
    // number moves nothing that stands before it.
    EXPECT_FLOAT_EQ(tip->getPictures()[2]->getPositionX(), 170.0f);
    // Frees the queue, so the next row's record is shown at once instead of waiting behind this
    // one.
    tips().clearCurTip();
  }
}

TEST_F(MessageTipTest, TheDataStoresErrorTipsBecomeErrorToasts) {
  Singleton<PlayerInfo>::singletonClearFunc();
  Singleton<LanguageManager>::singletonClearFunc();
  LanguageManager::instance(true)->loadPackText("MatchUI_matchTip,matching,\n");
  // From here an error tip raised by the data store goes to the toast queue. The match flag set
  // next is what makes canOpenBattle refuse and raise one.
  MessageTip::installAsErrorTips();
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  director().reset();
  // The refusal itself must not depend on the toast: the answer is still false with no scene to
  // show it on.
  EXPECT_FALSE(PlayerInfo::instance(true)->canOpenBattle(true));
  EXPECT_TRUE(testsupport::toastRecords().empty()) << "no scene is running";

  Singleton<MessageTip>::singletonClearFunc();  // its listeners went with the reset
  director().runWithScene(engine::Scene::create());
  // A step of zero length gives the director a frame with the new scene without using up any toast
  // time.
  director().step(0.0f);
  EXPECT_FALSE(PlayerInfo::instance(true)->canOpenBattle(true));
  const std::vector<_MessageInfo> shown = testsupport::toastRecords();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, _MessageInfo::Type_Error);
  EXPECT_EQ(shown[0].text, "matching");
  EXPECT_EQ(shown[0].order, 1);
  EXPECT_FLOAT_EQ(shown[0].duration, 2.0f);
  // Takes the queue out of the data store's path again, and the two clears below drop the match
  // flag and the loaded text, so that later tests start without them.
  ErrorTips::install(nullptr);
  Singleton<PlayerInfo>::singletonClearFunc();
  Singleton<LanguageManager>::singletonClearFunc();
}

}  // namespace
