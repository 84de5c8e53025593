#include "info/TechnologyInfo.h"

#include <rapidjson/document.h>

#include "foundation/CFGSkillDevelop.h"
#include "foundation/JsonSafeGetUtil.h"

namespace {

// The first entry of `list`, an array of objects, whose "SI" is `id`; null
// when none. With `oneMayStandAlone` a single object counts as a list of one.
const rapidjson::Value* entryOf(const rapidjson::Value& list, int32_t id, bool oneMayStandAlone) {
  if (oneMayStandAlone && list.IsObject()) return JsonSafeGetUtil<int>::get(list, "SI") == id ? &list : nullptr;
  if (!list.IsArray()) return nullptr;
  for (const rapidjson::Value& entry : list.GetArray()) {
    if (entry.IsObject() && JsonSafeGetUtil<int>::get(entry, "SI") == id) return &entry;
  }
  return nullptr;
}

}  // namespace

TechnologyInfo::TechnologyInfo() {
  CFGSkillDevelop::load(false);
  for (const CFGSkillDevelop& row : CFGSkillDevelop::array) {
    if (row.id > 0) items_.push_back({row.id, -1, 0, 0});
  }
}

void TechnologyInfo::initInfo(const rapidjson::Value& data) {
  if (const rapidjson::Value* levels = jsonMember(data, "L")) {
    for (TechnologyItem& item : items_) {
      const rapidjson::Value* entry = entryOf(*levels, item.id, false);
      if (entry == nullptr) continue;
      item.level = JsonSafeGetUtil<int>::get(*entry, "LV");
      item.researchTime = 0;
      item.upgradeTime = 0;
    }
  }
  // The running research may come as one object instead of a list.
  if (const rapidjson::Value* research = jsonMember(data, "D")) {
    for (TechnologyItem& item : items_) {
      if (const rapidjson::Value* entry = entryOf(*research, item.id, true)) {
        item.researchTime = JsonSafeGetUtil<int>::get(*entry, "LT");
      }
    }
  }
  if (const rapidjson::Value* upgrades = jsonMember(data, "U")) {
    for (TechnologyItem& item : items_) {
      if (const rapidjson::Value* entry = entryOf(*upgrades, item.id, false)) {
        item.upgradeTime = JsonSafeGetUtil<int>::get(*entry, "LT");
      }
    }
  }
}

void TechnologyInfo::setTechnologyItem(TechnologyItem item, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return;
  items_[static_cast<size_t>(index)] = item;
}
