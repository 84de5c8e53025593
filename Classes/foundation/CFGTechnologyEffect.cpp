/*
 * Loads the bonuses a technology gives to a unit type, finds them by that pair of ids and rescales
 * hit points when a maximum changes.
 */
#include "foundation/CFGTechnologyEffect.h"

#include "foundation/CFGTableLoader.h"
#include "foundation/LogicMath.h"

std::vector<CFGTechnologyEffect> CFGTechnologyEffect::array;
bool CFGTechnologyEffect::loaded = false;

void CFGTechnologyEffect::load(bool force) {
  // This row has no field named id, so keepNonZeroId would not compile for it.
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGTechnologyEffect.data", true,
                           [](const CFGTechnologyEffect& row) { return row.technologyId != 0; });
}

void CFGTechnologyEffect::readColumns(CSVRowCursor& cells) {
  cells >> technologyId >> unitType >> name >> effectKind >> speed >> turnSpeed >> viewRange
       >> minRange >> maxRange >> hp >> value10 >> value11 >> value12 >> value13 >> armourFactors
       >> counterStealth;
}

const CFGTechnologyEffect* CFGTechnologyEffect::getConfig(int technologyId, int unitType) {
  load(false);
  for (const CFGTechnologyEffect& row : array) {
    if (row.technologyId == technologyId && row.unitType == unitType) return &row;
  }
  return nullptr;
}

const std::vector<CFGTechnologyEffect>& CFGTechnologyEffect::rows() {
  load(false);
  return array;
}

int CFGTechnologyEffect::rescaleHitPoints(int hitPoints, int oldMaximum, int newMaximum) {
  if (oldMaximum <= 0) return hitPoints;
  // Dividing as float keeps the share: 50 of 200 with a new maximum of 300 gives 0.25 * 300 = 75,
  // where integer division would give 0.
  const float scaled = static_cast<float>(hitPoints) / static_cast<float>(oldMaximum) * static_cast<float>(newMaximum);
  return logicmath::toInt(scaled);
}
