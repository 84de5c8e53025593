// The dialog box on the screen-test harness's virtual clock: when each text
// shows, how long it prints, how the covers open the text line by line, the
// pauses, the end of the queue, clearing it while a text prints, and the
// inverted stencil in the draw list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/DialogText.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextStyle.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/render/Renderer.h"
#include "support/ScreenHarness.h"

namespace {

// Style 1 characters are 10 wide and 25 high.
std::string characters(int count) { return "#fdc=1#" + std::string(static_cast<size_t>(count), 'a') + "#/fdc#"; }

class DialogTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<EfRichTextStyle>::singletonClearFunc();
    scene_ = ui_.openScreenScene();
    box_ = DialogText::create(engine::Size(600.0f, 200.0f));
    ASSERT_NE(box_, nullptr);
    scene_->addChild(box_);
    box_->setPlayEndBack([this] { ends_.push_back(now_); });
  }
  void TearDown() override {
    Singleton<EfRichTextStyle>::singletonClearFunc();
    engine::FontAtlasCache::instance().purge();
  }

  // Steps frames for `seconds`, noting when the shown text changes.
  void run(double seconds) {
    const double end = now_ + seconds;
    while (now_ < end - 1e-9) {
      ui_.frame();
      now_ += testsupport::ScreenHarness::kFrameSeconds;
      const std::string& shown = box_->getRichText()->getString();
      if (shown != lastShown_) {
        changes_.push_back({now_, shown});
        lastShown_ = shown;
      }
    }
  }
  void start() {
    box_->nextTxt();
    lastShown_ = box_->getRichText()->getString();
    changes_.push_back({now_, lastShown_});
  }

  struct Change {
    double at;
    std::string text;
  };
  testsupport::ScreenHarness ui_;
  engine::Scene* scene_ = nullptr;
  DialogText* box_ = nullptr;
  double now_ = 0.0;
  std::string lastShown_;
  std::vector<Change> changes_;
  std::vector<double> ends_;
};

// One frame of slack: the printer and the pauses end on frame steps.
constexpr double kFrame = testsupport::ScreenHarness::kFrameSeconds + 1e-6;

TEST_F(DialogTextTest, EachTextWaitsItsPauseOrTwoSecondsThenTheQueueEnds) {
  // 3 characters in a 600 box: 30 / 600 of a second to print, after 0.1 s.
  const double shows = 0.1 + 30.0 / 600.0;
  box_->addDialog(characters(3), "", 0);
  box_->addDialog("", "", 5000);  // ignored, with its pause
  box_->addDialog("#fdc=1#abc#/fdc#", "", 1500);
  box_->addDialog("#fdc=1#abd#/fdc#", "", 0);
  EXPECT_TRUE(box_->isExit());
  start();
  EXPECT_FALSE(box_->isExit());
  EXPECT_NEAR(box_->getDuration(), 0.05, 1e-6);
  run(8.0);

  ASSERT_EQ(changes_.size(), 4u);
  EXPECT_EQ(changes_[0].text, characters(3));
  EXPECT_NEAR(changes_[1].at - changes_[0].at, shows + 2.0, kFrame);
  EXPECT_NEAR(changes_[2].at - changes_[1].at, shows + 1.5, kFrame);
  EXPECT_NEAR(changes_[3].at - changes_[2].at, shows + 2.0, kFrame);
  EXPECT_EQ(changes_[3].text, "");
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_NEAR(ends_[0], changes_[3].at, kFrame);
  EXPECT_TRUE(box_->isExit());
  EXPECT_EQ(box_->getRichText()->getLineCount(), 0);
}

TEST_F(DialogTextTest, ClearingWhilePrintingLetsTheTextFinishAndWaitItsPause) {
  box_->addDialog(characters(30), "", 1000);
  box_->addDialog(characters(3), "", 0);
  box_->addDialog(characters(4), "", 0);
  start();
  run(0.3);  // printing: 0.1 s, then 0.5 s
  box_->dialogClear();
  EXPECT_EQ(box_->queuedCount(), 0u);
  EXPECT_FALSE(box_->isExit());
  run(3.0);
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_NEAR(changes_[1].at, 0.1 + 0.5 + 1.0, kFrame);
  EXPECT_EQ(changes_[1].text, "");
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_TRUE(box_->isExit());
}

TEST_F(DialogTextTest, TwoFullLinesAndHalfALinePrintInTwoAndAHalfSeconds) {
  // 150 characters: lines of 60, 60 and 30 (600, 600, 300 wide).
  box_->addDialog(characters(150), "", 0);
  start();
  EXPECT_EQ(box_->getLineCount(), 3);
  EXPECT_FLOAT_EQ(box_->getDuration(), 2.5f);

  // Halfway through the printing: the second line is open to a quarter.
  run(0.1 + 1.25);
  const float realHeight = box_->getRichText()->getRealSize().height;  // 25 + 5 + 25 + 5 + 25
  ASSERT_EQ(realHeight, 85.0f);
  const float lineHeight = realHeight / 3.0f;
  EXPECT_EQ(box_->getCurrentLine(), 1);
  // p lines printed, at one box width per second: the line cover starts at (p - 1) * 600.
  const double printed = now_ - 0.1;
  EXPECT_NEAR(box_->getLineCover()->getPositionX(), (printed - 1.0) * 600.0, 600.0 * kFrame);
  EXPECT_NEAR(box_->getLineCover()->getPositionY(), realHeight - 2.0f * lineHeight, 1e-3f);
  EXPECT_NEAR(box_->getRestCover()->getContentSize().height, realHeight - 2.0f * lineHeight, 1e-3f);
  EXPECT_EQ(box_->getLineCover()->getContentSize().width, 600.0f);

  // The last line ends open.
  run(1.25);
  EXPECT_EQ(box_->getCurrentLine(), 2);
  EXPECT_NEAR(box_->getLineCover()->getPositionX(), 300.0f, 1e-3f);
}

TEST_F(DialogTextTest, OneLineHalfTheBoxWidePrintsInHalfASecond) {
  box_->addDialog(characters(30), "", 0);
  start();
  EXPECT_EQ(box_->getLineCount(), 1);
  EXPECT_FLOAT_EQ(box_->getDuration(), 0.5f);
}

TEST_F(DialogTextTest, ATextWithoutALineShowsNothingForItsPause) {
  box_->addDialog("no colour run", "", 300);
  box_->addDialog(characters(3), "", 0);
  start();
  EXPECT_EQ(box_->getLineCount(), 0);
  EXPECT_EQ(box_->getDuration(), 0.0f);
  EXPECT_EQ(box_->getRestCover()->getContentSize().width, 0.0f);
  run(1.0);
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_NEAR(changes_[1].at, 0.1 + 0.3, kFrame);
}

TEST_F(DialogTextTest, TheTextIsDrawnOutsideAnInvertedStencilOfTheTwoCovers) {
  box_->addDialog(characters(60), "", 0);
  start();
  engine::Renderer renderer;
  ui_.director().setRenderer(&renderer);
  run(0.4);
  renderer.clearRecord();
  run(testsupport::ScreenHarness::kFrameSeconds);

  std::vector<std::string> steps;
  for (const engine::Renderer::Command& command : renderer.commands()) {
    switch (command.step) {
      case engine::Renderer::Step::StencilBegin:
        steps.push_back(command.stencilInverted ? "stencil inverted" : "stencil");
        break;
      case engine::Renderer::Step::StencilMaskDone:
        steps.push_back("mask done");
        break;
      case engine::Renderer::Step::StencilEnd:
        steps.push_back("end");
        break;
      case engine::Renderer::Step::Draw:
        steps.push_back((command.writingStencil ? "mask " : "") + command.draw.kind);
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"stencil inverted", "mask LayerColor", "mask LayerColor", "mask done",
                                             "Label", "end"}));
  ui_.director().setRenderer(nullptr);
}

}  // namespace
