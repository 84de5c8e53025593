#pragma once
// The arrows at the edges of a list: one per edge, around the list's real
// view rectangle at a padding. An edge that does not count for the list's
// direction hides its arrow; top and bottom arrows show only when the list
// asks for them. A shown arrow is grey while the list stands at that edge
// (or while the arrows are switched off), in colour otherwise. Settings are
// applied on the next frame the node is on the stage. Main thread only.
#include <array>
#include <string>

#include "Common/viewCorrelation/ScissorView.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableView.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// An edge of a scrolled list.
enum DirectionType { DirectionType_Left = 0, DirectionType_Right = 1, DirectionType_Top = 2, DirectionType_Bottom = 3 };
constexpr int kDirectionTypeCount = 4;

// Whether the edge counts for a list scrolling that way: left and right for a
// horizontal list, top and bottom for a vertical one, all four otherwise.
bool Util_isScrollViewEdgeActive(engine::ScrollView::Direction direction, int edge);

class TableViewArrow : public engine::Node, public ScissorView {
 public:
  static constexpr const char* kSheet = "panel/progressBar.plist";
  static constexpr const char* kArrowFrame = "componentSkin/component_list_arrows.png";

  static TableViewArrow* create();
  bool init() override;

  // Four arrows from the picture, the frame or the texture (the right arrow
  // mirrored, the bottom one turned by 180°).
  void initWithFile(const std::string& name);
  void initWithSpriteFrameName(const std::string& name);
  void initWithTexture(engine::Texture2D* texture);

  virtual engine::ScrollView::Direction getViewDirection() const { return direction_; }
  virtual void setViewDirection(engine::ScrollView::Direction direction);
  virtual engine::TableView::VerticalFillOrder getFillOrder() const { return fillOrder_; }
  virtual void setFillOrder(engine::TableView::VerticalFillOrder order);
  virtual engine::Size getReferenceSize() const { return referenceSize_; }
  virtual void setReferenceSize(const engine::Size& size);
  virtual bool getArrowVisible() const { return arrowVisible_; }
  virtual void setArrowVisible(bool visible);
  virtual bool getNeedArrow() const { return needArrow_; }
  virtual void setNeedArrow(bool need);
  virtual float getPadding() const { return padding_; }
  virtual void setPadding(float padding);
  virtual engine::Vec2 getOffset() const { return offset_; }
  virtual void setOffset(const engine::Vec2& offset);
  // The list stands at (or has left) that edge.
  void setAtBound(int edge, bool atBound);
  bool isAtBound(int edge) const;

  // The arrow of an edge (null when there are no arrows).
  engine::Sprite* getArrow(int edge) const;
  engine::Node* getArrowRoot() const { return arrowRoot_; }

  void update(float dt) override;
  void visit(engine::Renderer* renderer) override;
  void onEnter() override;
  void onExit() override;

 protected:
  TableViewArrow() = default;
  ~TableViewArrow() override = default;

 private:
  template <typename Make>
  void makeArrows(const Make& make);
  void markDirty() { dirty_ = true; }
  void applySettings();

  bool dirty_ = false;
  engine::Node* arrowRoot_ = nullptr;
  std::array<engine::Sprite*, kDirectionTypeCount> arrows_{};
  std::array<bool, kDirectionTypeCount> atBound_{};
  engine::ScrollView::Direction direction_ = engine::ScrollView::Direction::None;
  engine::TableView::VerticalFillOrder fillOrder_ = engine::TableView::VerticalFillOrder::TopDown;
  engine::Size referenceSize_;
  bool arrowVisible_ = false;
  bool needArrow_ = false;
  float padding_ = 10.0f;
  engine::Vec2 offset_;
};
