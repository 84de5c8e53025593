#pragma once
// One typed property of a layout node, as read from the document. The kind of
// a property follows from its name (the vocabulary is listed in
// engine/docs/layout-format.md); the reader resolves units (percent of the
// parent, corners, the resolution scale) before a loader sees the value.
#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace engine {

enum class LayoutValueKind {
  Check,        // bool
  Integer,      // int (numbers or the names of an enumeration)
  Float,        // plain float (degrees, factors)
  ScaledFloat,  // float multiplied by the reader's resolution scale
  Opacity,      // 0..255
  Text,         // string (texts, font names and files, picture files)
  Point,        // two plain floats (anchors)
  Scale,        // x and y factors
  Position,     // a place in the parent, with units and a corner
  Size,         // a size in points or percent of the parent
  Color,        // RGB
  SpriteFrame,  // a frame of a sheet, or a picture file
  Insets,       // nine-slice insets
  Blend,        // blend factors
};

enum class LayoutUnit { Points, Percent };

// The parent corner a position is measured from (towards the inside).
enum class LayoutCorner { BottomLeft, BottomRight, TopLeft, TopRight };

struct LayoutPosition {
  Vec2 value;
  LayoutUnit xUnit = LayoutUnit::Points;
  LayoutUnit yUnit = LayoutUnit::Points;
  LayoutCorner corner = LayoutCorner::BottomLeft;
};

struct LayoutSize {
  float width = 0.0f;
  float height = 0.0f;
  LayoutUnit widthUnit = LayoutUnit::Points;
  LayoutUnit heightUnit = LayoutUnit::Points;
};

struct LayoutFrameRef {
  std::string sheet;  // sheet to load first; may be empty (frame already cached)
  std::string frame;  // frame name inside the sprite-frame cache
  std::string file;   // a picture file instead of a frame
};

struct LayoutInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

struct LayoutProperty {
  std::string name;  // as written, with any "|n" state suffix
  LayoutValueKind kind = LayoutValueKind::Check;

  bool check = false;
  int integer = 0;
  float number = 0.0f;  // Float, ScaledFloat, Opacity
  std::string text;
  Vec2 point;  // Point, Scale
  LayoutPosition position;
  LayoutSize size;
  Color3B color;
  LayoutFrameRef frame;
  LayoutInsets insets;
  BlendFunc blend;
};

// The control state a "|1", "|2" or "|3" suffix addresses: 1 normal,
// 2 highlighted, 3 disabled; 0 when the name has no suffix.
int layoutPropertyState(const std::string& name);
// The name without its "|n" suffix.
std::string layoutPropertyBaseName(const std::string& name);

}  // namespace engine
