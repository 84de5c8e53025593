// The game's button from its layout (the tab cell) and the effect layer:
// click and select modes through real taps, the sound played once, a release
// outside, the selection animation kept while selected, the red point
// following the dot store, the icon frames, a button taken off the stage and
// put back; the layer's press zoom and bounce, a wandering touch, and its
// touch switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/component/BaseButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "WidgetTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"

namespace {

using engine::Vec2;
using testsupport::find;
using testsupport::tap;

// Drives two touch widgets, a button built from a layout and an effect layer, through real
// presses, moves and lifts, and checks what each one reports. Every fixture puts its widget on the
// stage in SetUp and gives it callbacks that append a word to log_. The base fixture's sounds_
// collects the sounds played, so a test compares both the order and the number of events.
// Animations advance when a test steps ui_, which lets it look at a scale or a picture halfway
// through. Both lists grow until a test clears them, so later counts include earlier taps.
class BaseButtonTest : public widgettest::WidgetTest {
 protected:
  // The two click callbacks have different signatures and live side by side: the second does not
  // replace the first, and one tap logs "click" and then "node click". The node form also checks
  // that the node passed in is the button itself.
  void SetUp() override {
    WidgetTest::SetUp();
    button_ = BaseButton::showUI("TabviewCell");
    ASSERT_NE(button_, nullptr);
    button_->setPosition(400, 300);
    button_->setClickCallBack([this] { log_.push_back("click"); });
    button_->setClickCallBack([this](engine::Node* node) { log_.push_back(node == button_ ? "node click" : "?"); });
    button_->setSelectCallBack([this] { log_.push_back("select"); });
    button_->setUnSelectCallBack([this] { log_.push_back("unselect"); });
    show(button_);
  }
  // A test that has already let the button go sets button_ to null, and a button without a parent
  // has nothing to be removed from, so both are checked before the removal.
  void TearDown() override {
    // The button unbinds its dot when it goes; the store goes after it.
    if (button_ != nullptr && button_->getParent()) button_->removeFromParent();
    ui_.director().reset();
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  // The part that takes the touches.
  engine::Node* face() const { return find(button_, "button"); }

  // A plain pointer: the stage holds the button. A test that takes it off and still needs it must
  // hold a RefPtr first.
  BaseButton* button_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(BaseButtonTest, TheLayoutsTaggedPartsAreFoundAndTheSelectedOnesStartHidden) {
  // The getters and the search by name must arrive at the same nodes, so pointers are compared
  // rather than properties.
  EXPECT_EQ(button_->getControlButton(), face());
  EXPECT_EQ(button_->getNormalBackground(), find(button_, "normalBg"));
  EXPECT_EQ(button_->getLabel(), find(button_, "label"));
  EXPECT_EQ(button_->getRedPoint(), find(button_, "redPoint"));
  EXPECT_EQ(button_->getEfRichText(), find<EfRichText>(button_, "richText"));
  EXPECT_FALSE(testsupport::isShown(find(button_, "selectedBg")));
  EXPECT_FALSE(testsupport::isShown(find(button_, "selectEffect")));
  EXPECT_TRUE(testsupport::isShown(find(button_, "normalBg")));
}

TEST_F(BaseButtonTest, ModeZeroClicksWithOneSoundAndModeOneSelectsWithOneSound) {
  // No mode has been set yet, so this tap shows the default: both click callbacks run, and a
  // single sound with the default configuration is played.
  ASSERT_TRUE(tap(face()));
  EXPECT_EQ(log_, (std::vector<std::string>{"click", "node click"}));
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"}));

  log_.clear();
  sounds_.played.clear();
  button_->setMode(1);
  // The name and the number come back joined in the record, as "tab/6", in place of the default
  // "choice/5".
  button_->setPlaySoundConfig("tab", 6);
  tap(face());
  EXPECT_EQ(log_, (std::vector<std::string>{"select"}));
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"tab/6"})) << "the select plays no second sound";
  EXPECT_TRUE(testsupport::isShown(find(button_, "selectedBg")));
  EXPECT_TRUE(testsupport::isShown(find(button_, "selectEffect")));

  log_.clear();
  button_->setMode(2);
  tap(face());
  EXPECT_TRUE(log_.empty()) << "other modes only sound";
  // The sounds were not cleared after the mode 1 tap, so the two are that tap's sound and this
  // one's.
  EXPECT_EQ(sounds_.played.size(), 2u);
}

TEST_F(BaseButtonTest, AReleaseOutsidePlaysNothingRunsNothingAndDropsThePressScaleAtOnce) {
  button_->setTouchScale(true);
  press(face());
  // The press scale runs over time. After 0.1 s it is still between 1.0 and 0.9, so the release
  // below interrupts a running action.
  ui_.step(0.1);
  EXPECT_LT(button_->getScaleX(), 1.0f);
  EXPECT_GT(button_->getScaleX(), 0.9f);
  moveTo(Vec2(1200, 800));
  lift(Vec2(1200, 800));
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.0f) << "at once, no frame stepped";
  // Setting the scale back is not enough: an action left running would shrink the button again on
  // the next frame.
  EXPECT_EQ(button_->getActionByTag(BaseButton::kTouchScaleActionTag), nullptr);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(sounds_.played.empty());

  press(face());
  // After 0.3 s the shrink has finished at 0.9. The release inside the button must then also
  // restore 1.0 without a frame being stepped, and this time the click and its sound follow.
  ui_.step(0.3);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 0.9f);
  lift(testsupport::worldCentre(face()));
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.0f);
  EXPECT_EQ(log_, (std::vector<std::string>{"click", "node click"}));
  EXPECT_EQ(sounds_.played.size(), 1u);
}

TEST_F(BaseButtonTest, SelectingAgainKeepsTheAnimationAndUnselectStopsAndHidesIt) {
  auto* effect = find<engine::Sprite>(button_, "selectEffect");
  ASSERT_NE(effect, nullptr);
  // With both flags false the selection is silent: the log and the sound list checked further down
  // hold just the one entry from the later call with both flags true.
  button_->select(false, false);
  // The action's address is kept so that the second select can be shown to leave the same action
  // running, rather than start a new one that happens to look alike.
  engine::Action* running = effect->getActionByTag(BaseButton::kSelectEffectActionTag);
  ASSERT_NE(running, nullptr);
  // 0.2 s at 0.08 s a frame is 2.5 frames, so the third picture is halfway through. A restart
  // would go back to the first one and fail the check after the second select.
  ui_.step(0.2);
  EXPECT_TRUE(widgettest::showsFrame(effect, "tabview/ANI/2.png")) << "0.08 s a frame";
  button_->select(true, true);
  EXPECT_EQ(effect->getActionByTag(BaseButton::kSelectEffectActionTag), running) << "not restarted";
  EXPECT_TRUE(widgettest::showsFrame(effect, "tabview/ANI/2.png"));
  EXPECT_EQ(log_, (std::vector<std::string>{"select"}));
  EXPECT_EQ(sounds_.played.size(), 1u);

  // Unselecting must both remove the action and hide the sprite, and it tells the unselect
  // callback even though the first select was silent.
  button_->unSelect();
  EXPECT_EQ(effect->getActionByTag(BaseButton::kSelectEffectActionTag), nullptr);
  EXPECT_FALSE(effect->isVisible());
  EXPECT_FALSE(testsupport::isShown(find(button_, "selectedBg")));
  EXPECT_EQ(log_, (std::vector<std::string>{"select", "unselect"}));
}

TEST_F(BaseButtonTest, TheRedPointFollowsTheDotsOfItsTypes) {
  RedPointInfo& dots = *RedPointInfo::instance(true);
  // Type 7 is opened before the button listens, so the button has to read the present state when
  // it is bound and not just wait for the next change.
  dots.openRedPoint(7);
  button_->setRedPointListenKey({7, 8});
  EXPECT_TRUE(button_->getRedPointIsVisible()) << "told at once";
  EXPECT_TRUE(testsupport::isShown(find(button_, "redPoint")));
  // Type 8 has not been opened yet, so closing 7 leaves none of the listened types open and the
  // point goes out. Opening 8 alone then brings it back: one open type is enough.
  dots.closeRedPoint(7);
  EXPECT_FALSE(button_->getRedPointIsVisible());
  dots.openRedPoint(8);
  EXPECT_TRUE(button_->getRedPointIsVisible());

  button_->setRedPointListenKey({});
  // Closing 8 still reaches the button, which proves that the empty list above did not unbind it.
  dots.closeRedPoint(8);
  EXPECT_FALSE(button_->getRedPointIsVisible()) << "an empty list keeps the earlier binding";
  button_->setRedPointListenKey({9});
  dots.openRedPoint(8);
  EXPECT_FALSE(button_->getRedPointIsVisible()) << "a second list replaces the types";
}

// The soft restart clears the stores while screens are still on the stage: a
// button with a dot that goes after that makes no new store (which would open
// the dot database of whichever player is signed in then).
TEST_F(BaseButtonTest, AButtonThatGoesAfterTheStoresWereClearedMakesNoNewStore) {
  RedPointInfo::instance(true)->openRedPoint(7);
  button_->setRedPointListenKey({7});
  ASSERT_TRUE(button_->getRedPointIsVisible());
  // The button is still bound at this point, so its later clean-up meets a store that no longer
  // exists.
  Singleton<RedPointInfo>::singletonClearFunc();
  // existingInstance looks without creating. Asking with instance(true) here would make the very
  // store whose absence is being checked.
  ASSERT_EQ(Singleton<RedPointInfo>::existingInstance(), nullptr);
  // Another player signs in after the restart.
  const int64_t signedIn = PlayerInfo::instance(true)->getPlayerId();
  // A different player id gives a database path of its own, so a store made by mistake would leave
  // a file that can be looked for.
  PlayerInfo::instance(true)->setPlayerId(signedIn + 1);
  const std::string database = PlayerInfo::instance(true)->getOutSideDataPaths() + RedPointInfo::kFolder + "/" +
                               std::to_string(signedIn + 1) + ".db";
  button_->removeFromParent();  // its last holder: the button goes
  // The pointer would dangle after the removal, and TearDown tests it for null.
  button_ = nullptr;
  // References still waiting in the pool would keep the button alive. Draining it makes sure the
  // clean-up has run before the two checks.
  engine::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(Singleton<RedPointInfo>::existingInstance(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(database)) << database;
  // The player's id is put back because PlayerInfo is shared and outlives this test.
  PlayerInfo::instance(true)->setPlayerId(signedIn);
}

TEST_F(BaseButtonTest, IconFramesAreStoredAndAnEmptyNormalNameKeepsTheShownFrame) {
  auto* icon = find<engine::Sprite>(button_, "icon");
  ASSERT_NE(icon, nullptr);
  button_->setIcon("tabview_btn_normal.png", "tabview_btn_selected.png");
  EXPECT_TRUE(widgettest::showsFrame(icon, "tabview_btn_normal.png"));
  EXPECT_TRUE(icon->isVisible());
  // The empty normal name leaves the shown picture alone, but the selected name in the same call
  // is still stored, as the select below shows.
  button_->setIcon("", "tabview/ANI/1.png");
  EXPECT_TRUE(widgettest::showsFrame(icon, "tabview_btn_normal.png"));
  button_->select(false, false);
  EXPECT_TRUE(widgettest::showsFrame(icon, "tabview/ANI/1.png"));
  EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(BaseButtonTest, AButtonTakenOffTheStageAndPutBackTakesTheNextTap) {
  // Without this reference the removal would destroy the button, since the stage is its only other
  // holder.
  engine::RefPtr<BaseButton> keep(button_);
  // Passing false takes the button out of the tree without cleaning it up, so it can be put back
  // in use.
  button_->removeFromParentAndCleanup(false);
  ui_.frame();
  // The new parent stands elsewhere, so the tap lands only if the button's touch area follows its
  // new place in the world.
  engine::Node* other = engine::Node::create();
  other->setPosition(100, 50);
  scene_->getUILayer()->addChild(other);
  other->addChild(button_);
  ui_.frame();
  tap(face());
  EXPECT_EQ(log_, (std::vector<std::string>{"click", "node click"}));
}

TEST_F(BaseButtonTest, ResizingMovesThePartsUnlessOnlyTheCallbackIsAsked) {
  const Vec2 dot = button_->getRedPoint()->getPosition();
  std::vector<std::string> told;
  auto callback = [&told](BaseButton*, const engine::Size& from, const engine::Size& to) {
    told.push_back(std::to_string(static_cast<int>(from.width)) + ">" + std::to_string(static_cast<int>(to.width)));
  };
  // With true only the callback runs: it hears 200>400 while the size stays 200 x 80 and the dot
  // does not move.
  button_->setNewContentSize(engine::Size(400, 80), true, callback);
  EXPECT_EQ(button_->getContentSize(), engine::Size(200, 80));
  EXPECT_EQ(button_->getRedPoint()->getPosition(), dot);
  // The callback hears 200>400 a second time because the first call left the width at 200. Now
  // width and height both double, so the dot's coordinates double too, and the control button
  // moves to the middle of 400 x 160, at (200, 80).
  button_->setNewContentSize(engine::Size(400, 160), false, callback);
  EXPECT_EQ(told, (std::vector<std::string>{"200>400", "200>400"}));
  EXPECT_EQ(button_->getContentSize(), engine::Size(400, 160));
  EXPECT_EQ(button_->getRedPoint()->getPosition(), Vec2(dot.x * 2, dot.y * 2));
  EXPECT_EQ(button_->getControlButton()->getPreferredSize(), engine::Size(400, 160));
  EXPECT_EQ(button_->getControlButton()->getPosition(), Vec2(200, 80));
  EXPECT_EQ(button_->getNormalBackground()->getContentSize(), engine::Size(400, 160));
}

// Puts a 200 x 100 effect layer on the stage. Its two callbacks log "touch" and "click", so the
// log tells a full click from a touch that ended without one.
class EffectsLayerTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    layer_ = EffectsLayer::create();
    layer_->setContentSize(engine::Size(200, 100));
    layer_->setPosition(500, 400);
    layer_->setCallback([this](engine::Object*) { log_.push_back("click"); });
    layer_->setTouchCallback([this](engine::Object*) { log_.push_back("touch"); });
    show(layer_);
  }
  engine::Vec2 centre() const { return testsupport::worldCentre(layer_); }

  EffectsLayer* layer_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(EffectsLayerTest, APressShrinksAndAReleaseBouncesBackWithTheClick) {
  EXPECT_EQ(EffectsLayer::create()->getContentSize(), engine::Size()) << "not the window's size";
  press(layer_);
  ui_.step(0.05);
  EXPECT_FLOAT_EQ(layer_->getScaleX(), 0.92f);
  lift(centre());
  EXPECT_EQ(log_, (std::vector<std::string>{"touch", "click"}));
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"}));
  // The release does not go straight back to 1.0: the scale passes 0.92, reaches 1.1 after 0.1 s
  // and settles at 1.0 after another 0.05 s.
  ui_.step(0.1);
  EXPECT_FLOAT_EQ(layer_->getScaleX(), 1.1f);
  ui_.step(0.05);
  EXPECT_FLOAT_EQ(layer_->getScaleX(), 1.0f);

  layer_->setZoomOnTouchDown(false);
  layer_->setPlaySound(false);
  press(layer_);
  ui_.step(0.05);
  EXPECT_FLOAT_EQ(layer_->getScaleX(), 1.0f);
  lift(centre());
  // Still the one sound from the first click, as the second was made with sound off.
  EXPECT_EQ(sounds_.played.size(), 1u);
}

TEST_F(EffectsLayerTest, AWanderingTouchRunsOnlyTheTouchCallback) {
  struct Row {
    const char* name;
    // Each entry is an offset from the centre, not from the entry before it. In the first row 6,
    // 12, 18 are three steps of 6, so the click survives although the finger ends 18 away. In the
    // second, 4 to 15 is a step of 11, which loses the click even though the finger comes back.
    std::vector<Vec2> moves;  // from the centre
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"small steps are a click", {Vec2(6, 0), Vec2(12, 0), Vec2(18, 0)}, {"touch", "click"}},
      {"one step of more than 10 points", {Vec2(4, 0), Vec2(15, 0), Vec2(4, 0)}, {"touch"}},
      {"out of the area and back", {Vec2(300, 0), Vec2(0, 0)}, {"touch"}},
  };
  for (const Row& row : rows) {
    log_.clear();
    sounds_.played.clear();
    press(layer_);
    for (const Vec2& move : row.moves) moveTo(centre() + move);
    lift(centre());
    EXPECT_EQ(log_, row.expected) << row.name;
    // A click plays one sound and a bare touch none, so the count is the number of callbacks less
    // one: 2 - 1 = 1 and 1 - 1 = 0.
    EXPECT_EQ(sounds_.played.size(), row.expected.size() - 1) << row.name;
  }
  log_.clear();
  testsupport::drag(layer_, Vec2(400, 0));
  EXPECT_TRUE(log_.empty()) << "released outside";
}

TEST_F(EffectsLayerTest, TouchesOffWithANewListenerStayOffUntilTheListenerIsMadeAgain) {
  layer_->setLayerTouchEnabled(false);
  tap(layer_);
  EXPECT_TRUE(log_.empty());
  // Changing the swallow setting replaces the listener, but while touches are off no new one is
  // made.
  layer_->setSwallowTouches(true);
  EXPECT_FALSE(layer_->hasTouchListener());
  layer_->setLayerTouchEnabled(true);
  tap(layer_);
  EXPECT_TRUE(log_.empty()) << "the flag alone brings no listener back";
  // With the flag on again, this call builds the listener and taps arrive once more.
  layer_->setSwallowTouches(false);
  tap(layer_);
  EXPECT_EQ(log_, (std::vector<std::string>{"touch", "click"}));

  // Its listener stays while it is off the stage: added again, it takes touches.
  engine::RefPtr<EffectsLayer> keep(layer_);
  // The layer is removed while keep holds it. The tap off the stage adds nothing to the log, and
  // the one after it is added again brings two more entries, 2 to 4.
  layer_->removeFromParent();
  ui_.frame();
  tap(layer_);
  EXPECT_EQ(log_.size(), 2u) << "off the stage";
  scene_->getUILayer()->addChild(layer_);
  ui_.frame();
  tap(layer_);
  EXPECT_EQ(log_.size(), 4u);
}

TEST_F(EffectsLayerTest, AHiddenAncestorOrATouchAreaDecides) {
  layer_->getParent()->setVisible(false);
  tap(layer_);
  EXPECT_TRUE(log_.empty());
  layer_->getParent()->setVisible(true);

  engine::Node* area = engine::Node::create();
  // The area's corner is at (500, 400), so it covers 500 to 540 across and 400 to 440 up. It
  // replaces the layer's own bounds: (510, 410) counts, while the layer's centre no longer does.
  area->setContentSize(engine::Size(40, 40));
  area->setPosition(500, 400);
  scene_->getUILayer()->addChild(area);
  layer_->setTouchArea(area);
  layer_->setTouchArea(nullptr);
  EXPECT_EQ(layer_->getTouchArea(), area) << "null is ignored";
  tap(layer_);
  EXPECT_TRUE(log_.empty()) << "the centre is outside the area";
  touches().tap(Vec2(510, 410));
  EXPECT_EQ(log_, (std::vector<std::string>{"touch", "click"}));
}

}  // namespace
