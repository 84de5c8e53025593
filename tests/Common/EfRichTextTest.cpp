// The rich text on the metric font model (Latin characters are half the
// font size wide, wide characters the whole size, every character a line of
// 5/4 of the size high), read back from its node tree: lines, the labels
// that draw the runs (text, style, place), pictures, the touchable
// characters, and taps through the screen-test harness.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextNodeImg.h"
#include "Common/component/EfRichTextNodeLabel.h"
#include "Common/component/EfRichTextStyle.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/ScreenHarness.h"

namespace {

using testsupport::tap;

// The chat line of the hall: tag, name, then the message.
constexpr const char* kChatFormat = "#fdc=160##fdc=162#[%s] %s:#/fdc# %s#/fdc#";

// The format nests the two runs: tag and name stand in style 162 inside a run of style 160, so the
// blank and the message after the inner closer fall back to 160. The buffer takes 511 characters;
// snprintf cuts a longer line, which would lose its closing token, so callers keep tag, name and
// message short.
std::string chatLine(const std::string& tag, const std::string& name, const std::string& message) {
  char line[512];
  std::snprintf(line, sizeof line, kChatFormat, tag.c_str(), name.c_str(), message.c_str());
  return line;
}

// %g drops trailing zeros, so 50.0 reads "50" and 12.5 stays "12.5". It keeps six significant
// digits, and a width of 1000000 would read "1e+06"; the long-text test therefore compares floats
// directly.
std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// What the tree shows, one entry per line and per drawn thing on it.
std::string line(int index, float width, float height) {
  return "line " + std::to_string(index) + " " + number(width) + "x" + number(height);
}
// A run in a style, written with the style's number ("style 162"): the test
// reads the style table for it (`resolveStyles`), never the table rows.
std::string run(const std::string& text, int style, float x) {
  return "'" + text + "' style " + std::to_string(style) + " at " + number(x);
}
// "style N" becomes the size and fill colour of style N, as shown labels are written.
std::vector<std::string> resolveStyles(std::vector<std::string> entries) {
  // Entries come in by value and are rewritten in place. For "'Hello' style 1 at 0" the closing
  // quote is at 6, the digits start at 14 and end at 15, and the seven characters of "style 1"
  // from position 8 are replaced by size and colour.
  for (std::string& entry : entries) {
    // Searching from the end finds the marker that run() wrote, even if the run's own text holds
    // the same characters. Line and picture entries have no marker and pass through unchanged.
    const size_t at = entry.rfind("' style ");
    if (at == std::string::npos) continue;
    // 8 is the length of the marker: quote, blank, "style", blank.
    const size_t from = at + 8;
    const size_t to = entry.find(' ', from);
    const engine::FontDefinition definition =
        EfRichTextStyle::get()->getTTFConfigById(std::stoi(entry.substr(from, to - from)));
    const engine::Color3B& fill = definition.fontFillColor;
    entry.replace(at + 2, to - at - 2,
                  std::to_string(definition.fontSize) + "pt (" + std::to_string(fill.r) + "," +
                      std::to_string(fill.g) + "," + std::to_string(fill.b) + ")");
  }
  return entries;
}
std::string picture(int imageId, float x) { return "picture " + std::to_string(imageId) + " at " + number(x); }

// Flattens the node tree into strings in child order, so a comparison checks the drawing order as
// well as text, colour and place. A line also holds a node for each of its characters; those match
// neither cast and leave no entry, only the merged labels and the pictures do.
std::vector<std::string> shown(const EfRichText* text) {
  std::vector<std::string> entries;
  for (int32_t index = 0; index < text->getLineCount(); ++index) {
    const engine::Node* lineNode = text->getLineByIndex(index);
    entries.push_back(line(index, lineNode->getContentSize().width, lineNode->getContentSize().height));
    for (const engine::Node* child : lineNode->getChildren()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
        const engine::Color4B colour = label->getTextColor();
        entries.push_back("'" + label->getString() + "' " + number(label->getTTFConfig().fontSize) + "pt (" +
                          std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) +
                          ") at " + number(label->getPositionX()));
      } else if (const auto* image = dynamic_cast<const EfRichTextNodeImg*>(child)) {
        // A picture node whose id names no picture stays in the tree without a sprite, so it is
        // left out here instead of being listed as drawn.
        if (image->getPicture()) entries.push_back(picture(image->getImageId(), image->getPositionX()));
      }
    }
  }
  return entries;
}

// Joins the touchable characters in entry order, a line break inside the run included. The
// static_cast holds only while the hot entries are character nodes, so the markup given here must
// not put a picture in an event run. When `event` is passed it ends up with the number of the last
// entry, and stays untouched if there are no entries.
std::string hotText(const EfRichText* text, int32_t* event = nullptr) {
  std::string characters;
  for (const EfRichText::HotEntry& entry : text->getHotEntries()) {
    characters += static_cast<const EfRichTextNodeLabel*>(entry.node)->getString();
    if (event) *event = entry.event;
  }
  return characters;
}

class EfRichTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The style table loads its sheets when it is made: after the harness set the search paths.
    Singleton<EfRichTextStyle>::singletonClearFunc();
    scene_ = ui_.openScreenScene();
    // The sheet another screen loads for the four fixed pictures.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(testsupport::sourceDir() +
                                                                   "/tests/fixtures/richtext/fixedPictures.plist");
  }
  // The style table is a singleton and the font atlases sit in a shared cache; both outlive a test
  // unless dropped here, and the next test would then start with what this one loaded.
  void TearDown() override {
    Singleton<EfRichTextStyle>::singletonClearFunc();
    engine::FontAtlasCache::instance().purge();
  }

  // Builds a text in the order the component needs: box, limits and string first, then one commit
  // that lays them out. The text joins the scene after the commit, since the layout works without
  // a parent while a tap needs the node on the running scene. Tests that must set something else
  // before the first commit build their text by hand.
  EfRichText* make(const std::string& markup, const engine::Size& dimension = engine::Size(),
                   const engine::Size& box = engine::Size(600.0f, 200.0f)) {
    EfRichText* text = EfRichText::create();
    text->setContentSize(box);
    text->setDimension(dimension);
    text->setString(markup);
    text->commitSetting();
    scene_->addChild(text);
    return text;
  }

  // The harness has to outlive everything on its scene; `scene_` is only a borrowed pointer to the
  // scene opened in SetUp.
  testsupport::ScreenHarness ui_;
  engine::Scene* scene_ = nullptr;
};

// --- The markup table ------------------------------------------------------

struct LayoutCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::string markup;
  // The wrap width and the height limit. A zero switches off the limit in that direction: {100, 0}
  // wraps at 100 with no height limit, {0, 50} limits the height alone.
  engine::Size dimension;
  // The content size of the node. It does not wrap the text, but with a width of zero nothing is
  // laid out.
  engine::Size box;
  // Written with style numbers and resolved inside the test. The rows are built while gtest
  // registers the tests, before SetUp has run and the style table can find its sheets.
  std::vector<std::string> shown;
  // What getRealSize() reports. It counts 5 points of line spacing between lines, so it can be
  // higher than the lines added up: two lines of 31 give 31 + 5 + 31 = 67.
  engine::Size realSize;
};

class EfRichTextLayoutTest : public EfRichTextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EfRichTextLayoutTest, ShowsTheMarkup) {
  const LayoutCase& row = GetParam();
  EfRichText* text = make(row.markup, row.dimension, row.box);
  // The first check covers the node tree, the next two the measured size; they can differ, as the
  // size also holds the spacing after a finished line.
  EXPECT_EQ(shown(text), resolveStyles(row.shown)) << row.markup;
  EXPECT_EQ(text->getRealSize().width, row.realSize.width);
  EXPECT_EQ(text->getRealSize().height, row.realSize.height);
  EXPECT_FALSE(text->isDirty());
}

const engine::Size kNoLimit;
const engine::Size kBox(600.0f, 200.0f);

std::vector<LayoutCase> layoutCases() {
  // Worked heights: the empty line counts half of 25, giving 25 + 5 + 12.5 + 5 + 25 = 72.5. With
  // the height limit of 50, the line of 30 and its spacing use 35, and the second line no longer
  // fits. With the wrap at 30, "abc" fills the first line and "d" starts the second; picture 4 is
  // 40 wide and fits no line, so the layout stops there and "e" is not shown. The size then counts
  // just the finished line, 25 + 5 = 30.
  return {
      {"hello_in_style_1", "#fdc=1#Hello#/fdc#", kNoLimit, kBox, {line(0, 50, 25), run("Hello", 1, 0)}, {50, 25}},
      {"text_outside_runs_shows_nothing", "Hello", kNoLimit, kBox, {}, {0, 0}},
      {"picture_3_alone", "#img=3#", kNoLimit, kBox, {line(0, 32, 30), picture(3, 0)}, {32, 30}},
      {"picture_4_between_b_and_c",
       "#fdc=1#ab#img=4#cd#/fdc#",
       kNoLimit,
       kBox,
       // In drawing order: the picture stands on the line before the labels join it.
       {line(0, 80, 40), picture(4, 20), run("ab", 1, 0), run("cd", 1, 60)},
       {80, 40}},
      {"chat_line_two_styles_one_line",
       chatLine("IV", "Ana", "hi"),
       kNoLimit,
       kBox,
       {line(0, 120, 25), run("[IV] Ana:", 162, 0), run(" hi", 160, 90)},
       {120, 25}},
      {"event_run_shows_its_text_and_the_full_stop",
       "#fdc=1#Go #evet=2#here#/evet#.#/fdc#",
       kNoLimit,
       kBox,
       {line(0, 80, 25), run("Go here.", 1, 0)},
       {80, 25}},
      {"inner_opener_without_digits_shows_nothing", "#img=3##fdc=1#a#fdc=#b#/fdc##img=4#", kNoLimit, kBox, {}, {0, 0}},
      // Style 5 is 25 points: wide characters 25 wide and 31 high.
      {"width_100_four_25_wide_characters_a_line",
       "#fdc=5#\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94#/fdc#",
       {100, 0},
       kBox,
       {line(0, 100, 31), run("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B", 5, 0), line(1, 25, 31),
        run("\xE4\xBA\x94", 5, 0)},
       {100, 67}},
      {"empty_line_is_half_high",
       "#fdc=1#a\n\nb#/fdc#",
       kNoLimit,
       kBox,
       {line(0, 10, 25), run("a", 1, 0), line(1, 0, 12.5f), line(2, 10, 25), run("b", 1, 0)},
       {10, 72.5f}},
      // Style 4 is 24 points: characters 30 high. 35 + 30 > 50.
      {"height_50_keeps_one_line", "#fdc=4#ab\ncd#/fdc#", {0, 50}, kBox, {line(0, 24, 30), run("ab", 4, 0)}, {24, 35}},
      {"no_content_width_shows_nothing", "#fdc=1#Hello#/fdc##img=3#", kNoLimit, {0, 200}, {}, {0, 0}},
      // The line being filled keeps its characters but gets no size.
      {"a_node_wider_than_the_wrap_ends_the_layout",
       "#fdc=1#abcd#/fdc##img=4##fdc=1#e#/fdc#",
       {30, 0},
       kBox,
       {line(0, 30, 25), run("abc", 1, 0), line(1, 0, 0), run("d", 1, 0)},
       {30, 30}},
  };
}

INSTANTIATE_TEST_SUITE_P(Markup, EfRichTextLayoutTest, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(EfRichTextTest, AnEventRunMarksItsCharactersHot) {
  // The event run splits the text into hot and plain characters, but all of them share style 1 and
  // are still drawn by one label, as the layout table shows for the same markup.
  EfRichText* text = make("#fdc=1#Go #evet=2#here#/evet#.#/fdc#");
  int32_t event = 0;
  EXPECT_EQ(hotText(text, &event), "here");
  EXPECT_EQ(event, 2);
  // Malformed event numbers end the pass; the text still shows.
  // (The colour run takes out only well-formed event tokens.)
  EfRichText* malformed = make("#fdc=1##evet=1#x#/evet##evet=1#a#evet=#b#/evet##/fdc#");
  // The first event run is complete and makes "x" hot. In the second, the opener without a number
  // ends the pass, so "a" and "b" stay plain. The broken token itself is shown: "xa#evet=#b" has
  // ten characters, hence the width of 100.
  EXPECT_EQ(hotText(malformed), "x");
  EXPECT_EQ(shown(malformed), resolveStyles({line(0, 100, 25), run("xa#evet=#b", 1, 0)}));
}

TEST_F(EfRichTextTest, NoDrawMeasuresOnly) {
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600, 200));
  // Must be set before the commit, which then works out the size without building lines,
  // characters or labels. The size matches the drawn text of the same markup: 50 by 25.
  text->setNoDraw(true);
  text->setString("#fdc=1#Hello#/fdc#");
  text->commitSetting();
  EXPECT_EQ(text->getRealSize().width, 50.0f);
  EXPECT_EQ(text->getRealSize().height, 25.0f);
  EXPECT_EQ(text->getLineCount(), 0);
  EXPECT_TRUE(text->getNodes().empty());
  EXPECT_EQ(text->getTextContainer()->getChildrenCount(), 0u);
}

TEST_F(EfRichTextTest, OnlyAChangeRebuilds) {
  EfRichText* text = make("#fdc=1#Hello#/fdc#");
  // The first node's address serves as a mark of the build: a commit that leaves it in place has
  // not rebuilt the text.
  const EfRichTextNode* first = text->getNodes().front().get();
  text->setString("#fdc=1#Hello#/fdc#");
  // 5 and 1 are the values the text already has, so these setters, like the equal string above,
  // must not mark it dirty.
  text->setLineSpac(5.0f);
  text->setIconScale(1.0f);
  EXPECT_FALSE(text->isDirty());
  text->commitSetting();
  EXPECT_EQ(text->getNodes().front().get(), first) << "the same string rebuilt the text";
  text->setString("#fdc=1#Hellp#/fdc#");
  text->commitSetting();
  EXPECT_NE(text->getNodes().front().get(), first);
  // An index below zero or equal to the line count gives null instead of reading past the lines.
  EXPECT_EQ(text->getLineByIndex(-1), nullptr);
  EXPECT_EQ(text->getLineByIndex(text->getLineCount()), nullptr);
  EXPECT_NE(text->getLineByIndex(0), nullptr);
}

TEST_F(EfRichTextTest, LinesAlignInTheBoxAndNodesInTheirLine) {
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600, 200));
  text->setHorizontalAlignment(engine::TextHAlignment::Center);
  // Two vertical settings act here: this one places the characters within their line, while
  // setVerticalAlignment() further down moves the whole block within the box.
  text->setTextVerticalAlignment(engine::TextVAlignment::Top);
  text->setString("#fdc=1#a#img=4##/fdc#");
  text->commitSetting();
  // The block sits at the top of the box, the line in its middle.
  EXPECT_EQ(text->getTextContainer()->getPositionY(), 200.0f - 40.0f);
  // Lines are aligned through their anchor. Centred means anchor 0.5 at half the box width, 600 /
  // 2 = 300; right-aligned means anchor 1 at the full 600. A change to one of the two must be
  // matched in the other.
  const engine::Node* first = text->getLineByIndex(0);
  EXPECT_EQ(first->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(first->getPositionX(), 300.0f);
  // A 25-high character at the top of a 40-high line.
  EXPECT_EQ(text->getNodes().front()->getPositionY(), 15.0f);

  text->setVerticalAlignment(engine::TextVAlignment::Center);
  text->setHorizontalAlignment(engine::TextHAlignment::Right);
  // Changed alignments take effect with the next commit. The block is 40 high in a box of 200, so
  // centring puts it at (200 - 40) / 2 = 80. Lines are fetched again afterwards, because the
  // commit may replace them.
  text->commitSetting();
  EXPECT_EQ(text->getTextContainer()->getPositionY(), 80.0f);
  EXPECT_EQ(text->getLineByIndex(0)->getAnchorPoint().x, 1.0f);
  EXPECT_EQ(text->getLineByIndex(0)->getPositionX(), 600.0f);
}

TEST_F(EfRichTextTest, TouchableCharactersAreUnderlinedOrStruckThrough) {
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600, 200));
  text->setTypeLabel(EfRichText::TypeLabel_Underline);
  text->setString("#fdc=162#a#evet=1#b#/evet##/fdc#");
  text->commitSetting();
  // Only "b" lies in the event run, so it is the single hot entry; the drawn line hangs on that
  // character node as its child.
  const EfRichTextNode* hot = text->getHotEntries().at(0).node;
  ASSERT_EQ(hot->getChildrenCount(), 1u);
  const auto* underline = dynamic_cast<const engine::DrawNode*>(hot->getChildren()[0]);
  ASSERT_NE(underline, nullptr);
  ASSERT_EQ(underline->getShapes().size(), 1u);
  const engine::DrawNode::Shape& segment = underline->getShapes()[0];
  // The segment runs along the character's own width, 0 to 10, one point below its lower edge. The
  // coordinates are those of the character node, not of the line.
  EXPECT_EQ(segment.points[0], engine::Vec2(0, -1));
  EXPECT_EQ(segment.points[1], engine::Vec2(10, -1));
  EXPECT_EQ(segment.fillColor, engine::Color4F(engine::Color4B(0, 204, 255, 255)));
  // The hot character counts 5 higher, and its line is raised by 5.
  EXPECT_EQ(text->getRealSize().height, 30.0f);
  // The extra 5 is room for the underline: 25 + 5 = 30. Without a label type the height of an
  // event run stays 25, as in the layout table.
  EXPECT_EQ(text->getLineByIndex(0)->getPositionY(), 5.0f);

  text->setTypeLabel(EfRichText::TypeLabel_Through);
  text->commitSetting();
  // The commit rebuilt the nodes, so the hot entry is read anew; `hot` and `underline` from above
  // must not be used past this point. The stroke now lies at half the character's height, 25 / 2 =
  // 12.5.
  const auto* through = dynamic_cast<const engine::DrawNode*>(text->getHotEntries().at(0).node->getChildren().at(0));
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->getShapes()[0].points[0], engine::Vec2(0, 12.5f));
  EXPECT_EQ(through->getShapes()[0].points[1], engine::Vec2(10, 12.5f));
}

TEST_F(EfRichTextTest, ANegativeLineLimitShowsOnlyTextsOfOneLine) {
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600, 200));
  text->setDimension(engine::Size(30, 0));
  // With a negative limit a text is shown whole on one line or not at all. The wrap width of 30
  // holds three characters of 10, so "abc" stays and the fourth character of "abcd" would need a
  // second line, which empties the text and its size.
  text->setLineLimitNum(-1);
  text->setString("#fdc=1#abc#/fdc#");
  text->commitSetting();
  EXPECT_EQ(text->getLineCount(), 1);
  text->setString("#fdc=1#abcd#/fdc#");
  text->commitSetting();
  EXPECT_EQ(text->getLineCount(), 0);
  EXPECT_EQ(text->getRealSize().width, 0.0f);
}

// --- Taps --------------------------------------------------------------------

const EfRichTextNode* hotNode(const EfRichText* text, size_t index) { return text->getHotEntries().at(index).node; }

TEST_F(EfRichTextTest, ATapOnATouchableRunCallsItsEvent) {
  EfRichText* text = make("#fdc=1#Go #evet=2#here#/evet#.#/fdc#");
  int taps = 0;
  // Callbacks are bound by event number and may be set after the commit. Index 1 of the hot
  // entries is the first "e" of "here"; a tap on one character stands for the whole run.
  text->setEvent(2, [&] { ++taps; });
  tap(hotNode(text, 1));
  EXPECT_EQ(taps, 1);
  // Beside the run: the full stop.
  tap(text->getNodes().back().get());
  EXPECT_EQ(taps, 1);
}

TEST_F(EfRichTextTest, ARunReactsOnlyBeforeALineBreakInIt) {
  EfRichText* text = make("#fdc=1#Go #evet=2#he\nre#/evet#.#/fdc#");
  int taps = 0;
  text->setEvent(2, [&] { ++taps; });
  // The line break is a hot character of its own, so the indices are h 0, e 1, break 2, r 3, e 4.
  ASSERT_EQ(hotText(text), "he\nre");
  tap(hotNode(text, 3));  // "r", on the second line
  EXPECT_EQ(taps, 0);
  tap(hotNode(text, 0));
  EXPECT_EQ(taps, 1);
}

TEST_F(EfRichTextTest, AnUnboundEventOrAHiddenAncestorDoesNothing) {
  engine::Node* holder = engine::Node::create();
  scene_->addChild(holder);
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600, 200));
  text->setString("#fdc=1#Go #evet=2#here#/evet##evet=3#now#/evet##/fdc#");
  text->commitSetting();
  // The text hangs under a holder so that the ancestor can be hidden while the text itself stays
  // visible.
  holder->addChild(text);
  int taps = 0;
  text->setEvent(2, [&] { ++taps; });
  tap(hotNode(text, 5));  // "o" of "now": event 3 has no callback
  EXPECT_EQ(taps, 0);
  // Binding an empty callback has to behave like no binding: the tap must not try to call it.
  text->setEvent(3, nullptr);
  tap(hotNode(text, 5));
  EXPECT_EQ(taps, 0);
  holder->setVisible(false);
  tap(hotNode(text, 0));
  EXPECT_EQ(taps, 0);
  // Showing the holder again brings the tap back, which proves that the silence before came from
  // the visibility and not from a lost binding.
  holder->setVisible(true);
  tap(hotNode(text, 0));
  EXPECT_EQ(taps, 1);
  // Drops the bindings, so the same tap that counted a moment ago leaves the count at 1.
  text->clearAllEvent();
  tap(hotNode(text, 0));
  EXPECT_EQ(taps, 1);
}

// --- Other players' text -----------------------------------------------------

struct PlayerTextCase {
  const char* name;
  // The message as typed, before escaping. The expected width counts bytes at 10 points each, so
  // it must be plain ASCII without a line break.
  std::string message;
};

class EfRichTextPlayerTextTest : public EfRichTextTest, public ::testing::WithParamInterface<PlayerTextCase> {};

TEST_P(EfRichTextPlayerTextTest, ShowsAsTypedInTheChatBodyStyle) {
  const std::string& message = GetParam().message;
  // Name and message are escaped one by one before they go into the format. Escaping the finished
  // line instead would also turn the format's own tokens into text.
  EfRichText* text = make(chatLine("IV", EfRichText::escapePlayerText("A#na"), EfRichText::escapePlayerText(message)));
  const float bodyX = 100.0f;  // "[IV] A#na:" in style 162
  // The 1 is the blank the format puts before the message. For "#img=3#", seven characters, the
  // width is 100 + 10 * 8 = 180.
  const float width = bodyX + 10.0f * static_cast<float>(1 + message.size());
  EXPECT_EQ(shown(text),
            resolveStyles({line(0, width, 25), run("[IV] A#na:", 162, 0), run(" " + message, 160, bodyX)}));
  // Correct characters alone are not enough: a message must not create touchable characters, nor
  // picture nodes, which shown() would leave out if they had no picture.
  EXPECT_TRUE(text->getHotEntries().empty());
  for (const auto& node : text->getNodes()) EXPECT_EQ(node->getType(), EfRichTextNode::Type_Label);
}

INSTANTIATE_TEST_SUITE_P(Chat, EfRichTextPlayerTextTest,
                         ::testing::Values(PlayerTextCase{"colour_run", "#fdc=1#x#/fdc#"},
                                           PlayerTextCase{"picture", "#img=3#"},
                                           PlayerTextCase{"event_run", "#evet=2#go#/evet#"},
                                           PlayerTextCase{"lone_hash", "#"},
                                           PlayerTextCase{"letters_that_finish_an_opener", "fdc=2#x"},
                                           PlayerTextCase{"letters_that_finish_a_closer", "/fdc#x"},
                                           PlayerTextCase{"mask_opener_without_closer", "<p>ab"},
                                           PlayerTextCase{"closer_of_the_body", "#/fdc#"}),
                         [](const ::testing::TestParamInfo<PlayerTextCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EfRichTextTest, UnescapedPlayerTextBreaksTheLineThatIsWhyTheEscapeExists) {
  // The same chat line with the player's opener left as typed shows nothing.
  EXPECT_TRUE(shown(make(chatLine("IV", "Ana", "#fdc=x#"))).empty());
}

// --- Long and broken input ---------------------------------------------------

TEST_F(EfRichTextTest, LongBrokenAndUnclosedTextsCommitToAnEnd) {
  // No wrap width is set, so the 600 wide box does not break the text: 100000 characters of 10
  // points make one line.
  EfRichText* text = make("#fdc=1#" + std::string(100000, 'a') + "#/fdc#");
  ASSERT_EQ(text->getLineCount(), 1);
  EXPECT_EQ(text->getRealSize().width, 1000000.0f);
  EXPECT_EQ(text->getLineByIndex(0)->getChildrenCount(), 100001u);  // the characters and their one label

  // A line now holds 600 / 10 = 60 characters. 1666 lines take 99960 of them and the last 40 need
  // one more, which gives 1667. The new limit alone makes the text dirty; the string is not set
  // again.
  text->setDimension(engine::Size(600, 0));
  text->commitSetting();
  EXPECT_EQ(text->getLineCount(), 1667);

  // In order: bytes that are not valid UTF-8, an unclosed style run, an unclosed event run, runs
  // that cross each other, and thousands of lone hashes around a valid run. The point is that each
  // commit returns and leaves the text settled; what is drawn is not checked here.
  for (const std::string& markup :
       {std::string("#fdc=1#\xE4\xB8\xFF\x80\xF0\x9F\x98\xC3#/fdc#"), std::string("#fdc=1#abc"),
        std::string("#fdc=1##evet=2#abc#/fdc#"), std::string("#evet=2##fdc=1#abc#/evet#"),
        std::string(3000, '#') + "#fdc=1#x#/fdc#" + std::string(3000, '#')}) {
    text->setString(markup);
    text->commitSetting();
    EXPECT_FALSE(text->isDirty()) << markup;
  }
  // Speaks for the last markup only, the one among the hashes, with the wrap width of 600 still in
  // force.
  EXPECT_EQ(text->getLineCount(), 1);
}

// --- Nodes and styles --------------------------------------------------------

TEST_F(EfRichTextTest, TheStyleTableNamesPicturesAndStyles) {
  EfRichTextStyle* styles = EfRichTextStyle::get();
  // From 100 to 166 the number in the picture's name is the id minus 99: 166 gives 67. Ids past
  // that range, and 0, give an empty name.
  EXPECT_EQ(styles->getImgNameById(100), "chat_ico_01.png");
  EXPECT_EQ(styles->getImgNameById(166), "chat_ico_67.png");
  EXPECT_EQ(styles->getImgNameById(167), "");
  EXPECT_EQ(styles->getImgNameById(0), "");
  EXPECT_EQ(styles->getImgNameById(3), "iconRelated/generalPurpose_icon_Gold.png");
  EXPECT_EQ(styles->styleCount(), 64u);
  // Asking for this style gives a usable default, 20 points in white, so callers need no check of
  // their own.
  const engine::FontDefinition missing = styles->getTTFConfigById(14);
  EXPECT_EQ(missing.fontSize, 20);
  EXPECT_EQ(missing.fontFillColor, engine::Color3B(255, 255, 255));
  EXPECT_EQ(styles->getTTFConfigById(2).stroke.enabled, true);
  EXPECT_EQ(styles->getTTFConfigById(116).fontFillColor, engine::Color3B(231, 174, 92));
  // Job 1 gives 115, and the numbers outside the known jobs fall back to the same style. Jobs 2
  // and 4 follow 114 + job.
  for (const int job : {1, 5, -1}) EXPECT_EQ(EfRichTextStyle::getClubJobStyleIdByJob(job), 115) << job;
  EXPECT_EQ(EfRichTextStyle::getClubJobStyleIdByJob(2), 116);
  EXPECT_EQ(EfRichTextStyle::getClubJobStyleIdByJob(4), 118);
  // The table loads the face sheet it names.
  EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(EfRichTextStyle::kFaceSheet));
}

TEST_F(EfRichTextTest, CharactersMergeOnlyWithTheirStyleOnTheirLine) {
  engine::Node* lineA = engine::Node::create();
  engine::Node* lineB = engine::Node::create();
  scene_->addChild(lineA);
  scene_->addChild(lineB);
  auto* a = EfRichTextNodeLabel::create(0, "a", 160);
  auto* b = EfRichTextNodeLabel::create(1, "b", 160);
  auto* c = EfRichTextNodeLabel::create(2, "c", 160);
  auto* d = EfRichTextNodeLabel::create(3, "d", 162);
  auto* face = EfRichTextNodeImg::create(4, 100, 1.0f);
  // Two characters count as being on one line when they have the same parent, so the nodes must be
  // placed before canMerge() is asked.
  for (EfRichTextNode* node : std::vector<EfRichTextNode*>{a, b, d, face}) lineA->addChild(node);
  lineB->addChild(c);
  EXPECT_TRUE(a->canMerge(b));
  EXPECT_FALSE(a->canMerge(c)) << "another line";
  EXPECT_FALSE(a->canMerge(d)) << "another style";
  EXPECT_FALSE(a->canMerge(a)) << "itself";
  EXPECT_FALSE(a->canMerge(face));
  EXPECT_FALSE(face->canMerge(face));
  // Same style as `a`, yet without a parent there is no line to share, so the answer is no.
  auto* unplaced = EfRichTextNodeLabel::create(5, "e", 160);
  EXPECT_FALSE(unplaced->canMerge(a)) << "no line";
}

TEST_F(EfRichTextTest, PicturesMeasureScaled) {
  // Picture 100 is 40 by 40 unscaled. The content size already includes the scale, so the layout
  // can add up widths without knowing it.
  auto* face = EfRichTextNodeImg::create(0, 100, 0.5f);
  EXPECT_EQ(face->getContentSize().width, 20.0f);
  EXPECT_EQ(face->getContentSize().height, 20.0f);
  // An id without a picture gives a valid node with no sprite and no width, so it takes no room on
  // its line.
  auto* none = EfRichTextNodeImg::create(0, 99, 1.0f);
  EXPECT_EQ(none->getPicture(), nullptr);
  EXPECT_EQ(none->getContentSize().width, 0.0f);
  // A wide character is as wide as the font size and 5/4 of it high: style 3 is 40 points, which
  // gives 40 by 50.
  auto* label = EfRichTextNodeLabel::create(0, "\xE4\xB8\x80", 3);
  EXPECT_EQ(label->getContentSize().width, 40.0f);
  EXPECT_EQ(label->getContentSize().height, 50.0f);
}

// --- Layouts -----------------------------------------------------------------

TEST_F(EfRichTextTest, ALayoutLoadsItsRichTextThroughTheRegistry) {
  // The fixture folder comes first, so the layout name below is looked up there before the regular
  // folders.
  ui_.files().setSearchPaths({testsupport::sourceDir() + "/tests/fixtures/richtext/", "universal", "img_zh"});
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  // The loader must be registered under the class name the layout uses. An assertion stops the
  // test here, since the load below depends on it.
  ASSERT_TRUE(stack->hasNodeLoader("EfRichText"));
  engine::Node* cell = stack->LoadNodeFromCcbi("Node", "ccbi/RichTextCell.ccbi", nullptr, engine::Size(400, 100));
  ASSERT_NE(cell, nullptr);
  auto* text = testsupport::find<EfRichText>(cell, "m_richText");
  ASSERT_NE(text, nullptr);
  // The width comes from the layout, not from the 400 passed for the cell.
  EXPECT_EQ(text->getContentSize().width, 300.0f);
  text->setString("#fdc=1#Hello#/fdc#");
  text->commitSetting();
  EXPECT_EQ(text->getLineCount(), 1);
}

}  // namespace
