// The battle screens' menu and item: enlarged hit areas with the nearest item
// winning, drags that are not taps, the long press, the double tap, the tap's
// sound; and the construction bar built on them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/BattleCommandSocket.h"
#include "Common/BattleEffectSounds.h"
#include "Common/component/BuildProgressBar.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/component/ControlButtonBase.h"
#include "ScreenTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "support/PictureFrames.h"

namespace {

using testsupport::addFrame;

// Taps, drags and holds battle menu items with injected touches and checks which callbacks run.
// The fixture installs recorders for effect sounds and outgoing commands and a clock that is moved
// by hand, so nothing is really played or sent and the gaps between taps are exact. Item callbacks
// append names to a list owned by the test. The construction bar's tests extend the same fixture
// with a unit row, pictures and texts, and follow the cancel button through its message box to the
// recorded command. The recorders are fixture members and must be uninstalled before the fixture
// goes.
class RecordingEffects : public BattleEffectSounds {
 public:
  void playEffect(const std::string& path, int, float, float) override { played.push_back(path); }
  std::vector<std::string> played;
};

class RecordingSocket : public BattleCommandSocket {
 public:
  // The bytes are copied, so a command can still be compared after the sender's buffer has gone.
  void send(const uint8_t* bytes, unsigned size) override { sent.emplace_back(bytes, bytes + size); }
  std::vector<std::vector<uint8_t>> sent;
};

// Shared ground for the menu and the bar tests: a scene, injected touches, and recorders in place
// of sound and network.
class BattleMenuTest : public screentest::ScreenTest {
 protected:
  // The base is set up first. What is installed here are addresses of members, so they are valid
  // only until this fixture is destroyed.
  void SetUp() override {
    ScreenTest::SetUp();
    engine::setWallClock(&clock_);
    BattleEffectSounds::install(&effects_);
    BattleCommandSocket::install(&socket_);
    // Every item in these tests uses this 40 x 40 picture, so its own hit area reaches 20 from its
    // centre.
    addFrame("item40.png", 40, 40);
  }
  // Everything is uninstalled before the base is torn down, so no global pointer still leads to a
  // member of a finished fixture.
  void TearDown() override {
    BattleCommandSocket::install(nullptr);
    BattleEffectSounds::install(nullptr);
    engine::setWallClock(nullptr);
    ScreenTest::TearDown();
  }

  // A menu at the origin of the scene with items of the given size at the given centres.
  UIMenu* menuWith(const std::vector<engine::Vec2>& centres, std::vector<std::string>* taps) {
    UIMenu* menu = UIMenu::create();
    int index = 0;
    for (const engine::Vec2& centre : centres) {
      const std::string name = "item" + std::to_string(index++);
      // The name is captured by value because it ends with the loop pass. The list is captured by
      // pointer, so it must live as long as the items can be tapped.
      MenuItemBase* item = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName("item40.png"), nullptr,
                                                [taps, name](engine::MenuItem*) { taps->push_back(name); });
      item->setPosition(centre);
      menu->addChild(item);
    }
    scene_->addChild(menu);
    return menu;
  }
  // Children stand in the order they were added, so the index matches the number in the item's
  // name. The cast relies on the menu holding nothing but MenuItemBase items.
  static MenuItemBase* item(UIMenu* menu, size_t index) {
    return static_cast<MenuItemBase*>(menu->getChildren()[index]);
  }

  // Tests advance this by hand, so the time between two taps is exactly what they say.
  engine::ManualClock clock_;
  RecordingEffects effects_;
  RecordingSocket socket_;
};

TEST_F(BattleMenuTest, SmallItemsAreHitWithinTheMinimumSquareAndTheNearestCentreWins) {
  std::vector<std::string> taps;
  UIMenu* menu = menuWith({{200, 200}}, &taps);
  struct Case {
    float minSize;
    engine::Vec2 touch;
    bool hit;
  };
  // With a minimum of 80 the square reaches 40 each way: 239 and 161 are 39 off and hit, 241 is 41
  // off and misses. (239, 239) is about 55 from the centre, which shows that a square and not a
  // circle is tested. With 0 the picture's own half of 20 counts: 219 hits and 225 misses.
  const Case cases[] = {
      {80, {239, 239}, true}, {80, {161, 200}, true}, {80, {241, 200}, false},
      {0, {219, 219}, true},  {0, {225, 200}, false},
  };
  for (const Case& c : cases) {
    menu->setMinSize(c.minSize);
    taps.clear();
    touches().tap(c.touch);
    EXPECT_EQ(taps.size(), c.hit ? 1u : 0u) << c.minSize << " at " << c.touch.x << "," << c.touch.y;
  }

  // Two items whose enlarged squares overlap: the nearer centre, the earlier one on a tie.
  std::vector<std::string> pair;
  UIMenu* two = menuWith({{500, 200}, {560, 200}}, &pair);
  // The squares now span 460 to 540 and 520 to 600. The touch at 530 falls in both, 30 from either
  // centre, and goes to item0, which was added first.
  two->setMinSize(80);
  touches().tap(engine::Vec2(545, 200));
  touches().tap(engine::Vec2(515, 200));
  touches().tap(engine::Vec2(530, 200));
  EXPECT_EQ(pair, (std::vector<std::string>{"item1", "item0", "item0"}));
}

TEST_F(BattleMenuTest, ADragIsNoTapWhenMovesAreNotLeftToTheEngineMenu) {
  std::vector<std::string> taps;
  UIMenu* menu = menuWith({{200, 200}, {400, 200}}, &taps);
  menu->setEnableTouchWhenMoving(false);
  int moves = 0;
  int ends = 0;
  item(menu, 0)->setMoveCallback([&moves](MenuItemBase*, engine::Touch*) { ++moves; });
  item(menu, 0)->setEndCallback([&ends](MenuItemBase*, engine::Touch*) { ++ends; });

  // Out by 16 and back: no tap, the item saw the drag and the end.
  touches().touchBegan(1, {200, 200});
  touches().touchMoved(1, {216, 200});
  // Coming back does not undo the drag. This move, at distance 0 from the start, still reaches the
  // move callback, so two moves are counted.
  touches().touchMoved(1, {200, 200});
  touches().touchEnded(1, {200, 200});
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(ends, 1);
  // Out by 15 and back: a tap.
  touches().touchBegan(1, {200, 200});
  // 15 is still within the limit and 16 was not, so a drag begins only beyond 15 points.
  touches().touchMoved(1, {215, 200});
  touches().touchEnded(1, {200, 200});
  EXPECT_EQ(taps, std::vector<std::string>{"item0"});
  // The end callback runs after a tap as well as after a drag.
  EXPECT_EQ(ends, 2);

  // A cancelled drag leaves the menu ready for the next tap.
  touches().touchBegan(1, {200, 200});
  touches().touchMoved(1, {260, 200});
  // A cancel has to clear the drag state. If it stayed set, the tap on the second item would be
  // taken for the end of a drag.
  touches().touchCancelled(1);
  EXPECT_FALSE(menu->isDragged());
  touches().tap(engine::Vec2(400, 200));
  EXPECT_EQ(taps, (std::vector<std::string>{"item0", "item1"}));

  // With moves left to the engine menu, lifting over another item taps that one.
  menu->setEnableTouchWhenMoving(true);
  moves = 0;
  // The finger goes down on item0, crosses the gap at 300 and lifts on item1. In this mode the
  // item under the finger at the lift is tapped, and the move callback is left out.
  touches().touchBegan(1, {200, 200});
  touches().touchMoved(1, {300, 200});
  touches().touchMoved(1, {400, 200});
  touches().touchEnded(1, {400, 200});
  EXPECT_EQ(taps.back(), "item1");
  EXPECT_EQ(moves, 0);
}

TEST_F(BattleMenuTest, ALongPressIsNoTapAndTheSecondTapWithin300MsIsADoubleTap) {
  std::vector<std::string> taps;
  UIMenu* menu = menuWith({{200, 200}}, &taps);
  touches().touchBegan(1, {200, 200});
  // Held for 1.05 s the press counts as long, and neither the callback nor the tap sound follows.
  // The press of 0.9 s below is still an ordinary tap with its sound.
  run(1.05f);
  touches().touchEnded(1, {200, 200});
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(effects_.played.empty());
  touches().touchBegan(1, {200, 200});
  run(0.9f);
  touches().touchEnded(1, {200, 200});
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(effects_.played, std::vector<std::string>{MenuItemBase::kTapSound});

  std::vector<bool> doubles;
  // This takes the place of the callback that logged names. It reads isDoubleClick inside the
  // callback, so the flag must be set before the callback runs.
  item(menu, 0)->setCallback(
      [&doubles](engine::MenuItem* tapped) { doubles.push_back(static_cast<MenuItemBase*>(tapped)->isDoubleClick()); });
  // A full second keeps the next tap from pairing with the one made above.
  clock_.advanceMilliseconds(1000);
  touches().tap(engine::Vec2(200, 200));
  clock_.advanceMilliseconds(250);
  touches().tap(engine::Vec2(200, 200));
  // The second tap came 250 ms after the first and was double. This one comes exactly 300 ms after
  // the second and counts as single again.
  clock_.advanceMilliseconds(300);
  touches().tap(engine::Vec2(200, 200));
  EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

TEST_F(BattleMenuTest, PressSwapsTheSpritesAndAnimatesTheScaleWhenAsked) {
  std::vector<std::string> taps;
  UIMenu* menu = UIMenu::create();
  MenuItemBase* button = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName("item40.png"),
                                              engine::Sprite::createWithSpriteFrameName("item40.png"), nullptr);
  EXPECT_EQ(button->getContentSize(), engine::Size(40, 40));
  EXPECT_FALSE(button->getSelected()->isVisible());
  button->setPosition(200, 200);
  // The scale animation is off unless asked for. The check for 0.96 comes with no frame run after
  // the press, so that scale is set at once.
  button->setSelectedActionOpen(true);
  menu->addChild(button);
  scene_->addChild(menu);
  touches().touchBegan(1, {200, 200});
  EXPECT_FALSE(button->getNormal()->isVisible());
  EXPECT_TRUE(button->getSelected()->isVisible());
  EXPECT_FLOAT_EQ(button->getScaleX(), 0.96f);
  touches().touchEnded(1, {200, 200});
  EXPECT_TRUE(button->getNormal()->isVisible());
  // On release the scale overshoots: it is above 1.0 after 0.1 s and has settled at 1.0 after 0.3
  // s more.
  run(0.1f);
  EXPECT_GT(button->getScaleX(), 1.0f);
  run(0.3f);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

TEST_F(BattleMenuTest, ACheckBoxTogglesBeforeItsCallbackAndOneRadioAmongSiblingsIsChecked) {
  UIMenu* menu = UIMenu::create();
  std::vector<bool> seen;
  // The callback reads the box's state at the moment it is called. Seeing true and then false
  // shows that the toggle comes first.
  MenuItemCheckBox* box = MenuItemCheckBox::create(
      engine::Sprite::createWithSpriteFrameName("item40.png"), engine::Sprite::createWithSpriteFrameName("item40.png"),
      [&seen](engine::MenuItem* item) { seen.push_back(static_cast<MenuItemCheckBox*>(item)->isChecked()); });
  box->setPosition(100, 100);
  menu->addChild(box);
  std::vector<MenuItemRadio*> radios;
  for (int i = 0; i < 3; ++i) {
    radios.push_back(MenuItemRadio::create(engine::Sprite::createWithSpriteFrameName("item40.png"),
                                           engine::Sprite::createWithSpriteFrameName("item40.png"), nullptr));
    // The radios stand at 300, 500 and 700, far enough apart for a tap to reach just one.
    radios.back()->setPosition(300.0f + 200.0f * static_cast<float>(i), 100);
    menu->addChild(radios.back());
  }
  scene_->addChild(menu);

  // The press neither checks the box nor shows its selected sprite.
  touches().touchBegan(1, {100, 100});
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(box->getNormal()->isVisible());
  touches().touchEnded(1, {100, 100});
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(box->getSelected()->isVisible());
  EXPECT_FALSE(box->getNormal()->isVisible());
  touches().tap(engine::Vec2(100, 100));
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  // Reads the states afresh on each call, in the order the radios were added.
  const auto checked = [&radios] {
    std::vector<bool> states;
    for (MenuItemRadio* radio : radios) states.push_back(radio->isChecked());
    return states;
  };
  touches().tap(engine::Vec2(300, 100));
  touches().tap(engine::Vec2(700, 100));
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
  // Tapping the radio that is already checked keeps it checked, unlike a check box, which would
  // toggle off.
  touches().tap(engine::Vec2(700, 100));
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(box->isChecked()) << "a check box is no radio sibling";
  // A press on a radio shows its selected sprite while the finger is down.
  touches().touchBegan(1, {500, 100});
  EXPECT_TRUE(radios[1]->getSelected()->isVisible());
  // The cancel undoes the pressed look and leaves the radio unchecked, since checking belongs to a
  // completed tap.
  touches().touchCancelled(1);
  EXPECT_FALSE(radios[1]->getSelected()->isVisible());
  EXPECT_FALSE(radios[1]->isChecked());
}

TEST_F(BattleMenuTest, AClipViewRefusesTouchesOutsideItAndASizedMenuTakesTouchesBetweenItems) {
  std::vector<std::string> taps;
  // A 300 x 100 view at (100, 100) whose container holds a menu with items at
  // 150 (inside the view) and 450 (scrolled out of it).
  engine::ScrollView* view = engine::ScrollView::create(engine::Size(300, 100));
  // The view covers 100 to 400 across and 100 to 200 up. With the container at its start, the
  // items at local (150, 50) and (450, 50) stand at (250, 150) and (550, 150) in the world, so the
  // second is outside.
  view->setPosition(100, 100);
  scene_->addChild(view);
  UIMenu* menu = UIMenu::create();
  for (const float x : {150.0f, 450.0f}) {
    const std::string name = "at" + std::to_string(static_cast<int>(x));
    MenuItemBase* item = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName("item40.png"), nullptr,
                                              [&taps, name](engine::MenuItem*) { taps.push_back(name); });
    item->setPosition(x, 50);
    menu->addChild(item);
  }
  view->getContainer()->addChild(menu);
  // Binding the menu to a view also stops it swallowing touches, so the view can still receive the
  // same touch and scroll. Passing null below removes the limit and turns swallowing back on.
  menu->setIsTouchInsideScrollView(view, true);
  EXPECT_FALSE(menu->getTouchListener()->isSwallowTouches());
  touches().tap(engine::Vec2(250, 150));
  touches().tap(engine::Vec2(550, 150));
  EXPECT_EQ(taps, std::vector<std::string>{"at150"});
  // Without the view the item outside it answers again.
  menu->setIsTouchInsideScrollView(nullptr, true);
  EXPECT_TRUE(menu->getTouchListener()->isSwallowTouches());
  touches().tap(engine::Vec2(550, 150));
  EXPECT_EQ(taps, (std::vector<std::string>{"at150", "at450"}));

  // A menu sized 400 x 200 with one item: a touch on its empty part is taken
  // (the listener below never hears it) and taps nothing.
  std::vector<std::string> own;
  UIMenu* sized = menuWith({{1200, 300}}, &own);
  // The menu now covers 1000 to 1400 across and 200 to 400 up. Its item, moved to local (100,
  // 100), stands at (1100, 300), so the place given to menuWith no longer matters.
  sized->setPosition(1000, 200);
  sized->setContentSize(engine::Size(400, 200));
  sized->getChildren()[0]->setPosition(100, 100);
  int below = 0;
  auto* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::TouchEvent*) {
    ++below;
    return true;
  };
  // The listener comes after the menu in line, so it hears just the touches that the menu lets
  // pass.
  engine::TouchDispatcher::getInstance().addListenerWithFixedPriority(listener, 100);
  touches().tap(engine::Vec2(1350, 350));
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(own.empty());
  touches().tap(engine::Vec2(1100, 300));
  EXPECT_EQ(own, std::vector<std::string>{"item0"});
  // 1500 is beyond the menu's right edge at 1400, so this is the first touch to reach the
  // listener.
  touches().tap(engine::Vec2(1500, 350));
  EXPECT_EQ(below, 1) << "outside the menu's size the touch goes on";
  // The listener's function holds a reference to the local counter, so it must be removed before
  // the test returns.
  engine::TouchDispatcher::getInstance().removeListener(listener);
}

// Adds what a construction bar needs to the battle fixture: a unit with a build time, the bar's
// pictures, the countdown's glyphs and the texts of the confirmation.
class BuildProgressBarTest : public BattleMenuTest {
 protected:
  void SetUp() override {
    BattleMenuTest::SetUp();
    CFGUnit::array.clear();
    CFGUnit row;
    row.id = 11003;
    // The time is in milliseconds: 10000 is shown as "10s".
    row.buildTime = 10000;
    CFGUnit::array.push_back(row);
    CFGUnit::loaded = true;
    addFrame("battleUI/build/itemBG.png", 60, 60);
    addFrame("battleUI/build/processBG.png", 160, 14);
    // The bar tests get their numbers from these pictures: 145 is the width of a full bar and 53
    // that of a full light.
    addFrame("battleUI/build/process.png", 145, 10);
    addFrame("battleUI/build/light.png", 53, 10);
    addFrame("battleUI/build/cancel.png", 30, 30);
    // The countdown is sprite text with a picture for each character, so every digit and the "s"
    // need a frame.
    for (const char* glyph : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "s"}) {
      addFrame(std::string("battleUI/characters/") + glyph + ".png", 10, 20);
    }
    LanguageManager::instance(true)->loadPackText(
        "BuildTips001,Cancel the building?,\nButtonTitle_Confirm,Yes,\ncommon_cancelBtn,No,\n");
  }
  void TearDown() override {
    // The unit table and the language texts are shared by the whole program, so they are emptied
    // here rather than left for the next test.
    CFGUnit::array.clear();
    CFGUnit::loaded = false;
    Singleton<LanguageManager>::singletonClearFunc();
    BattleMenuTest::TearDown();
  }
  // Gives null when there is no view on top or when the top view is something other than a message
  // box.
  static CommonMessageBoxUI* topBox() { return dynamic_cast<CommonMessageBoxUI*>(stack().getTopView()); }
};

TEST_F(BuildProgressBarTest, HalfTheProgressFillsHalfTheBarWithTheLightAtItsTip) {
  engine::RefPtr<BuildProgressBar> bar = BuildProgressBar::create(77, 11003, false);
  ASSERT_NE(bar.get(), nullptr);
  EXPECT_EQ(bar->getCountdown()->getString(), "10s");
  EXPECT_EQ(bar->getContentSize(), engine::Size(220, 60));
  EXPECT_FLOAT_EQ(bar->getProgress()->getPositionX(), 35.0f);
  EXPECT_FLOAT_EQ(bar->getProgress()->getContentSize().width, 0.0f);

  // Half of 145 is 72.5. The light stands at the fill's tip with a gap of 4.5, at 35 + 72.5 + 4.5
  // = 112, and half of the 10 s is left.
  bar->updateProcess(0.5f);
  EXPECT_FLOAT_EQ(bar->getProgress()->getContentSize().width, 72.5f);
  EXPECT_FLOAT_EQ(bar->getLight()->getContentSize().width, 53.0f);
  EXPECT_FLOAT_EQ(bar->getLight()->getPositionX(), 35.0f + 72.5f + 4.5f);
  EXPECT_EQ(bar->getCountdown()->getString(), "5s");
  // A smaller progress changes nothing; once the light is full the gap is 7.
  bar->updateProcess(0.25f);
  EXPECT_FLOAT_EQ(bar->getProgress()->getContentSize().width, 72.5f);
  // A progress above 1 is held at 1: the fill stops at 145 and the countdown at "0s" instead of
  // going negative.
  bar->updateProcess(1.2f);
  EXPECT_FLOAT_EQ(bar->getProgress()->getContentSize().width, 145.0f);
  EXPECT_FLOAT_EQ(bar->getLight()->getPositionX(), 35.0f + 145.0f + 7.0f);
  EXPECT_EQ(bar->getCountdown()->getString(), "0s");

  // The light's first width follows a small fill.
  struct LightCase {
    float progress;
    float light;
  };
  // Each case needs a new bar because progress cannot go back. The light is as wide as the fill,
  // kept between 18 and 53: 0.05 fills 7.25 and gives 18, 0.2 fills 29 and gives 29, 0.4 fills 58
  // and gives 53.
  for (const LightCase& c : {LightCase{0.05f, 18.0f}, LightCase{0.2f, 29.0f}, LightCase{0.4f, 53.0f}}) {
    engine::RefPtr<BuildProgressBar> fresh = BuildProgressBar::create(1, 11003, false);
    fresh->updateProcess(c.progress);
    EXPECT_FLOAT_EQ(fresh->getLight()->getContentSize().width, c.light) << c.progress;
  }
}

TEST_F(BuildProgressBarTest, NoviceModeTakesFiveSecondsAndAnUnknownTypeHasNoBar) {
  engine::RefPtr<BuildProgressBar> bar = BuildProgressBar::create(77, 11003, true);
  // Novice mode uses its own 5000 ms in place of the 10000 in the unit's row.
  EXPECT_EQ(bar->getBuildTime(), 5000);
  EXPECT_EQ(bar->getCountdown()->getString(), "5s");
  // There is no row with this id, so create gives null and a caller has to check for it.
  EXPECT_EQ(BuildProgressBar::create(77, 99999, false), nullptr);
}

TEST_F(BuildProgressBarTest, ConfirmingTheCancelSendsOneCommandAndDecliningNone) {
  // The four bytes of the id all differ, so their order in the command can be seen.
  BuildProgressBar* bar = BuildProgressBar::create(0x01020304, 11003, false);
  bar->setPosition(600, 300);
  scene_->addChild(bar);
  bar->getCancelItem()->activate();
  // The message box needs some frames to open before it can be found on top.
  run(0.5f);
  CommonMessageBoxUI* box = topBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(bar->isConfirmationOpen());
  box->toTouchButton(box->getCancelButton(), engine::Control::kEventTouchUpInside);
  EXPECT_FALSE(bar->isConfirmationOpen());
  EXPECT_TRUE(socket_.sent.empty());

  bar->getCancelItem()->activate();
  run(0.5f);
  // The box is looked up again, since the one that was declined has closed and its pointer must
  // not be used.
  box = topBox();
  ASSERT_NE(box, nullptr);
  box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
  ASSERT_EQ(socket_.sent.size(), 1u);
  // The command ends with the bar's id, lowest byte first: 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(socket_.sent[0], (std::vector<uint8_t>{0xD6, 0x11, 0x01, 0x00, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_FALSE(bar->isConfirmationOpen());

  // Taken away while it asks, the bar closes the confirmation.
  bar->getCancelItem()->activate();
  run(0.5f);
  ASSERT_NE(topBox(), nullptr);
  // The scene was the bar's holder, so bar is not used after this. The open box goes with it, and
  // closing it this way counts as declining: the number of commands stays at 1.
  bar->removeFromParent();
  EXPECT_EQ(topBox(), nullptr);
  EXPECT_EQ(socket_.sent.size(), 1u);

  engine::RefPtr<BuildProgressBar> other = BuildProgressBar::create(5, 11003, false);
  other->hideCancelBtn();
  EXPECT_FALSE(other->getCancelItem()->isVisible());
}

}  // namespace
