/*
 * Sets up the mutant bug and plays its crawl on the body and colour layers.
 */
#include "battle/unit/MutantBug.h"

#include "battle/unit/MuzzleTables.h"

namespace {
constexpr float kCrawlFrameSeconds = 0.12f;
}  // namespace

MutantBug::MutantBug() {
  setType(unittype::kMutantBug);
  setResourceFolder("MutantBug");
}

MutantBug* MutantBug::create() { return initAutoreleased(new MutantBug()); }

const std::vector<MuzzleSparkInfo>& MutantBug::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::mutantBug();
}

// Both layers take the same direction, repeat mode and frame time, so the colour stays in step
// with the body beneath it.
void MutantBug::playMoveAction() {
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayRepeat, kCrawlFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayRepeat, kCrawlFrameSeconds, 0.0f);
}
