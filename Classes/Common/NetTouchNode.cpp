#include "Common/NetTouchNode.h"

#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

NetTouchNode* NetTouchNode::create() { return engine::createAutoreleased<NetTouchNode>(); }

void NetTouchNode::DoClollect(Model::Sync mode) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  if (!scene || isCovering()) return;
  setContentSize(director->getWinSize());
  scene->addChild(this, kCoverZOrder);
  secondMode_ = (mode & Model::SYNC_COVER_SECOND) != 0;
  if ((mode & Model::SYNC_COVER) != 0 && !mask_) {
    engine::Sprite* mask = engine::Sprite::create(kMaskPicture);
    if (mask) {
      mask->setContentSize(director->getWinSize());
      addChild(mask);
      mask_ = mask;
    }
  }
  if ((mode & Model::SYNC_KEEP_COVER) == 0) {
    const int seconds = engine::HttpClient::getInstance()->getTimeoutForConnect();
    if (seconds > 0) scheduleOnce(&NetTouchNode::expire, static_cast<float>(seconds));
  }
}

void NetTouchNode::ClearCover() {
  if (!isCovering()) return;
  unschedule(&NetTouchNode::expire);
  removeFromParent();
}

void NetTouchNode::expire(float) { ClearCover(); }
