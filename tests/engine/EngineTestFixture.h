#pragma once
// Tests of the engine core run on the process-wide director; this fixture
// leaves it as it was found (no scene, no timers, no listeners, scale 1).
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Director::getInstance()->reset(); }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::Scheduler& scheduler() { return *director().getScheduler(); }

  // Steps `count` frames of `dt` seconds.
  static void stepFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) director().step(dt);
  }

  // Runs a fresh scene and makes it current (one step of 0 s).
  static engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    director().step(0.0f);
    return scene;
  }
};
