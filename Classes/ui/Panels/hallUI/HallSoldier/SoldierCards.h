#pragma once
// The unit collection's card list, from a kind tab's unit rows in display
// order and what the player holds: the owned units, then one card for each
// unit held as a drawing (the first pack of the unit among the drawings, in
// pack table order), then the campaign units not owned. Ownership is not
// looked at again between the groups: an owned unit with a drawing, and a
// campaign unit with one, get two cards each.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCell.h"

namespace soldiercards {

struct Holdings {
  std::vector<int32_t> owned;  // unit types
  std::vector<int32_t> drawings;  // drawing item ids
  std::vector<int32_t> campaign;  // the campaign's unit types
  std::function<bool(int32_t unitType)> canAssemble;
};

std::vector<SoldierCell::SoldierCellData> fullList(const std::vector<CFGUnit>& rows,
                                                   const std::vector<CFGUnitPack>& packs, const Holdings& held);
// The owned units alone, in the rows' order.
std::vector<SoldierCell::SoldierCellData> ownedList(const std::vector<CFGUnit>& rows,
                                                    const std::vector<int32_t>& owned);

}  // namespace soldiercards
