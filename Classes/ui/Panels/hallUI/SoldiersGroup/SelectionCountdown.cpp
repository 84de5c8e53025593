/*
 * Advances the count by one step and shows it either as digits or as an animated picture.
 */
#include "ui/Panels/hallUI/SoldiersGroup/SelectionCountdown.h"

#include <cstdio>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"

namespace soldiersgroup {

void countdownStep(int& seconds, engine::Label* digits, engine::Sprite* picture) {
  // 6 becomes 5 and switches to the picture; 0 stays 0, and a further call plays its picture
  // again.
  if (seconds > 0) --seconds;
  if (seconds > kPictureSeconds) {
    if (picture) picture->setVisible(false);
    if (digits) {
      digits->setVisible(true);
      digits->setString(std::to_string(seconds));
    }
    return;
  }
  if (!picture) return;
  // Ends the former step's animation, which would otherwise go on changing scale and opacity.
  picture->stopAllActions();
  if (digits) digits->setVisible(false);
  char frame[32];
  std::snprintf(frame, sizeof frame, kCountdownFrame, seconds);
  picture->setSpriteFrame(frame);
  picture->setVisible(true);
  picture->setOpacity(0);
  picture->setScale(5.0f);
  // The parts add up to 0.69 seconds (0.06 + 0.04 + 0.04 + 0.49 + 0.06), so the picture has faded
  // before the next step a second later.
  picture->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::ScaleTo::create(0.06f, 0.8f), engine::FadeIn::create(0.06f)}),
       engine::ScaleTo::create(0.04f, 1.3f), engine::ScaleTo::create(0.04f, 1.0f), engine::DelayTime::create(0.49f),
       engine::Spawn::create({engine::ScaleTo::create(0.06f, 2.0f), engine::FadeOut::create(0.06f)})}));
}

}  // namespace soldiersgroup
