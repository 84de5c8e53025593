#include "Common/component/TableViewArrow.h"

#include "engine/base/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

bool Util_isScrollViewEdgeActive(engine::ScrollView::Direction direction, int edge) {
  switch (direction) {
    case engine::ScrollView::Direction::Horizontal:
      return edge == DirectionType_Left || edge == DirectionType_Right;
    case engine::ScrollView::Direction::Vertical:
      return edge == DirectionType_Top || edge == DirectionType_Bottom;
    default:
      return edge >= 0 && edge < kDirectionTypeCount;
  }
}

TableViewArrow* TableViewArrow::create() {
  auto* arrow = new TableViewArrow();
  if (!arrow->init()) {
    arrow->release();
    return nullptr;
  }
  arrow->autorelease();
  return arrow;
}

bool TableViewArrow::init() {
  if (!Node::init()) return false;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  arrowRoot_ = engine::Node::create();
  addChild(arrowRoot_);
  initWithFile(kArrowFrame);
  return true;
}

template <typename Make>
void TableViewArrow::makeArrows(const Make& make) {
  markDirty();
  arrowRoot_->removeAllChildren();
  arrows_.fill(nullptr);
  std::array<engine::Sprite*, kDirectionTypeCount> made{};
  for (engine::Sprite*& arrow : made) {
    arrow = make();
    if (!arrow) return;  // no picture: no arrows
  }
  for (int edge = 0; edge < kDirectionTypeCount; ++edge) {
    engine::Sprite* arrow = made[static_cast<size_t>(edge)];
    if (!arrow) continue;
    if (edge == DirectionType_Right) arrow->setScaleX(-1.0f);
    if (edge == DirectionType_Bottom) arrow->setRotation(180.0f);
    arrowRoot_->addChild(arrow);
    arrows_[static_cast<size_t>(edge)] = arrow;
  }
}

void TableViewArrow::initWithFile(const std::string& name) {
  if (name.empty()) return;
  initWithSpriteFrameName(name);
}

void TableViewArrow::initWithSpriteFrameName(const std::string& name) {
  makeArrows([&name] { return engine::Sprite::createWithSpriteFrameName(name); });
}

void TableViewArrow::initWithTexture(engine::Texture2D* texture) {
  if (!texture) return;
  makeArrows([texture] { return engine::Sprite::createWithTexture(texture); });
}

void TableViewArrow::setViewDirection(engine::ScrollView::Direction direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  markDirty();
}

void TableViewArrow::setFillOrder(engine::TableView::VerticalFillOrder order) {
  if (fillOrder_ == order) return;
  fillOrder_ = order;
  markDirty();
}

void TableViewArrow::setReferenceSize(const engine::Size& size) {
  if (referenceSize_ == size) return;
  referenceSize_ = size;
  markDirty();
}

void TableViewArrow::setArrowVisible(bool visible) {
  if (arrowVisible_ == visible) return;
  arrowVisible_ = visible;
  markDirty();
}

void TableViewArrow::setNeedArrow(bool need) {
  if (needArrow_ == need) return;
  needArrow_ = need;
  markDirty();
}

void TableViewArrow::setPadding(float padding) {
  if (padding_ == padding) return;
  padding_ = padding;
  markDirty();
}

void TableViewArrow::setOffset(const engine::Vec2& offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  markDirty();
}

void TableViewArrow::setAtBound(int edge, bool atBound) {
  if (edge < 0 || edge >= kDirectionTypeCount || atBound_[static_cast<size_t>(edge)] == atBound) return;
  atBound_[static_cast<size_t>(edge)] = atBound;
  markDirty();
}

bool TableViewArrow::isAtBound(int edge) const {
  return edge >= 0 && edge < kDirectionTypeCount && atBound_[static_cast<size_t>(edge)];
}

engine::Sprite* TableViewArrow::getArrow(int edge) const {
  if (edge < 0 || edge >= kDirectionTypeCount) return nullptr;
  return arrows_[static_cast<size_t>(edge)];
}

void TableViewArrow::applySettings() {
  const float w = referenceSize_.width;
  const float h = referenceSize_.height;
  const float p = padding_;
  if (engine::Sprite* left = getArrow(DirectionType_Left)) left->setPosition(-p, h * 0.5f);
  if (engine::Sprite* right = getArrow(DirectionType_Right)) {
    right->setPosition(w + p + 0.5f * right->getContentSize().width, h * 0.5f);
  }
  if (engine::Sprite* top = getArrow(DirectionType_Top)) top->setPosition(w * 0.5f, h + p);
  if (engine::Sprite* bottom = getArrow(DirectionType_Bottom)) bottom->setPosition(w * 0.5f, -p);
  for (int edge = 0; edge < kDirectionTypeCount; ++edge) {
    engine::Sprite* arrow = getArrow(edge);
    if (!arrow) continue;
    const bool counts = Util_isScrollViewEdgeActive(direction_, edge);
    const bool endToEnd = edge == DirectionType_Top || edge == DirectionType_Bottom;
    const bool shown = counts && (!endToEnd || needArrow_);
    arrow->setVisible(shown);
    if (shown) arrow->setGrey(isAtBound(edge) || !arrowVisible_);
  }
  arrowRoot_->setPosition(offset_);
  dirty_ = false;
}

void TableViewArrow::update(float /*dt*/) {
  if (dirty_) applySettings();
}

void TableViewArrow::visit(engine::Renderer* renderer) {
  ScissorView_beforeVisit(renderer);
  Node::visit(renderer);
  ScissorView_afterVisit(renderer);
}

void TableViewArrow::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void TableViewArrow::onExit() {
  unscheduleUpdate();
  Node::onExit();
}
