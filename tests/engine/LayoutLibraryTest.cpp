// The loader library (first registration wins, the spare is destroyed), the
// member-binding glue and the tall-screen layout paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutLoaderLibrary.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutPaths.h"
#include "engine/sprite/Sprite.h"
#include "support/LogCapture.h"

namespace {

// Objects made here are autoreleased; the fixture's reset drains the pool.
class LayoutLibraryTest : public EngineTest {};
class LayoutMemberBindingTest : public EngineTest {};

// Counts destroyed loaders through a pointer to the test's own variable, which makes the library's
// ownership visible. The variable has to outlive every loader that points to it.
class CountedLoader : public engine::NodeLoader {
 public:
  explicit CountedLoader(int* destroyed) : destroyed_(destroyed) {}
  ~CountedLoader() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST_F(LayoutLibraryTest, TheEngineClassesAreRegistered) {
  engine::RefPtr<engine::LayoutLoaderLibrary> library(engine::LayoutLoaderLibrary::create());
  for (const char* name :
       {"Node", "Layer", "LayerColor", "Sprite", "Label", "NineSliceSprite", "ControlButton", "ScrollView", "Menu",
        "MenuItem"}) {
    EXPECT_TRUE(library->hasLoader(name)) << name;
  }
  // Names are matched with their case, so "node" is not "Node".
  EXPECT_FALSE(library->hasLoader("node"));
}

TEST_F(LayoutLibraryTest, ASecondRegistrationKeepsTheFirstLoaderAndDestroysTheSpare) {
  engine::RefPtr<engine::LayoutLoaderLibrary> library(engine::LayoutLoaderLibrary::create());
  // Declared after the library and therefore gone before it. No counted loader may still be
  // registered when the test ends, and the unregistering below sees to that.
  int destroyed = 0;
  auto first = std::make_unique<CountedLoader>(&destroyed);
  // The address is taken before the move, since the unique_ptr is empty afterwards.
  const engine::NodeLoader* firstLoader = first.get();
  EXPECT_TRUE(library->registerLoader("HallInfoUI", std::move(first)));
  EXPECT_FALSE(library->registerLoader("HallInfoUI", std::make_unique<CountedLoader>(&destroyed)));
  // The refused loader was handed over by value, so it is destroyed although it was never
  // registered.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(library->getLoader("HallInfoUI"), firstLoader);
  // An empty name is refused in the same way, and its loader is the second one destroyed. A null
  // loader is refused too and adds nothing to the count.
  EXPECT_FALSE(library->registerLoader("", std::make_unique<CountedLoader>(&destroyed)));
  EXPECT_FALSE(library->registerLoader("Empty", nullptr));

  EXPECT_TRUE(library->unregisterLoader("HallInfoUI"));
  // The spare, the one with the empty name and now the registered one make three.
  EXPECT_EQ(destroyed, 3);
  EXPECT_FALSE(library->hasLoader("HallInfoUI"));
  EXPECT_FALSE(library->unregisterLoader("HallInfoUI"));
}

// The return value says that the name was recognised, not that the pointer was set. A wrong kind
// therefore gives true together with a null member and a log line.
TEST_F(LayoutMemberBindingTest, AWrongKindOrAMissingNodeIsReportedLeftNullAndCountsAsBound) {
  engine::RefPtr<engine::Label> label(engine::Label::create());
  engine::RefPtr<engine::Sprite> earlier(engine::Sprite::create());
  engine::Sprite* sprite = earlier.get();  // a wrong kind clears what was there
  testsupport::LogCapture log;
  EXPECT_TRUE(engine::assignLayoutMember<engine::Sprite>(label.get(), sprite,
                                                          "/src/Classes/Common/component/PlayerHeadUI.cpp",
                                                          "onAssignCCBMemberVariable", 42));
  EXPECT_EQ(sprite, nullptr);
  // The log shows the source name without the leading "/src/" and the extension, followed by the
  // function and line passed in.
  EXPECT_TRUE(log.contains("Classes/Common/component/PlayerHeadUI function:onAssignCCBMemberVariable line:42"));

  engine::RefPtr<engine::Sprite> held;
  // The member may also be a RefPtr, and a missing node leaves it empty.
  EXPECT_TRUE(engine::assignLayoutMember<engine::Sprite>(nullptr, held, "x.cpp", "f", 1));
  EXPECT_FALSE(held);
  engine::Node* node = nullptr;
  EXPECT_TRUE(engine::assignLayoutMember<engine::Node>(label.get(), node, "x.cpp", "f", 1));
  // A label is a node, so asking for the base class accepts it and stores the same object.
  EXPECT_EQ(node, label.get());
}

// The name starts at the outermost known folder: "/repo/tests/engine/..." begins at "tests", not
// at "engine". A path with no such folder stays whole, and the dot in "odd.dir" is not taken for
// the start of an extension.
TEST_F(LayoutMemberBindingTest, SourceNamesStartAtTheProjectFolderWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/work/main/Classes/Common/viewCorrelation/FixedContainer.cpp", "Classes/Common/viewCorrelation/FixedContainer"},
      {"/home/dev/game/engine/layout/LayoutReader.cpp", "engine/layout/LayoutReader"},
      {"/repo/tests/engine/LayoutTestClasses.h", "tests/engine/LayoutTestClasses"},
      {"Plain.cpp", "Plain"},
      {"/odd.dir/NoExtension", "/odd.dir/NoExtension"},
  };
  for (const auto& entry : cases) EXPECT_EQ(engine::layoutSourceName(entry.first), entry.second) << entry.first;
}

TEST(LayoutPathsTest, TallWindowsReadTheXVariant) {
  struct Case {
    engine::Size window;
    bool tall;
  };
  // The ratio decides, not the width in pixels: 1920 / 960 = 2 is tall, while 2133 / 1080 is about
  // 1.98 and is not, though it has more pixels. A height of 0 has no ratio and counts as not tall.
  const Case windows[] = {
      {{2080, 960}, true}, {{1704, 958}, false}, {{1920, 960}, true}, {{2133, 1080}, false},
      {{1706, 960}, false}, {{100, 0}, false},
  };
  for (const Case& entry : windows) {
    EXPECT_EQ(engine::isTallWindow(entry.window), entry.tall) << entry.window.width << "x" << entry.window.height;
  }
  EXPECT_EQ(engine::tallLayoutVariant("ccbi/panel/HallMailUI/HallInfoUI.ccbi"), "ccbi/panel/HallMailUI/HallInfoUI_X.ccbi");
  // With no extension in the file name, the suffix goes at the very end; the dot in the folder
  // "v1.2" does not count, and neither does the leading dot of ".hidden" below.
  EXPECT_EQ(engine::tallLayoutVariant("ccbi/v1.2/Name"), "ccbi/v1.2/Name_X");
  EXPECT_EQ(engine::tallLayoutVariant("ccbi/.hidden"), "ccbi/.hidden_X");
  // The variant needs both the flag and a tall window; the two lines after this take away one
  // condition each.
  EXPECT_EQ(engine::layoutPathForWindow("a/B.ccbi", true, {2080, 960}), "a/B_X.ccbi");
  EXPECT_EQ(engine::layoutPathForWindow("a/B.ccbi", false, {2080, 960}), "a/B.ccbi");
  EXPECT_EQ(engine::layoutPathForWindow("a/B.ccbi", true, {1704, 958}), "a/B.ccbi");
}

}  // namespace
