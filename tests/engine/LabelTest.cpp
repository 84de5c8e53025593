/*
 * Checks how a label measures, wraps, shrinks and places its text, against exact point values. The
 * values can be exact because widths follow a simple metric model whatever the font: a character
 * advances half the font size or the whole of it, rounded. The tests build a label, read back its
 * content size, lines or line origins, then change a setting and read again, so the getters have
 * to reflect the latest setter without a separate layout call.
 */
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/label/FontMetrics.h"
#include "engine/label/Label.h"

namespace {

using engine::Label;
using engine::RefPtr;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

class LabelTest : public EngineTest {};

TEST_F(LabelTest, WidthsFollowTheMetricModelAndRepeatExactly) {
  struct Case {
    const char* text;
    float size;
    Size expected;
  };
  // Narrow characters advance round(size / 2), wide ones round(size); line
  // height round(size × 5 / 4).
  const Case cases[] = {
      {"Hello", 20, {50, 25}},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", 20, {40, 25}},       // two ideographs
      {"ab\ncdef", 10, {20, 26}},                       // widest line × two lines of 13
      {"x", 15, {8, 19}},                               // halves round up
      {"", 20, {0, 0}},
  };
  for (const Case& c : cases) {
    // The same text goes through both factories, so the system font and the TrueType file have to
    // agree to the point.
    RefPtr<Label> first = Label::createWithSystemFont(c.text, "Arial", c.size);
    RefPtr<Label> second = Label::createWithTTF(c.text, "fonts/HYWenHei-75W.ttf", c.size);
    EXPECT_EQ(first->getContentSize(), c.expected) << c.text;
    EXPECT_EQ(second->getContentSize(), c.expected) << c.text << " (TrueType measures the same)";
  }
}

TEST_F(LabelTest, WrapsAtTheDimensionsWidthBetweenWords) {
  RefPtr<Label> label = Label::createWithSystemFont("one two three", "Arial", 10, Size(40, 0));
  // Each character is 5 wide: "one two" is 35, "three" 25.
  ASSERT_EQ(label->getStringNumLines(), 2);
  EXPECT_EQ(label->getLineText(0), "one two");
  EXPECT_EQ(label->getLineText(1), "three");
  // The box keeps the 40 points asked for, not the 35 of its longest line, while the height of 0
  // leaves it free to grow to two lines of 13.
  EXPECT_EQ(label->getContentSize(), Size(40, 26));

  // A word wider than the line breaks between characters.
  label->setString("abcdefghij");
  label->setDimensions(20, 0);
  // Four characters of 5 fill 20 points, so ten characters split 4 + 4 + 2.
  EXPECT_EQ(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getLineText(0), "abcd");
}

TEST_F(LabelTest, ShrinksOnOverflowUntilTheTextFits) {
  RefPtr<Label> label = Label::createWithSystemFont("ABCDEFGHIJ", "Arial", 20, Size(60, 30));
  label->setOverflow(Label::Overflow::Shrink);
  // Ten narrow characters fit 60 points at size 12 (advance 6), not at 13 (7).
  EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 12.0f);
  EXPECT_EQ(label->getContentSize(), Size(60, 30));
  EXPECT_EQ(label->getStringNumLines(), 1);
  // A shorter text needs no shrinking.
  label->setString("ABC");
  // The fit starts again from the requested 20, not from the shrunken 12: three characters of 10
  // take 30 of the 60 points, and one line takes 25 of the 30.
  EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 20.0f);
}

TEST_F(LabelTest, AlignmentsPlaceEachLineInTheContentBox) {
  RefPtr<Label> label = Label::createWithSystemFont("ab\nabcd", "Arial", 10, Size(100, 50), TextHAlignment::Center,
                                                    TextVAlignment::Center);
  // Lines of 10 and 20 points, 13 high each, in a 100 × 50 box.
  EXPECT_EQ(label->getLineOrigin(0), Vec2(45, 25));  // the 26-point block starts at (50 - 26) / 2
  EXPECT_EQ(label->getLineOrigin(1), Vec2(40, 12));
  label->setHorizontalAlignment(TextHAlignment::Right);
  label->setVerticalAlignment(TextVAlignment::Top);
  EXPECT_EQ(label->getLineOrigin(0), Vec2(90, 37));
  EXPECT_EQ(label->getLineOrigin(1), Vec2(80, 24));
  label->setVerticalAlignment(TextVAlignment::Bottom);
  label->setHorizontalAlignment(TextHAlignment::Left);
  EXPECT_EQ(label->getLineOrigin(1), Vec2(0, 0));
}

TEST_F(LabelTest, OutlineShadowAndStyleFlagsDoNotChangeTheMeasure) {
  RefPtr<Label> label = Label::createWithSystemFont("Wide text", "Helvetica-Bold", 30);
  const Size plain = label->getContentSize();
  label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  label->enableShadow(engine::Color4B(0, 0, 0, 128), Size(2, -2), 1);
  label->enableBold(true);
  EXPECT_EQ(label->getContentSize(), plain);
  EXPECT_TRUE(label->isOutlineEnabled());
  EXPECT_EQ(label->getOutlineWidth(), 2);
  EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
  label->disableOutline();
  label->disableShadow();
  EXPECT_FALSE(label->isOutlineEnabled());
  EXPECT_FALSE(label->isShadowEnabled());
}

}  // namespace
