#include "foundation/CFGMission.h"

#include "foundation/CSVRowCursor.h"

void CFGMission::readColumns(CSVRowCursor& cells) {
  cells >> missionId >> value1 >> text2 >> level >> missionType >> kind >> value6 >> params >> targetKey >> awards;
}
