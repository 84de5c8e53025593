#include "foundation/CFGRobotLevel.h"

#include <cstdint>

#include "foundation/CFGTableLoader.h"

std::vector<CFGRobotLevel> CFGRobotLevel::array;
bool CFGRobotLevel::loaded = false;

void CFGRobotLevel::load(bool force) {
  CFGTableLoader::loadRows(array, loaded, force, "csv/CFGRobotLevel.data", true,
                           CFGTableLoader::keepNonZeroId<CFGRobotLevel>);
}

void CFGRobotLevel::readColumns(CSVRowCursor& cells) {
  cells >> id >> reactMin >> reactMax >> eventMode >> allyHelp >> value5 >> value6 >> counterTrain
       >> muster >> value9;
}

const CFGRobotLevel* CFGRobotLevel::getConfig(int level) {
  load(false);
  for (const CFGRobotLevel& row : array) {
    if (row.id == level) return &row;
  }
  return nullptr;
}

namespace {

// Product modulo 2^32, as 32-bit signed arithmetic wraps on every client.
int32_t wrappingProduct(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

int CFGRobotLevel::getReactTime(int playerIndex, int seed) const {
  const int64_t span = static_cast<int64_t>(reactMax) - reactMin;
  const int64_t steps = span / 25;
  if (steps <= 0 || steps > INT32_MAX) return reactMin;
  const int32_t product = wrappingProduct(wrappingProduct(playerIndex, playerIndex), seed);
  // A product that wrapped negative still picks a step inside the span: the
  // remainder is taken non-negative, so the delay never falls below its minimum.
  const int32_t stepCount = static_cast<int32_t>(steps);
  const int32_t step = (product % stepCount + stepCount) % stepCount;
  return static_cast<int>(static_cast<int64_t>(reactMin) + static_cast<int64_t>(step) * 25);
}
