/*
 * Each group of cards comes from its own pass over the unit rows, so cards stay in row order
 * within a group and a held type without a row gives no card. The ids held are turned into sets
 * first, which also drops duplicates.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierCards.h"

#include <map>
#include <set>

namespace soldiercards {

std::vector<SoldierCell::SoldierCellData> fullList(const std::vector<CFGUnit>& rows,
                                                   const std::vector<CFGUnitPack>& packs, const Holdings& held) {
  std::vector<SoldierCell::SoldierCellData> cards = ownedList(rows, held.owned);
  const std::set<int32_t> drawings(held.drawings.begin(), held.drawings.end());
  // The drawing of each unit's first pack among the drawings held.
  std::map<int32_t, int32_t> drawingOf;
  for (const CFGUnitPack& pack : packs) {
    // emplace keeps an entry that is already there: with two held packs for unit 3, drawings 70
    // then 71, the card carries 70.
    if (drawings.count(pack.drawingId)) drawingOf.emplace(pack.unitType, pack.drawingId);
  }
  for (const CFGUnit& row : rows) {
    const auto found = drawingOf.find(row.id);
    if (found == drawingOf.end()) continue;
    // An empty canAssemble callback counts as not able to assemble.
    cards.push_back({row.id, false, found->second, false, held.canAssemble && held.canAssemble(row.id)});
  }
  const std::set<int32_t> owned(held.owned.begin(), held.owned.end());
  std::set<int32_t> campaign;
  for (int32_t type : held.campaign) {
    // Owned types drop out here, so a unit already won gets no campaign card.
    if (!owned.count(type)) campaign.insert(type);
  }
  for (const CFGUnit& row : rows) {
    if (campaign.count(row.id)) cards.push_back({row.id, false, 0, true, false});
  }
  return cards;
}

std::vector<SoldierCell::SoldierCellData> ownedList(const std::vector<CFGUnit>& rows,
                                                    const std::vector<int32_t>& owned) {
  const std::set<int32_t> types(owned.begin(), owned.end());
  std::vector<SoldierCell::SoldierCellData> cards;
  for (const CFGUnit& row : rows) {
    if (types.count(row.id)) cards.push_back({row.id, true, 0, false, false});
  }
  return cards;
}

}  // namespace soldiercards
