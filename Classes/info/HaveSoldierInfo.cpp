/*
 * Fills three lists from a soldier reply, answers lookups by linear search, and works out which
 * campaign stage awards a unit type. initInfo rebuilds a list only when its array is present,
 * reads modifications through setModifiedInfo, and switches the notification dot by the marked
 * types. Public lookups return copies, so a change to one reaches the store only through the
 * update methods, which write through findSoldier's pointer into the vector. getSoldierSourceStr
 * reads the CFGPve table instead of these lists.
 */
#include "info/HaveSoldierInfo.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

#include "foundation/CFGPve.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "info/RedPointInfo.h"

namespace {

int32_t intOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

HaveSoldierInfo::ModifiedAttribute readAttribute(const rapidjson::Value& entry) {
  HaveSoldierInfo::ModifiedAttribute attribute;
  attribute.id = intOf(entry, "I");
  attribute.valueS = intOf(entry, "S");
  attribute.valueA = intOf(entry, "A");
  attribute.valueIT1 = intOf(entry, "IT1");
  attribute.valueIN1 = intOf(entry, "IN1");
  attribute.valueIT2 = intOf(entry, "IT2");
  attribute.valueIN2 = intOf(entry, "IN2");
  return attribute;
}

// The stage's award text is parsed again on each call, so a search over the whole table costs one
// parse per stage that has awards.
bool awardsSoldier(const CFGPve& stage, int32_t type) {
  if (stage.awards.empty()) return false;
  std::vector<CommonAwardInfo> awards;
  getCommonAwardInfoByJson(stage.awards, awards);
  return std::any_of(awards.begin(), awards.end(), [type](const CommonAwardInfo& award) {
    // The id counts only together with the soldier kind: an award of another kind with the same
    // number does not match.
    return award.type == HaveSoldierInfo::kSoldierAwardType && award.id == type;
  });
}

}  // namespace

void HaveSoldierInfo::initInfo(const rapidjson::Value& data, int) {
  if (!data.IsObject()) return;
  if (const rapidjson::Value* marked = jsonArrayMember(data, "PA")) {
    markedTypes_.clear();
    for (const rapidjson::Value& type : marked->GetArray()) {
      markedTypes_.push_back(JsonSafeGetUtil<int>::individualityGetValue(type));
    }
    RedPointInfo& dots = *RedPointInfo::instance(true);
    if (markedTypes_.empty()) {
      dots.closeRedPoint(kMarkedTypesPoint);
    } else {
      dots.openRedPoint(kMarkedTypesPoint);
    }
  }
  if (const rapidjson::Value* soldiers = jsonArrayMember(data, "L")) {
    soldiers_.clear();
    for (const rapidjson::Value& entry : soldiers->GetArray()) {
      HaveSoldierItem item;
      if (const rapidjson::Value* modifications = jsonMember(entry, "SK")) {
        // The item is new for each entry, so this appending call starts from an empty list.
        setModifiedInfo(item.modifications, *modifications);
      }
      item.unitType = intOf(entry, "UT");
      item.valueLT = intOf(entry, "LT");
      item.valueUSK = intOf(entry, "USK");
      soldiers_.push_back(std::move(item));
    }
  }
  if (const rapidjson::Value* drawings = jsonArrayMember(data, "DI")) {
    drawings_.clear();
    for (const rapidjson::Value& entry : drawings->GetArray()) drawings_.push_back(intOf(entry, "I"));
  }
}

void HaveSoldierInfo::setModifiedInfo(std::vector<ModifiedInfo>& list, const rapidjson::Value& modifications) const {
  if (!modifications.IsArray()) return;
  for (const rapidjson::Value& entry : modifications.GetArray()) {
    ModifiedInfo modification;
    modification.id = intOf(entry, "I");
    modification.valueCF = intOf(entry, "CF");
    if (const rapidjson::Value* attributes = jsonArrayMember(entry, "AT")) {
      for (const rapidjson::Value& attribute : attributes->GetArray()) {
        modification.attributes.push_back(readAttribute(attribute));
      }
    }
    list.push_back(std::move(modification));
  }
}

// The pointer goes into soldiers_, so it must not be kept past a call that rebuilds the vector,
// such as initInfo.
HaveSoldierInfo::HaveSoldierItem* HaveSoldierInfo::findSoldier(int32_t type) {
  for (HaveSoldierItem& soldier : soldiers_) {
    if (soldier.unitType == type) return &soldier;
  }
  return nullptr;
}

HaveSoldierInfo::HaveSoldierItem HaveSoldierInfo::getSoldierItem(int32_t type) const {
  for (const HaveSoldierItem& soldier : soldiers_) {
    if (soldier.unitType == type) return soldier;
  }
  return HaveSoldierItem();
}

void HaveSoldierInfo::updateHaveSoldierItem(int32_t type, HaveSoldierItem item) {
  // The whole item is replaced, its unitType included: if that differs from `type`, the soldier is
  // found under the new type from then on.
  if (HaveSoldierItem* soldier = findSoldier(type)) *soldier = std::move(item);
}

HaveSoldierInfo::ModifiedInfo HaveSoldierInfo::getModifiedInfo(int32_t type, int32_t id) const {
  // The loop's range binds to a member of the temporary copy, which keeps the whole copy alive
  // until the loop ends.
  for (const ModifiedInfo& modification : getSoldierItem(type).modifications) {
    if (modification.id == id) return modification;
  }
  return ModifiedInfo();
}

void HaveSoldierInfo::updateModifiedAttributeInfo(int32_t type, int32_t id, const ModifiedAttribute& attribute) {
  HaveSoldierItem* soldier = findSoldier(type);
  if (soldier == nullptr) return;
  for (ModifiedInfo& modification : soldier->modifications) {
    if (modification.id != id) continue;
    for (ModifiedAttribute& held : modification.attributes) {
      if (held.id == attribute.id) {
        held = attribute;
        return;
      }
    }
    // The search stops at the first modification with this id, even if the attribute was not in
    // it.
    return;
  }
}

bool HaveSoldierInfo::isAssemblyByType(int32_t type) const {
  return std::find(markedTypes_.begin(), markedTypes_.end(), type) != markedTypes_.end();
}

std::string HaveSoldierInfo::getSoldierSourceStr(int32_t type) const {
  // The loop below reads CFGPve::array, so the table is loaded first.
  CFGPve::load(false);
  const LanguageManager& language = *LanguageManager::instance(true);
  std::string source;
  for (const CFGPve& stage : CFGPve::array) {
    if (!awardsSoldier(stage, type)) continue;
    // The chapter lookup takes the number less one: a stage of chapter 3 asks for the name of 2.
    std::string place = "[" + language.getChapterNameByChapterId(stage.chapter - 1) + "]";
    const std::string stageName = language.getStageNameByStageId(stage.id);
    if (!stageName.empty()) place += "[" + stageName + "]";
    // There is no break, so a later awarding stage overwrites the text of an earlier one.
    source = language.getLanguage("SoldierUI_tip", place);
  }
  return source;
}
