/*
 * Draws a unit's hit points in one of two ways behind a common factory. HPBar::create builds the
 * bar, sets the common node properties and the enemy flag, then lets initBar load the pictures.
 * After that the owner pushes the maximum and current HP and calls update, which resizes the
 * soldier foreground or rebuilds the building cells. The drawing reads only the stored values, so
 * a changed HP shows after the next update.
 */
#include "battle/unit/HPBar.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

namespace {

// The foreground sits 3 pixels inside the background on each side.
constexpr float kSoldierInset = 3.0f;
const engine::Rect kSoldierCentre(3, 0, 6, 0);
// Cells start 15 pixels in from each end and are 13 pixels apart at least.
constexpr float kCellMargin = 15.0f;
constexpr float kCellPitch = 13.0f;
constexpr float kGreenAbove = 0.66f;
constexpr float kYellowAbove = 0.33f;

std::string picture(const std::string& folder, const char* name) {
  return folder + "/append/" + name;
}

std::string colourPicture(const std::string& folder, int colour) {
  char name[16];
  std::snprintf(name, sizeof name, "hp%d.png", colour);
  return picture(folder, name);
}

}  // namespace

HPBar* HPBar::create(const BarType& type, const int& width, const std::string& folder, bool isEnemy) {
  HPBar* bar = nullptr;
  if (type == kSoldierBar) {
    bar = new HPBarSoldier();
  } else if (type == kBuildingBar) {
    bar = new HPBarBuilding();
  } else {
    return nullptr;
  }
  if (!bar->init()) {
    bar->release();
    return nullptr;
  }
  bar->autorelease();
  // Set before initBar, because the soldier bar picks its foreground picture there from this flag.
  bar->isEnemy_ = isEnemy;
  bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  bar->setIgnoreAnchorPointForPosition(false);
  bar->setCascadeOpacityEnabled(true);
  bar->initBar(width, folder);
  return bar;
}

// Divides by hpMax_, so both update methods return on a maximum of 0 or less before calling it.
// The clamp is written back: with 120 of 100 the stored HP becomes 100 and the ratio 1.
float HPBar::clampedRatio() {
  if (hp_ > hpMax_) hp_ = hpMax_;
  return static_cast<float>(hp_) / static_cast<float>(hpMax_);
}

void HPBarSoldier::initBar(const int& width, const std::string& folder) {
  folder_ = folder;
  background_ = engine::NineSliceSprite::createWithSpriteFrameName(picture(folder, "hp_bg.png"), kSoldierCentre);
  if (background_ != nullptr) {
    background_->setPreferredSize(engine::Size(static_cast<float>(width), background_->getContentSize().height));
    background_->setAnchorPoint(engine::Vec2(0, 0));
    addChild(background_);
    setContentSize(background_->getContentSize());
  }
  foreground_ = engine::NineSliceSprite::createWithSpriteFrameName(colourPicture(folder, isEnemy_ ? 2 : 1));
  if (foreground_ != nullptr) {
    foreground_->setPreferredSize(engine::Size(1, foreground_->getContentSize().height));
    foreground_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Centred on the content size taken from the background, so the background has to be set up
    // first.
    foreground_->setPosition(kSoldierInset, getContentSize().height / 2);
    addChild(foreground_);
  }
}

void HPBarSoldier::update() {
  if (hpMax_ <= 0 || hp_ <= 0) return;
  const float ratio = clampedRatio();
  if (background_ == nullptr || foreground_ == nullptr) return;
  // With a background 60 wide the inner width is 54, and a ratio of 0.5 gives a foreground 27
  // wide.
  const float inner = background_->getContentSize().width - 2 * kSoldierInset;
  foreground_->setPreferredSize(engine::Size(ratio * inner, foreground_->getContentSize().height));
}

void HPBarBuilding::initBar(const int& /*width*/, const std::string& folder) {
  folder_ = folder;
  background_ = engine::Sprite::createWithSpriteFrameName(picture(folder, "hp_bg.png"));
  if (background_ == nullptr) return;
  background_->setAnchorPoint(engine::Vec2(0, 0));
  addChild(background_);
  setContentSize(background_->getContentSize());
}

void HPBarBuilding::update() {
  if (hpMax_ <= 0) return;
  // The cells of the last drawing go; the background stays.
  std::vector<engine::Node*> cells;
  // Collected first, because removeChild changes the child list that this loop walks.
  for (engine::Node* child : getChildren()) {
    if (child != background_) cells.push_back(child);
  }
  for (engine::Node* cell : cells) removeChild(cell, true);
  if (hp_ < 1 || background_ == nullptr) return;

  const float ratio = clampedRatio();
  int colour = 3;
  if (!isEnemy_) colour = ratio > kGreenAbove ? 1 : ratio > kYellowAbove ? 2 : 3;
  const std::string cellPicture = colourPicture(folder_, colour);
  const engine::Size size = background_->getContentSize();
  const float span = size.width - 2 * kCellMargin;
  // A background 100 wide has a span of 70, which gives 5 cells spread 14 apart. A ratio of 0.5
  // rounds 2.5 up to 3, and the inclusive test below draws cells 0 to 3. A tiny ratio still draws
  // cell 0, and a full one stops at the count.
  const int count = static_cast<int>(std::floor(span / kCellPitch));
  const long shown = std::lround(ratio * static_cast<float>(count));
  for (int i = 0; i < count && i <= shown; ++i) {
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(cellPicture);
    if (cell == nullptr) return;
    cell->setPosition(kCellMargin + span / static_cast<float>(count) * static_cast<float>(i) +
                          cell->getContentSize().width / 2,
                      size.height / 2);
    addChild(cell);
  }
}
