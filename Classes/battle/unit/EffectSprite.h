#pragma once
// The sprite an effect shows on its unit: sized to the unit's bounding box,
// standing at the unit's height, above the body. Shared by the shield and the
// paralysis; presentation only.
#include <string>

class Unit;
namespace engine {
class Sprite;
}

class EffectSprite {
 public:
  // A retained sprite added to the unit, or null when the unit's battle shows
  // no presentation now (recovering, or no scene).
  static engine::Sprite* attach(Unit* unit, const std::string& frameName);
  // Starts the fade-out over the remaining milliseconds, after which the
  // sprite removes itself.
  static void fadeOut(engine::Sprite* sprite, int remainingMs);
  // Removes the sprite from the unit and drops the effect's reference.
  static void detach(engine::Sprite*& sprite);
};
