#pragma once
// The player's hall technologies as the game server last reported them: one
// record per row of the technology table (CFGSkillDevelop), in table order,
// each with the level reached and the times of a running research and of a
// running upgrade. The technology screen reads the records by index and
// counts the times down itself. Main thread only.
#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"

class TechnologyInfo : public Singleton<TechnologyInfo> {
 public:
  struct TechnologyItem {
    int32_t id = 0;            // the technology id ("SI" in replies)
    int32_t level = -1;        // "LV"; -1 until a reply has named the technology
    int32_t researchTime = 0;  // "LT" of its "D" entry: a research in progress
    int32_t upgradeTime = 0;   // "LT" of its "U" entry: an upgrade in progress
  };

  // One record per table row with a positive id, level -1, no times.
  TechnologyInfo();
  virtual ~TechnologyInfo() = default;

  // The "data" object of a technology reply (list, research and upgrade
  // replies alike): "L" sets the level of each technology it names and ends
  // its times, "D" sets research times, "U" upgrade times. Each is a list of
  // {"SI", ...}; "D" may also be a single object, a list of one. An absent
  // member changes nothing, and so does a technology a list does not name.
  void initInfo(const rapidjson::Value& data);
  std::vector<TechnologyItem> getTechnologyList() const { return items_; }
  // Overwrites the record at `index` (an index of getTechnologyList); another
  // index changes nothing.
  void setTechnologyItem(TechnologyItem item, int index);

 private:
  std::vector<TechnologyItem> items_;
};
