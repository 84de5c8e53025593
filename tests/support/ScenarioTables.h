#pragma once
// The configuration tables of a scenario (a test, a tool's battle, a
// benchmark): the loaded rows held aside while the scenario's own rows stand
// in their place, and the production rows scenarios build.
// Header only: the tools that build without the tests use it too.
#include <cstdint>
#include <type_traits>

#include "foundation/CFGMap.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"

namespace testsupport {

// Where a table keeps its rows: `array`, or `single` for a one-row table.
template <class Table, class = void>
struct TableRowsOf {
  static auto& rows() { return Table::array; }
};
template <class Table>
struct TableRowsOf<Table, std::void_t<decltype(Table::single)>> {
  static auto& rows() { return Table::single; }
};

// A copy of a table's rows and loaded flag, put back when it goes.
template <class Table>
class HeldTable {
 public:
  HeldTable() : rows_(TableRowsOf<Table>::rows()), loaded_(Table::loaded) {}
  ~HeldTable() {
    TableRowsOf<Table>::rows() = rows_;
    Table::loaded = loaded_;
  }
  HeldTable(const HeldTable&) = delete;
  HeldTable& operator=(const HeldTable&) = delete;

 private:
  std::remove_reference_t<decltype(TableRowsOf<Table>::rows())> rows_;
  bool loaded_;
};

// Several tables held at once.
template <class... Tables>
class HeldTables : private HeldTable<Tables>... {};

// Makes the unit row one that `building` trains in `time` ms for the costs
// and the population given.
inline CFGUnit& trainedAt(CFGUnit& row, int32_t building, int32_t time, int32_t gold, int32_t crystal,
                          int16_t population) {
  row.buildingType = building;
  row.buildTime = time;
  row.gold = gold;
  row.crystal = crystal;
  row.population = population;
  return row;
}

// A map row of `seats` players offering the room types of `roomTypes`
// ("201,41"), its picture and data numbered 1000 + id.
inline CFGMap mapRow(int id, short seats, const char* roomTypes) {
  CFGMap row;
  row.id = id;
  row.value3 = seats;
  row.mapDataId = 1000 + id;
  row.text12 = roomTypes;
  return row;
}

// Adds a technology that `building` researches in `time` ms for `gold`.
inline CFGTechnology& addTechnology(int32_t id, int32_t building, int32_t time, int32_t gold) {
  CFGTechnology row;
  row.id = id;
  row.buildingType = building;
  row.researchTime = time;
  row.gold = gold;
  CFGTechnology::array.push_back(row);
  return CFGTechnology::array.back();
}

}  // namespace testsupport
