/*
 * Notes the calls a battle logic makes to its robot engine in a RobotCalls that the test owns.
 * install gives the logic ownership of a recorder that holds just a reference, so the test can
 * read the results directly, and the RobotCalls must outlive the recorder.
 */
#pragma once
// A robot engine for tests that look at what the battle tells its robots:
// it only writes every call down.
#include <memory>
#include <utility>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/RobotEngine.h"

struct RobotCalls {
  std::vector<RobotCommandRecord> robotRecords;
  // Runs parallel to robotRecords: entry i holds the units of record i.
  std::vector<std::vector<LogicUnit*>> robotRecordUnits;
  // The unit and player pointers are not owned, so they are usable only while those objects live.
  std::vector<std::pair<BattlePlayer*, LogicUnit*>> abortedBuilds;
  // The same buildings as in abortedBuilds, in the same order, without the player.
  std::vector<LogicUnit*> droppedBuilds;
  std::vector<int32_t> abortedTrains;
  std::vector<int32_t> abortedTechs;
  std::vector<std::pair<int32_t, int32_t>> taskStatuses;
  std::vector<std::pair<BattlePlayer*, engine::Vec2>> musterSignals;
  int abortBuilds = 0;
  int robotTurns = 0;
  int robotInits = 0;
};

class RecordingRobots final : public RobotEngine {
 public:
  explicit RecordingRobots(RobotCalls& calls) : calls_(calls) {}
  // Installs a recorder writing into `calls` in the logic.
  static void install(BattleLogic& logic, RobotCalls& calls) {
    logic.setRobotEngine(std::make_unique<RecordingRobots>(calls));
  }

  void init() override { ++calls_.robotInits; }
  void run() override { ++calls_.robotTurns; }
  void stop() override {}
  void resume() override {}
  void recordRobotCommand(const RobotCommandRecord& record) override {
    calls_.robotRecords.push_back(record);
    // Copies the list, since the record holds only a pointer to it; a null list is stored as an
    // empty one.
    calls_.robotRecordUnits.push_back(record.units == nullptr ? std::vector<LogicUnit*>() : *record.units);
  }
  void recordMusterSignal(BattlePlayer* player, const engine::Vec2& tile) override {
    calls_.musterSignals.push_back({player, tile});
  }
  void abortedBuild(BattlePlayer* player, LogicUnit* building) override {
    calls_.abortedBuilds.push_back({player, building});
    calls_.droppedBuilds.push_back(building);
  }
  void abortBuild(BattlePlayer*, LogicUnit*) override { ++calls_.abortBuilds; }
  void abortTrain(BattlePlayer*, int32_t type) override { calls_.abortedTrains.push_back(type); }
  void abortTech(BattlePlayer*, int32_t id) override { calls_.abortedTechs.push_back(id); }
  void updateRobotTaskStatus(BattlePlayer*, int32_t kind, int32_t type) override {
    calls_.taskStatuses.push_back({kind, type});
  }
  // Adds nothing, so recorded calls never alter the state hash.
  void hashState(StateHasher&) const override {}

 private:
  RobotCalls& calls_;
};
