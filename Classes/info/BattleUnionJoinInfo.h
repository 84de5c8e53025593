#pragma once
// For a player without an alliance: the alliances that can be joined or were
// found by a search, and the rules for creating one (name length, creation
// cost). Filled from the message server's alliance-list replies, changed
// locally after an action on one alliance. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"

class BattleUnionJoinInfo : public Singleton<BattleUnionJoinInfo> {
 public:
  struct BattleUnionJoinItem {
    int32_t allianceId = 0;     // "CID"
    std::string name;           // "CNN"
    int32_t emblem = 0;         // "CPT"
    int32_t memberCount = 0;    // "CNUM"
    int32_t joinCondition = 0;  // "CJS"
    int32_t joinPoints = 0;     // "CJP"
    int32_t valueCCT = 0;       // "CCT"
    int32_t inviteId = 0;       // "JID"
    int32_t applyId = 0;        // "AID"
    int32_t valueAVGP = 0;      // "AVGP"
  };

  BattleUnionJoinInfo() = default;
  virtual ~BattleUnionJoinInfo() = default;

  void reset() { alliances_.clear(); }
  // The alliance-list reply's "data": the list ("LS") replaces the alliances,
  // the rules ("CFG") update the name limits, the creation cost and the points
  // needed to join. A reply that is not an object changes nothing.
  void initInfo(const rapidjson::Value& data);

  std::vector<BattleUnionJoinItem> getBattleUnionJoinList() const { return alliances_; }
  // Overwrites the first alliance of the item's id; nothing when absent.
  void updateItemByCid(const BattleUnionJoinItem& item);
  void removeItemByCid(int32_t allianceId);

  int32_t getNameMax() const { return nameMax_; }
  int32_t getNameMin() const { return nameMin_; }
  int32_t getJoinPoints() const { return joinPoints_; }
  // The currency of the creation cost (1, 2 or 3; 0 when none) and its amount.
  int32_t getCreateCoinType() const { return createCoinType_; }
  int32_t getCreateCost() const { return createCost_; }

 private:
  int32_t nameMax_ = 0;
  int32_t nameMin_ = 0;
  int32_t joinPoints_ = 0;
  int32_t createCoinType_ = 0;
  int32_t createCost_ = 0;
  std::vector<BattleUnionJoinItem> alliances_;
};
