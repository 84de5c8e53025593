// The game's text styles on real labels and buttons: outline widths truncated
// from the font size, shadows written only when asked for, button titles.
#include <gtest/gtest.h>

#include "Common/LabelStyle.h"
#include "Common/viewCorrelation/Global.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/label/Label.h"
#include "engine/label/TrueTypeConfig.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

namespace {

using engine::Color3B;

// Labels and buttons are autoreleased: each test drains the pool it filled.
class LabelStyleTest : public ::testing::Test {
 protected:
  // Raw label and button pointers in these tests are good only until this drain, so none may be
  // kept beyond its test.
  void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

// Size 12 is the telling row: rounding 0.96 would give an outline of 1, while truncating gives 0
// and so no outline, although the style has it switched on.
TEST_F(LabelStyleTest, OutlineWidthFollowsTheFontSize) {
  const struct {
    int size;
    bool outline;
    int applied;  // the label's outline width; 0 is off
  } rows[] = {
      {26, true, 2},   // 2.08
      {30, true, 2},   // 2.4
      {12, true, 0},   // 0.96 truncates to nothing
      {50, true, 4},   // 4.0
      {26, false, 0},  // switched off
  };
  for (const auto& row : rows) {
    engine::FontDefinition style = createStrokeByArgs(row.size, kWhite, row.outline, kBlack, false);
    // The definition keeps the width as a fraction, even in the row where the outline is off. The
    // cut to a whole number comes when the style is put on a label.
    EXPECT_FLOAT_EQ(style.stroke.size, row.size * 0.08f) << row.size;
    engine::Label* label = engine::Label::create();
    setLabelStyle(label, style, false, kBlack, 1);
    EXPECT_EQ(label->getOutlineWidth(), row.applied) << row.size;
    EXPECT_EQ(label->isOutlineEnabled(), row.applied > 0) << row.size;
    EXPECT_EQ(label->getSystemFontName(), "fonts/HYWenHei-75W.ttf");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), static_cast<float>(row.size));
  }
  // An outline that is on but has no width leaves the label without one.
  engine::FontDefinition zero = createStrokeByArgs(26, kWhite, true, kBlack, false);
  zero.stroke.size = 0.0f;
  engine::Label* label = engine::Label::create();
  // The label gets an outline first, so the check shows that the style takes it away and not
  // merely that none was added.
  label->enableOutline(engine::Color4B(1, 2, 3, 255), 3);
  setLabelStyle(label, zero, false, kBlack, 1);
  EXPECT_FALSE(label->isOutlineEnabled());
}

TEST_F(LabelStyleTest, TheDefaultDefinitionAndWhatTheSecondFormLeaves) {
  const engine::FontDefinition style = createStrokeByArgs(30, Color3B{1, 2, 3}, true, Color3B{4, 5, 6}, true);
  EXPECT_EQ(style.fontName, "fonts/HYWenHei-75W.ttf");
  EXPECT_EQ(style.alignment, engine::TextHAlignment::Center);
  EXPECT_EQ(style.verticalAlignment, engine::TextVAlignment::Top);
  EXPECT_EQ(style.fontAlpha, 255);
  EXPECT_EQ(style.stroke.alpha, 255);
  EXPECT_TRUE(style.shadow.enabled);
  EXPECT_FLOAT_EQ(style.shadow.offset.width, 1.5f);
  EXPECT_FLOAT_EQ(style.shadow.offset.height, -1.5f);

  // The second form writes into a definition that the caller owns. Size and alpha are not among
  // its arguments, so 200 by 40 and 128 must survive; the first form starts afresh and gives an
  // alpha of 255.
  engine::FontDefinition mine;
  mine.dimensions = engine::Size(200, 40);
  mine.fontAlpha = 128;
  createStrokeByArgs(mine, 20, kWhite, false, kBlack, false);
  EXPECT_EQ(mine.dimensions, engine::Size(200, 40)) << "fields the second form does not name stay";
  EXPECT_EQ(mine.fontAlpha, 128);
}

TEST_F(LabelStyleTest, AShadowIsWrittenOnlyWhenAskedFor) {
  engine::FontDefinition style = createStrokeByArgs(30, kWhite, true, kBlack, false);
  // A copy is needed for comparison because setLabelStyle can write to the definition it is given:
  // in the second half of this test, with a shadow asked for, the shadow's fields have changed in
  // it.
  const engine::FontDefinition before = style;
  engine::Label* plain = engine::Label::create();
  // The label already has a shadow, so leaving it out of the style call is shown to remove an
  // existing one.
  plain->enableShadow(engine::Color4B(9, 9, 9, 255), engine::Size(4, 4), 2);
  setLabelStyle(plain, style, false, kBlack, 3);
  EXPECT_FALSE(plain->isShadowEnabled());
  EXPECT_EQ(style.shadow.enabled, before.shadow.enabled) << "the definition is left as it was";
  EXPECT_FLOAT_EQ(style.shadow.blur, before.shadow.blur);

  engine::Label* shaded = engine::Label::create();
  // The argument decides, not the definition, which was made with its own shadow argument off. The
  // blur of 3 ends up both on the label and in the definition.
  setLabelStyle(shaded, style, true, Color3B{10, 20, 30}, 3);
  ASSERT_TRUE(shaded->isShadowEnabled());
  EXPECT_FLOAT_EQ(shaded->getShadowOffset().width, 1.5f);
  EXPECT_FLOAT_EQ(shaded->getShadowOffset().height, -1.5f);
  EXPECT_EQ(shaded->getShadowBlurRadius(), 3);
  EXPECT_EQ(shaded->getShadowColor(), engine::Color4B(10, 20, 30, 255));
  EXPECT_TRUE(style.shadow.enabled);
  EXPECT_FLOAT_EQ(style.shadow.blur, 3.0f);
  EXPECT_FLOAT_EQ(style.shadow.opacity, 1.0f);
}

TEST_F(LabelStyleTest, ATrueTypeLabelKeepsItsFontAndTakesTheSize) {
  // Path and weight belong to the label, and the style names a different font, so finding them
  // unchanged shows that only the size was taken over from the style's font settings. The outline
  // is 28 * 0.08 = 2.24, cut to 2.
  engine::TrueTypeConfig config;
  config.fontFilePath = "fonts/Other.ttf";
  config.fontSize = 12.0f;
  config.bold = true;
  engine::Label* label = engine::Label::createWithTTF(config, "text");
  engine::FontDefinition style = createStrokeByArgs(28, Color3B{200, 10, 10}, true, kBlack, false);
  setLabelTTFStyle(label, style, false, kBlack, 1);
  EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/Other.ttf");
  EXPECT_TRUE(label->getTTFConfig().bold);
  EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 28.0f);
  EXPECT_EQ(label->getOutlineWidth(), 2);
  EXPECT_EQ(label->getTextColor(), engine::Color4B(200, 10, 10, 255));
}

TEST_F(LabelStyleTest, ButtonTitlesAndTheirColours) {
  EXPECT_EQ(btnDefinitionColor(BtnDefinitionType_Blue), (Color3B{200, 247, 255}));
  EXPECT_EQ(btnDefinitionColor(BtnDefinitionType_Red), (Color3B{255, 202, 202}));
  // A value that is neither of the two named kinds gets black and is not treated as an error.
  EXPECT_EQ(btnDefinitionColor(static_cast<BtnDefinitionType>(0)), kBlack);
  EXPECT_EQ(btnDefinitionColor(static_cast<BtnDefinitionType>(3)), kBlack);

  engine::ControlButton* button = engine::ControlButton::create("OK", "fonts/HYWenHei-75W.ttf", 18.0f);
  // Kept only to compare pointers: styling is expected to give the disabled state a new label, not
  // to restyle the one it had.
  engine::Label* disabledBefore = button->getTitleLabelForState(engine::Control::kStateDisabled);
  // A size of 0 asks for the default of 26: the button was made with 18 and comes out with 26, and
  // its outline is 26 * 0.08 = 2.08, cut to 2.
  BtnDefinition(button, BtnDefinitionType_Blue, 0);
  engine::Label* normal = button->getTitleLabelForState(engine::Control::kStateNormal);
  ASSERT_NE(normal, nullptr);
  EXPECT_FLOAT_EQ(normal->getSystemFontSize(), 26.0f);
  EXPECT_EQ(normal->getOutlineWidth(), 2);
  EXPECT_EQ(button->getTitleColorForState(engine::Control::kStateNormal), (Color3B{200, 247, 255}));
  // The disabled title has a grey of its own and does not follow the blue of the kind.
  EXPECT_EQ(button->getTitleColorForState(engine::Control::kStateDisabled), (Color3B{217, 217, 217}));
  engine::Label* disabled = button->getTitleLabelForState(engine::Control::kStateDisabled);
  ASSERT_NE(disabled, nullptr);
  EXPECT_NE(disabled, disabledBefore) << "a new label for the disabled title";
  EXPECT_FLOAT_EQ(disabled->getSystemFontSize(), 26.0f);
  EXPECT_EQ(disabled->getOutlineColor(), engine::Color4B(53, 53, 53, 255));

  BtnDefinition(nullptr, BtnDefinitionType_Red, 20);  // nothing to style
}

TEST(GlobalTest, LayoutSizeBesideTheDesignResolution) {
  EXPECT_EQ(Global::getCCBDesignResolutionSize(), engine::Size(1706, 960));
  EXPECT_EQ(Global::ipadHdResource.directory, "ipadhd");
  engine::View* view = engine::View::create("test", engine::Size(1920, 1080));
  view->setDesignResolutionSize(engine::Size(1704, 960), engine::ResolutionPolicy::FixedWidth);
  engine::Director::getInstance()->setView(view);
  // Sizes scale by the view's design width over the layouts' width, 1704 / 1706, so 1706 comes out
  // as 1704.
  EXPECT_FLOAT_EQ(Global::getFontSize_ResolutionRelated(1706.0f), 1704.0f);
  // The director is shared by the tests of the program, so the view set here must not stay behind.
  engine::Director::getInstance()->reset();
}

}  // namespace
