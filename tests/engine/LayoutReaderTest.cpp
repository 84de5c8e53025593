// The layout reader: trees built as written, member and selector binding
// through the target's hooks, the order of the loaded hooks, failures that
// give null or a logged skip, and the per-file document cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineTestFixture.h"
#include "LayoutTestClasses.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Label;
using engine::LayoutDocument;
using engine::LayoutReader;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using layouttest::LayoutTestCell;
using layouttest::LayoutTestControl;
using layouttest::LayoutTestScreen;

namespace {

// Percent values of a root's direct children are worked out from this size, since the screen takes
// it as its own.
const Size kParentSize(1000.0f, 600.0f);
// Relative to the search path set in SetUp, not to the source folder.
constexpr const char* kScreenFile = "ccbi/panel/LayoutTestScreen.ccbi";

// Gives each test its own loader library with the test classes registered, and points the file
// lookup at the layout fixtures. Tests read either a fixture through the document cache or a text
// written in the test itself.
class LayoutReaderTest : public EngineTest {
 protected:
  // The present search paths are saved before they are replaced, because they belong to a shared
  // object that other tests use. The journal is shared as well, and lines left from an earlier
  // test would break the comparison of the whole list.
  void SetUp() override {
    savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({testsupport::sourceDir() + "/tests/fixtures/layout/"});
    library_ = engine::LayoutLoaderLibrary::create();
    layouttest::registerTestLoaders(*library_);
    layouttest::journal().clear();
  }

  // The cache is emptied so that a document read under this test's search paths is not served to
  // the next one. The paths are restored before the base class finishes.
  void TearDown() override {
    engine::LayoutDocumentCache::getInstance().purge();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    EngineTest::TearDown();
  }

  // The RefPtr takes its own reference to the new tree, which lets the tree outlive both the
  // reader and the autorelease pool. A failed read gives an empty pointer.
  RefPtr<Node> read(const std::string& file, engine::Object* owner = nullptr, const Size& size = kParentSize) {
    LayoutReader reader(library_.get());
    return RefPtr<Node>(reader.read(file, owner, size));
  }

  // Goes past the file lookup and the document cache, so it does not affect the parse count. A
  // refused text gives an empty pointer, just as a failed read does.
  RefPtr<Node> readText(const std::string& text, engine::Object* owner = nullptr) {
    std::shared_ptr<const LayoutDocument> document = LayoutDocument::parse(text, "inline");
    if (!document) return nullptr;
    LayoutReader reader(library_.get());
    return RefPtr<Node>(reader.readDocument(*document, owner, kParentSize, "inline"));
  }

  static std::string document(const std::string& root) {
    return R"({"format": "ironvale-layout", "version": 1, "root": )" + root + "}";
  }

  // Open to the tests, since some register further loaders or build a reader of their own with it.
  RefPtr<engine::LayoutLoaderLibrary> library_;

 private:
  std::vector<std::string> savedSearchPaths_;
};

// Walks the fixture from the root down and compares what each node reports with what the file
// says. The casts check along the way that the registered loaders made the custom classes and not
// plain nodes.
TEST_F(LayoutReaderTest, NestedCustomClassesAreBuiltWithEveryPropertyAsWritten) {
  RefPtr<Node> root = read(kScreenFile);
  ASSERT_TRUE(root);
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  // The root takes the caller's size, then its own properties.
  EXPECT_EQ(screen->getContentSize(), kParentSize);
  EXPECT_EQ(screen->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(screen->getColor(), engine::Color3B(200, 100, 50));

  auto* title = dynamic_cast<Label*>(screen->getChildByTag(7));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getName(), "title");
  EXPECT_EQ(title->getLocalZOrder(), 2);
  // 10 % from the right edge, 25 % from the top.
  EXPECT_FLOAT_EQ(title->getPositionX(), 900.0f);
  // 1000 - 100 = 900 across and 600 - 150 = 450 up; the corner the position is measured from turns
  // the percentages into distances from the far edges.
  EXPECT_FLOAT_EQ(title->getPositionY(), 450.0f);
  EXPECT_EQ(title->getAnchorPoint(), Vec2(1, 1));
  EXPECT_EQ(title->getString(), "Mall");
  EXPECT_EQ(title->getSystemFontName(), "Arial");
  EXPECT_FLOAT_EQ(title->getSystemFontSize(), 30.0f);
  EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 204, 0, 255));
  EXPECT_EQ(title->getDimensions(), Size(500.0f, 40.0f));
  EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::Center);
  EXPECT_EQ(title->getVerticalAlignment(), engine::TextVAlignment::Bottom);

  auto* icon = dynamic_cast<Sprite*>(screen->getChildByTag(1));
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isMissing());
  // Compares pointers: the sprite shows the very frame held by the cache, not an equal copy.
  EXPECT_EQ(icon->getSpriteFrame(), engine::SpriteFrameCache::getInstance().getSpriteFrameByName("layoutTest_icon.png"));
  EXPECT_EQ(icon->getContentSize(), Size(40.0f, 30.0f));
  EXPECT_EQ(icon->getPosition(), Vec2(100.0f, 200.0f));
  EXPECT_FLOAT_EQ(icon->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(icon->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(icon->getRotation(), 45.0f);
  EXPECT_EQ(icon->getOpacity(), 128);
  EXPECT_EQ(icon->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_TRUE(icon->isFlippedX());
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getLocalZOrder(), -1);

  Node* panel = screen->getChildByTag(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(500.0f, 600.0f));
  EXPECT_EQ(panel->getPosition(), Vec2(500.0f, 300.0f));
  auto* cell = dynamic_cast<LayoutTestCell*>(panel->getChildByTag(3));
  ASSERT_NE(cell, nullptr);
  // Percent of the panel (its parent), 10 points below the panel's top.
  EXPECT_EQ(cell->getContentSize(), Size(500.0f, 25.0f));
  // The panel is 600 high, so 10 below its top is 590.
  EXPECT_EQ(cell->getPosition(), Vec2(0.0f, 590.0f));
  auto* star = dynamic_cast<Sprite*>(cell->getChildByTag(0));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getContentSize(), Size(20.0f, 20.0f));
  auto* cellLabel = dynamic_cast<Label*>(cell->getChildByTag(1));
  ASSERT_NE(cellLabel, nullptr);
  EXPECT_TRUE(cellLabel->isTrueType());
  EXPECT_EQ(cellLabel->getTTFConfig().fontFilePath, "fonts/HYWenHei-75W.ttf");
  EXPECT_FLOAT_EQ(cellLabel->getTTFConfig().fontSize, 20.0f);

  // Drawing order: z-order first, then file order.
  const std::vector<Node*>& children = screen->getChildren();
  ASSERT_EQ(children.size(), 6u);
  // The icon has z-order -1 and so goes before all its siblings; the title, with 2, goes last.
  EXPECT_EQ(children.front(), icon);
  EXPECT_EQ(children[1], panel);
  EXPECT_EQ(children.back(), title);
}

TEST_F(LayoutReaderTest, MembersBindToTheRootsHookAndAWrongKindIsLoggedLeftNullAndCounted) {
  testsupport::LogCapture log;
  RefPtr<Node> root = read(kScreenFile);
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->m_titleLabel, screen->getChildByTag(7));
  EXPECT_EQ(screen->m_icon, screen->getChildByTag(1));
  EXPECT_EQ(screen->m_panel, screen->getChildByTag(2));
  // The cell is a child of the panel and still binds to the screen: the hook asked is the one of
  // the layout's root, not of the direct parent.
  EXPECT_EQ(screen->m_cell, screen->m_panel->getChildByTag(3));
  EXPECT_EQ(screen->m_button, screen->getChildByTag(4));
  // Each bound node keeps its member name for those who search by it.
  EXPECT_EQ(screen->m_cell->getLayoutMemberName(), "m_cell");
  EXPECT_EQ(screen->m_button->getLayoutMemberName(), "m_button");
  EXPECT_EQ(screen->getLayoutMemberName(), "");

  // A label offered as a sprite member: the assertion line, a null member,
  // and the name counts as bound (no "bound nothing").
  EXPECT_EQ(screen->m_wrongKind, nullptr);
  EXPECT_TRUE(log.contains("tests/engine/LayoutTestClasses function:onAssignCCBMemberVariable line:"));
  // The hook returned true for the wrong kind, so the reader has no reason to report the name as
  // unbound.
  EXPECT_EQ(log.count("\"m_wrongKind\" bound nothing"), 0u);
  // A name the screen does not have binds nothing.
  EXPECT_EQ(log.count("\"m_notAMember\" bound nothing"), 1u);
  const auto& journal = layouttest::journal();
  // The reader did ask the screen for this name, so the report comes from the hook's answer and
  // not from a check made beforehand.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "member m_notAMember"), journal.end());
}

TEST_F(LayoutReaderTest, LoadedHooksRunAfterChildrenAndTheRootsAfterEveryMember) {
  RefPtr<Node> root = read(kScreenFile);
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->loadedNode, screen);
  // Recorded by the hook while it ran. Looking at the members now would not show whether they were
  // already bound at that moment.
  EXPECT_TRUE(screen->membersBoundAtLoad);
  // The cell's own properties and children were there when its hook ran.
  EXPECT_EQ(screen->m_cell->childrenAtLoad, 2u);
  EXPECT_EQ(screen->m_cell->sizeAtLoad, Size(500.0f, 25.0f));

  // A node is bound before its children are read; its hook runs after them.
  const std::vector<std::string> expected = {
      "member m_titleLabel", "member m_icon", "member m_panel", "member m_cell", "cell loaded",
      "member m_button", "member m_wrongKind", "member m_notAMember", "screen loaded"};
  // The whole list is compared, so an extra call, a missing one or a changed order fails. The
  // cell's line stands before the button's because a subtree is finished before the next sibling
  // is begun.
  EXPECT_EQ(layouttest::journal(), expected);
}

TEST_F(LayoutReaderTest, ControlSelectorsReachTheHandlerForTheEventMaskInTheFile) {
  RefPtr<Node> root = read(kScreenFile);
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  LayoutTestControl* button = screen->m_button;
  ASSERT_NE(button, nullptr);
  // Two registrations, one per selector in the file, although the mask of the first covers two
  // events.
  EXPECT_EQ(button->handlerCount(), 2u);

  // "onPressed" is registered for 33 = touch down | touch up inside.
  for (int event : {1, 2, 4, 32, 64, 128}) button->fire(event);
  // 33 is 1 + 32, so "onPressed" runs for those two and "onCancelled" for 128, while 2, 4 and 64
  // match no mask. The handler is given the single event that was fired, not the mask.
  ASSERT_EQ(screen->controlCalls.size(), 3u);
  EXPECT_EQ(screen->controlCalls[0].selector, "onPressed");
  EXPECT_EQ(screen->controlCalls[0].sender, button);
  EXPECT_EQ(screen->controlCalls[0].event, 1);
  EXPECT_EQ(screen->controlCalls[1].selector, "onPressed");
  EXPECT_EQ(screen->controlCalls[1].event, 32);
  EXPECT_EQ(screen->controlCalls[2].selector, "onCancelled");
  EXPECT_EQ(screen->controlCalls[2].event, 128);
}

// A binding that asks for the owner goes to the object passed to the reader, which need not be a
// node. Without an owner the binding is dropped with a log line and the tree is still built.
TEST_F(LayoutReaderTest, OwnerBindingsReachTheOwnerAndAreDroppedWithoutOne) {
  struct Owner : engine::Object, engine::LayoutMemberAssigner {
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, Node* node) override {
      IV_LAYOUT_ASSIGN_MEMBER(this, "m_badge", Sprite, badge);
      return false;
    }
    Sprite* badge = nullptr;
  };
  const std::string text =
      document(R"({"class": "Node", "children": [{"class": "Sprite", "member": {"name": "m_badge", "target": "owner"}}]})");
  // Made with new and not autoreleased, so the test holds the reference and gives it up with
  // release() below.
  Owner* owner = new Owner();
  RefPtr<Node> root = readText(text, owner);
  ASSERT_TRUE(root);
  EXPECT_EQ(owner->badge, root->getChildren().front());
  owner->release();

  testsupport::LogCapture log;
  RefPtr<Node> ownerless = readText(text);
  ASSERT_TRUE(ownerless);
  EXPECT_EQ(ownerless->getChildren().front()->getLayoutMemberName(), "m_badge") << "named even when nothing binds it";
  EXPECT_TRUE(log.contains("member \"m_badge\" binds to the owner, but the layout is read without one"));
}

// A fault inside the tree costs the node, property or selector concerned, but a root that cannot
// be made leaves nothing to return.
TEST_F(LayoutReaderTest, UnknownClassesAndInapplicablePropertiesAreLoggedAndSkipped) {
  testsupport::LogCapture log;
  RefPtr<Node> root = readText(document(R"({"class": "Node", "children": [
      {"class": "NoSuchWidget", "tag": 1, "children": [{"class": "Sprite", "tag": 5}]},
      {"class": "Sprite", "tag": 2, "props": {"string": "not a label", "position": [3, 4]}},
      {"class": "Node", "tag": 3, "controls": [{"selector": "onPressed", "events": 32}]}]})"));
  ASSERT_TRUE(root);
  // The unknown node is left out together with its children.
  EXPECT_EQ(root->getChildByTag(1), nullptr);
  EXPECT_TRUE(log.contains("unknown class \"NoSuchWidget\""));
  Node* sprite = root->getChildByTag(2);
  ASSERT_NE(sprite, nullptr);
  // The position stands in the same props as the refused "string" and is still applied.
  EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
  EXPECT_TRUE(log.contains("property \"string\" does not apply to class \"Sprite\""));
  // A plain node root resolves no selectors.
  EXPECT_TRUE(log.contains("control selector \"onPressed\" is not resolved"));

  // The same unknown class at the root makes the whole read give null.
  EXPECT_FALSE(readText(document(R"({"class": "NoSuchScreen"})")));
  EXPECT_TRUE(log.contains("the root node cannot be made"));
}

TEST_F(LayoutReaderTest, AControlSelectorOnANodeThatIsNotAControlIsDropped) {
  testsupport::LogCapture log;
  // The root is a screen that knows "onPressed", so the selector itself would resolve; the sprite
  // is the reason it is dropped.
  RefPtr<Node> root = readText(document(R"({"class": "LayoutTestScreen", "children": [
      {"class": "Sprite", "controls": [{"selector": "onPressed", "events": 32}]}]})"));
  ASSERT_TRUE(root);
  EXPECT_TRUE(log.contains("control selector \"onPressed\" is on a \"Sprite\", which is not a control"));
}

TEST_F(LayoutReaderTest, MenuItemSelectorsAreResolvedOnTheirTargetAndSetOnTheItem) {
  testsupport::LogCapture log;
  // The three children cover a selector that resolves, one the screen does not know, and one on a
  // node that cannot take it. None names a target, so the root is asked.
  RefPtr<Node> root = readText(document(R"({"class": "LayoutTestScreen", "children": [
      {"class": "LayoutTestControl", "tag": 1, "menuSelector": {"selector": "onMenu"}},
      {"class": "LayoutTestControl", "tag": 2, "menuSelector": {"selector": "onUnknown"}},
      {"class": "Sprite", "menuSelector": {"selector": "onMenu"}}]})"));
  auto* screen = dynamic_cast<LayoutTestScreen*>(root.get());
  ASSERT_NE(screen, nullptr);
  auto* item = dynamic_cast<LayoutTestControl*>(screen->getChildByTag(1));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->menuHandler);
  // Called directly, so the check needs no touch or menu.
  item->menuHandler(item);
  ASSERT_EQ(screen->controlCalls.size(), 1u);
  EXPECT_EQ(screen->controlCalls[0].selector, "onMenu");
  EXPECT_EQ(screen->controlCalls[0].sender, item);
  // The unknown selector leaves the handler empty, but the item itself is built.
  EXPECT_FALSE(dynamic_cast<LayoutTestControl*>(screen->getChildByTag(2))->menuHandler);
  EXPECT_TRUE(log.contains("menu-item selector \"onUnknown\" is not resolved"));
  EXPECT_TRUE(log.contains("menu-item selector \"onMenu\" is on a \"Sprite\", which is not a menu item"));
}

TEST_F(LayoutReaderTest, AHookThatReadsItsOwnLayoutAgainIsStoppedWithoutACrash) {
  // A cell whose loaded hook reads the layout it comes from, as a cell that
  // reads its button layout would, but without end.
  struct SelfReadingCell : Node, engine::LayoutNodeLoadedListener {
    // Runs inside the read that made this cell, so each call here is one read deeper than the
    // last. When the reader refuses, inner is null, nothing is added and the chain unwinds.
    void onNodeLoaded(Node*, const engine::NodeLoader*) override {
      engine::LayoutReader reader(library);
      Node* inner = reader.read("recursive.ccbi", nullptr, Size(10, 10));
      if (inner) addChild(inner);
    }
    // A plain pointer. The library holds the loader that hands it out, so a counted reference
    // would tie the two in a circle.
    engine::LayoutLoaderLibrary* library = nullptr;
  };
  struct SelfReadingCellLoader : engine::NodeLoader {
    explicit SelfReadingCellLoader(engine::LayoutLoaderLibrary* owner) : library(owner) {}
    Node* createNode() const override {
      auto* cell = engine::createAutoreleased<SelfReadingCell>();
      // Set before the cell is handed to the reader, since the loaded hook already needs it.
      cell->library = library;
      return cell;
    }
    engine::LayoutLoaderLibrary* library;
  };
  testsupport::TempDir dir;
  dir.write("recursive.ccbi", document(R"({"class": "SelfReadingCell"})"));
  // Replaces the fixture path altogether; TearDown brings back the paths saved at the start.
  engine::FileUtils::getInstance().setSearchPaths({dir.path()});
  library_->registerLoader("SelfReadingCell", std::make_unique<SelfReadingCellLoader>(library_.get()));
  testsupport::LogCapture log;
  RefPtr<Node> root = read("recursive.ccbi");
  ASSERT_TRUE(root);
  size_t depth = 1;
  // Each cell has at most one child, the tree of the next read, so following the first child
  // counts the reads. The count starts at 1 for the root.
  for (Node* walk = root.get(); !walk->getChildren().empty(); walk = walk->getChildren().front()) ++depth;
  // Sixteen nested reads are allowed and add a cell each; the seventeenth is refused, which leaves
  // the sixteenth cell without a child.
  EXPECT_EQ(depth, 16u);
  EXPECT_TRUE(log.contains("more than 16 reads inside one another; refused"));
}

TEST_F(LayoutReaderTest, AMissingOrMalformedFileGivesNullAndALogLine) {
  testsupport::TempDir dir;
  // The text stops after the class name, with both closing braces absent.
  dir.write("broken.ccbi", R"({"format": "ironvale-layout", "version": 1, "root": {"class": "Node")");
  engine::FileUtils::getInstance().setSearchPaths({dir.path()});
  testsupport::LogCapture log;
  EXPECT_FALSE(read("nothing/here.ccbi"));
  EXPECT_TRUE(log.contains("layout file \"nothing/here.ccbi\" not found"));
  EXPECT_FALSE(read("broken.ccbi"));
  EXPECT_TRUE(log.contains("broken.ccbi: cannot read the layout"));
}

TEST_F(LayoutReaderTest, ReadingADocumentAThousandTimesParsesItOnceAndBuildsFreshNodes) {
  engine::LayoutDocumentCache& cache = engine::LayoutDocumentCache::getInstance();
  // The counter belongs to the shared cache and keeps running, so the test compares differences
  // and not totals.
  const size_t parsedBefore = cache.parseCount();
  RefPtr<Node> first = read(kScreenFile);
  ASSERT_TRUE(first);
  for (int i = 0; i < 999; ++i) {
    RefPtr<Node> again = read(kScreenFile);
    ASSERT_TRUE(again);
    // The first tree is held throughout, so its address cannot be handed out again, and a
    // different address does prove a different node.
    ASSERT_NE(again.get(), first.get());
    ASSERT_NE(again->getChildByTag(7), first->getChildByTag(7));
    // No frame runs here to empty the pool, so without this the autoreleased nodes of a thousand
    // trees would pile up. The trees in first and again survive the drain through their own
    // references.
    if (i % 100 == 0) director().drainAutoreleasePool();
  }
  EXPECT_EQ(cache.parseCount() - parsedBefore, 1u);

  // A purge (resources changed) reads the file again.
  cache.purge();
  EXPECT_TRUE(read(kScreenFile));
  // One more parse than before the purge, and not one per read.
  EXPECT_EQ(cache.parseCount() - parsedBefore, 2u);
}

TEST_F(LayoutReaderTest, TheTimelinePlayerIsTheRootsUserObject) {
  RefPtr<Node> root = read(kScreenFile);
  ASSERT_TRUE(root);
  auto* timeline = dynamic_cast<engine::LayoutTimeline*>(root->getUserObject());
  // The player is attached even though this layout has no sequences, so code that fetches it need
  // not treat such a layout as a special case.
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getRootNode(), root.get());
  EXPECT_TRUE(timeline->getSequenceNames().empty());
  EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(LayoutReaderTest, TheResolutionScaleMultipliesScaledFloatsOnly) {
  LayoutReader reader(library_.get());
  // Set on a reader made here, because the fixture's helpers build their own and leave the scale
  // alone.
  reader.setResolutionScale(2.0f);
  std::shared_ptr<const LayoutDocument> parsed = LayoutDocument::parse(
      document(R"({"class": "Label", "props": {"fontSize": 12, "rotation": 10}})"), "inline");
  ASSERT_TRUE(parsed);
  RefPtr<Node> root(reader.readDocument(*parsed, nullptr, kParentSize, "inline"));
  auto* label = dynamic_cast<Label*>(root.get());
  ASSERT_NE(label, nullptr);
  // The font size is a scaled value, 12 × 2 = 24, while the rotation is an angle and stays at 10.
  EXPECT_FLOAT_EQ(label->getSystemFontSize(), 24.0f);
  EXPECT_FLOAT_EQ(label->getRotation(), 10.0f);
}

}  // namespace
