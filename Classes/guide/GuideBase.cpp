/*
 * Moves a tutorial from row to row; end() runs first, while row_ still holds the old step.
 */
#include "guide/GuideBase.h"

#include "foundation/CFGGuide.h"

void GuideBase::run(RunType type) {
  runType_ = type;
  guiding_ = true;
}

void GuideBase::setGuideId(int id) {
  const CFGGuide* row = CFGGuide::getConfig(id);
  if (!row) return;
  row_ = *row;
  hasRow_ = true;
  guideId_ = id;
}

void GuideBase::nextStep() {
  end();
  const int next = hasRow_ ? row_.nextId : 0;
  if (next == 0) {
    finish();
    return;
  }
  // Only the row changes; getGuideId keeps the id given to setGuideId.
  if (const CFGGuide* row = CFGGuide::getConfig(next)) row_ = *row;
  execute_ = true;
}

void GuideBase::rollBackStep(int id) {
  end();
  if (const CFGGuide* row = CFGGuide::getConfig(id)) {
    row_ = *row;
    hasRow_ = true;
  }
  execute_ = true;
}
