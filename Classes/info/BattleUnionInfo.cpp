/*
 * Keeps an alliance's members and applicants in one sorted list, beside a head count per job and
 * the alliance's details and limits. Server replies fill all of it through initInfo, a page of
 * members at a time; the update and remove methods then apply single changes without a new reply.
 * The head counts are not derived from the list, which may hold only some pages, so each method
 * that changes a job must adjust them itself. Applicants share the list but are not counted until
 * they become members.
 */
#include "info/BattleUnionInfo.h"

#include <algorithm>
#include <cstdint>

#include <rapidjson/document.h>

#include "foundation/ItemTypes.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TextBound.h"
#include "info/PlayerInfo.h"

namespace {

constexpr int32_t kFirstPage = 1;
constexpr int32_t kPageSize = 20;
// Indexed by currency minus one, so the currencies looped over in initInfo must stay within 1 to
// 3.
constexpr const char* const kCurrencyKeys[] = {"1", "2", "3"};

int32_t replyInt(const rapidjson::Value& object, const char* member) { return JsonSafeGetUtil<int>::get(object, member); }
std::string replyText(const rapidjson::Value& object, const char* member) {
  return JsonSafeGetUtil<std::string>::get(object, member);
}

// Counts come from the server: sums and changes saturate instead of overflowing.
int32_t saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Guards the job counts, which are indexed by job minus one.
bool isJob(int32_t job) { return job >= BattleUnionInfo::kJobLeader && job <= BattleUnionInfo::kJobMember; }

BattleUnionInfo::BattleUnionItem itemOf(const rapidjson::Value& entry) {
  BattleUnionInfo::BattleUnionItem item;
  item.memberId = replyInt(entry, "MID");
  item.playerId = replyText(entry, "PID");
  item.serverId = replyInt(entry, "SID");
  item.job = replyInt(entry, "MJ");
  item.status = replyInt(entry, "MS");
  item.valueMI = replyInt(entry, "MI");
  item.online = replyInt(entry, "MON");
  item.nickname = kNicknameBound.member(entry, "PNN");
  item.title = replyInt(entry, "PT");
  item.headFrame = replyInt(entry, "PF");
  item.head = replyInt(entry, "PP");
  item.sex = replyInt(entry, "PSX");
  item.applyId = replyInt(entry, "AID");
  return item;
}

}  // namespace

BattleUnionInfo::BattleUnionInfo() { reset(); }

// Restarts only the paging and the list; head counts, own job, alliance details and limits keep
// their values.
void BattleUnionInfo::reset() {
  page_ = kFirstPage;
  pageSize_ = kPageSize;
  lastPageCount_ = 0;
  members_.clear();
}

// Each block is read on its own, so a reply without one keeps that block's earlier values. Member
// pages add up until reset clears them.
void BattleUnionInfo::initInfo(const rapidjson::Value& data) {
  if (!data.IsObject()) return;
  lastPageCount_ = 0;
  if (const rapidjson::Value* list = jsonArrayMember(data, "LS")) {
    for (const rapidjson::Value& entry : list->GetArray()) {
      const BattleUnionItem item = itemOf(entry);
      if (!isItemByPid(item)) members_.push_back(item);
      // Counts entries received, not rows added: a page of 20 with 3 players already listed adds
      // 17 rows but counts 20.
      ++lastPageCount_;
    }
    sortMembers();
  }
  if (const rapidjson::Value* ownJob = jsonMember(data, "MYCJ")) {
    jobTitle_ = JsonSafeGetUtil<int>::individualityGetValue(*ownJob);
  }
  if (const rapidjson::Value* counts = jsonObjectMember(data, "MBNUM")) {
    for (int32_t job = kJobLeader; job <= kJobMember; ++job) {
      population_[job - 1] = replyInt(*counts, std::to_string(job).c_str());
    }
  }
  if (const rapidjson::Value* alliance = jsonObjectMember(data, "CJA")) {
    joinCondition_ = replyInt(*alliance, "JS");
    joinPoints_ = replyInt(*alliance, "JP");
    name_ = kAllianceNameBound.member(*alliance, "NN");
    emblem_ = replyInt(*alliance, "PT");
    level_ = replyInt(*alliance, "ILV");
    valueASIL_ = replyInt(*alliance, "ASIL");
    valueIL_ = replyInt(*alliance, "IL");
    valueUSIL_ = replyInt(*alliance, "USIL");
    valueILT_ = replyInt(*alliance, "ILT");
    allianceId_ = replyInt(*alliance, "CID");
  }
  if (const rapidjson::Value* rules = jsonObjectMember(data, "CFG")) {
    maxJob2_ = replyInt(*rules, "MaxL");
    maxJob3_ = replyInt(*rules, "MaxE");
    maxMembers_ = replyInt(*rules, "MaxM");
    if (const rapidjson::Value* dl = jsonObjectMember(*rules, "DL")) {
      dlMin_ = replyInt(*dl, "Min");
      dlMax_ = replyInt(*dl, "Max");
      dlRate_ = replyInt(*dl, "Rate");
    }
    if (const rapidjson::Value* costs = jsonObjectMember(*rules, "MC")) {
      // Emptied only once new costs are present, so they replace the old ones instead of piling
      // up. A currency without a key gets no entry.
      mcCosts_.clear();
      for (int currency = CoinTypeDiamond; currency <= CoinTypeGold; ++currency) {
        const char* key = kCurrencyKeys[currency - 1];
        if (costs->HasMember(key)) mcCosts_.push_back({ItemTypeCoin, currency, replyInt(*costs, key)});
      }
    }
    if (const rapidjson::Value* names = jsonObjectMember(*rules, "CN")) {
      nameMin_ = replyInt(*names, "Min");
      nameMax_ = replyInt(*names, "Max");
    }
  }
}

int32_t BattleUnionInfo::getBattleUnionNum() const {
  int64_t sum = 0;
  for (const int32_t count : population_) sum += count;
  return saturated(sum);
}

int32_t BattleUnionInfo::getPopulationWithUnionRank(int32_t job) const {
  return isJob(job) ? population_[job - 1] : 0;
}

// Adds up the jobs with a smaller number than the given one, since a smaller number ranks higher;
// the leader has none above.
int32_t BattleUnionInfo::getSuperiorPopulationWithUnionRank(int32_t job) const {
  int64_t sum = 0;
  for (int32_t above = kJobLeader; above < job && above <= kJobMember; ++above) sum += population_[above - 1];
  return saturated(sum);
}

int32_t BattleUnionInfo::geMaxPopulationWithUnionRank(int32_t job) const {
  int32_t limit = 0;
  switch (job) {
    case kJobLeader:
      limit = 1;
      break;
    case 2:
      limit = maxJob2_;
      break;
    case 3:
      limit = maxJob3_;
      break;
    case kJobMember:
      limit = maxMembers_;
      break;
    default:
      break;
  }
  // The job's own limit is capped by the places the higher jobs leave. With 50 places and a limit
  // of 10, 5 people above leave 45, so the answer is 10; 45 above leave 5, so it is 5.
  const int32_t roomLeft = saturated(static_cast<int64_t>(maxMembers_) - getSuperiorPopulationWithUnionRank(job));
  return roomLeft >= limit ? limit : roomLeft;
}

int32_t BattleUnionInfo::getBattleUnionLv() const {
  return getMilitaryRankLvByMilitary(static_cast<unsigned int>(joinPoints_));
}

// Does more than ask: the entry with the same player id is overwritten by the item. False means no
// match and nothing stored, which initInfo uses to append. The new status or job may break the
// order, so sorting is left to the caller.
bool BattleUnionInfo::isItemByPid(const BattleUnionItem& item) {
  for (BattleUnionItem& member : members_) {
    if (member.playerId == item.playerId) {
      member = item;
      return true;
    }
  }
  return false;
}

void BattleUnionInfo::updateItemByPid(const BattleUnionItem& item) {
  isItemByPid(item);
  sortMembers();
  // Adds a holder of the job without taking one from the replaced entry's job. That fits an
  // applicant turning member, who was not counted before.
  countJob(item.job, 1);
}

// The same change without the sort, so every row keeps its position until something else sorts the
// list.
void BattleUnionInfo::updateItemInPlace(const BattleUnionItem& item) {
  isItemByPid(item);
  countJob(item.job, 1);
}

void BattleUnionInfo::removeItemByPid(const std::string& playerId) {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [&playerId](const BattleUnionItem& member) { return member.playerId == playerId; });
  if (found != members_.end()) {
    // Only members were counted, so removing an applicant leaves the counts alone. This comes
    // before the erase, which invalidates the iterator.
    if (found->status == kStatusMember) countJob(found->job, -1);
    members_.erase(found);
  }
  sortMembers();
}

void BattleUnionInfo::updateJobByPid(const std::string& playerId, int32_t job) {
  int32_t oldJob = 0;  // none, when the player is not listed
  for (BattleUnionItem& member : members_) {
    if (member.playerId != playerId) continue;
    oldJob = member.job;
    member.job = job;
    const bool ownEntry = playerId == std::to_string(PlayerInfo::instance(true)->getPlayerId());
    // When the player's own entry stops being the leader's, the applicants leave the list, and the
    // new job is also stored here and in PlayerInfo.
    if (ownEntry && oldJob == kJobLeader) {
      // This erase can move or destroy the entry `member` refers to, so the old job is read and
      // the new one set beforehand, and the loop must end right after.
      removeBattleUnionApply();
      jobTitle_ = job;
      PlayerInfo::instance(true)->setCbIdJ(job);
    }
    break;
  }
  sortMembers();
  // Moving a member from job 3 to job 2 adds one to job 2 and takes one from job 3, leaving the
  // total unchanged.
  countJob(job, 1);
  countJob(oldJob, -1);
}

void BattleUnionInfo::removeBattleUnionApply() {
  // The remaining members keep their relative order, and no count changes because applicants are
  // not in the counts.
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [](const BattleUnionItem& member) { return member.status == kStatusApplicant; }),
                 members_.end());
}

// Applicants before members, then by job, leader first.
void BattleUnionInfo::sortMembers() {
  // Stable, so entries with equal status and job keep their order and rows do not jump about
  // between updates.
  std::stable_sort(members_.begin(), members_.end(), [](const BattleUnionItem& a, const BattleUnionItem& b) {
    if (a.status != b.status) return a.status > b.status;
    return a.job < b.job;
  });
}

void BattleUnionInfo::countJob(int32_t job, int32_t change) {
  // A job outside the range is ignored, which lets updateJobByPid pass 0 for a player it did not
  // find.
  if (isJob(job)) population_[job - 1] = saturated(static_cast<int64_t>(population_[job - 1]) + change);
}
