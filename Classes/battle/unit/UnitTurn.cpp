/*
 * Turns a unit step by step through a list of directions on a 16-step circle. The list and the
 * duration are worked out together when the action is created; each update then maps progress to a
 * list index and sets that direction on the body, the gun or both.
 */
#include "battle/unit/UnitTurn.h"

#include <cmath>
#include <cstdlib>

#include "battle/unit/Unit.h"
#include "foundation/LogicMath.h"

float UnitTurn::countDuration(int16_t from, int16_t to, float speed, bool allDirections, bool forward,
                              std::vector<int16_t>* directions) {
  if (speed <= 0.0f || from == to) {
    if (directions != nullptr) directions->assign(1, to);
    return 0.0f;
  }
  const int diff = to - from;
  int count = std::abs(diff);
  int step = diff > 0 ? 1 : -1;
  // More than half the circle is shorter the other way: 14 to 2 differs by 12, so it becomes 4
  // steps upwards, giving 15, 0, 1, 2.
  if (count > 8) {
    count = 16 - count;
    step = -step;
  }
  if (directions != nullptr) {
    directions->clear();
    for (int i = 1; i <= count; ++i) {
      int h = forward ? from + step * i : from - step * i;
      if (!allDirections && h % 2 != 0) continue;  // eight-direction units skip odd steps
      if (h < 0) h += 16;
      if (h > 16) h -= 16;
      h %= 16;
      directions->push_back(static_cast<int16_t>(h));
    }
  }
  // Skipped odd steps still count, so both kinds of unit take equally long for the same turn.
  return static_cast<float>(count) / speed;
}

UnitTurn* UnitTurn::create(FLAG flag, int16_t from, int16_t to, float speed, bool allDirections, bool forward) {
  std::vector<int16_t> directions;
  const float duration = countDuration(from, to, speed, allDirections, forward, &directions);
  return autoreleased(new UnitTurn(flag, duration, std::move(directions)));
}

void UnitTurn::update(float progress) {
  if (directions_.empty() || target_ == nullptr) return;
  const int count = static_cast<int>(directions_.size());
  int index = logicmath::toInt(std::floor(static_cast<float>(count) * progress));
  // Progress 1 yields count itself, one past the last entry.
  if (index > count - 1) index = count - 1;
  if (index < 0) index = 0;
  if (index == lastIndex_) return;
  lastIndex_ = static_cast<int16_t>(index);
  const int16_t direction = directions_[static_cast<size_t>(index)];
  if (flag_ == BODY) {
    target_->setDirection(direction);
  } else if (flag_ == GUN) {
    target_->setDirectionGun(direction);
  } else {
    target_->setDirection(direction);
    target_->setDirectionGun(direction);
  }
}
