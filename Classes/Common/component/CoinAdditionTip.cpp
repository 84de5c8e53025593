/*
 * Builds a toast as a row of pictures, walking a list of frame names from left to right. The
 * number picture joins the list only if its frame exists, while a failure to make any listed
 * picture fails the whole tip.
 */
#include "Common/component/CoinAdditionTip.h"

#include <cmath>
#include <string>

#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

CoinAdditionTip* CoinAdditionTip::create(_MessageInfo* info) { return createTip<CoinAdditionTip>(info); }

bool CoinAdditionTip::init(_MessageInfo* info) {
  // The null check protects the read of info->text below.
  if (!BaseTip::init(info) || !info) return false;
  auto& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kMessageTipSheet);

  std::vector<std::string> names = {kCoinFrame, kWordFrame, kMultiplyFrame};
  // A text of "5" names "numbers/5.png".
  const std::string number = kNumberFolder + info->text + ".png";
  if (frames.getSpriteFrameByName(number)) names.push_back(number);

  // Each picture starts at the whole part of the previous one's end plus the gap.
  float x = 0.0f;
  for (const std::string& name : names) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
    if (!picture) return false;
    picture->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    picture->setPosition(x, 0.0f);
    addChild(picture);
    pictures_.push_back(picture);
    // A first picture 40.6 wide puts the second at floor(0 + 40.6 + 5) = 45. After the last
    // picture x still includes one gap, which becomes part of the tip's width.
    x = std::floor(x + picture->getContentSize().width + kGap);
  }
  setContentSize(engine::Size(x, kHeight));
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

void CoinAdditionTip::runTipAction() { runUpperEntrance(); }
