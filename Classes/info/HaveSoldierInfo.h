#pragma once
// What the player owns on the soldier screens: the soldiers with their
// modifications (skins and the attribute changes each carries), the unit
// types the server marks (its "PA" list, which also drives notification dot
// 3) and the drawings. Filled from the soldier replies, changed in place by
// the modification screens; every lookup answers a copy.
//
// It also names the campaign stage that awards a soldier, for the soldier
// screens' "where to win it" text. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"

class HaveSoldierInfo : public Singleton<HaveSoldierInfo> {
 public:
  struct ModifiedAttribute {
    int32_t id = 0;  // "I": the key of updates
    int32_t valueS = 0;    // "S"
    int32_t valueA = 0;    // "A"
    int32_t valueIT1 = 0;  // "IT1"
    int32_t valueIN1 = 0;  // "IN1"
    int32_t valueIT2 = 0;  // "IT2"
    int32_t valueIN2 = 0;  // "IN2"
  };

  // One modification (a skin) of a soldier.
  struct ModifiedInfo {
    int32_t id = 0;       // "I"
    int32_t valueCF = 0;  // "CF"
    std::vector<ModifiedAttribute> attributes;  // "AT"
  };

  struct HaveSoldierItem {
    int32_t unitType = 0;  // "UT": the key of every lookup
    int32_t valueLT = 0;   // "LT"
    int32_t valueUSK = 0;  // "USK"
    std::vector<ModifiedInfo> modifications;  // "SK"
  };

  // The notification dot the marked types switch.
  static constexpr int32_t kMarkedTypesPoint = 3;
  // The award kind of a soldier in a stage's award list.
  static constexpr int32_t kSoldierAwardType = 4;

  HaveSoldierInfo() = default;
  virtual ~HaveSoldierInfo() = default;

  // A soldier reply's "data": "PA" replaces the marked types and opens dot 3
  // when it lists any, closes it when it is empty; "L" replaces the soldiers;
  // "DI" replaces the drawings. Absent members change nothing; a value that
  // is not an object changes nothing. The integer is not used.
  void initInfo(const rapidjson::Value& data, int unused = 0);
  // Appends one modification per element of `modifications`, with its attributes.
  void setModifiedInfo(std::vector<ModifiedInfo>& list, const rapidjson::Value& modifications) const;

  std::vector<HaveSoldierItem> getHaveSoldierList() const { return soldiers_; }
  // The first soldier of the type; an empty item (type 0) when none.
  HaveSoldierItem getSoldierItem(int32_t type) const;
  // Replaces the first soldier of the type, modifications included; nothing when none.
  void updateHaveSoldierItem(int32_t type, HaveSoldierItem item);
  // The soldier's first modification of `id`; an empty one when none.
  ModifiedInfo getModifiedInfo(int32_t type, int32_t id) const;
  // Overwrites the attribute of the same id in that modification; a missing
  // soldier, modification or attribute changes nothing (nothing is added).
  void updateModifiedAttributeInfo(int32_t type, int32_t id, const ModifiedAttribute& attribute);
  bool isAssemblyByType(int32_t type) const;
  std::vector<int32_t> getRawingList() const { return drawings_; }

  // "SoldierUI_tip" naming the last stage, in table order, whose awards hold
  // the soldier: "[chapter]" followed by "[stage]" when the stage has a name.
  // "" when no stage awards it.
  std::string getSoldierSourceStr(int32_t type) const;

 private:
  HaveSoldierItem* findSoldier(int32_t type);

  std::vector<HaveSoldierItem> soldiers_;
  std::vector<int32_t> markedTypes_;
  std::vector<int32_t> drawings_;
};
