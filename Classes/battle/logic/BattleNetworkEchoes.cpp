// Command echoes and the other server messages of the battle: each echo becomes
// one `BattleMessage` at the back of the logic's server queue, executed when the
// logic reaches its battle time. Fixed parts are checked against the bytes
// received; record counts come from the size with integer division, so trailing
// bytes that do not fill a record are ignored.
#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "engine/base/Log.h"
#include "foundation/TimeLog.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "BattleNetwork";
constexpr int32_t kValidateAnswer = 70132;
constexpr int32_t kStateReport = 70033;
// Twelve bytes of header followed by ten player slots: 12 + 10 * 140 = 1412. The first unit record
// starts at this offset, so the slot size, the slot count and this value must change together.
constexpr size_t kReportHead = 1412;
// Twenty bytes of fixed player fields and then twenty technology entries of six bytes each: 20 +
// 20 * 6 = 140. Raising kReportTechnologies alone would let the last entries run into the next
// player's slot.
constexpr size_t kReportSlot = 140;
// The last field of a unit record is an int16 at offset 38, so a record ends at 40.
constexpr size_t kReportUnit = 40;
constexpr int kReportPlayers = 10;
constexpr int kReportTechnologies = 20;
// Compared with `<=`, so two reports lie at least 5000 units of battle time apart.
constexpr int32_t kReportInterval = 4999;

// Doubling makes every half a whole number, and the added 0.5 turns truncation into rounding to
// the nearest for values from zero up: 3.3 becomes 6.6, then 7.1, is cut to 7 and returns as 3.5.
float roundToHalf(float v) { return std::trunc(v * 2.0f + 0.5f) * 0.5f; }

}  // namespace

// Checks the whole fixed part once, so a handler that got true may read any field below
// `fixedPart` without another check. Each caller passes the end of its last fixed field, and at
// least 12, because the frame number at 4 and the battle time at 8 are read here. A null message
// is dropped without being counted as refused.
bool BattleNetwork::beginEcho(const void* data, unsigned size, unsigned fixedPart, BattleMessage& message) {
  if (data == nullptr) return false;
  const BattleWireReader in(data, size);
  if (!in.has(0, fixedPart)) {
    ++refusedCount_;
    // The message number for the log sits in the first four bytes, which a refused message may not
    // even have; then 0 is logged.
    IV_LOGW(kTag, "echo %d of %u bytes refused: needs %u", size >= 4 ? in.i32(0) : 0, size, fixedPart);
    return false;
  }
  message.fpsId = in.i32(4);
  message.battleTime = in.i32(8);
  return true;
}

// Places from outside enter the battle's arithmetic here: a tile or map point
// must be finite and within the extent of the largest map (map points are
// int16 on a map's own files; tiles are far smaller).
bool BattleNetwork::refuseFarPlaces(const BattleMessage& message) {
  constexpr float kMostExtent = 32768.0f;
  const auto far = [](const engine::Vec2& p) {
    // Written as a negated "inside" test because every comparison with NaN is false: a NaN
    // coordinate fails the inside test and counts as far. A plain "outside" test would let it
    // through. The bounds themselves are accepted.
    return !(p.x >= -kMostExtent && p.x <= kMostExtent && p.y >= -kMostExtent && p.y <= kMostExtent);
  };
  bool refused = far(message.point);
  // One bad place refuses the whole command. Dropping only that place would shift `points` against
  // `unitIds`, which the move and reinforcement echoes fill index by index.
  for (const engine::Vec2& p : message.points) refused = refused || far(p);
  if (!refused) return false;
  ++refusedCount_;
  IV_LOGW(kTag, "echo fpsid %d, action %d refused: a place outside the largest map", message.fpsId, message.action);
  TimeLog::saveLogSysFormat("echo fpsid %d action %d refused: place outside the map", message.fpsId, message.action);
  return true;
}

// The common last step of the echo handlers. Places are checked before anything else, so a refused
// command leaves no trace in the server queue; only then is the battle time settled, and the stamp
// the logic sees is never below `dueFloor_`.
void BattleNetwork::queue(BattleMessage message) {
  if (refuseFarPlaces(message)) return;
  // An echo stamped for a time already known complete would run at whatever
  // tick each client happened to be in when it arrived; it runs at the first
  // time after the complete one instead, the same on every client.
  if (message.battleTime < dueFloor_) {
    TimeLog::saveLogSysFormat("late echo fpsid %d stamped %d runs from %d, action %d", message.fpsId,
                              message.battleTime, dueFloor_, message.action);
    // With a floor of 5001, an echo stamped 4800 is queued for 5001, while one stamped 5001 or
    // later keeps its own time.
    message.battleTime = dueFloor_;
  }
  logic_->addServerCommand(message);
}

// Has no fields beyond the 12-byte head. The frame end passes through the same queue as the
// commands, so it stays behind the commands handed to the logic before it.
void BattleNetwork::recvFpsEnd(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 12, message)) return;
  message.action = kActionFrameEnd;
  queue(message);
}

void BattleNetwork::recvPause(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 12, message)) return;
  message.action = kActionPause;
  queue(message);
}

// The fields are packed without padding: the int16 type at 20 is followed directly by the int32 id
// at 22 and the two floats at 26 and 30, which end at 34. Reading through a struct with natural
// alignment would shift everything after the type.
void BattleNetwork::recvBuild(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 34, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionBuild;
  message.playerId = in.i64(12);
  message.unitType = in.i16(20);
  message.unitId = in.i32(22);
  message.point = engine::Vec2(in.f32(26), in.f32(30));
  queue(message);
}

void BattleNetwork::recvBuildCancel(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionBuildCancel;
  message.playerId = in.i64(12);
  message.unitId = in.i32(20);
  queue(message);
}

void BattleNetwork::recvTrain(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 26, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionTrain;
  message.playerId = in.i64(12);
  message.unitType = in.i16(20);
  message.unitId = in.i32(22);
  queue(message);
}

void BattleNetwork::recvTrainCancel(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 26, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionTrainCancel;
  message.playerId = in.i64(12);
  message.unitType = in.i16(20);
  message.unitId = in.i32(22);
  queue(message);
}

// Each 12-byte record holds x, y and a unit id, and index i of `points` belongs to index i of
// `unitIds`. The caller must have checked that `size` is at least `from`, since the unsigned
// subtraction would otherwise wrap to a huge count. For a move of 50 bytes with `from` 22, 28 / 12
// gives two records and the last four bytes are ignored.
void BattleNetwork::readMoveRecords(const void* data, unsigned size, unsigned from, BattleMessage& message) {
  const BattleWireReader in(data, size);
  const unsigned count = (size - from) / 12;
  for (unsigned i = 0; i < count; ++i) {
    const size_t at = from + static_cast<size_t>(i) * 12;
    message.points.emplace_back(in.f32(at), in.f32(at + 4));
    message.unitIds.push_back(in.i32(at + 8));
  }
}

void BattleNetwork::recvMove(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 22, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionMove;
  message.playerId = in.i64(12);
  message.formation = in.i16(20) != 0;
  readMoveRecords(data, size, 22, message);
  queue(message);
}

// Differs from the plain move in its head: the formation flag sits at 24 instead of 20, bytes 20
// to 23 are not read, and the records start at 26.
void BattleNetwork::recvMoveWithAttack(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 26, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionMoveWithAttack;
  message.playerId = in.i64(12);
  message.formation = in.i16(24) != 0;
  readMoveRecords(data, size, 26, message);
  queue(message);
}

namespace {
// Reads the rest of the message as int32 ids. As in the move records, `from` must not exceed the
// message size, which the handlers ensure by passing the same number to `beginEcho`. A 34-byte
// attack with `from` 24 has ten bytes left, giving two ids; exactly 24 bytes give an empty list.
void readIds(const BattleWireReader& in, unsigned from, std::vector<int32_t>& ids) {
  const size_t count = (in.size() - from) / 4;
  for (size_t i = 0; i < count; ++i) ids.push_back(in.i32(from + i * 4));
}
}  // namespace

void BattleNetwork::recvAttack(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionAttack;
  message.playerId = in.i64(12);
  message.targetId = in.i32(20);
  readIds(in, 24, message.unitIds);
  queue(message);
}

// An empty id list is still queued here, as it is for attack and normal; only load and unload drop
// it.
void BattleNetwork::recvHold(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 20, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionHold;
  message.playerId = in.i64(12);
  readIds(in, 20, message.unitIds);
  queue(message);
}

void BattleNetwork::recvNormal(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 20, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionNormal;
  message.playerId = in.i64(12);
  readIds(in, 20, message.unitIds);
  queue(message);
}

void BattleNetwork::recvTechUpgrade(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 28, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionTechUpgrade;
  message.playerId = in.i64(12);
  message.technologyId = in.i32(20);
  message.unitId = in.i32(24);
  queue(message);
}

void BattleNetwork::recvTechUpgradeCancel(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 28, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionTechUpgradeCancel;
  message.playerId = in.i64(12);
  message.technologyId = in.i32(20);
  message.unitId = in.i32(24);
  queue(message);
}

void BattleNetwork::recvBuildingSell(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionBuildingSell;
  message.playerId = in.i64(12);
  message.unitId = in.i32(20);
  queue(message);
}

// The message carries a tile, but the queued command carries a map point. The conversion and the
// rounding to half units happen on arrival, so the extent check in `queue` sees the converted
// point and not the tile.
void BattleNetwork::recvRallyPoint(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 36, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionRallyPoint;
  message.playerId = in.i64(12);
  message.unitId = in.i32(20);
  const engine::Vec2 point = logic_->getMapManager().tileToPoint(engine::Vec2(in.f32(24), in.f32(28)));
  message.point = engine::Vec2(roundToHalf(point.x), roundToHalf(point.y));
  message.targetId = in.i32(32);
  queue(message);
}

void BattleNetwork::recvLoad(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionLoad;
  message.playerId = in.i64(12);
  message.targetId = in.i32(20);
  readIds(in, 24, message.unitIds);
  // Without passengers there is nothing to carry out, so the echo ends here and is neither queued
  // nor counted as refused.
  if (message.unitIds.empty()) return;
  queue(message);
}

void BattleNetwork::recvUnload(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionUnload;
  message.playerId = in.i64(12);
  message.targetId = in.i32(20);
  readIds(in, 24, message.unitIds);
  // Same rule as for loading: an empty list ends the echo quietly.
  if (message.unitIds.empty()) return;
  queue(message);
}

void BattleNetwork::recvPlayerSkill(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 34, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionMissileAttack;
  message.playerId = in.i64(12);
  message.point = engine::Vec2(in.f32(20), in.f32(24));
  // The target is only an int16 in this message, so the unit id after it starts at 30 and the
  // fixed part ends at 34.
  message.targetId = in.i16(28);
  message.unitIds.push_back(in.i32(30));
  queue(message);
}

void BattleNetwork::recvBuildingMain(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 24, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionSetBuildingMain;
  message.playerId = in.i64(12);
  message.unitId = in.i32(20);
  queue(message);
}

void BattleNetwork::recvMissonAddSoldier(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 20, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionMissonAddSoldier;
  message.playerId = in.i64(12);
  // Each record takes 14 bytes: id (4), type (2), x (4) and y (4). A message of 48 bytes holds (48
  // - 20) / 14 = 2 soldiers. The three vectors grow together, so one index describes one soldier
  // in all of them.
  const unsigned count = (size - 20) / 14;
  for (unsigned i = 0; i < count; ++i) {
    const size_t at = 20 + static_cast<size_t>(i) * 14;
    message.unitIds.push_back(in.i32(at));
    message.unitTypes.push_back(in.i16(at + 4));
    message.points.emplace_back(in.f32(at + 6), in.f32(at + 10));
  }
  queue(message);
}

void BattleNetwork::recvRadar(void* data, unsigned size) {
  BattleMessage message;
  if (!beginEcho(data, size, 28, message)) return;
  const BattleWireReader in(data, size);
  message.action = kActionRadar;
  message.playerId = in.i64(12);
  message.point = engine::Vec2(in.f32(20), in.f32(24));
  queue(message);
}

// ---------------------------------------------------------------------------
// Other server messages

void BattleNetwork::recvClientBattleEnd(void* /*data*/, unsigned /*size*/) {}
void BattleNetwork::recvTranscribeBattle(void* /*data*/, unsigned /*size*/) {}
void BattleNetwork::recvBattleEnd(void* /*data*/, unsigned /*size*/) {}

// The ended flag is set before the result screen opens, so state reports and team notices arriving
// from then on return early. The link is closed last, after the report bytes have been handed to
// the screen.
void BattleNetwork::recvBattleReport(void* data, unsigned size) {
  if (data == nullptr) return;
  host_->removeAllPopups();
  logic_->setEnded(true);
  host_->showResultUI(data, size);
  closeAndStop();
}

// Splits a signal into two parts. The part that changes the battle goes through the server queue;
// the part that only informs the player is shown at once, and just for signals of the own team.
void BattleNetwork::recvTeamShareTip(void* data, unsigned size) {
  if (data == nullptr || refuseShort("team signal 80127", size, 32)) return;
  const BattleWireReader in(data, size);
  const int64_t senderId = in.i64(12);
  const int16_t type = in.i16(20);
  const int16_t team = in.i16(22);
  const engine::Vec2 point(in.f32(24), in.f32(28));
  BattlePlayer* sender = logic_->getPlayer(senderId);
  // Queued ahead of the ended, recovering and replay test below, because a replay or a recovery
  // must run the muster signal to reach the same battle state. Only the display is skipped there.
  if (type == 3 && sender != nullptr) {
    // The robots' trigger and the gather lock change with the battle: they
    // run in the think tick of the echo's battle time, like any command.
    BattleMessage message;
    message.action = kActionMusterSignal;
    // The head was not read by `beginEcho`, so the frame number is set by hand; the battle time
    // still passes the floor in `queue`.
    message.fpsId = 0;
    message.battleTime = in.i32(8);
    message.playerId = senderId;
    message.point = point;
    queue(message);
  }
  if (logic_->isEnded() || logic_->isRecovering() || logic_->isReplay()) return;
  const BattlePlayer* self = logic_->getSelf();
  const bool ownTeam = self != nullptr && team == self->getTeam();
  // Types up to 10000 are minimap marks, and 10001 to 10007 are quick messages. The two ranges do
  // not overlap, so one signal never produces both.
  if (type <= 10000 && host_->hasMiniMap() && ownTeam) host_->showNoticeInMap(point, type, senderId);
  if (!ownTeam || type < 10001 || type > 10007 || sender == nullptr) return;
  // Type 10003, for example, shows the text of key QuickMsgText_3.
  const std::string key = "QuickMsgText_" + std::to_string(type - 10000);
  host_->showNotice(sender, host_->languageText(key, std::string()), 0, 1, true, 3.0f);
}

// Answers whether the named player's record holds a certain dead unit: 1 for yes, 2 for no. The
// question id is copied into the answer so that the two can be matched. An unknown player gets no
// answer at all, and neither does a question that comes during recovery or replay. The size of 62
// covers the last field read, the int32 at 58.
void BattleNetwork::recvBattleValidate(void* data, unsigned size) {
  if (data == nullptr || refuseShort("validation question 80131", size, 62)) return;
  if (logic_->isRecovering() || logic_->isReplay()) return;
  const BattleWireReader in(data, size);
  const int32_t questionId = in.i32(20);
  const BattlePlayer* owner = logic_->getPlayer(in.i64(36));
  if (owner == nullptr) return;
  const bool recorded = owner->checkRecordDieUnit(in.i32(46), in.i32(58));
  BattleWireWriter answer(10);
  answer.put<int32_t>(0, kValidateAnswer).put<int32_t>(4, questionId).put<int16_t>(8, recorded ? 1 : 2);
  send(answer.bytes());
}

// Here the message only prompts a report; its content is not read. The report is a fixed head with
// ten player slots, followed by one 40-byte record for each reported unit and each queued soldier.
// The technology entries in the head are finished only during the unit walk, because queued
// research is found in the labs.
void BattleNetwork::recvBattleData(void* data, unsigned /*size*/) {
  if (data == nullptr || logic_->isRecovering() || logic_->isEnded()) return;
  const int32_t now = logic_->getBattleTime();
  if (now - lastReportTime_ <= kReportInterval) return;
  // Stored before the report is built, so further prompts within the interval return at the test
  // above.
  lastReportTime_ = now;

  BattleWireWriter report(kReportHead);
  report.put<int32_t>(0, kStateReport);
  report.put<int32_t>(8, now);
  // Each filled slot's owner and its next free technology entry; queued
  // research of the owner's finished labs goes into the free entries.
  const BattlePlayer* slotOwner[kReportPlayers] = {};
  int slotEntries[kReportPlayers] = {};
  int32_t slots = 0;
  int index = 0;
  for (const BattlePlayer& player : logic_->getPlayers()) {
    if (index >= kReportPlayers) break;
    const size_t at = 12 + static_cast<size_t>(index) * kReportSlot;
    // The index moves on before the id test, so a slot's position follows the player list even
    // when a player without a valid id leaves its slot unfilled. `slots` counts the filled ones
    // only.
    const int slot = index++;
    if (player.getPlayerId() < 1) continue;
    ++slots;
    slotOwner[slot] = &player;
    report.put<int64_t>(at, player.getPlayerId());
    report.put<int32_t>(at + 8, player.getGold());
    report.put<int32_t>(at + 12, player.getCrystal());
    report.put<int16_t>(at + 16, static_cast<int16_t>(player.getPopulationMax()));
    report.put<int16_t>(at + 18, static_cast<int16_t>(player.getPopulation()));
    // A reference into `slotEntries`, so the count reached here is where `queuedTechnology` goes
    // on later.
    int& entry = slotEntries[slot];
    for (const int32_t technology : player.getTechnologies()) {
      if (entry >= kReportTechnologies) break;
      report.put<int32_t>(at + 20 + static_cast<size_t>(entry) * 6, technology);
      // State 1 marks a technology the player already has; queued research leaves this field
      // unwritten.
      report.put<int16_t>(at + 24 + static_cast<size_t>(entry) * 6, 1);
      ++entry;
    }
  }
  report.put<int32_t>(4, slots);
  const auto queuedTechnology = [&](const BattlePlayer* owner, int32_t technology) {
    for (int slot = 0; slot < kReportPlayers; ++slot) {
      // The null test matters because unfilled slots hold a null owner too: without it, research
      // in a lab without a player would be written into the first unfilled slot.
      if (owner == nullptr || slotOwner[slot] != owner) continue;
      int& entry = slotEntries[slot];
      if (entry >= kReportTechnologies) return;  // a full list drops it
      report.put<int32_t>(12 + static_cast<size_t>(slot) * kReportSlot + 20 + static_cast<size_t>(entry) * 6,
                          technology);
      ++entry;  // state 0: waiting
      return;
    }
  };

  size_t at = kReportHead;
  // Writes the fields shared by real units and queued soldiers. It captures `at` by reference and
  // does not advance it; the caller does so after adding the remaining fields.
  const auto putUnit = [&](int64_t owner, int32_t type, int32_t unitId) {
    report.put<int64_t>(at, owner);
    report.put<int16_t>(at + 8, static_cast<int16_t>(type));
    report.put<int32_t>(at + 10, unitId);
  };
  for (LogicUnit* unit : logic_->getUnits()) {
    const int32_t unitClass = unit->getUnitClass();
    if (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding && unitClass != kUnitClassMineral) {
      continue;
    }
    const BattlePlayer* owner = unit->getPlayer();
    // Units without a player, such as unowned minerals, are reported under owner 0.
    const int64_t ownerId = owner != nullptr ? owner->getPlayerId() : 0;
    putUnit(ownerId, unit->getUnitType(), unit->getUnitId());
    report.put<float>(at + 14, unit->getTile().x);
    report.put<float>(at + 18, unit->getTile().y);
    report.put<int32_t>(at + 22, unit->getHp());
    if (const LogicUnit* target = unit->getTarget(0)) {
      report.put<int32_t>(at + 26, target->getUnitId());
      report.put<float>(at + 30, target->getTile().x);
      report.put<float>(at + 34, target->getTile().y);
    }
    const bool building = unitClass == kUnitClassBuilding;
    const bool underConstruction = building && unit->isUnderConstruction();
    // A building still under construction reports -1 in place of its status, the same value that
    // marks a queued soldier.
    report.put<int16_t>(at + 38, static_cast<int16_t>(underConstruction ? -1 : unit->getUnitStatus()));
    at += kReportUnit;
    // Skips the queues of soldiers, minerals and unfinished buildings, so only finished buildings
    // add queue records and research.
    if (!building || underConstruction) continue;
    // Queued soldiers follow their building: their reserved id, the building
    // as their target, status -1.
    if (const LogicProducer* producer = unit->asProducer()) {
      for (const SoldierMakeData& queued : producer->getQueue()) {
        putUnit(ownerId, queued.unitType, queued.reservedUnitId);
        report.put<int32_t>(at + 26, unit->getUnitId());
        report.put<int16_t>(at + 38, -1);
        at += kReportUnit;
      }
    }
    if (const LogicResearcher* researcher = unit->asResearcher()) {
      for (const ResearchData& queued : researcher->getQueue()) queuedTechnology(owner, queued.technologyId);
    }
  }
  // `at` now stands just past the last record, so the length is 1412 plus 40 for each record: two
  // units and one queued soldier give 1532 bytes.
  report.resize(at);
  send(report.bytes());
}
