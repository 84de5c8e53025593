#pragma once
// Shows part of a sprite by a percentage (0–100).
//
// Bar: the shown part is a rectangle that grows from the midpoint. The bar
// change rate says which axes grow: (1, 0) grows along x only (full height at
// every percentage), (0, 1) along y only, (1, 1) both. Midpoint (0, y) grows
// from the left edge, (1, y) from the right, (0.5, y) from the middle out.
// Reversed, the bar shows what lies outside that rectangle instead.
//
// Radial: a sector around the midpoint, starting at twelve o'clock and
// sweeping percentage × 3.6 degrees clockwise (counter-clockwise when reversed).
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };

  static ProgressTimer* create(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to [0, 100].
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  // In fractions of the content size.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Each axis 0 (fixed) to 1 (grows with the percentage).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }

  // The shown parts of a bar, in node space (empty at 0 %, one rectangle, or
  // up to four when reversed).
  std::vector<Rect> getBarRects() const;
  // The swept angle of a radial timer in degrees (signed: negative is
  // counter-clockwise).
  float getSweepDegrees() const;

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  void draw(Renderer* renderer) override;

  bool initWithSprite(Sprite* sprite);

 private:
  Rect barFraction() const;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::Radial;
  float percentage_ = 0.0f;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.0f, 1.0f};
};

}  // namespace engine
