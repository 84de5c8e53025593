/*
 * Covers the window while a request is pending. `DoClollect` turns the mode bits into flags,
 * builds the sprites hidden, joins the scene's net-touch layer and starts `tick`. From then on
 * `tick` adds up the time, reveals the sprites after the delay and removes the cover at the
 * time-out. Entering and leaving the scene adds and drops the touch listener, while construction
 * and destruction keep the shared list of covers.
 */
#include "Common/NetTouchNode.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"

// Bare pointers without ownership; they stay valid because the destructor takes each cover out.
std::vector<NetTouchNode*> NetTouchNode::m_arrCollecters;

NetTouchNode* NetTouchNode::create() { return engine::createAutoreleased<NetTouchNode>(); }

NetTouchNode::NetTouchNode() {
  m_arrCollecters.push_back(this);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
}

NetTouchNode::~NetTouchNode() {
  m_arrCollecters.erase(std::remove(m_arrCollecters.begin(), m_arrCollecters.end(), this), m_arrCollecters.end());
}

bool NetTouchNode::HasCovers() { return !m_arrCollecters.empty(); }

void NetTouchNode::ClearAllCovers() {
  // The loop runs over a copy, because clearing a cover may destroy it, and its destructor erases
  // from the list.
  const std::vector<NetTouchNode*> covers = m_arrCollecters;
  for (NetTouchNode* cover : covers) cover->ClearCover();
}

namespace {

// Returns null when the sprite could not be made, so users of the stored pointers must test them.
engine::Sprite* centredHidden(engine::Sprite* sprite, engine::Node* parent, const engine::Size& window) {
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sprite->setPosition(window.width / 2, window.height / 2);
  sprite->setVisible(false);
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

void NetTouchNode::DoClollect(RequestSync::Sync sync) {
  engine::Director* director = engine::Director::getInstance();
  ScreenHost* host = ScreenHost::running();
  engine::Node* layer = host ? host->getNetTouchLayer() : nullptr;
  // A cover that already has a parent is left as it is: its timer and mode are not restarted.
  if (!layer || isCovering()) return;
  timeout_ = static_cast<float>(engine::HttpClient::getInstance()->getTimeoutForConnect());
  elapsed_ = 0.0f;
  const engine::Size window = director->getWinSize();
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  setPosition(0.0f, 0.0f);
  setContentSize(window);
  clearOnTimeout_ = (sync & RequestSync::SYNC_KEEP_COVER) == 0;
  swallow_ = (sync & RequestSync::SYNC_COVER_SECOND) != 0;
  // The `cover_` test keeps a cover that is used again from adding a second set of sprites.
  if ((sync & RequestSync::SYNC_COVER) != 0 && !cover_) {
    if ((sync & RequestSync::SYNC_LATE_SPINNER) != 0) showDelay_ = kEarlyShowDelay;
    // Without the picture the cover keeps the window's size.
    const bool hasPicture = engine::FileUtils::getInstance().isFileExist(kMaskPicture);
    cover_ = centredHidden(hasPicture ? engine::Sprite::create(kMaskPicture) : engine::Sprite::create(), this, window);
    if (cover_) {
      const engine::Size picture = cover_->getContentSize();
      if (picture.width > 0 && picture.height > 0) {
        // Each axis is scaled on its own: a 100×50 picture in a 1000×800 window gets factors 10
        // and 16.
        cover_->setScale(window.width / picture.width, window.height / picture.height);
      } else {
        cover_->setContentSize(window);
      }
      cover_->setColor(engine::Color3B{0, 0, 0});
      cover_->setOpacity(kCoverOpacity);
    }
    outerSpinner_ = centredHidden(engine::Sprite::createWithSpriteFrameName(kOuterSpinnerFrame), this, window);
    innerSpinner_ = centredHidden(engine::Sprite::createWithSpriteFrameName(kInnerSpinnerFrame), this, window);
  }
  layer->addChild(this, kCoverZOrder);
  schedule(&NetTouchNode::tick, kUpdateInterval);
}

void NetTouchNode::tick(float dt) {
  elapsed_ += dt;
  if (elapsed_ > showDelay_) {
    // Visibility doubles as the started mark, so later ticks do not add another rotation.
    if (outerSpinner_ && !outerSpinner_->isVisible()) {
      outerSpinner_->setVisible(true);
      outerSpinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, -360.0f)));
    }
    if (innerSpinner_ && !innerSpinner_->isVisible()) {
      innerSpinner_->setVisible(true);
      innerSpinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360.0f)));
    }
    if (cover_) {
      cover_->setVisible(true);
      shown_ = true;
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RequestSync::kLoginProgressStopEvent);
    }
  }
  // Must stay last: taking the cover off its parent may destroy this object.
  if (clearOnTimeout_ && elapsed_ >= timeout_) ClearCover();
}

void NetTouchNode::onEnter() {
  BaseView::onEnter();
  touchListener_ = engine::TouchListener::create();
  touchListener_->setSwallowTouches(true);
  // `swallow_` is read at each touch. When it is false the touch is not claimed and can go on to
  // what lies below.
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) { return swallow_; };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void NetTouchNode::onExit() {
  // The listener's hook captures `this`, so it goes when the node leaves the scene; `onEnter`
  // makes a new one.
  if (touchListener_) {
    engine::TouchDispatcher::getInstance().removeListener(touchListener_.get());
    touchListener_ = nullptr;
  }
  BaseView::onExit();
}

void NetTouchNode::ClearCover() {
  if (!isCovering()) return;
  removeFromParentAndCleanup(true);
}
