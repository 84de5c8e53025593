// One director frame with a busy scene: nodes that each run an endless
// sequence of moves and fades, keep a timer and receive a custom event, so the
// cost of the scheduler, the action manager and the dispatcher per frame shows.
#include <benchmark/benchmark.h>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void BM_DirectorStepBusyScene(benchmark::State& state) {
  Director& director = *Director::getInstance();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.step(0.0f);
  long timerCalls = 0;
  long eventCalls = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5f, Vec2(10, 0)), FadeTo::create(0.25f, 100), MoveBy::create(0.5f, Vec2(-10, 0)),
         FadeTo::create(0.25f, 255)})));
    node->schedule([&timerCalls](float) { ++timerCalls; }, 0.1f, "tick");
    director.getEventDispatcher()->addCustomEventListener(
        "frame", [&eventCalls](CustomEvent*) { ++eventCalls; }, node);
  }
  for (auto _ : state) {
    director.step(1.0f / 60.0f);
    director.getEventDispatcher()->dispatchCustomEvent("frame");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(timerCalls);
  benchmark::DoNotOptimize(eventCalls);
  director.reset();
}
BENCHMARK(BM_DirectorStepBusyScene)->Arg(100)->Arg(1000);

void BM_CreateAndDrainAutoreleasedNodes(benchmark::State& state) {
  Director& director = *Director::getInstance();
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(Node::create());
    director.drainAutoreleasePool();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndDrainAutoreleasedNodes)->Arg(1000);

}  // namespace
