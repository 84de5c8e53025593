// Digit sprite text: one picture per character, scaled as a whole to a font
// size and centred on the node's middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CharacterNode.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "support/PictureFrames.h"

namespace {

using engine::RefPtr;
using testsupport::addFrame;

class CharacterNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* digit : {"0", "1", "2", "3", "s"}) addFrame(std::string("battleUI/characters/") + digit + ".png", 10, 20);
    addFrame("battleUI/characters/slash.png", 6, 20);
    addFrame("battleUI/characters/greater.png", 8, 20);
    addFrame("battleUI/characters/multiply.png", 12, 18);
  }
  void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }

  // Lists the source picture of each glyph in the order of the text. The cast relies on the
  // container holding nothing but sprites.
  static std::vector<std::string> pictures(const CharacterNode& node) {
    std::vector<std::string> names;
    for (engine::Node* glyph : node.getContainer()->getChildren()) {
      names.push_back(static_cast<engine::Sprite*>(glyph)->getSourceName());
    }
    return names;
  }
};

TEST_F(CharacterNodeTest, EachCharacterTakesItsPictureAndUnknownOnesTheMultiplySign) {
  struct Case {
    const char* text;
    std::vector<std::string> frames;
  };
  const std::vector<Case> cases = {
      {"12/30",
       {"battleUI/characters/1.png", "battleUI/characters/2.png", "battleUI/characters/slash.png",
        "battleUI/characters/3.png", "battleUI/characters/0.png"}},
      {">1s", {"battleUI/characters/greater.png", "battleUI/characters/1.png", "battleUI/characters/s.png"}},
      {"#", {"battleUI/characters/multiply.png"}},
  };
  for (const Case& c : cases) {
    RefPtr<CharacterNode> node = CharacterNode::create(c.text);
    ASSERT_NE(node.get(), nullptr);
    EXPECT_EQ(pictures(*node), c.frames) << c.text;
  }
  // These names are worked out from the character alone. No frame was added for blank or colon,
  // and none is needed here.
  EXPECT_EQ(CharacterNode::frameNameFor(' '), "battleUI/characters/blank.png");
  EXPECT_EQ(CharacterNode::frameNameFor('*'), "battleUI/characters/multiply.png");
  EXPECT_EQ(CharacterNode::frameNameFor(':'), "battleUI/characters/colon.png");
}

TEST_F(CharacterNodeTest, GlyphsStandInARowAndTheNodeIsTheScaledTextCentred) {
  RefPtr<CharacterNode> node = CharacterNode::create("1/#");
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  const std::vector<engine::Node*>& glyphs = node->getContainer()->getChildren();
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0]->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(glyphs[1]->getPosition(), engine::Vec2(10, 0));
  // Each glyph starts where the one before it ends: widths 10, 6 and 12 give 0, 10 and 16, and a
  // total of 28.
  EXPECT_EQ(glyphs[2]->getPosition(), engine::Vec2(16, 0));
  EXPECT_EQ(glyphs[0]->getAnchorPoint(), engine::Vec2(0, 0));
  // The height is the last glyph's.
  EXPECT_EQ(node->getContainer()->getContentSize(), engine::Size(28, 18));
  EXPECT_EQ(node->getContentSize(), engine::Size(28, 18));

  // The scale is the font size over 22: 11 / 22 = 0.5, so 28 x 18 becomes 14 x 9.
  node->setFontSize(11.0f);
  EXPECT_FLOAT_EQ(node->getContainer()->getScaleX(), 0.5f);
  EXPECT_EQ(node->getContentSize(), engine::Size(14, 9));
  // The same size again, zero and a negative size all leave the node as it was.
  for (const float ignored : {11.0f, 0.0f, -4.0f}) {
    node->setFontSize(ignored);
    EXPECT_FLOAT_EQ(node->getFontSize(), 11.0f);
    EXPECT_EQ(node->getContentSize(), engine::Size(14, 9));
  }
  // A new text keeps the font size.
  node->setString("10");
  // Two glyphs of 10 x 20 make 20 x 20, and the kept scale of 0.5 halves that.
  EXPECT_EQ(node->getContentSize(), engine::Size(10, 10));
}

TEST_F(CharacterNodeTest, TheSameTextKeepsItsSpritesAndAnEmptyTextKeepsTheHeight) {
  RefPtr<CharacterNode> node = CharacterNode::create("30");
  const engine::Node* first = node->getContainer()->getChildren().front();
  node->setString("30");
  // The same address means that the sprites were not made again for an unchanged text.
  EXPECT_EQ(node->getContainer()->getChildren().front(), first);
  node->setString("");
  EXPECT_TRUE(node->getContainer()->getChildren().empty());
  // With no glyph to measure, the width drops to 0 and the height of the earlier text stays.
  EXPECT_EQ(node->getContentSize(), engine::Size(0, 20));

  // Null is taken as an empty text. No glyph has ever set a height here, so it is 0 and not 20.
  RefPtr<CharacterNode> empty = CharacterNode::create(nullptr);
  EXPECT_EQ(empty->getString(), "");
  EXPECT_EQ(empty->getContentSize(), engine::Size(0, 0));
}

TEST_F(CharacterNodeTest, TheTextColourTintsEveryGlyphAndIgnoresAlpha) {
  RefPtr<CharacterNode> node = CharacterNode::create("12");
  node->setTextColor(engine::Color4B(0, 255, 0, 10));
  EXPECT_EQ(node->getColor(), engine::Color3B(0, 255, 0));
  // The alpha of 10 is dropped and the node stays fully opaque.
  EXPECT_EQ(node->getOpacity(), 255);
  for (engine::Node* glyph : node->getContainer()->getChildren()) {
    // The displayed colour is checked because the tint is set on the node and has to pass down
    // through the container to each glyph.
    EXPECT_EQ(glyph->getDisplayedColor(), engine::Color3B(0, 255, 0));
  }
}

}  // namespace
