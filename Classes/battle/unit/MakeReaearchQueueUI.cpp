/*
 * Shows the front entry of a production or research queue as an icon, a ring and two labels.
 * attachTo() creates the strip hidden on a building's replication node, init() builds the child
 * nodes once, and updateQueue() then fills them and shows or hides the strip. The strip does not
 * follow the queue by itself: what it displays is as fresh as the last updateQueue() call.
 */
#include "battle/unit/MakeReaearchQueueUI.h"

#include <cstdio>
#include <string>

#include "Common/component/CharacterNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/unit/Unit.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr const char* kSheet = "panel/battleUI.plist";
constexpr float kIconScale = 0.55f;
constexpr float kRingScale = 0.75f;
constexpr float kTimeFontSize = 15.0f;
constexpr float kCountFontSize = 18.0f;

// The format must take exactly one int. Text beyond 63 characters is cut by snprintf, which still
// ends it with a null.
std::string formatted(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

MakeReaearchQueueUI* MakeReaearchQueueUI::create() {
  auto* strip = new MakeReaearchQueueUI();
  // After a failed init() the release drops the reference held since construction, so the caller
  // gets null and has nothing to free.
  if (!strip->init()) {
    strip->release();
    return nullptr;
  }
  strip->autorelease();
  return strip;
}

MakeReaearchQueueUI* MakeReaearchQueueUI::attachTo(Unit& building, const engine::Vec2& offset) {
  const BattleLogic* logic = building.getBattleLogic();
  // Testing the building's player for null first keeps an ownerless building from matching a
  // battle whose getSelf() is null.
  if (logic == nullptr || building.getPlayer() == nullptr || building.getPlayer() != logic->getSelf()) return nullptr;
  engine::Node* holder = building.getReplicationNodeWithLayerIndex(kReplicationLayer);
  if (holder == nullptr) return nullptr;
  MakeReaearchQueueUI* strip = create();
  if (strip == nullptr) return nullptr;
  holder->addChild(strip);
  strip->setPosition(offset);
  // Hidden until updateQueue() finds an entry, since the icon and labels have no content yet.
  strip->setVisible(false);
  return strip;
}

bool MakeReaearchQueueUI::init() {
  if (!Node::init()) return false;
  // The sheet must be loaded before the sprites below look up their frames by name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("battleUI/makeProcess/bg.png");
  background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  background->setPosition(0.0f, 0.0f);
  addChild(background);
  const engine::Size size = background->getContentSize();
  setContentSize(size);
  const engine::Vec2 middle(size.width / 2.0f, size.height / 2.0f);

  // Created without a picture; updateQueue() gives it the frame of the entry in front.
  icon_ = engine::Sprite::create();
  icon_->setPosition(middle);
  icon_->setScale(kIconScale);
  addChild(icon_);
  engine::Sprite* ringBackground = engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/processBG.png");
  ringBackground->setScale(kRingScale);
  ringBackground->setPosition(middle);
  addChild(ringBackground);
  ring_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/process.png"));
  ring_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  ring_->setScale(kRingScale);
  ring_->setPosition(ringBackground->getPosition());
  addChild(ring_);

  engine::Sprite* numberBackground = engine::Sprite::createWithSpriteFrameName("battleUI/makeProcess/numbg.png");
  // Anchoring at the top right corner lets the badge sit 4 in from the right and 2 down from the
  // top of the strip, whatever the size of its picture.
  numberBackground->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  numberBackground->setPosition(size.width - 4.0f, size.height - 2.0f);
  addChild(numberBackground);
  const engine::Size number = numberBackground->getContentSize();

  timeLabel_ = CharacterNode::create(nullptr);
  timeLabel_->setFontSize(kTimeFontSize);
  timeLabel_->setTextColor(engine::Color4B(1, 229, 254, 255));
  timeLabel_->setPosition(ring_->getPosition());
  addChild(timeLabel_);
  countLabel_ = CharacterNode::create(nullptr);
  countLabel_->setFontSize(kCountFontSize);
  countLabel_->setTextColor(engine::Color4B(239, 243, 246, 255));
  countLabel_->setPosition(size.width - number.width / 2.0f, size.height - number.height / 2.0f);
  addChild(countLabel_);
  return true;
}

void MakeReaearchQueueUI::updateQueue(const std::deque<SoldierMakeData>* production,
                                      const std::deque<ResearchData>* research) {
  // The pairs point into the caller's deques, so they must not be used after an entry is removed.
  // Rebuilding the list on each refresh replaces the old pointers.
  items_.clear();
  // Production wins if both queues are given; with neither, the list stays empty and the strip is
  // hidden.
  if (production != nullptr) {
    for (const SoldierMakeData& entry : *production) items_.emplace_back(&entry, nullptr);
  } else if (research != nullptr) {
    for (const ResearchData& entry : *research) items_.emplace_back(nullptr, &entry);
  }
  if (items_.empty()) {
    setVisible(false);
    return;
  }
  std::string frame;
  int32_t remaining = 0;
  int32_t total = 0;
  bool started = false;
  // The side of the pair that is set tells the kind of entry: a null first means research.
  if (const SoldierMakeData* unit = items_.front().first) {
    frame = formatted("battleUI/createNode/soldier/%d.png", unit->unitType);
    remaining = unit->remainingMs;
    total = unit->totalMs;
    started = unit->started;
  } else {
    const ResearchData* technology = items_.front().second;
    frame = formatted("battleUI/createNode/technology/%d.png", technology->technologyId);
    remaining = technology->remainingMs;
    total = technology->totalMs;
    started = technology->started;
  }
  // A total of 0 would divide by zero: such an entry is as good as done.
  float percentage = 0.0f;
  // The ring shows the share done: with 5000 of 20000 ms left it is 100 - 25 = 75. An entry that
  // has not started stays at 0, though its time is still displayed.
  if (started) {
    percentage = total > 0 ? 100.0f - static_cast<float>(remaining) * 100.0f / static_cast<float>(total) : 100.0f;
  }
  ring_->setPercentage(percentage);
  // Integer division drops the fraction, so 5900 ms reads 5 and the last 999 ms read 0.
  timeLabel_->setString(formatted("%d", remaining / 1000));
  // A missing picture keeps the icon of the previous refresh.
  if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
    icon_->setSpriteFrame(picture);
  }
  // The count includes the entry in front, so a single item in progress reads 1.
  countLabel_->setString(formatted("%d", static_cast<int>(items_.size())));
  setVisible(true);
}
