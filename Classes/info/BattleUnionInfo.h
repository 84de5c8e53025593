#pragma once
// The alliance the player belongs to: its profile, its rules, the capacity of
// each job, the player's own job, how many members hold each job, and the
// member list with pending applications, filled page by page from the message
// server's member replies and changed locally after a successful action.
//
// Jobs: 1 leader, 2 and 3 the officer ranks, 4 member. The job populations
// follow the replies and the local changes; they are not recounted from the
// member list, which is paged (so a change counts even when the member is on
// a page not loaded). Replies: every key is optional; inside a list entry and
// inside "CJA" and "CFG" an absent number reads 0 and an absent text "", while
// an absent top-level key leaves what it would fill as it was. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/CommonAwardInfo.h"
#include "foundation/Singleton.h"

class BattleUnionInfo : public Singleton<BattleUnionInfo> {
 public:
  static constexpr int32_t kJobLeader = 1;
  static constexpr int32_t kJobMember = 4;
  static constexpr int32_t kStatusMember = 1;
  static constexpr int32_t kStatusApplicant = 2;

  // One member or applicant.
  struct BattleUnionItem {
    int32_t memberId = 0;    // "MID"
    std::string playerId;    // "PID", the player id in decimal: the key of every lookup
    int32_t serverId = 0;    // "SID"
    int32_t job = 0;         // "MJ"
    int32_t status = 0;      // "MS": 1 member, 2 applicant
    int32_t valueMI = 0;     // "MI"
    int32_t online = 0;      // "MON"
    std::string nickname;    // "PNN"
    int32_t title = 0;       // "PT"
    int32_t headFrame = 0;   // "PF"
    int32_t head = 0;        // "PP"
    int32_t sex = 0;         // "PSX"
    int32_t applyId = 0;     // "AID"
  };

  // Empty, then reset.
  BattleUnionInfo();
  virtual ~BattleUnionInfo() = default;

  // Back to the first page (page 1 of 20) with no members.
  void reset();
  // A member-data reply's "data".
  void initInfo(const rapidjson::Value& data);

  std::vector<BattleUnionItem> getBattleUnionList() const { return members_; }
  // Members of all four jobs.
  int32_t getBattleUnionNum() const;
  // Members holding the job (1 to 4; 0 for another).
  int32_t getPopulationWithUnionRank(int32_t job) const;
  // Members of the jobs above it.
  int32_t getSuperiorPopulationWithUnionRank(int32_t job) const;
  // How many the job can hold: its own limit, or the room the jobs above leave.
  int32_t geMaxPopulationWithUnionRank(int32_t job) const;

  int32_t getJobTitle() const { return jobTitle_; }
  int32_t getJoinConditionCode() const { return joinCondition_; }
  void setJoinConditionCode(int32_t code) { joinCondition_ = code; }
  // The military rank level of the points needed to join; the setter takes the points.
  int32_t getBattleUnionLv() const;
  void setBattleUnionLv(int32_t points) { joinPoints_ = points; }

  // Overwrites the member with the item's player id; false when there is none.
  bool isItemByPid(const BattleUnionItem& item);
  // An application was approved or a member changed: overwrites the member
  // with the player id if listed, and counts one more of the item's job.
  void updateItemByPid(const BattleUnionItem& item);
  // A member left or was dismissed, or an application was refused.
  void removeItemByPid(const std::string& playerId);
  // An application was accepted: the same overwrite and count, the list left
  // in its order so the row stays where the player touched it.
  void updateItemInPlace(const BattleUnionItem& item);
  // A job changed; the leader handing the alliance over (the player's own
  // entry leaving job 1) also drops the applicants and takes the new job.
  void updateJobByPid(const std::string& playerId, int32_t job);
  void removeBattleUnionApply();

  const std::string& getName() const { return name_; }
  // A rename the server accepted.
  void setName(const std::string& name) { name_ = name; }
  int32_t getLevel() const { return level_; }
  int32_t getValueASIL() const { return valueASIL_; }
  int32_t getEmblem() const { return emblem_; }
  // The emblem after the server took a change.
  void setEmblem(int32_t emblem) { emblem_ = emblem; }
  int32_t getValueIL() const { return valueIL_; }
  int32_t getValueUSIL() const { return valueUSIL_; }
  int32_t getValueILT() const { return valueILT_; }
  int32_t getAllianceId() const { return allianceId_; }
  // The box after an opening: level, score per box, gathered, spent, time.
  void setBoxState(int32_t level, int32_t perBox, int32_t gathered, int32_t spent, int32_t seconds) {
    level_ = level;
    valueASIL_ = perBox;
    valueIL_ = gathered;
    valueUSIL_ = spent;
    valueILT_ = seconds;
  }
  int32_t getPage() const { return page_; }
  void setPage(int32_t page) { page_ = page; }
  int32_t getPageSize() const { return pageSize_; }
  int32_t getLastPageCount() const { return lastPageCount_; }
  int32_t getMaxJob2() const { return maxJob2_; }
  int32_t getMaxJob3() const { return maxJob3_; }
  int32_t getMaxMembers() const { return maxMembers_; }
  int32_t getDlMin() const { return dlMin_; }
  int32_t getDlMax() const { return dlMax_; }
  int32_t getDlRate() const { return dlRate_; }
  int32_t getNameMax() const { return nameMax_; }
  int32_t getNameMin() const { return nameMin_; }
  const std::vector<CommonAwardInfo>& getMcCosts() const { return mcCosts_; }
  int32_t getJoinPoints() const { return joinPoints_; }

 private:
  void sortMembers();
  void countJob(int32_t job, int32_t change);

  std::string name_;
  int32_t level_ = 0;
  int32_t valueASIL_ = 0;
  int32_t emblem_ = 0;
  int32_t valueIL_ = 0;
  int32_t valueUSIL_ = 0;
  int32_t valueILT_ = 0;
  int32_t allianceId_ = 0;
  int32_t page_ = 0;
  int32_t pageSize_ = 0;
  int32_t lastPageCount_ = 0;
  int32_t maxJob2_ = 0;
  int32_t maxJob3_ = 0;
  int32_t maxMembers_ = 0;
  int32_t dlMin_ = 0;
  int32_t dlMax_ = 0;
  int32_t dlRate_ = 0;
  int32_t nameMax_ = 0;
  int32_t nameMin_ = 0;
  std::vector<CommonAwardInfo> mcCosts_;
  std::vector<BattleUnionItem> members_;
  int32_t jobTitle_ = 0;
  std::array<int32_t, 4> population_{};
  int32_t joinCondition_ = 0;
  int32_t joinPoints_ = 0;
};
