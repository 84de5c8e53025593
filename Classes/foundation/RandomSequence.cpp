/*
 * Hands out table entries through one shared position: from position 19 a draw gives 74, the next
 * gives 54 and leaves the position at 1.
 */
#include "foundation/RandomSequence.h"

namespace {

constexpr int32_t kSequence[20] = {54, 23, 73, 11, 33, 59, 92, 62, 88, 37, 40, 26, 81, 25, 74, 55, 36, 98, 8, 74};
constexpr uint32_t kLastIndex = 19;

uint32_t sequencePosition = 0;

}  // namespace

void Unil_setSrand(int position) { sequencePosition = static_cast<uint32_t>(position); }

int Util_random() {
  if (sequencePosition <= kLastIndex) return kSequence[sequencePosition++];
  sequencePosition = 1;
  return kSequence[0];
}
