// The layout document parser: typed values as written, documents that are
// refused, faults inside a document that are logged and skipped, and bounds on
// nesting and size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/layout/LayoutDocument.h"
#include "support/LogCapture.h"

using engine::LayoutCorner;
using engine::LayoutDocument;
using engine::LayoutNodeSpec;
using engine::LayoutProperty;
using engine::LayoutTarget;
using engine::LayoutUnit;
using engine::LayoutValueKind;

namespace {

// Both arguments are pasted in as raw JSON. That lets a test pass a root that is not an object,
// and it means a non-empty extra has to end with its own comma, because "root" follows it
// directly.
std::string document(const std::string& root, const std::string& extra = "") {
  return R"({"format": "ironvale-layout", "version": 1, )" + extra + R"("root": )" + root + "}";
}

std::shared_ptr<const LayoutDocument> parse(const std::string& text) { return LayoutDocument::parse(text, "test"); }

// Returns the first entry with exactly this name, state suffix included ("titleColor|2"), or null.
// The pointer leads into the node's own list, so it is good for as long as the parsed document is
// held.
const LayoutProperty* property(const LayoutNodeSpec& node, const std::string& name) {
  for (const LayoutProperty& entry : node.properties) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Matches any part of a warning, so a case can name just the path, just the reason, or a shortened
// piece of both.
bool hasWarning(const LayoutDocument& parsed, const std::string& text) {
  for (const std::string& warning : parsed.warnings()) {
    if (warning.find(text) != std::string::npos) return true;
  }
  return false;
}

// One node carries a value of nearly every shape the format has; the checks then go through the
// fields and look up properties by name, since the parser does not keep the file's order.
TEST(LayoutDocumentTest, TypedValuesAreReadAsWritten) {
  auto parsed = parse(document(R"({"class": "ControlButton", "tag": 12, "z": -3, "name": "ok",
      "member": {"name": "m_okBtn", "target": "owner"},
      "props": {
        "position": {"x": 25, "y": 40, "xUnit": "%", "corner": "tr"},
        "contentSize": {"w": 100, "h": 80, "hUnit": "%"},
        "anchorPoint": {"x": 0.5, "y": 1},
        "scale": 1.5,
        "opacity": 200,
        "color": "#10ff80",
        "titleColor|2": [1, 2, 3],
        "backgroundSpriteFrame|3": {"sheet": "panel/a.plist", "frame": "off.png"},
        "spriteFrame": {"file": "base/picture.png"},
        "capInsets": [1, 2, 3, 4],
        "hAlign": "right",
        "direction": 1,
        "blendFunc": {"src": 770, "dst": 1}
      },
      "controls": [{"selector": "terminate", "events": 32}],
      "menuSelector": {"selector": "onMenu", "target": "owner"}})"));
  ASSERT_TRUE(parsed);
  // An unknown name or a value of the wrong type would leave a warning here, so an empty list
  // shows that the whole text was accepted.
  EXPECT_TRUE(parsed->warnings().empty());
  const LayoutNodeSpec& root = parsed->root();
  EXPECT_EQ(root.className, "ControlButton");
  EXPECT_EQ(root.tag, 12);
  EXPECT_EQ(root.zOrder, -3);
  EXPECT_EQ(root.name, "ok");
  EXPECT_EQ(root.member.name, "m_okBtn");
  EXPECT_EQ(root.member.target, LayoutTarget::Owner);
  ASSERT_EQ(root.controls.size(), 1u);
  EXPECT_EQ(root.controls[0].selector, "terminate");
  // The control names no target in the text, so it falls back to the root, unlike the member and
  // the menu selector, which ask for the owner.
  EXPECT_EQ(root.controls[0].target, LayoutTarget::Root);
  EXPECT_EQ(root.controls[0].events, 32);
  EXPECT_EQ(root.menuSelector.selector, "onMenu");
  EXPECT_EQ(root.menuSelector.target, LayoutTarget::Owner);
  // The picture comes first whatever its place in the file.
  ASSERT_FALSE(root.properties.empty());
  EXPECT_EQ(root.properties.front().name, "spriteFrame");

  const LayoutProperty* position = property(root, "position");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->kind, LayoutValueKind::Position);
  EXPECT_FLOAT_EQ(position->position.value.x, 25.0f);
  EXPECT_EQ(position->position.xUnit, LayoutUnit::Percent);
  // Units are held per axis: the text sets xUnit alone, and y stays in points.
  EXPECT_EQ(position->position.yUnit, LayoutUnit::Points);
  EXPECT_EQ(position->position.corner, LayoutCorner::TopRight);
  const LayoutProperty* size = property(root, "contentSize");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->size.widthUnit, LayoutUnit::Points);
  EXPECT_EQ(size->size.heightUnit, LayoutUnit::Percent);
  // A single number stands for both axes, so 1.5 is stored as the point (1.5, 1.5).
  EXPECT_EQ(property(root, "scale")->point, engine::Vec2(1.5f, 1.5f));
  EXPECT_FLOAT_EQ(property(root, "opacity")->number, 200.0f);
  // The hex digits are read in pairs, 10 / ff / 80, and the array form below ends up as the same
  // kind of colour value.
  EXPECT_EQ(property(root, "color")->color, engine::Color3B(0x10, 0xff, 0x80));
  EXPECT_EQ(property(root, "titleColor|2")->color, engine::Color3B(1, 2, 3));
  const LayoutProperty* background = property(root, "backgroundSpriteFrame|3");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->frame.sheet, "panel/a.plist");
  EXPECT_EQ(background->frame.frame, "off.png");
  EXPECT_EQ(property(root, "spriteFrame")->frame.file, "base/picture.png");
  // The four insets are given without names; the last of them is the bottom one.
  EXPECT_FLOAT_EQ(property(root, "capInsets")->insets.bottom, 4.0f);
  // An alignment may be written as a word and is stored as its integer, here 2; the direction
  // below is written as a number and passes through unchanged.
  EXPECT_EQ(property(root, "hAlign")->integer, 2);
  EXPECT_EQ(property(root, "direction")->integer, 1);
  EXPECT_EQ(property(root, "blendFunc")->blend.source, 770u);
}

// Each text has to make parse return null, fill the error string and log a line that starts with
// the name given by the caller. The 200000 open brackets check that the nesting is cut off with an
// error instead of using up the stack, and "\xC3\x28" is invalid UTF-8 because 0xC3 must be
// followed by a continuation byte, which 0x28 is not.
TEST(LayoutDocumentTest, UnusableDocumentsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", R"({"format": "ironvale-layout", "version": 1, "root": {"class": "No)"},
      {"not an object", "[1, 2, 3]"},
      {"other format", R"({"format": "ironvale-sheet", "version": 1, "root": {"class": "Node"}})"},
      {"no format", R"({"version": 1, "root": {"class": "Node"}})"},
      {"newer version", R"({"format": "ironvale-layout", "version": 2, "root": {"class": "Node"}})"},
      {"version as text", R"({"format": "ironvale-layout", "version": "1", "root": {"class": "Node"}})"},
      {"no root", R"({"format": "ironvale-layout", "version": 1})"},
      {"root not an object", document("[]")},
      {"root without class", document(R"({"tag": 1})")},
      {"root class not text", document(R"({"class": 5})")},
      {"deep garbage", std::string(200000, '[')},
      {"trailing garbage", document(R"({"class": "Node"})") + "}"},
      {"invalid UTF-8", document(std::string(R"({"class": "Label", "props": {"string": ")") + "\xC3\x28" + R"("}})")},
  };
  for (const Case& entry : cases) {
    // A new capture for each case keeps the log line of an earlier document from satisfying the
    // check of a later one.
    testsupport::LogCapture log;
    std::string error;
    EXPECT_FALSE(LayoutDocument::parse(entry.text, "bad.ccbi", &error)) << entry.what;
    EXPECT_FALSE(error.empty()) << entry.what;
    EXPECT_TRUE(log.contains("bad.ccbi: cannot read the layout")) << entry.what;
  }
}

// A fault in one property costs that property and not the document: parse still succeeds, the
// warning names the path, and nothing of the bad value is stored.
TEST(LayoutDocumentTest, FaultsInsideADocumentAreLoggedAndSkipped) {
  struct Case {
    const char* what;
    std::string props;
    std::string warning;
  };
  const Case cases[] = {
      {"unknown property", R"("glow": true)", "props.glow: unknown property"},
      {"position as text", R"("position": "left")", "props.position: value of the wrong type"},
      {"position with three numbers", R"("position": [1, 2, 3])", "props.position: value of the wrong type"},
      {"unknown unit", R"("position": {"x": 1, "y": 2, "unit": "em"})", "props.position: value of the wrong"},
      {"unknown corner", R"("position": {"x": 1, "y": 2, "corner": "middle"})", "props.position: value"},
      {"negative size", R"("contentSize": [-1, 5])", "props.contentSize: value"},
      {"opacity above 255", R"("opacity": 300)", "props.opacity: value"},
      {"colour channel above 255", R"("color": [0, 256, 0])", "props.color: value"},
      {"colour with bad hex", R"("color": "#12345g")", "props.color: value"},
      {"huge number", R"("rotation": 1e300)", "props.rotation: value"},
      {"check as number", R"("visible": 1)", "props.visible: value"},
      {"unknown alignment", R"("hAlign": "justify")", "props.hAlign: value"},
      {"frame with both a frame and a file", R"("spriteFrame": {"frame": "a.png", "file": "b.png"})",
       "props.spriteFrame: value"},
      {"state suffix missing", R"("title": "OK")", "needs a state suffix"},
      {"state suffix out of range", R"("title|4": "OK")", "needs a state suffix"},
      {"state suffix where none belongs", R"("string|1": "OK")", "takes no state suffix"},
      {"negative inset", R"("capInsets": [1, -2, 3, 4])", "props.capInsets: value"},
  };
  for (const Case& entry : cases) {
    // The entry under test is followed by a second one, "tag", inside the same props object. A tag
    // is a node field and not a property, so it is not stored either, and the list has to come out
    // empty.
    auto parsed = parse(document(R"({"class": "Node", "props": {)" + entry.props + R"(, "tag": 5}})"));
    ASSERT_TRUE(parsed) << entry.what;
    EXPECT_TRUE(hasWarning(*parsed, entry.warning)) << entry.what;
    EXPECT_TRUE(parsed->root().properties.empty()) << entry.what;
  }
}

// The same rule one level up, for the fields of a node and the entries of its lists: what cannot
// be used is dropped by itself, and its valid neighbours stay.
TEST(LayoutDocumentTest, NodeFieldsOfTheWrongKindAreSkippedAndTheRestIsKept) {
  testsupport::LogCapture log;
  auto parsed = parse(document(R"({"class": "Node", "tag": "seven", "z": 1.5, "flavour": 1,
      "member": {"target": "root"},
      "controls": [{"selector": "a", "events": 0}, {"selector": "b"}, {"selector": "c", "events": 32, "target": "x"},
                   {"selector": "d", "events": 64}],
      "children": [5, {"tag": 1}, {"class": "Sprite", "tag": 2}, {"class": ""}]})"));
  ASSERT_TRUE(parsed);
  const LayoutNodeSpec& root = parsed->root();
  // A refused field leaves the default in place, -1 for the tag and 0 for the z-order; 1.5 is not
  // rounded to an integer.
  EXPECT_EQ(root.tag, -1);
  EXPECT_EQ(root.zOrder, 0);
  EXPECT_TRUE(root.member.name.empty());
  // "a" has an empty event mask, "b" has no mask and "c" names an unknown target, so "d" is the
  // one left.
  ASSERT_EQ(root.controls.size(), 1u);
  EXPECT_EQ(root.controls[0].selector, "d");
  // The number, the child without a class and the child with an empty class are dropped, and the
  // sprite moves up from place 2 in the file to index 0.
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].tag, 2);
  EXPECT_TRUE(hasWarning(*parsed, "root.tag: the tag must be an integer"));
  EXPECT_TRUE(hasWarning(*parsed, "root.flavour: unknown node field"));
  EXPECT_TRUE(hasWarning(*parsed, "root.children[0]: a node must be an object"));
  EXPECT_TRUE(hasWarning(*parsed, "root.children[1]: a node needs a class name"));
  // Every skipped fault was also logged.
  EXPECT_EQ(log.lines().size(), parsed->warnings().size());
}

// Sequences are settled first, because callbacks and animation keys are checked against the
// duration of the sequence they belong to.
TEST(LayoutDocumentTest, TimelinesAreCheckedAgainstTheirSequences) {
  // The text ends in a comma because document() puts "root" right after it.
  const std::string sequences = R"("sequences": [
      {"name": "Default Timeline", "duration": 2, "autoplay": true,
       "callbacks": [{"time": 1.5, "selector": "late"}, {"time": 0.5, "selector": "early"},
                     {"time": 3, "selector": "beyond"}, {"time": 1, "selector": ""}]},
      {"name": "Default Timeline", "duration": 1},
      {"name": "other", "duration": 1, "autoplay": true},
      {"name": "broken", "duration": -1},
      {"duration": 1}], )";
  auto parsed = parse(document(R"({"class": "Sprite", "animations": {
      "Default Timeline": {
        "opacity": [{"time": 2, "value": 255}, {"time": 0, "value": 0}, {"time": 2.5, "value": 9}],
        "skewX": [{"time": 0, "value": 1}],
        "visible": [{"time": 0, "value": "yes"}, {"time": 1, "value": true, "easing": "bouncy"}]
      },
      "missing": {"opacity": [{"time": 0, "value": 0}]}}})",
                               sequences));
  ASSERT_TRUE(parsed);
  // The second "Default Timeline", the negative duration and the nameless entry are dropped, which
  // leaves the first one and "other".
  ASSERT_EQ(parsed->sequences().size(), 2u);
  EXPECT_EQ(parsed->autoplaySequence(), 0);
  // One sequence at most starts by itself. The first to ask keeps the flag, and the later request
  // is cleared and reported.
  EXPECT_FALSE(parsed->sequences()[1].autoplay);
  const auto& callbacks = parsed->sequences()[0].callbacks;
  // Time 3 lies beyond the duration of 2 and the last callback has no selector. The two that
  // remain are sorted by time, although "late" comes first in the file.
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0].selector, "early");
  EXPECT_EQ(callbacks[1].selector, "late");

  const LayoutNodeSpec& root = parsed->root();
  // A track that loses all its keys disappears as well: both keys of "visible" are refused, one
  // for its value and one for its easing, so just "opacity" is left.
  ASSERT_EQ(root.tracks.size(), 1u);
  EXPECT_EQ(root.tracks[0].property, "opacity");
  // The key at 2.5 is outside the sequence, while the one at exactly 2 counts as inside. After
  // sorting, the key at 0 comes first.
  ASSERT_EQ(root.tracks[0].keys.size(), 2u);
  EXPECT_FLOAT_EQ(root.tracks[0].keys[0].time, 0.0f);
  EXPECT_FLOAT_EQ(root.tracks[0].keys[1].value.number, 255.0f);
  // The indexes in the warnings are places in the file, not places after sorting: "beyond" is
  // callbacks[2], though by time it would come last.
  for (const char* warning : {"a second timeline named", "another timeline already plays",
                              "the duration must be", "a timeline needs an object with a name",
                              "callbacks[2]: the time must lie within", "callbacks[3]: no selector",
                              "opacity[2]: a key needs a time within", "skewX: this property cannot be animated",
                              "visible[0]: value missing", "visible[1]: unknown easing",
                              "animations.missing: no timeline of that name"}) {
    EXPECT_TRUE(hasWarning(*parsed, warning)) << warning;
  }
}

// Too much nesting or too many nodes does not refuse the document. The tree is cut at the limit
// and what fits is kept.
TEST(LayoutDocumentTest, NestingAndNodeCountAreBounded) {
  std::string deep = R"({"class": "Node"})";
  // The text is built from the inside out, one wrapper per turn, so it ends up kMaxDepth + 11
  // levels deep.
  for (int level = 0; level < LayoutDocument::kMaxDepth + 10; ++level) {
    deep = R"({"class": "Node", "children": [)" + deep + "]}";
  }
  auto parsed = parse(document(deep));
  ASSERT_TRUE(parsed);
  // With a single node on each level, the node count is also the depth that was kept.
  EXPECT_EQ(parsed->nodeCount(), static_cast<size_t>(LayoutDocument::kMaxDepth));
  EXPECT_TRUE(hasWarning(*parsed, "nested deeper than 64 levels"));

  std::string wide = R"({"class": "Node", "children": [)";
  // The comma goes in front of every child but the first, since JSON allows none after the last.
  for (size_t i = 0; i < LayoutDocument::kMaxNodes + 5; ++i) wide += std::string(i ? "," : "") + R"({"class": "Node"})";
  wide += "]}";
  parsed = parse(document(wide));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->nodeCount(), LayoutDocument::kMaxNodes);
  // The root counts towards the limit too, so its children get one place less.
  EXPECT_EQ(parsed->root().children.size(), LayoutDocument::kMaxNodes - 1);
}

}  // namespace
