#pragma once
// The tip shown over an empty list: a text on a nine-slice plate that widens
// with the text (never narrower than the layout plus 10 points), centred on
// its position. Read from "ccbi/panel/CommonUI/ListNullTip.ccbi", hidden; its
// list shows it and sets its text when the list is empty.
#include <string>

#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class ListNullTip : public engine::Node, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/ListNullTip.ccbi";
  // The plate keeps at least this much beyond the text node.
  static constexpr float kMinExtraWidth = 10.0f;

  static ListNullTip* create();
  static ListNullTip* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setString(const std::string& text);
  engine::Size getBaseSize() const { return baseSize_; }
  engine::Label* getLabel() const { return label_; }
  engine::NineSliceSprite* getPlate() const { return plate_; }

 private:
  engine::Size baseSize_;
  engine::NineSliceSprite* plate_ = nullptr;
  engine::Node* textNode_ = nullptr;
  engine::Label* label_ = nullptr;
};

class ListNullTipLoader : public engine::NodeLoader {
 public:
  engine::Node* createNode() const override { return ListNullTip::create(); }
};
