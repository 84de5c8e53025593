// The game's control button: press zoom and release bounce, the click sound,
// selection with and without a disabled-state background, the grey state,
// titles for every state, and its loader's layout properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "ScreenTestSupport.h"
#include "engine/render/ProgramCache.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

class RecordingSounds : public UiSounds {
 public:
  // Name and type are joined into one string such as "choice/5", so a single comparison checks
  // both.
  void playSystemSound(const std::string& name, int type) override {
    played.push_back(name + "/" + std::to_string(type));
  }
  std::vector<std::string> played;
};

class ControlButtonBaseTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UiSounds::install(&sounds_);
    // The sheet is loaded first because the tests name its frames when they set backgrounds.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
    button_ = ControlButtonBase::create();
    button_->setPreferredSize(engine::Size(200, 80));
    button_->setPosition(400, 300);
    // The mask covers the sixteen lowest event bits, so an unexpected event shows up in the list
    // as well. The tests see 1 for a press, 32 for a release inside and 64 for a release outside.
    button_->addTargetWithActionForControlEvents(
        nullptr, [this](engine::Object*, int event) { events_.push_back(event); }, 0xFFFF);
    scene_->addChild(button_);
    director().step(0.0f);
  }

  RecordingSounds sounds_;
  ControlButtonBase* button_ = nullptr;
  std::vector<int> events_;
  const engine::Vec2 centre_{400, 300};
};

TEST_F(ControlButtonBaseTest, APressShrinksAndAReleaseBouncesBack) {
  touches().touchBegan(0, centre_);
  run(0.05f, 0.05f);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 0.92f);
  touches().touchEnded(0, centre_);
  // The bounce has two parts: 0.1 seconds up to 1.1, then 0.05 back to 1.0. Each is run on its own
  // so that the peak can be measured.
  run(0.1f, 0.05f);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.1f);
  run(0.05f, 0.05f);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.0f);
  EXPECT_EQ(events_, (std::vector<int>{1, 32}));
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"}));

  button_->setZoomOnTouchDown(false);
  touches().touchBegan(0, centre_);
  run(0.05f, 0.05f);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.0f) << "no zoom when it is switched off";
  touches().touchEnded(0, centre_);
  // 0.15 seconds are the whole length of the bounce, so a scale of 1.0 is checked at the point
  // where it would have ended.
  run(0.15f, 0.05f);
  EXPECT_FLOAT_EQ(button_->getScaleX(), 1.0f);
}

TEST_F(ControlButtonBaseTest, AReleaseOutsidePlaysNoSound) {
  // The button is 200 wide around x = 400 and ends at 500, so a release at 900 is well outside.
  touches().drag(centre_, centre_ + engine::Vec2(500, 0));
  EXPECT_EQ(events_.back(), 64);
  EXPECT_TRUE(sounds_.played.empty());
  button_->setPlaySound(false);
  touches().tap(centre_);
  EXPECT_EQ(events_.back(), 32);
  EXPECT_TRUE(sounds_.played.empty()) << "sound switched off";
  button_->setPlaySound(true);
  // The sound set here replaces the default one, as the log then holds "viewClose/6" and no
  // "choice/5".
  button_->setSoundConfig("viewClose", 6);
  touches().tap(centre_);
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"viewClose/6"}));
}

TEST_F(ControlButtonBaseTest, SelectionWithADisabledBackgroundGreysAndIgnoresTouches) {
  // This background is what makes selection switch the button off; the next test shows selection
  // without it.
  button_->setBackgroundSpriteForState(
      engine::NineSliceSprite::createWithSpriteFrameName("generalPurpose_checkBoxOff.png"),
      engine::Control::kStateDisabled);
  engine::NineSliceSprite* disabled = button_->getBackgroundSpriteForState(engine::Control::kStateDisabled);
  // Selecting does three things at once here: it disables the button, darkens the disabled
  // background to 127 and turns it grey. Deselecting has to undo all three.
  button_->setSelected(true);
  EXPECT_TRUE(button_->isSelected());
  EXPECT_FALSE(button_->isEnabled());
  EXPECT_EQ(disabled->getColor(), (engine::Color3B{127, 127, 127}));
  EXPECT_TRUE(disabled->isGrey());
  touches().tap(centre_);
  EXPECT_TRUE(events_.empty()) << "touches are ignored";

  button_->setSelected(false);
  EXPECT_TRUE(button_->isEnabled());
  EXPECT_EQ(disabled->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_FALSE(disabled->isGrey());
  touches().tap(centre_);
  // Exactly one press and one release show that the tap ignored earlier was dropped and not
  // delivered late.
  EXPECT_EQ(events_, (std::vector<int>{1, 32}));
}

TEST_F(ControlButtonBaseTest, WithoutADisabledBackgroundSelectionOnlySelects) {
  button_->setSelected(true);
  EXPECT_TRUE(button_->isSelected());
  EXPECT_TRUE(button_->isEnabled());
  button_->setEnabled(false);
  // Both pointers are asserted first because the checks below go straight through them.
  ASSERT_NE(button_->getTitleLabel(), nullptr);
  ASSERT_NE(button_->getTitleLabel()->getProgramState(), nullptr);
  // Grey is a matter of the shader program on the title, so enabling the button has to put the
  // normal program back.
  EXPECT_EQ(button_->getTitleLabel()->getProgramState()->programName(), engine::ProgramCache::kGrayScale);
  button_->setEnabled(true);
  EXPECT_EQ(button_->getTitleLabel()->getProgramState()->programName(),
            engine::ProgramCache::kPositionTextureColorNoMvp);
}

TEST_F(ControlButtonBaseTest, OneTitleAndOneBackgroundForEveryState) {
  button_->setTitle("OK");
  button_->setBackgroundSprite("generalPurpose_checkBoxOn.png");
  // States are single bits, so these four values reach each of them once.
  for (int state : {1, 2, 4, 8}) {
    EXPECT_EQ(button_->getTitleForState(state), "OK") << state;
    ASSERT_NE(button_->getBackgroundSpriteForState(state), nullptr);
  }
  EXPECT_NE(button_->getBackgroundSpriteForState(1), button_->getBackgroundSpriteForState(2)) << "one each";
  EXPECT_EQ(button_->getBackgroundSpriteName(), "generalPurpose_checkBoxOn.png");
  button_->enableShadow(engine::Color4B(1, 2, 3, 255), engine::Size(2, -2), 1);
  EXPECT_TRUE(button_->getTitleLabel()->isShadowEnabled());
  EXPECT_FLOAT_EQ(button_->getZoomRatio(), 0.92f);
  // Only the create without arguments sets 0.92, so the expected value is taken from an engine
  // button made with the same arguments.
  EXPECT_FLOAT_EQ(ControlButtonBase::create("t", "Arial", 20)->getZoomRatio(),
                  engine::ControlButton::create("t", "Arial", 20)->getZoomRatio())
      << "the other factories keep the engine's ratio";
}

TEST_F(ControlButtonBaseTest, TheLoaderReadsTheButtonsLayoutProperties) {
  testsupport::TempDir dir;
  dir.write("ccbi/panel/Test/Button.ccbi", R"({"format": "ironvale-layout", "version": 1, "root": {
    "class": "Node", "children": [{"class": "ControlButtonBase", "name": "button", "props": {
      "title|1": "normal", "title|2": "pressed", "title|3": "off",
      "titleTTFSize|1": 30, "titleTTFSize|2": 28, "titleTTFSize|3": 26,
      "preferedSize": [240, 90],
      "backgroundSpriteFrame|1": {"sheet": "panel/generalPurpose.plist", "frame": "generalPurpose_checkBoxOff.png"},
      "backgroundSpriteFrame|2": {"sheet": "panel/generalPurpose.plist", "frame": "no_such_frame.png"}}}]}})");
  // The temporary folder comes first, so the layout is found there, while the sheet it names still
  // comes from the usual folders.
  files().setSearchPaths({dir.path(), "universal", "img_zh"});
  engine::Node* root = stack().LoadNodeFromCcbi("Node", "ccbi/panel/Test/Button.ccbi", nullptr,
                                                engine::Size(kWidth, kHeight));
  ASSERT_NE(root, nullptr);
  // The cast gives null if the loader built some other class, which the next line catches.
  auto* button = dynamic_cast<ControlButtonBase*>(root->getChildByName("button"));
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->getZoomRatio(), 0.92f);
  EXPECT_EQ(button->getTitleForState(1), "normal");
  EXPECT_EQ(button->getTitleForState(2), "pressed");
  // The number after the bar in the layout is a position, not the state itself: 1, 2 and 3 stand
  // for the bits 1, 2 and 4, so "title|3" is read back with state 4.
  EXPECT_EQ(button->getTitleForState(4), "off");
  EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(1), 30.0f);
  EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(4), 26.0f);
  EXPECT_EQ(button->getPreferredSize(), engine::Size(240, 90));
  EXPECT_EQ(button->getBackgroundSpriteName(), "generalPurpose_checkBoxOff.png");
  EXPECT_EQ(button->getBackgroundSpriteForState(2), button->getBackgroundSpriteForState(1))
      << "the missing frame was ignored: the state shows the normal background";
}

}  // namespace
