// The box-opening overlay on the virtual clock: the one-reward and
// several-reward timelines with their busy and close-allowed flags, the list
// node's placement, the sounds, the skip path, long and empty lists, the
// numbered sheets, and closing mid-way leaving nothing scheduled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/EffectsLayer.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "network/SoundManager.h"
#include "support/LogCapture.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

namespace {

using Rewards = std::vector<LuckDrawOpenAniUI::LuckDrawItemData>;

// Rewards with item ids 30001, 30002, ... and counts 1, 2, ...
Rewards rewards(int n) {
  Rewards list;
  // Each count equals the reward's 1-based number, so the count shown in a slot tells which reward
  // landed there. rewards(3) gives {30001, 1}, {30002, 2}, {30003, 3}.
  for (int i = 0; i < n; ++i) list.push_back({30001 + i, i + 1});
  return list;
}

// The art's frame families: the box opens in 4 frames (0.2 s); the flash
// lasts 8 frames (0.48 s), longer than its delayed mask change.
void addArt() {
  testsupport::addFrames("openBox/%d.png", 4, 300, 260);
  testsupport::addFrames("goldenLight/%d.png", 3);
  testsupport::addFrames("multipleOpenBoxLight/%d.png", 3);
  testsupport::addFrames("flashParticle/%d.png", 8);
  testsupport::addFrames("itemLight/%d.png", 3);
  testsupport::addFrame("openBoxScaleLight.png");
  testsupport::addFrame(LuckDrawOpenAniUI::kMaskFrame);
}

// The count shown by the icon cell below `node`: "" when hidden or none.
std::string countShown(engine::Node* node) {
  if (!node) return "<none>";
  if (auto* item = dynamic_cast<CollectionViewCommonItem*>(node)) {
    engine::Label* label = item->getCountLabel();
    return label && testsupport::isShown(label) ? label->getString() : "";
  }
  for (engine::Node* child : node->getChildren()) {
    const std::string found = countShown(child);
    if (found != "<none>") return found;
  }
  return "<none>";
}

class LuckDrawOpenAniUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh sound manager: its start limits remember earlier tests' sounds.
    Singleton<SoundManager>::singletonClearFunc();
    // The recorder belongs to the fixture, so TearDown has to uninstall it before the fixture is
    // destroyed.
    engine::AudioEngine::install(&audio_);
    harness_.openScreenScene();
    addArt();
  }
  void TearDown() override {
    Singleton<SoundManager>::singletonClearFunc();
    engine::AudioEngine::install(nullptr);
  }

  LuckDrawOpenAniUI* open(int n) {
    LuckDrawOpenAniUI* overlay = LuckDrawOpenAniUI::showUI();
    EXPECT_NE(overlay, nullptr);
    if (!overlay) return nullptr;
    // Read before the rewards are handed over, because openBoxByData moves the list node; the
    // placement checks compare with this position.
    origin_ = overlay->getItemListNode()->getPosition();
    overlay->openBoxByData(rewards(n));
    return overlay;
  }
  // Moves the clock on to `t` seconds after the hand-over.
  void at(double t) {
    // Steps by the difference, so calls must come in rising order of `t`. After at(0.1), at(0.3)
    // advances 0.2 s, less any frame a touch has used in between.
    harness_.step(t - elapsed_);
    elapsed_ = t;
  }
  // Matches part of the path against the effects recorded so far in the test. "openBox" therefore
  // finds both the one-reward and the several-reward sound.
  bool played(const std::string& name) const {
    for (const auto& record : audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect)) {
      if (record.path.find(name) != std::string::npos) return true;
    }
    return false;
  }
  // Slots are found by their tags, which run from 1 to 10, not from 0.
  engine::Node* slot(LuckDrawOpenAniUI* overlay, int k) const { return overlay->getItemListNode()->getChildByTag(k); }
  void tapBackground(LuckDrawOpenAniUI* overlay) {
    testsupport::tap(overlay->getBgLayer());
    // The frame lets a close take effect, and counting it in elapsed_ keeps later at() calls on
    // the same timeline.
    harness_.frame();
    elapsed_ += testsupport::ScreenHarness::kFrameSeconds;
  }

  engine::RecordingAudioEngine audio_;
  testsupport::ScreenHarness harness_;
  engine::Vec2 origin_;
  double elapsed_ = 0.0;
};

TEST_F(LuckDrawOpenAniUITest, OneRewardRisesLargeWithoutCountThenLandsInTheGridAndATouchCloses) {
  LuckDrawOpenAniUI* overlay = open(1);
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(harness_.top<LuckDrawOpenAniUI>(), overlay);
  EXPECT_EQ(overlay->getViewID(), LuckDrawOpenAniUI::kViewId);
  EXPECT_FALSE(overlay->getHideBelow());
  EXPECT_TRUE(overlay->getDarkenBelow());
  EXPECT_FALSE(testsupport::isShown(overlay->getSkipLayer()));
  // One reward: moved right by 87 × 4 and down by 85.
  EXPECT_EQ(overlay->getItemListNode()->getPosition(), origin_ + engine::Vec2(348, -85));
  EXPECT_TRUE(played("openBox_one"));
  EXPECT_FALSE(played("openBox_ten"));

  at(0.1);
  EXPECT_TRUE(overlay->isBusy());
  ASSERT_NE(overlay->getLightSprite(), nullptr);
  EXPECT_EQ(overlay->getLightSprite()->getOpacity(), 0) << "the golden light waits 0.8 s";
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), overlay) << "a touch while the box opens is ignored";

  // The box frames end at 0.2: the reward rises, shown large without its count.
  at(0.3);
  // This plain pointer is used up to 4.3 s only; by 4.5 s the overlay has let go of the reveal and
  // reports null.
  engine::Node* reveal = overlay->getSingleReveal();
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(overlay->getRevealIndex(), 1u);
  EXPECT_TRUE(overlay->isBusy());
  EXPECT_EQ(countShown(reveal->getChildByTag(LuckDrawOpenAniUI::kRevealIconTag)), "");
  EXPECT_NE(reveal->getChildByTag(LuckDrawOpenAniUI::kMaskTag), nullptr);
  // In place at 0.4; the mask gives way 0.42 later.
  at(0.78);
  // The mask is due to go at 0.4 + 0.42 = 0.82, so it is checked just before, at 0.78, and just
  // after, at 0.9.
  EXPECT_NE(reveal->getChildByTag(LuckDrawOpenAniUI::kMaskTag), nullptr);
  at(0.9);
  EXPECT_EQ(reveal->getChildByTag(LuckDrawOpenAniUI::kMaskTag), nullptr);
  at(1.4);
  EXPECT_EQ(overlay->getLightSprite()->getOpacity(), 255) << "faded in from 0.8 to 1.3";

  // Shown for 4 s: at 4.4 the single grid cell fades in with the count.
  at(4.3);
  EXPECT_EQ(overlay->getSingleReveal(), reveal);
  at(4.5);
  EXPECT_EQ(overlay->getSingleReveal(), nullptr);
  EXPECT_EQ(countShown(slot(overlay, 1)), "1");
  // With a single reward the unused slots are hidden, not merely left empty.
  for (int k = 2; k <= 10; ++k) EXPECT_FALSE(slot(overlay, k)->isVisible()) << "slot " << k;
  EXPECT_TRUE(overlay->isBusy());
  EXPECT_FALSE(overlay->isCloseAllowed());
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), overlay) << "a touch while the grid fades in is ignored";

  at(4.7);
  // The grid's fade-in has finished by now. Busy and close-allowed change over together, and only
  // then does a touch close the overlay.
  EXPECT_FALSE(overlay->isBusy());
  EXPECT_TRUE(overlay->isCloseAllowed());
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(LuckDrawOpenAniUI::kViewId), nullptr);
}

// Several rewards: the list node's placement, bounces 0.15 s apart from the
// end of the box frames (0.2), each bounce 0.55 s, then the burst: icons
// shown 0.2 after the last bounce, close allowed 1.8 + 0.44 after it.
struct SeveralCase {
  const char* name;
  int n;
  // For fewer than six rewards the node moves right by 87 × (5 - n) and down by 85: two give 87 ×
  // 3 = 261. From six on it stays at its origin.
  engine::Vec2 shift;
};

// Adds the parameter to the common fixture, so the clock, sound and slot helpers work the same in
// the parameterised test.
class SeveralRewards : public LuckDrawOpenAniUITest, public ::testing::WithParamInterface<SeveralCase> {};

TEST_P(SeveralRewards, BounceInOrderThenBurstThenAllowClosing) {
  const SeveralCase& row = GetParam();
  LuckDrawOpenAniUI* overlay = open(row.n);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getItemListNode()->getPosition(), origin_ + row.shift);
  EXPECT_TRUE(played("openBox_ten"));
  EXPECT_FALSE(played("openBox_one"));
  EXPECT_TRUE(overlay->isBusy());

  // Bounce k starts at 0.2 + 0.15 (k − 1).
  for (int k = 1; k <= row.n; ++k) {
    // Looks 0.03 s to either side of each start. Bounce 3 starts at 0.5, so the index must be 2 at
    // 0.47 and 3 at 0.53. The starts lie 0.15 apart, so the clock never has to go back.
    at(0.2 + 0.15 * (k - 1) - 0.03);
    EXPECT_EQ(overlay->getRevealIndex(), static_cast<uint32_t>(k - 1)) << "before bounce " << k;
    at(0.2 + 0.15 * (k - 1) + 0.03);
    EXPECT_EQ(overlay->getRevealIndex(), static_cast<uint32_t>(k)) << "after bounce " << k;
    engine::Node* icon = slot(overlay, k)->getChildByTag(LuckDrawOpenAniUI::kSlotIconTag);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible()) << "hidden until the burst";
    EXPECT_NE(slot(overlay, k)->getChildByTag(LuckDrawOpenAniUI::kMaskTag), nullptr);
  }
  // Only the start of the last bounce depends on the number of rewards. Two give 0.2 + 0.15 + 0.55
  // = 0.9 s, ten give 0.2 + 1.35 + 0.55 = 2.1 s.
  const double lastBounceEnd = 0.2 + 0.15 * (row.n - 1) + 0.55;
  // 0.05 s after the icons are due. The count in slot k must be k, which shows that the rewards
  // kept their order.
  at(lastBounceEnd + 0.25);
  for (int k = 1; k <= row.n; ++k) {
    engine::Node* target = slot(overlay, k);
    EXPECT_TRUE(target->getChildByTag(LuckDrawOpenAniUI::kSlotIconTag)->isVisible()) << "slot " << k;
    EXPECT_EQ(countShown(target), std::to_string(k));
  }
  at(lastBounceEnd + 0.7);
  for (int k = 1; k <= row.n; ++k) {
    EXPECT_EQ(slot(overlay, k)->getChildByTag(LuckDrawOpenAniUI::kMaskTag), nullptr) << "slot " << k;
  }
  // Closing is allowed at 2.24 after the last bounce. The touch that must be ignored comes at 2.2
  // and the one that closes at 2.3.
  at(lastBounceEnd + 2.2);
  EXPECT_TRUE(overlay->isBusy());
  EXPECT_FALSE(overlay->isCloseAllowed());
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), overlay);
  at(lastBounceEnd + 2.3);
  EXPECT_FALSE(overlay->isBusy());
  EXPECT_TRUE(overlay->isCloseAllowed());
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
}

// Five and six lie on either side of the placement rule: five is the last count that moves the
// node down, six the first that leaves it alone. Two and ten stand for a short row and a full
// grid.
INSTANTIATE_TEST_SUITE_P(Counts, SeveralRewards,
                         ::testing::Values(SeveralCase{"two", 2, engine::Vec2(261, -85)},
                                           SeveralCase{"five", 5, engine::Vec2(0, -85)},
                                           SeveralCase{"six", 6, engine::Vec2(0, 0)},
                                           SeveralCase{"ten", 10, engine::Vec2(0, 0)}),
                         [](const ::testing::TestParamInfo<SeveralCase>& info) { return std::string(info.param.name); });

TEST_F(LuckDrawOpenAniUITest, TheSameItemTwiceFillsTwoSlots) {
  LuckDrawOpenAniUI* overlay = LuckDrawOpenAniUI::showUI();
  ASSERT_NE(overlay, nullptr);
  // Both entries have the same id and count, so merging them by id would leave slot 2 empty.
  overlay->openBoxByData({{30001, 2}, {30001, 2}});
  // With two rewards the last bounce ends at 0.9 and the icons appear at 1.1, so both counts can
  // be read at 1.2.
  at(1.2);
  EXPECT_EQ(overlay->getRewards().size(), 2u);
  EXPECT_EQ(countShown(slot(overlay, 1)), "2");
  EXPECT_EQ(countShown(slot(overlay, 2)), "2");
}

TEST_F(LuckDrawOpenAniUITest, AnEmptyListLeavesNoOverlayOnTheStack) {
  LuckDrawOpenAniUI* overlay = LuckDrawOpenAniUI::showUI();
  ASSERT_NE(overlay, nullptr);
  // The overlay takes itself off the stack when it has nothing to show. It must do so without
  // either opening sound.
  overlay->openBoxByData({});
  harness_.frame();
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  EXPECT_TRUE(PopUpViewManager::instance(true)->getPanels().empty());
  EXPECT_FALSE(played("openBox"));
}

// 23 rewards: rounds of 10, 10 and 3, each started by a touch once the one
// before may close; the last touch closes.
TEST_F(LuckDrawOpenAniUITest, ALongListIsRevealedInRoundsOfTen) {
  LuckDrawOpenAniUI* overlay = open(23);
  ASSERT_NE(overlay, nullptr);
  const struct {
    int first;  // the 1-based number of the round's first reward
    int n;
  } rounds[] = {{1, 10}, {11, 10}, {21, 3}};
  for (const auto& round : rounds) {
    SCOPED_TRACE("round from " + std::to_string(round.first));
    // The node is placed afresh for each round from that round's own size. The full rounds leave
    // it at the origin; the last, with three rewards, moves it by 87 × 2 = 174 and -85.
    const engine::Vec2 shift = round.n < 6 ? engine::Vec2(87.0f * static_cast<float>(5 - round.n), -85) : engine::Vec2();
    EXPECT_EQ(overlay->getItemListNode()->getPosition(), origin_ + shift);
    // elapsed_ is the round's start here, since the touch that began it has already counted its
    // frame. A round of ten needs 0.2 + 1.35 + 0.55 + 2.3 = 4.4 s, the round of three 3.35 s.
    at(elapsed_ + 0.2 + 0.15 * (round.n - 1) + 0.55 + 2.3);
    ASSERT_TRUE(overlay->isCloseAllowed());
    // The reveal index runs on over the rounds instead of starting again: 10, then 20, then 23.
    EXPECT_EQ(overlay->getRevealIndex(), static_cast<uint32_t>(round.first + round.n - 1));
    for (int k = 1; k <= 10; ++k) {
      // Round two shows 11 to 20 in slots 1 to 10. In round three slots 4 to 10 must hold no icon
      // cell at all, so nothing from the round before is left in them.
      const std::string expected = k <= round.n ? std::to_string(round.first + k - 1) : "<none>";
      EXPECT_EQ(countShown(slot(overlay, k)), expected) << "slot " << k;
    }
    tapBackground(overlay);
  }
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
}

TEST_F(LuckDrawOpenAniUITest, SkipDuringTheLargeRevealBuildsTheGridAtOnce) {
  LuckDrawOpenAniUI* overlay = open(1);
  ASSERT_NE(overlay, nullptr);
  at(1.0);
  // This reference keeps the reveal alive after the overlay drops it, so that its parent and
  // children can still be checked below.
  engine::RefPtr<engine::Node> reveal(overlay->getSingleReveal());
  ASSERT_NE(reveal.get(), nullptr);
  // The handler is called directly and no frame runs before the checks, so the reveal must be gone
  // and the grid built by the time it returns.
  overlay->onOpenBoxClicked(overlay->getSkipLayer());
  EXPECT_EQ(overlay->getSingleReveal(), nullptr);
  EXPECT_EQ(reveal->getParent(), nullptr);
  EXPECT_TRUE(reveal->getChildren().empty());
  EXPECT_EQ(countShown(slot(overlay, 1)), "1");
  EXPECT_FALSE(slot(overlay, 2)->isVisible());
  EXPECT_TRUE(overlay->isBusy());
  // After a skip only the grid's fade-in is left, so closing is allowed 0.25 s later instead of at
  // the end of the 4 s display.
  at(1.25);
  EXPECT_TRUE(overlay->isCloseAllowed());
  // The reveal's own timeline is gone with it: nothing rebuilds the grid later.
  at(6.0);
  EXPECT_EQ(countShown(slot(overlay, 1)), "1");
  tapBackground(overlay);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
}

TEST_F(LuckDrawOpenAniUITest, ClosingDuringTheBouncesLeavesNothingScheduled) {
  LuckDrawOpenAniUI* overlay = open(10);
  ASSERT_NE(overlay, nullptr);
  at(0.8);
  // Makes sure the close falls in the middle of the bounces: at 0.8 some have started but not all
  // ten, so there is still work to cancel.
  ASSERT_GT(overlay->getRevealIndex(), 0u);
  ASSERT_LT(overlay->getRevealIndex(), 10u);
  // The overlay has to outlive its removal from the stack, as its index and flag are read again at
  // 8 s.
  engine::RefPtr<LuckDrawOpenAniUI> kept(overlay);
  // The box, the light and the ten slots are the nodes checked for running actions. Holding them
  // keeps the pointers valid after the close.
  std::vector<engine::RefPtr<engine::Node>> nodes{engine::RefPtr<engine::Node>(overlay->getBoxSprite()),
                                                 engine::RefPtr<engine::Node>(overlay->getLightSprite())};
  for (int k = 1; k <= 10; ++k) nodes.emplace_back(slot(overlay, k));
  const uint32_t revealed = overlay->getRevealIndex();

  PopUpViewManager::instance(true)->popBackView(PopUpAnimate_None);
  harness_.frame();
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
  for (const auto& node : nodes) EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(node.get()), 0u);
  // Ten rewards would have finished at about 2.1 + 2.24 = 4.34 s. At 8 s any step that survived
  // the close would have moved the index or set the flag.
  at(8.0);
  EXPECT_EQ(overlay->getRevealIndex(), revealed);
  EXPECT_FALSE(overlay->isCloseAllowed());
}

TEST_F(LuckDrawOpenAniUITest, MissingFramesStillEndTheOpening) {
  // Takes away the art that SetUp added. The light sprite is then not created, but the sequence
  // must still reach its end instead of waiting for an animation that cannot play.
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  LuckDrawOpenAniUI* overlay = open(3);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getLightSprite(), nullptr);
  // With all frames present, three rewards would be ready at 0.2 + 0.3 + 0.55 + 2.24 = 3.29 s, so
  // 4 s leaves some room.
  at(4.0);
  EXPECT_TRUE(overlay->isCloseAllowed());
  EXPECT_EQ(countShown(slot(overlay, 3)), "3");
}

// The numbered sheets are loaded from 0 on and stop at the first missing one.
struct SheetCase {
  const char* name;
  bool have0;
  bool have1;
  // Differs from have1 only in the "firstMissing" case: sheet 1 is there but is not reached,
  // because sheet 0 is missing.
  bool loaded1;
};

class NumberedSheets : public LuckDrawOpenAniUITest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(NumberedSheets, LoadUpToTheFirstMissing) {
  const SheetCase& row = GetParam();
  const std::string folder = harness_.writable().path() + "/art";
  // A sheet without frames is enough, since the test only asks whether the file was loaded.
  const std::string sheet = R"({"format":"ironvale-sheet","version":1,"texture":"none.png","frames":{}})";
  ASSERT_TRUE(engine::FileUtils::getInstance().createDirectory(folder + "/panel"));
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? row.have0 : row.have1)) continue;
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(
        sheet, folder + "/panel/luckDrawAniUI" + std::to_string(i) + ".plist"));
  }
  // The sheets are looked up by a relative path, so the folder has to be on the search path before
  // the overlay is opened.
  engine::FileUtils::getInstance().addSearchPath(folder, true);
  ASSERT_NE(open(2), nullptr);
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  EXPECT_EQ(cache.isSpriteFramesWithFileLoaded("panel/luckDrawAniUI0.plist"), row.have0);
  EXPECT_EQ(cache.isSpriteFramesWithFileLoaded("panel/luckDrawAniUI1.plist"), row.loaded1);
}

INSTANTIATE_TEST_SUITE_P(Sheets, NumberedSheets,
                         ::testing::Values(SheetCase{"both", true, true, true},
                                           SheetCase{"onlyFirst", true, false, false},
                                           SheetCase{"firstMissing", false, true, false}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

}  // namespace
