/*
 * Turns a markup string into positioned labels and pictures under one container node. The setters
 * only store values and raise dirty_; commitSetting reads the markup and runs the passes, which
 * share nodes_, lines_ and hotEntries_ and rely on the order they are called in. First one node
 * per character is measured and wrapped, then lines are aligned and decorated, and last the runs
 * of text get the labels that are drawn. Touches use the hot entries left by the commit and look
 * up the callback in events_, which a commit leaves alone.
 */
#include "Common/component/EfRichText.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/component/EfRichTextNodeImg.h"
#include "Common/component/EfRichTextNodeLabel.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/label/TrueTypeConfig.h"
#include "engine/render/Color4F.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "foundation/NodeHelpers.h"

namespace {

const EfRichTextNodeLabel* asLabel(const EfRichTextNode* node) {
  return node->getType() == EfRichTextNode::Type_Label ? static_cast<const EfRichTextNodeLabel*>(node) : nullptr;
}

engine::Color4F opaqueFill(const EfRichTextNodeLabel* label) {
  return engine::Color4F(engine::Color4B(label->getFontDefinition().fontFillColor, 255));
}

constexpr float kDecorationRadius = 1.0f;

}  // namespace

EfRichText* EfRichText::create() {
  auto* text = new EfRichText();
  if (!text->init()) {
    text->release();
    return nullptr;
  }
  text->autorelease();
  return text;
}

bool EfRichText::init() {
  if (!Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  textContainer_ = engine::Node::create();
  textContainer_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(textContainer_);

  engine::TouchListener* listener = engine::TouchListener::create();
  // Only a touch that onTouchBegan accepts is swallowed; a touch beside the touchable characters
  // goes on to the nodes below.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent*) { return onTouchBegan(touch); };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent*) { onTouchEnded(touch); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
  return true;
}

EfRichText::~EfRichText() {
  clear();
  events_.clear();
}

// --- Properties: each change marks the text for the next commit ---

void EfRichText::setTextVerticalAlignment(engine::TextVAlignment alignment) {
  if (alignment == textVerticalAlignment_) return;
  textVerticalAlignment_ = alignment;
  dirty_ = true;
}

void EfRichText::setVerticalAlignment(engine::TextVAlignment alignment) {
  if (alignment == verticalAlignment_) return;
  verticalAlignment_ = alignment;
  dirty_ = true;
}

void EfRichText::setHorizontalAlignment(engine::TextHAlignment alignment) {
  if (alignment == horizontalAlignment_) return;
  horizontalAlignment_ = alignment;
  dirty_ = true;
}

void EfRichText::setDimension(const engine::Size& dimension) {
  if (!(dimension == dimension_)) dirty_ = true;
  dimension_ = dimension;
}

void EfRichText::setTypeLabel(TypeLabel typeLabel) {
  if (typeLabel == typeLabel_) return;
  typeLabel_ = typeLabel;
  dirty_ = true;
}

void EfRichText::setIconScale(float scale) {
  if (scale == iconScale_) return;
  iconScale_ = scale;
  dirty_ = true;
}

void EfRichText::setLineSpac(float spac) {
  if (spac == lineSpac_) return;
  lineSpac_ = spac;
  dirty_ = true;
}

void EfRichText::setLineLimitNum(int32_t limit) {
  if (limit == lineLimitNum_) return;
  lineLimitNum_ = limit;
  dirty_ = true;
}

void EfRichText::setString(const std::string& markup) {
  if (markup != string_) dirty_ = true;
  string_ = markup;
}

void EfRichText::setNoDraw(bool noDraw) {
  if (noDraw == noDraw_) return;
  noDraw_ = noDraw;
  dirty_ = true;
}

// --- Commit ---

void EfRichText::commitSetting() {
  // The order of the passes matters: findHotRect searches the nodes findLabelStyle has sorted,
  // layoutLines needs the hot flags for the underline height, placeLines needs the final block
  // height, and mergeRuns copies the positions placeLines has set.
  if (!dirty_) return;
  clear();
  const engine::Size& box = getContentSize();
  if (box.width == 0.0f || box.height == 0.0f) {
    clear();
    return;
  }
  EfRichTextMarkup::read(string_, markup_);
  if (!findLabelStyle()) {
    clear();
    return;
  }
  findHotRect();
  if (!layoutLines()) {
    clear();
    return;
  }
  if (noDraw_) {
    // A copy, because clear sets realSize_ to zero.
    const engine::Size measured = realSize_;
    clear();
    realSize_ = measured;
    return;
  }
  placeLines();
  decorateHotNodes();
  mergeRuns();
  dirty_ = false;
}

// The entries and lines hold plain pointers to nodes owned by nodes_ and the container, so all of
// them are emptied together. string_ and the other settings stay, and since dirty_ drops too, a
// commit after a bare clear does nothing until a setting changes.
void EfRichText::clear() {
  textContainer_->removeAllChildren();
  nodes_.clear();
  lines_.clear();
  hotEntries_.clear();
  realSize_ = engine::Size();
  dirty_ = false;
}

bool EfRichText::findLabelStyle() {
  // Pictures go in first, which the stable sort relies on. In "#fdc=5#A#img=3#B#/fdc#" the offsets
  // count bytes with the picture token taken out: A is at 7, and both the picture and B are at 8,
  // so the picture ends up left of B.
  for (const EfRichTextMarkup::Picture& picture : markup_.pictures) {
    EfRichTextNodeImg* node = EfRichTextNodeImg::create(picture.start, picture.imageId, iconScale_);
    if (node) nodes_.emplace_back(node);
  }
  if (!markup_.coloursValid) return false;
  for (const EfRichTextMarkup::Character& character : markup_.characters) {
    EfRichTextNodeLabel* node = EfRichTextNodeLabel::create(character.start, character.text, character.styleId);
    if (node) nodes_.emplace_back(node);
  }
  // Stable: a picture stays before the character that followed its token.
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [](const engine::RefPtr<EfRichTextNode>& a, const engine::RefPtr<EfRichTextNode>& b) {
                     return a->getStart() < b->getStart();
                   });
  return true;
}

void EfRichText::findHotRect() {
  for (const EfRichTextMarkup::HotCharacter& hot : markup_.hot) {
    // Binary search gives the first node at the offset. A picture may share it, so the loop steps
    // past pictures to the character; a hot character that is in no colour run has no node and
    // gets no entry.
    auto at = std::lower_bound(nodes_.begin(), nodes_.end(), hot.start,
                               [](const engine::RefPtr<EfRichTextNode>& node, int32_t start) {
                                 return node->getStart() < start;
                               });
    for (; at != nodes_.end() && (*at)->getStart() == hot.start; ++at) {
      if ((*at)->getType() != EfRichTextNode::Type_Label) continue;
      (*at)->setHot(true);
      hotEntries_.push_back(HotEntry{hot.event, at->get()});
      break;
    }
  }
}

// Fills lines greedily from the top, with y running down from 0. With width 100 and characters 30
// wide and 20 high, three fit (90) and the fourth (120) opens the next line; at spacing 5 the
// first line sits at y = -20, the second at -45, and the block is 45 high.
bool EfRichText::layoutLines() {
  if (nodes_.empty()) return false;
  const float wrapWidth = dimension_.width;
  const float heightLimit = dimension_.height;
  float lineTop = 0.0f;  // top of the current line, downwards negative
  float lineWidth = 0.0f;
  float lineHeight = 0.0f;
  float widest = 0.0f;
  float totalHeight = 0.0f;
  engine::Node* line = nullptr;

  // Closes the current line with the gap below it; false when the layout ends.
  const auto closeLine = [&](float nextHeight) {
    // Leaves before widest is updated, so the check at the end of the layout fails and nothing is
    // shown.
    if (lineLimitNum_ < 0) return false;
    line->setPositionY(lineTop - lineHeight);
    lineTop -= lineHeight + lineSpac_;
    line->setContentSize(engine::Size(lineWidth, lineHeight));
    widest = std::max(widest, lineWidth);
    totalHeight += lineHeight + lineSpac_;
    // nextHeight comes from the node that ended this line and stands for the line to come. With a
    // limit of 50, line height 20 and spacing 5, a second line passes (25 + 20 = 45) and a third
    // does not (50 + 20 = 70).
    if (heightLimit != 0.0f && heightLimit < totalHeight + nextHeight) return false;
    lineWidth = 0.0f;
    line = nullptr;
    return true;
  };

  for (size_t index = 0; index < nodes_.size();) {
    EfRichTextNode* node = nodes_[index].get();
    if (!line) {
      line = engine::Node::create();
      line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      line->setPositionY(lineTop);
      textContainer_->addChild(line);
      lines_.push_back(line);
      lineHeight = 0.0f;
    }
    const engine::Size size = node->getContentSize();
    const EfRichTextNodeLabel* label = asLabel(node);
    float height = size.height;
    // Makes the line higher by the amount decorateHotNodes raises it.
    if (typeLabel_ == TypeLabel_Underline && label && node->getHot()) height += kUnderlineSpace;
    // A node wider than the wrap width fits on no line; without this exit the loop would open line
    // after line for it.
    if (wrapWidth != 0.0f && wrapWidth < size.width) break;

    if (label && label->getString() == "\n") {
      // An empty line is half a character high.
      if (lineHeight == 0.0f) lineHeight = height * 0.5f;
      if (!closeLine(height)) break;
      ++index;
      continue;
    }
    if (wrapWidth == 0.0f || lineWidth + size.width <= wrapWidth) {
      line->addChild(node);
      node->setPosition(engine::Vec2(lineWidth, 0.0f));
      lineHeight = std::max(lineHeight, height);
      lineWidth += size.width;
      if (index + 1 == nodes_.size()) {
        // The last line has no gap below it.
        line->setPositionY(lineTop - lineHeight);
        line->setContentSize(engine::Size(lineWidth, lineHeight));
        widest = std::max(widest, lineWidth);
        totalHeight += lineHeight;
        break;
      }
      ++index;
      continue;
    }
    // The line is full: the same node opens the next one.
    if (!closeLine(height)) break;
  }

  // Line breaks alone give width 0 and end here.
  if (!(widest > 0.0f) || !(totalHeight > 0.0f)) return false;
  realSize_ = engine::Size(widest, totalHeight);
  textContainer_->setContentSize(realSize_);
  return true;
}

void EfRichText::placeLines() {
  const engine::Size& box = getContentSize();
  for (engine::Node* line : lines_) {
    // Lines were laid out below 0; adding the block height puts the bottom of the block at 0: with
    // height 45, -20 becomes 25 and -45 becomes 0.
    line->setPositionY(line->getPositionY() + realSize_.height);
    const float lineHeight = line->getContentSize().height;
    for (engine::Node* child : line->getChildren()) {
      const float nodeHeight = child->getContentSize().height;
      switch (textVerticalAlignment_) {
        case engine::TextVAlignment::Top:
          child->setPositionY(lineHeight - nodeHeight);
          break;
        case engine::TextVAlignment::Center:
          child->setPositionY((lineHeight - nodeHeight) * 0.5f);
          break;
        case engine::TextVAlignment::Bottom:
          break;
      }
    }
    switch (horizontalAlignment_) {
      case engine::TextHAlignment::Left:
        break;
      case engine::TextHAlignment::Center:
        line->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        line->setPositionX(box.width * 0.5f);
        break;
      case engine::TextHAlignment::Right:
        line->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        line->setPositionX(box.width);
        break;
    }
  }
  textContainer_->setPositionX(0.0f);
  switch (verticalAlignment_) {
    case engine::TextVAlignment::Top:
      // A box 100 high and a block of 45 give 55; a block taller than the box gives a negative y
      // and runs out at the bottom.
      textContainer_->setPositionY(box.height - realSize_.height);
      break;
    case engine::TextVAlignment::Center:
      textContainer_->setPositionY((box.height - realSize_.height) * 0.5f);
      break;
    case engine::TextVAlignment::Bottom:
      textContainer_->setPositionY(0.0f);
      break;
  }
}

void EfRichText::decorateHotNodes() {
  if (typeLabel_ == TypeLabel_Underline) {
    for (engine::Node* line : lines_) {
      bool holdsHot = false;
      for (engine::Node* child : line->getChildren()) {
        auto* node = static_cast<EfRichTextNode*>(child);
        const EfRichTextNodeLabel* label = asLabel(node);
        if (!label || !node->getHot()) continue;
        engine::DrawNode* underline = engine::DrawNode::create();
        underline->drawSegment(engine::Vec2(0.0f, -1.0f), engine::Vec2(node->getContentSize().width, -1.0f),
                               kDecorationRadius, opaqueFill(label));
        node->addChild(underline);
        holdsHot = true;
      }
      // Once per line, however many touchable characters it holds; raising it inside the loop
      // would add 5 for each.
      if (holdsHot) line->setPositionY(line->getPositionY() + kUnderlineSpace);
    }
  } else if (typeLabel_ == TypeLabel_Through) {
    for (const engine::RefPtr<EfRichTextNode>& node : nodes_) {
      const EfRichTextNodeLabel* label = asLabel(node.get());
      if (!label || !node->getHot()) continue;
      const engine::Size size = node->getContentSize();
      engine::DrawNode* through = engine::DrawNode::create();
      through->drawSegment(engine::Vec2(0.0f, size.height * 0.5f), engine::Vec2(size.width, size.height * 0.5f),
                           kDecorationRadius, opaqueFill(label));
      node->addChild(through);
    }
  }
}

void EfRichText::mergeRuns() {
  std::string text;
  const EfRichTextNode* first = nullptr;
  const auto emit = [&]() {
    const EfRichTextNodeLabel* label = asLabel(first);
    engine::FontDefinition definition = label->getFontDefinition();
    engine::TrueTypeConfig config;
    config.fontFilePath = kGameFontFile;
    config.fontSize = static_cast<float>(definition.fontSize);
    engine::Label* run = engine::Label::createWithTTF(config, text);
    if (run) {
      setLabelTTFStyle(run, definition, false, engine::Color3B(0, 0, 0), 0);
      run->setAnchorPoint(first->getAnchorPoint());
      run->setPosition(first->getPosition());
      first->getParent()->addChild(run);
    }
    text.clear();
    first = nullptr;
  };
  for (size_t index = 0; index < nodes_.size(); ++index) {
    const EfRichTextNode* node = nodes_[index].get();
    // The last node is compared with itself, so canMerge has to refuse that case, or the character
    // would be added twice.
    const EfRichTextNode* successor = index + 1 < nodes_.size() ? nodes_[index + 1].get() : node;
    // For a, b and c in one style and d in another: a starts the text as "ab", b makes it "abc", c
    // cannot merge and emits it, and d is emitted alone. canMerge may accept only two labels,
    // since both nodes are read as labels here.
    if (node->canMerge(successor)) {
      if (!first) {
        first = node;
        text = asLabel(node)->getString();
      }
      text += asLabel(successor)->getString();
      continue;
    }
    if (first && !text.empty()) {
      emit();
    } else if (!first && asLabel(node) && node->getParent()) {
      // A character that merges with neither neighbour. The parent check leaves out line breaks
      // and characters behind the end of the layout, as emit needs a line to add its label to.
      first = node;
      text = asLabel(node)->getString();
      emit();
    }
  }
  if (first && !text.empty()) emit();
}

// --- Lines, events and touches ---

engine::Node* EfRichText::getLineByIndex(int32_t index) const {
  if (index < 0 || index >= getLineCount()) return nullptr;
  return lines_[static_cast<size_t>(index)];
}

void EfRichText::setEvent(int32_t event, std::function<void()> callback) { events_[event] = std::move(callback); }

void EfRichText::clearAllEvent() { events_.clear(); }

const EfRichText::HotEntry* EfRichText::hotEntryAt(const engine::Touch* touch) const {
  for (const HotEntry& entry : hotEntries_) {
    const engine::Node* line = entry.node->getParent();
    // A hot line break, or a character behind the end of the layout.
    if (!line) return nullptr;
    // The bounding box is in the parent's space, so the point is brought into the line's space.
    const engine::Vec2 point = line->convertToNodeSpace(touch->getLocation());
    if (entry.node->getBoundingBox().containsPoint(point)) return &entry;
  }
  return nullptr;
}

bool EfRichText::onTouchBegan(engine::Touch* touch) { return isRealyVisible(this) && hotEntryAt(touch) != nullptr; }

void EfRichText::onTouchEnded(engine::Touch* touch) {
  // Looks up the release point afresh: lifting the finger on another touchable character calls
  // that one's event, lifting it elsewhere calls nothing.
  const HotEntry* entry = hotEntryAt(touch);
  if (!entry) return;
  const auto bound = events_.find(entry->event);
  if (bound == events_.end() || !bound->second) return;
  // A copy: the callback may change or close this text.
  const std::function<void()> callback = bound->second;
  callback();
}
