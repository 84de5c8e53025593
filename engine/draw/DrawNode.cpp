/*
 * Collects vector shapes in a list and submits them to the renderer as one request per draw.
 * Outlines of several points are broken into separate lines, while filled shapes are stored whole.
 * Drawing does not empty the list, so shapes added once appear in every later draw until they are
 * cleared.
 */
#include "engine/draw/DrawNode.h"

#include <algorithm>

#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create(float defaultLineWidth) {
  DrawNode* node = new DrawNode();
  if (!node->initWithLineWidth(defaultLineWidth)) {
    // The new node still holds its creating reference here, so a failed init must release it
    // before null is returned.
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool DrawNode::initWithLineWidth(float defaultLineWidth) {
  if (!Node::init()) return false;
  lineWidth_ = defaultLineWidth;
  return true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  // The radius reaches to either side of the centre line, so the stored width is twice that:
  // radius 3 gives width 6.
  Shape shape{ShapeKind::Segment, {from, to}, radius, radius * 2.0f, color, color, 0.0f, true};
  shapes_.push_back(shape);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  // The current line width is copied into the shape, so changing it later affects only lines and
  // circles added afterwards.
  shapes_.push_back(Shape{ShapeKind::Line, {from, to}, 0.0f, lineWidth_, color, color, 0.0f, false});
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
  shapes_.push_back(Shape{ShapeKind::Dot, {centre}, radius, 0.0f, color, color, 0.0f, true});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
  if (vertices.empty()) return;
  // The border width is stored twice: as the line width, which the bounds calculation reads, and
  // as the border width proper.
  shapes_.push_back(Shape{ShapeKind::Polygon, vertices, 0.0f, borderWidth, fill, borderColor, borderWidth, true});
}

void DrawNode::drawPoly(const std::vector<Vec2>& vertices, bool closed, const Color4F& color) {
  if (vertices.size() < 2) return;
  // Four points give three lines, and closing adds a fourth from last to first. Two points are not
  // closed, as that would draw the same line again.
  for (size_t i = 0; i + 1 < vertices.size(); ++i) drawLine(vertices[i], vertices[i + 1], color);
  if (closed && vertices.size() > 2) drawLine(vertices.back(), vertices.front(), color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  // The corners go round the rectangle in order. The two points may be any opposite corners, since
  // the bounds take the minimum and maximum of all four.
  shapes_.push_back(Shape{ShapeKind::Rect,
                          {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)},
                          0.0f, 0.0f, color, color, 0.0f, true});
}

void DrawNode::drawCircle(const Vec2& centre, float radius, const Color4F& color) {
  shapes_.push_back(Shape{ShapeKind::Circle, {centre}, radius, lineWidth_, color, color, 0.0f, false});
}

Rect DrawNode::getShapesBounds() const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Shape& shape : shapes_) {
    // Each point is widened by this much on every side: 1 for a line of width 2, and 3 for a
    // segment of radius 3, whose half width is the same.
    const float grow = std::max(shape.radius, shape.lineWidth / 2.0f);
    for (const Vec2& point : shape.points) {
      if (!any) {
        // The first point seeds the box; starting from zero would stretch it to the origin even
        // when all shapes lie far away.
        minX = maxX = point.x;
        minY = maxY = point.y;
        any = true;
      }
      minX = std::min(minX, point.x - grow);
      maxX = std::max(maxX, point.x + grow);
      minY = std::min(minY, point.y - grow);
      maxY = std::max(maxY, point.y + grow);
    }
  }
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

void DrawNode::draw(Renderer* renderer) {
  if (!renderer || shapes_.empty()) return;
  // Built on the first draw that has something to show, then shared by all nodes of this class.
  static const std::shared_ptr<ProgramState> colorState = ProgramState::create(ProgramCache::kPositionColor);
  DrawRequest request;
  request.source = this;
  request.kind = "DrawNode";
  request.name = getName();
  request.tag = getTag();
  request.transform = getNodeToWorldTransform();
  request.localBounds = getShapesBounds();
  // This is the node's own displayed colour; the colours given to single shapes stay in the list.
  request.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  request.detail = std::to_string(shapes_.size()) + " shapes";
  request.globalZOrder = getGlobalZOrder();
  request.programState = colorState;
  renderer->draw(request);
}

}  // namespace engine
