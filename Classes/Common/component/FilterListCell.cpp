/*
 * Shows one row of the filter list from a loaded layout. onNodeLoaded picks the label and
 * background out of the container by tag; until then both pointers are null and the update methods
 * skip them. The table's row state reaches the cell through updataCell for the text and
 * updataSelect for the look.
 */
#include "Common/component/FilterListCell.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/TabTipStyles.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};

}  // namespace

FilterListCell* FilterListCell::createCell(const engine::Size& size) {
  // Gives null if the loaded root is not a FilterListCell.
  return dynamic_cast<FilterListCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi("FilterListCell", kLayout, new FilterListCellLoader(), size));
}

engine::Node* FilterListCell::getCheckMark() const {
  // Container and label share the tag number 1 but sit on different levels, so the container must
  // be looked up first.
  engine::Node* container = getChildByTag(kContainerTag);
  return container ? container->getChildByTag(kCheckTag) : nullptr;
}

void FilterListCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  engine::Node* container = getChildByTag(kContainerTag);
  if (!container) return;
  background_ = dynamic_cast<engine::NineSliceSprite*>(container->getChildByTag(kBackgroundTag));
  label_ = dynamic_cast<engine::Label*>(container->getChildByTag(kLabelTag));
  if (label_) {
    engine::FontDefinition style = centredTipStyle(35, engine::Color3B{124, 133, 159}, engine::TextVAlignment::Bottom);
    setLabelStyle(label_, style, true, kBlack, 1);
  }
}

void FilterListCell::updataCell(const std::string& text) {
  if (label_) label_->setString(text);
}

void FilterListCell::updataSelect(bool chosen, engine::FontDefinition chosenStyle, engine::FontDefinition otherStyle) {
  // In single choice the check mark is left alone, and the background and text style alone show
  // the choice.
  if (isMulyt_) {
    if (engine::Node* check = getCheckMark()) check->setVisible(chosen);
  }
  if (background_) {
    // Saved and put back around the frame change, so the row keeps its size whatever the new frame
    // measures.
    const engine::Size size = background_->getPreferredSize();
    background_->setSpriteFrame(chosen ? "filterDrop_cell_bg_2.png" : "filterDrop_cell_bg_1.png");
    background_->setPreferredSize(size);
  }
  if (label_) setLabelStyle(label_, chosen ? chosenStyle : otherStyle, true, kBlack, 1);
}

void FilterListCell::SetRadioShow(bool show) {
  engine::Node* container = getChildByTag(kContainerTag);
  if (!container) return;
  if (engine::Node* radio = container->getChildByTag(kRadioTag)) radio->setVisible(show);
  // Hidden whatever `show` is, so updataSelect has to run afterwards for a chosen row to show its
  // mark.
  if (engine::Node* check = container->getChildByTag(kCheckTag)) check->setVisible(false);
}

void FilterListCell::cutBGWidth(float fraction) {
  if (!background_) return;
  const engine::Size size = background_->getPreferredSize();
  // Scales the current width, so calls add up: 200 cut by 0.9 twice gives 180, then 162.
  background_->setPreferredSize(engine::Size(size.width * fraction, size.height));
}
