/*
 * Loads numbered sprite sheets from 0 upwards; a gap in the numbers hides the sheets after it.
 */
#include "login/LoginScreenSheets.h"

#include <cstdio>

#include "engine/textures/SpriteFrameCache.h"

void addLoginScreenSheets() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  char name[64];
  for (int i = 0;; ++i) {
    std::snprintf(name, sizeof name, "panel/loginUI%d.plist", i);
    if (!frames.addSpriteFramesWithFile(name)) break;
  }
}
