#pragma once
// Every item a player can hold: kind, prices, selling prices, how close two
// friends must be to trade it, which unit types it serves and the exchange
// groups it belongs to. Keeps every row.
// The backpack overwrites `count` with the number the player holds.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGItem {
 public:
  int id = 0;  // item id
  std::string itemText;  // kept with the row
  int kind = 0;  // item kind counted from 1; kind 2 with an id above 39999 can be traded
  int count = 0;  // held count: the file's value until the backpack writes it
  int value4 = 0;  // read by item screens
  int value5 = 0;  // read by item screens
  int buyDiamond = 0;  // buy price in diamonds; 0 or less: not for sale in them
  int buyCrystal = 0;  // buy price in crystal
  int buyGold = 0;  // buy price in gold
  int sellCrystal = 0;  // crystal paid when the item is sold
  int sellGold = 0;  // gold paid when the item is sold
  int value11 = 0;  // kept with the row
  int value12 = 0;  // kept with the row
  int value13 = 0;  // kept with the row
  int value14 = 0;  // kept with the row
  std::string text15;  // kept with the row
  int tradeIntimacy = 0;  // friendship intimacy needed to give or trade the item
  std::string unitTypes;  // comma-separated unit type ids the item serves
  // The alliance exchange's groups: two items may be swapped between members
  // when both have the same group set to 1.
  int exchangeGroup1 = 0;
  int exchangeGroup2 = 0;
  int exchangeGroup3 = 0;
  std::string text21;  // kept with the row
  std::string text22;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGItem> array;
  static bool loaded;
  // Reads "csv/CFGItem.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of an item id, loading the table first; null when none. Not
  // const: the backpack writes the held count. The pointer lives until the
  // table is cleared.
  static CFGItem* getConfig(int id);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
