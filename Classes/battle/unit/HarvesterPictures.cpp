// The harvester's pictures: its body and colour layers, the load flag, the
// floating income over an unloading harvester of the local player, and its
// death. Presentation only: nothing here is battle state, and nothing of it is
// made while the battle catches up or has no scene.
#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/unit/Harvester.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "info/SettingInfo.h"

namespace {

constexpr const char* kGoldFlagPattern = "%s/%s/%d/flag_%%d.png";
constexpr const char* kCrystalFlagPattern = "%s/%s/%d/flag1_%%d.png";
constexpr float kMoveFrameSeconds = 0.1f;
constexpr float kAttackFrameSeconds = 0.08f;

// Death: the wreck plays once, lies, then fades.
constexpr float kDieScale = 1.6f;
constexpr float kDieFrameSeconds = 0.08f;
constexpr float kDieLieSeconds = 0.6f;
constexpr float kDieFadeSeconds = 0.6f;

// Floating income.
const engine::Vec2 kIncomeOffset(-20.0f, 20.0f);
constexpr float kIncomeIconScale = 0.68f;
constexpr float kIncomeGap = 6.0f;
constexpr int kIncomeDigits = 5;
constexpr float kIncomeScale = 0.48f;
// Equals the fade in, hold and fade out together, 0.7 + 0.6 + 0.7 seconds, so the income node is
// removed just as its rise ends. Change these times together.
constexpr float kIncomeRiseSeconds = 2.0f;
constexpr float kIncomeRise = 120.0f;
constexpr float kIncomeFadeSeconds = 0.7f;
constexpr float kIncomeHoldSeconds = 0.6f;

}  // namespace

void Harvester::playStandAction() {
  const BattleLogic* logic = getBattleLogic();
  // While the battle catches up no picture is started, so the layers keep what they last showed.
  if (logic != nullptr && logic->isRecovering()) return;
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
  updateGoods(kPlayStill, 0.0f);
}

void Harvester::playMoveAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayRepeat, kMoveFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayRepeat, kMoveFrameSeconds, 0.0f);
  // The flag gets the body's mode and frame time, so that it moves in step with the body and its
  // colour layer.
  updateGoods(kPlayRepeat, kMoveFrameSeconds);
}

void Harvester::playAttackAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayOnce, kAttackFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayOnce, kAttackFrameSeconds, 0.0f);
  // Chosen anew from the current load, so the flag can appear, change or vanish with a mining hit.
  updateGoods(kPlayOnce, kAttackFrameSeconds);
}

void Harvester::dieAndRemoveSelf() {
  if (goodsFlag_ != nullptr) goodsFlag_->setVisible(false);
  hideDisplays();
  // The death status is battle state: set whether or not the death is shown.
  enterDeathStatus();
  // A death that is not shown removes the unit at once. The status has already been set above, so
  // the battle goes on alike either way.
  if (!deathShown() || !SettingInfo::instance(true)->getEffectsOpen()) {
    removeFromParentAndCleanup(true);
    return;
  }
  const std::string pattern = getResourceFolder() + "/die/%d.png";
  engine::Animate* wreck = ActionFactory::createAnimate(getPlist(), pattern, kDieFrameSeconds, 0.0f);
  // Without a wreck animation there is nothing to wait for, so the unit goes immediately and no
  // sound is played.
  if (wreck == nullptr) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  // Must run before the remains are added, since they become a child too and would be hidden with
  // the others.
  for (engine::Node* child : getChildren()) child->setVisible(false);
  engine::Sprite* remains = createPicture(formatName(pattern.c_str(), 0));
  remains->setScale(kDieScale);
  remains->runAction(engine::Sequence::create(
      {wreck, engine::DelayTime::create(kDieLieSeconds), engine::FadeOut::create(kDieFadeSeconds)}));
  addChild(remains);
  // The unit stays as parent of the remains until their sequence is over. A wreck animation of 0.8
  // seconds gives 0.8 + 0.6 + 0.6 = 2.0 seconds; removing the unit sooner would take the remains
  // with it.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(wreck->getDuration() + kDieLieSeconds + kDieFadeSeconds), engine::RemoveSelf::create()}));
}

// Builds one node with an icon, a plus sign and the digits, then lets it rise and fade by itself.
// unLoadMineral calls it before clearing the load, because the amount is taken from there.
void Harvester::showDigingAnimate(int32_t amount, bool isGold) {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || !isPresentationOn() || !SettingInfo::instance(true)->getEffectsOpen()) return;
  const char* kind = isGold ? "Gold" : "Crystal";
  engine::Node* income = engine::Node::create();
  // The position is copied, not followed: the income rises from where the harvester unloaded, even
  // when it drives on.
  income->setPosition(getPosition() + kIncomeOffset);
  income->setLocalZOrder(getLocalZOrder());
  // Lets the fades of the income node reach its icon and digits, which have no actions of their
  // own.
  income->setCascadeOpacityEnabled(true);
  engine::Sprite* icon = createPicture(formatName("Harvester/moneyEffect/%s.png", kind));
  icon->setScale(kIncomeIconScale);
  income->addChild(icon);
  // Children keep their own sizes, but the icon is scaled, so its width is scaled here too. An
  // icon 50 wide gives 34 - 6 = 28 for the plus sign.
  float x = icon->getContentSize().width * kIncomeIconScale - kIncomeGap;
  engine::Sprite* plus = createPicture(formatName("Harvester/moneyEffect/%sNumAdd.png", kind));
  plus->setPositionX(x);
  income->addChild(plus);
  const std::string digits = std::to_string(amount);
  for (size_t i = 0; i < digits.size() && i < static_cast<size_t>(kIncomeDigits); ++i) {
    const int digit = digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0;
    engine::Sprite* number = createPicture(formatName("Harvester/moneyEffect/%sNum%d.png", kind, digit));
    // Moves on by the digit's own width and the gap before placing it. From 28, a digit 20 wide
    // lands at 54.
    x += number->getContentSize().width + kIncomeGap;
    number->setPositionX(x);
    income->addChild(number);
  }
  // Starts invisible, so that the fade in does not begin with a flash at full opacity.
  income->setOpacity(0);
  income->setScale(kIncomeScale);
  income->runAction(engine::Spawn::create(
      {engine::MoveBy::create(kIncomeRiseSeconds, engine::Vec2(0.0f, kIncomeRise)),
       engine::Sequence::create({engine::FadeIn::create(kIncomeFadeSeconds), engine::DelayTime::create(kIncomeHoldSeconds),
                                 engine::FadeOut::create(kIncomeFadeSeconds), engine::RemoveSelf::create()})}));
  // Goes to the battle's ground unit layer instead of becoming a child, so that hiding or removing
  // the harvester does not cut the income short.
  logic->addNode(income, kGroundUnitLayer);
}
