// The value bars on the test scene of the screen harness: the pips a value
// lights, the competition bar's three colours, a stretched fill and its value
// label, and the health bar's pips under its own copy of the frame folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/component/UnitHpBar.h"
#include "Common/component/UnitProgressBar.h"
#include "WidgetTestSupport.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "support/PictureFrames.h"

namespace {

using widgettest::showsFrame;

constexpr const char* kTransparent = "transparent_1x1.png";
constexpr const char* kExpPip = "progressBarRelated/generalPurpose_exp_progressBar.png";

class ProgressBarTest : public widgettest::WidgetTest {
 protected:
  // How many of the bar's pips show the frame.
  template <typename Bar>
  static int showing(const Bar* bar, const std::string& frame) {
    int count = 0;
    for (const auto* pip : bar->getSegments()) count += showsFrame(pip, frame);
    return count;
  }
};

TEST_F(ProgressBarTest, TheExperienceBarLightsTheRatioOfItsPipsRoundedUp) {
  UnitProgressBar* bar = show(UnitProgressBar::create(1.0f, 0.5f, UnitProgressBar::ProgressBarStyle_Experience, 15, nullptr));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->getSegments().size(), 15u);
  EXPECT_EQ(showing(bar, kExpPip), 8);
  EXPECT_EQ(showing(bar, kTransparent), 7);
  EXPECT_FLOAT_EQ(bar->getSegments()[0]->getPositionX(), 8.0f);
  EXPECT_FLOAT_EQ(bar->getSegments()[14]->getPositionX(), 8.0f + 8.0f * 14);
  bar->updateCurValue(0.0f);
  EXPECT_EQ(showing(bar, kExpPip), 0);
  bar->updateCurValue(1.0f);
  EXPECT_EQ(showing(bar, kExpPip), 15);
  bar->updateMaxValue(4.0f);
  EXPECT_EQ(showing(bar, kExpPip), 4) << "redrawn with the current value";

  EXPECT_EQ(UnitProgressBar::create(0.0f, 0.0f, UnitProgressBar::ProgressBarStyle_Experience, 15, nullptr), nullptr);

  // The shown-or-hidden pips: a row one pip wide each, 3 in from the background's edge.
  UnitProgressBar* row = show(UnitProgressBar::create(10.0f, 4.0f, UnitProgressBar::ProgressBarStyle_Pips, 5, nullptr));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->getSegments().size(), 5u);
  EXPECT_EQ(row->getContentSize(), engine::Size(5 * 20 + 6, 14 + 5));
  EXPECT_FLOAT_EQ(row->getSegments()[0]->getPositionX(), 3.0f - 53.0f + 10.0f);
  EXPECT_FLOAT_EQ(row->getSegments()[1]->getPositionX(), 3.0f - 53.0f + 30.0f);
  int shown = 0;
  for (const engine::Sprite* pip : row->getSegments()) shown += pip->isVisible();
  EXPECT_EQ(shown, 2);
}

TEST_F(ProgressBarTest, TheCompetitionBarColoursEachLitPipByItsOwnShare) {
  UnitProgressBar* bar =
      show(UnitProgressBar::create(3.0f, 2.0f, UnitProgressBar::ProgressBarStyle_Competition, 3, nullptr));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->getSegments().size(), 3u);
  EXPECT_TRUE(showsFrame(bar->getSegments()[0], "progressBarRelated/generalPurpose_competitionProgressBar1.png"));
  EXPECT_TRUE(showsFrame(bar->getSegments()[1], "progressBarRelated/generalPurpose_competitionProgressBar2.png"));
  EXPECT_TRUE(showsFrame(bar->getSegments()[2], kTransparent));
  // Pips 2 apart from the background's corner.
  EXPECT_FLOAT_EQ(bar->getSegments()[0]->getPositionX(), 2.0f);
  EXPECT_FLOAT_EQ(bar->getSegments()[1]->getPositionX(), 2.0f + 50.0f + 2.0f);
  bar->setBarColorWithCamp(false);
  EXPECT_TRUE(showsFrame(bar->getSegments()[0], "progressBarRelated/generalPurpose_competitionProgressBar1.png"));

  struct ShareCase {
    float current;
    int number;
  };
  for (const ShareCase& c : {ShareCase{0.5f, 1}, ShareCase{1.04f, 1}, ShareCase{1.05f, 2}, ShareCase{2.09f, 2},
                             ShareCase{2.1f, 3}, ShareCase{0.0f, 3}}) {
    EXPECT_EQ(bar->getBarStyleByStyle(3.0f, c.current, UnitProgressBar::ProgressBarStyle_Competition),
              "progressBarRelated/generalPurpose_competitionProgressBar" + std::to_string(c.number) + ".png")
        << c.current;
  }
}

TEST_F(ProgressBarTest, AStretchedBarStartsFullAtMinusOneAndDrawsFullAboveTheMaximumWithTheRealValueShown) {
  testsupport::addFrame("componentSkin/component_hp_PROG_Bg_1.png", 120, 16);
  testsupport::addFrame("componentSkin/component_hp_PROG_blue_1.png", 116, 12);
  testsupport::addFrame("componentSkin/component_hp_PROG_red_1.png", 116, 12);
  UnitProgressBar* bar = show(UnitProgressBar::create(200.0f, -1.0f, UnitProgressBar::ProgressBarStyle_Blood1, 300, "on"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getCurValue(), 200.0f);
  EXPECT_FLOAT_EQ(bar->getFullWidth(), 300.0f - 4.0f) << "a margin of 2 on each side";
  EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, 296.0f);
  EXPECT_FLOAT_EQ(bar->getBar()->getPositionX(), 2.0f - 150.0f);
  EXPECT_EQ(bar->getContentSize(), engine::Size(300, 16));
  ASSERT_NE(bar->getValueLabel(), nullptr);
  EXPECT_EQ(bar->getValueLabel()->getString(), "200/200");

  bar->updateCurValue(50.0f);
  EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, 74.0f);
  bar->updateCurValue(260.0f);
  EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, 296.0f) << "full above the maximum";
  EXPECT_EQ(bar->getValueLabel()->getString(), "260/200");
  EXPECT_TRUE(showsFrame(bar->getBar(), "componentSkin/component_hp_PROG_blue_1.png"));
  bar->setBarColorWithCamp(false);
  EXPECT_TRUE(showsFrame(bar->getBar(), "componentSkin/component_hp_PROG_red_1.png"));

  UnitProgressBar* plain = show(UnitProgressBar::create(10.0f, 5.0f, UnitProgressBar::ProgressBarStyle_Blood1, -1, nullptr));
  EXPECT_EQ(plain->getValueLabel(), nullptr) << "no label without its text";
  EXPECT_FLOAT_EQ(plain->getContentSize().width, 120.0f) << "the frame's own width";
}

TEST_F(ProgressBarTest, TheHealthBarLightsItsSixteenPipsByHealthAndCamp) {
  const std::string folder = "unitBars";
  for (const char* frame : {"hp_bg.png", "hp0.png", "hp1.png", "hp2.png", "hp3.png"}) {
    testsupport::addFrame(folder + "/append/" + frame, 20, 12);
  }
  // The caller's text is gone right after the bar is made; the bar keeps its own.
  auto text = std::make_unique<std::string>(folder);
  UnitHpBar* bar = UnitHpBar::create(100.0f, 50.0f, UnitHpBar::ProgressBarStyle_Pips, -1, text->c_str());
  text.reset();
  ASSERT_NE(bar, nullptr);
  show(bar);
  ASSERT_EQ(bar->getSegments().size(), 16u);
  EXPECT_EQ(showing(bar, "unitBars/append/hp2.png"), 8);
  EXPECT_EQ(showing(bar, "unitBars/append/hp0.png"), 8);
  bar->updateCurValue(20.0f);
  EXPECT_EQ(showing(bar, "unitBars/append/hp3.png"), 4);
  EXPECT_EQ(showing(bar, "unitBars/append/hp0.png"), 12);
  bar->updateCurValue(100.0f);
  EXPECT_EQ(showing(bar, "unitBars/append/hp1.png"), 16);
  bar->setBarColorWithCamp(false);
  EXPECT_EQ(showing(bar, "unitBars/append/hp3.png"), 16) << "an enemy's bar";
  EXPECT_TRUE(bar->isCascadeOpacityEnabled());

  UnitHpBar* plain = show(UnitHpBar::create(80.0f, -1.0f, UnitHpBar::ProgressBarStyle_Blood1, 100, "unitBars"));
  ASSERT_NE(plain->getBar(), nullptr);
  EXPECT_FLOAT_EQ(plain->getBar()->getContentSize().width, 100.0f) << "full at −1; no margin for a bar as high";
  plain->updateCurValue(20.0f);
  EXPECT_FLOAT_EQ(plain->getBar()->getContentSize().width, 25.0f);
  EXPECT_EQ(UnitHpBar::create(0.0f, 0.0f, UnitHpBar::ProgressBarStyle_Pips, -1, "unitBars"), nullptr);
}

}  // namespace
