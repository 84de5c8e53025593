// Layout documents of any shape: the parser must refuse or skip every fault,
// and a document it accepts must build (nodes, bindings, timelines) and play
// its timelines without a crash, whatever its values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoaderLibrary.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

// A root that binds every member as a sprite and resolves every selector, so
// the binding paths run on whatever the input names. Registered under the
// class of the test layouts that seed the corpus.
class FuzzScreen : public engine::Layer,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutSelectorResolver,
                   public engine::LayoutNodeLoadedListener {
 public:
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override {
    if (target != this || memberName[0] != 'm') return false;
    return engine::assignLayoutMember<engine::Sprite>(node, member_, __FILE__, __func__, __LINE__);
  }
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object*, const char*) override {
    return [](engine::Object*, int) {};
  }
  engine::LayoutMenuItemHandler onResolveCCBCCMenuItemSelector(engine::Object*, const char*) override {
    return [](engine::Object*) {};
  }
  engine::LayoutCallFuncHandler onResolveCCBCCCallFuncSelector(engine::Object*, const char* selectorName) override {
    // A callback key may restart a timeline from inside the step.
    if (selectorName[0] != 'r') return [](engine::Node*) {};
    return [](engine::Node* root) {
      auto* timeline = dynamic_cast<engine::LayoutTimeline*>(root->getUserObject());
      if (timeline) timeline->stop();
    };
  }
  void onNodeLoaded(engine::Node*, const engine::NodeLoader*) override {}

 private:
  engine::Sprite* member_ = nullptr;
};

class FuzzScreenLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<FuzzScreen>(); }
};

engine::LayoutLoaderLibrary& library() {
  static engine::RefPtr<engine::LayoutLoaderLibrary> shared = [] {
    engine::RefPtr<engine::LayoutLoaderLibrary> created(engine::LayoutLoaderLibrary::create());
    created->registerLoader("LayoutTestScreen", std::make_unique<FuzzScreenLoader>());
    return created;
  }();
  return *shared;
}

engine::Scene* stage() {
  static engine::Scene* scene = [] {
    engine::Scene* created = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(created);
    engine::Director::getInstance()->step(0.0f);
    return created;
  }();
  return scene;
}

// Plays every timeline through on the stage, in four steps each.
void playEverything(engine::Node* root) {
  auto* timeline = dynamic_cast<engine::LayoutTimeline*>(root->getUserObject());
  if (!timeline) return;
  stage()->addChild(root);
  for (const std::string& name : timeline->getSequenceNames()) {
    if (!timeline->play(name)) continue;
    const float quarter = timeline->getSequenceDuration(name) / 4.0f;
    for (int i = 0; i < 5; ++i) engine::Director::getInstance()->step(quarter);
  }
  timeline->stop();
  root->removeFromParent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const engine::LayoutDocument> document = engine::LayoutDocument::parse(text, "fuzz");
  if (document) {
    engine::LayoutReader reader(&library());
    engine::RefPtr<engine::Node> root(
        reader.readDocument(*document, nullptr, engine::Size(1024.0f, 768.0f), "fuzz"));
    if (root) playEverything(root.get());
  }
  engine::Director::getInstance()->drainAutoreleasePool();
  return 0;
}
