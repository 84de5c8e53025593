/*
 * Loads an empty-list tip from its layout and fits its plate to the text. Loading fills the three
 * member pointers, then onNodeLoaded styles the label and stores the layout's size, which
 * setString uses as the base for each new width. setString therefore has to come after loading.
 */
#include "Common/component/ListNullTip.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"

namespace {

constexpr int kFontSize = 30;
constexpr float kStrokeShare = 0.04f;
const engine::Color3B kTextColour{135, 151, 180};
const engine::Color3B kBlack{0, 0, 0};

}  // namespace

ListNullTip* ListNullTip::create() { return engine::createAutoreleased<ListNullTip>(); }

ListNullTip* ListNullTip::showUI() {
  return dynamic_cast<ListNullTip*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "ListNullTip", kLayout, new ListNullTipLoader(), engine::Director::getInstance()->getWinSize()));
}

bool ListNullTip::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bg", engine::NineSliceSprite, plate_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node", engine::Node, textNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label", engine::Label, label_);
  return false;
}

void ListNullTip::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (label_) {
    engine::FontDefinition style = createStrokeByArgs(kFontSize, kTextColour, true, kBlack, false);
    // The stroke grows with the font: 0.04 of 30 points gives 1.2.
    style.stroke.size = kStrokeShare * kFontSize;
    setLabelStyle(label_, style, false, kBlack, 1);
  }
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);
  setVisible(false);
  baseSize_ = getContentSize();
}

void ListNullTip::setString(const std::string& text) {
  if (!label_) return;
  label_->setString(text);
  const float textNodeWidth = textNode_ ? textNode_->getContentSize().width : 0.0f;
  // The width starts from the stored base, not the current size, so repeated texts do not add up.
  // With a base of 400 and a text node of 200, a label of 260 gives 460; a label of 150 would give
  // -50, so the minimum of 10 applies and the plate is 410 wide.
  const engine::Size size(baseSize_.width + std::max(label_->getContentSize().width - textNodeWidth, kMinExtraWidth),
                          baseSize_.height);
  if (plate_) plate_->setPreferredSize(size);
  setContentSize(size);
}
