// The worked example of engine/docs/layout-format.md reads as the text says:
// the document is taken from the reference itself, so the two cannot drift.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoaderLibrary.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "support/TempDir.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// Stands in for the game's frame container of the example.
class ExampleContainer : public engine::Layer,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutSelectorResolver,
                         public engine::LayoutNodeLoadedListener {
 public:
  // The macros are not handed memberName or node; they pick them up from this function's
  // parameters by name, so renaming a parameter breaks them. A name that matches no line falls
  // through to false, which tells the reader that nothing was bound.
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, Node* node) override {
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_frameNode", Node, m_frameNode);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, m_titleLabel);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_closeBtn", engine::ControlButton, m_closeBtn);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_imgTitle", engine::Sprite, m_imgTitle);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_containerNode", Node, m_containerNode);
    return false;
  }
  // Works like the member hook: the macro compares the selector's name and returns the handler,
  // and null stands for a selector this class does not know.
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override {
    IV_LAYOUT_CONTROL_SELECTOR(this, "terminate", &ExampleContainer::terminate);
    return nullptr;
  }
  engine::LayoutCallFuncHandler onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                               const char* selectorName) override {
    IV_LAYOUT_CALL_FUNC_SELECTOR(this, "onOpened", &ExampleContainer::onOpened);
    return nullptr;
  }
  void onNodeLoaded(Node*, const engine::NodeLoader*) override { loaded = true; }

  // Keeps the event of every call, so the test can check both how often the handler ran and with
  // which event.
  void terminate(engine::Object*, int event) { terminateEvents.push_back(event); }
  void onOpened(Node*) { ++openedCalls; }

  // These plain pointers hold no reference. The nodes belong to the tree under the container, so
  // the pointers are good for as long as that tree is.
  Node* m_frameNode = nullptr;
  engine::Label* m_titleLabel = nullptr;
  engine::ControlButton* m_closeBtn = nullptr;
  engine::Sprite* m_imgTitle = nullptr;
  Node* m_containerNode = nullptr;
  bool loaded = false;
  std::vector<int> terminateEvents;
  int openedCalls = 0;
};

class ExampleContainerLoader : public engine::LayerLoader {
 public:
  // The new node is held by the autorelease pool alone, so whoever reads the layout has to keep a
  // reference before the pool drains.
  Node* createNode() const override { return engine::createAutoreleased<ExampleContainer>(); }
};

// Returns the text of the first json block in the reference. The 8 skipped characters are the
// opening fence, three backticks, "json" and the line break. If the file cannot be opened the text
// is empty, no fence is found and the result is an empty string, which the parser refuses, so the
// test stops at its first assertion.
std::string exampleFromReference() {
  std::ifstream in(testsupport::sourceDir() + "/engine/docs/layout-format.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string reference = text.str();
  const size_t start = reference.find("```json\n");
  if (start == std::string::npos) return std::string();
  const size_t end = reference.find("```", start + 8);
  return reference.substr(start + 8, end - start - 8);
}

class LayoutFormatExampleTest : public EngineTest {};

TEST_F(LayoutFormatExampleTest, TheWorkedExampleReadsAsDescribed) {
  std::shared_ptr<const engine::LayoutDocument> document =
      engine::LayoutDocument::parse(exampleFromReference(), "layout-format.md");
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->warnings().empty());

  RefPtr<engine::LayoutLoaderLibrary> library(engine::LayoutLoaderLibrary::create());
  // The class names used by the example need their loaders before the read, because a class
  // without a loader cannot be built.
  library->registerLoader("FixedContainer", std::make_unique<ExampleContainerLoader>());
  library->registerLoader("ControlButtonBase", std::make_unique<engine::ControlButtonLoader>());
  engine::LayoutReader reader(library.get());
  // No owner is passed, so the example's members and selectors have to bind to the root, which is
  // the container itself.
  RefPtr<Node> root(reader.readDocument(*document, nullptr, Size(1205.0f, 790.0f), "example"));
  auto* container = dynamic_cast<ExampleContainer*>(root.get());
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->loaded);
  ASSERT_NE(container->m_frameNode, nullptr);
  ASSERT_NE(container->m_titleLabel, nullptr);
  ASSERT_NE(container->m_closeBtn, nullptr);
  ASSERT_NE(container->m_imgTitle, nullptr);
  ASSERT_NE(container->m_containerNode, nullptr);

  EXPECT_EQ(container->m_frameNode->getContentSize(), Size(1205.0f, 790.0f));
  // 602.5 is half of the width of 1205, and 760 is 30 below the top at 790.
  EXPECT_EQ(container->m_titleLabel->getPosition(), Vec2(602.5f, 760.0f));
  // The button lies 20 in from the right edge and 20 down from the top: 1205 - 20 and 790 - 20.
  EXPECT_EQ(container->m_closeBtn->getPosition(), Vec2(1185.0f, 770.0f));
  EXPECT_EQ(container->m_closeBtn->getLocalZOrder(), 5);
  EXPECT_EQ(container->m_containerNode->getContentSize(), Size(1188.0f, 712.0f));
  container->m_closeBtn->sendActionsForControlEvents(engine::Control::kEventTouchUpInside);
  // The handler receives the event that was sent, 32 for a touch released inside, and it receives
  // it once.
  EXPECT_EQ(container->terminateEvents, std::vector<int>({32}));

  engine::Scene* scene = runScene();
  // The container joins the running scene before any frame is stepped, so the timeline is observed
  // under the conditions of a running game.
  scene->addChild(container);
  auto* timeline = dynamic_cast<engine::LayoutTimeline*>(container->getUserObject());
  ASSERT_NE(timeline, nullptr);
  EXPECT_FLOAT_EQ(timeline->getAutoplayDuration(), 0.4f);
  std::string completed;
  // Set before the frames are stepped, because the sequence ends during them and a later callback
  // would miss it.
  timeline->setCompletionCallback([&](const std::string& name) { completed = name; });
  // Two steps of 0.2 seconds add up to the sequence's 0.4, so the title has reached its final
  // opacity and scale, and the "onOpened" callback has run exactly once.
  stepFrames(2, 0.2f);
  EXPECT_EQ(container->m_imgTitle->getOpacity(), 255);
  EXPECT_FLOAT_EQ(container->m_imgTitle->getScale(), 1.0f);
  EXPECT_EQ(container->openedCalls, 1);
  EXPECT_EQ(completed, "Default Timeline");
}

}  // namespace
