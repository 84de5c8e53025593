#pragma once
// What the player owns for the backpack screens: materials by material type
// with their held counts, the units and drawings owned and the drawing design
// in progress; and the questions those screens ask of the item and unit-pack
// tables (drawing tabs, prices, the units that use an item).
//
// Materials are kept as item ids, looked up in the item table on every read:
// the hall's set-up empties and reloads the tables, which no held row
// reference would survive. The held count lives in the item row's `count`
// (other screens read it there), so after such a reload it reads the table
// file's value until the next inventory reply.
//
// The inventory and drawing replies come from the servers: members that are
// absent or of the wrong kind read as 0 (or are skipped in a list of ids).
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/CFGItem.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/ItemTypes.h"
#include "foundation/Singleton.h"

// A price: the currency and the amount; {CoinTypeNone, 0} when there is none.
struct CoinPrice {
  int32_t coinType = CoinTypeNone;
  int32_t amount = 0;
};

class BackpackInfo : public Singleton<BackpackInfo> {
 public:
  // The drawing tabs are 0, 1 and 2 (CFGUnitPack::getTab).
  static constexpr int16_t kTabCount = 3;

  // Empty, then the unit-pack table copied (GetAllSoldierType).
  BackpackInfo();
  virtual ~BackpackInfo();

  // Copies the whole unit-pack table again, loading it first.
  void GetAllSoldierType();

  // The inventory reply's "data" of one material tab: its "L" list of
  // {"ID", "N"} replaces the material list of `type`, each known item's held
  // count set to its "N"; ids the item table lacks are skipped.
  void setMyMaterialinfo(int type, const rapidjson::Value& data);
  // Lowers the held count of the first `itemId` of the list by `used`; an
  // item left with 0 or less leaves the list.
  void updateMateriainfoByIdAndType(int itemId, int type, int16_t used);
  // The material list of `type` as current copies of the item rows (an item
  // the reloaded table no longer has is left out). Asking for a type creates
  // its empty list.
  std::vector<CFGItem> getMyMaterialinfoByType(int type);
  // The position of the first `itemId` in the list of `type`; 0 when absent.
  int getIndexByIdAndType(int itemId, int type) const;

  // The drawing information reply's "data": units owned ("U"), drawings owned
  // ("D") and the design running ("I", seconds left "T").
  void setDrawinginfo(const rapidjson::Value& data);
  bool isHaveSoldier(int unitType) const;
  // Whether the player holds the drawing of some pack of the unit.
  bool isHaveDrawing(int unitType) const;
  // Adds a drawing unless it is 0 or already owned.
  void addHaveDrawing(int drawingId);

  // The packs of tab 0, 1 or 2 whose unit the player neither owns nor holds
  // a drawing of, in table order; none for another tab.
  std::vector<CFGUnitPack> GetSoldierByType(int tab) const;
  // The tab the drawing design screen opens on: the running design's, else
  // `tab` when it offers something, else the first tab that does (0 when none).
  int16_t gotowhichTab(int16_t tab) const;
  // The tab of the first pack of the drawing: 1 or 2, else 0.
  int16_t getTabIndexBy(int drawingId) const;
  // The position of the first pack of the drawing in `list`; 0 when absent.
  int16_t getListIndexBy(int drawingId, std::vector<CFGUnitPack> list) const;
  // The first pack of the drawing, or null. It lives until GetAllSoldierType runs again.
  const CFGUnitPack* GetCfgByDrawingId(int drawingId) const;

  // The item's kind counted from 0; 0 when the item table lacks it.
  int getItemTypeByItemid(int itemId) const;
  // Buying: diamonds, else crystal, else gold, whichever price is above 0.
  // Selling: crystal, else gold. An item the table lacks costs nothing.
  CoinPrice getBuyCoinType(int itemId) const;
  CoinPrice getSellCoinType(int itemId) const;
  // "usedsoldier" and the names of the units whose designs use the item; "".
  std::string getUsedSoldierName(int itemId) const;

  const std::vector<CFGUnitPack>& getPacks() const { return packs_; }
  const std::vector<int32_t>& getOwnedUnits() const { return ownedUnits_; }
  const std::vector<int32_t>& getOwnedDrawings() const { return ownedDrawings_; }
  int32_t getDesignDrawingId() const { return designDrawingId_; }
  void setDesignDrawingId(int32_t drawingId) { designDrawingId_ = drawingId; }
  int32_t getDesignTimeLeft() const { return designTimeLeft_; }
  void setDesignTimeLeft(int32_t seconds) { designTimeLeft_ = seconds; }

 private:
  std::vector<CFGUnitPack> packs_;
  std::vector<int32_t> ownedUnits_;
  std::vector<int32_t> ownedDrawings_;
  // Material type -> item ids, in the order of the last inventory reply.
  std::map<int16_t, std::vector<int32_t>> materials_;
  int32_t designDrawingId_ = 0;
  int32_t designTimeLeft_ = 0;
};
