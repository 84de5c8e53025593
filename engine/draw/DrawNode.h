#pragma once
// Vector shapes kept as data: segments, dots, lines, polygons and rectangles
// in the node's space. The recording renderer gets one draw for the node;
// tests read the shapes back through `getShapes`.
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/render/Color4F.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  enum class ShapeKind { Segment, Dot, Line, Polygon, Rect, Circle };
  struct Shape {
    ShapeKind kind;
    std::vector<Vec2> points;   // segment/line: from, to; dot/circle: centre; polygon/rect: corners
    float radius = 0.0f;        // segment and dot radius, circle radius
    float lineWidth = 0.0f;     // lines and outlines
    Color4F fillColor;
    Color4F borderColor;
    float borderWidth = 0.0f;
    bool filled = false;
  };

  // `defaultLineWidth` is the width of plain lines (2 unless told otherwise).
  static DrawNode* create(float defaultLineWidth = 2.0f);

  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  void drawDot(const Vec2& centre, float radius, const Color4F& color);
  void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                   const Color4F& borderColor);
  void drawPoly(const std::vector<Vec2>& vertices, bool closed, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawCircle(const Vec2& centre, float radius, const Color4F& color);
  void clear() { shapes_.clear(); }

  const std::vector<Shape>& getShapes() const { return shapes_; }
  void setLineWidth(float width) { lineWidth_ = width; }
  float getLineWidth() const { return lineWidth_; }
  // The bounds of every shape, in node space (empty when there is none).
  Rect getShapesBounds() const;

  void draw(Renderer* renderer) override;
  bool initWithLineWidth(float defaultLineWidth);

 private:
  std::vector<Shape> shapes_;
  float lineWidth_ = 2.0f;
};

}  // namespace engine
