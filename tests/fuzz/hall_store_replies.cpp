// Arbitrary bytes as the hall stores' outside inputs: the match server's room
// list reply read from its raw bytes, and the same bytes as JSON for the
// technology, unit group, player card, luck-draw and owned-soldier replies.
// Nothing crashes or reads past the input, and every store answers within
// the bounds of what it was given. The owned soldiers' dot lives in a
// temporary folder (in memory where /dev/shm exists).
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGSkillDevelop.h"
#include "info/BattleLuckDrawInfo.h"
#include "info/GroupSoldierInfo.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/HaveSoldierInfo.h"
#include "info/PlayerCardUIInfo.h"
#include "info/PlayerInfo.h"
#include "info/ResGetRoomList.h"
#include "info/TechnologyInfo.h"

#include "support/FuzzFolder.h"

namespace {

using fuzzsupport::memberOr;

void readRooms(const uint8_t* data, size_t size) {
  // An exact heap copy: a read past the reply is a read past the allocation.
  const std::vector<uint8_t> reply(data, data + size);
  HallBattleRoomsInfo& rooms = *HallBattleRoomsInfo::instance(true);
  rooms.initInfo(reply.empty() ? nullptr : reply.data(), static_cast<unsigned>(reply.size()));
  if (static_cast<size_t>(rooms.getRoomCount()) != ResGetRoomList::recordCount(size)) abort();
  for (int index = -1; index <= rooms.getRoomCount(); ++index) {
    const auto room = rooms.getRoomInfoByindex(index);
    if (room.has_value() != (index >= 0 && index < rooms.getRoomCount())) abort();
    if (room.has_value() && room->name.size() > ResGetRoomList::kNameBytes) abort();
  }
}

void readReplies(const rapidjson::Value& data) {
  TechnologyInfo& technologies = *TechnologyInfo::instance(true);
  technologies.initInfo(data);
  if (technologies.getTechnologyList().size() != 2) abort();

  GroupSoldierInfo::instance(true)->initInfo(data);
  GroupSoldierInfo::instance(true)->initInfo(memberOr(data, "G"));

  PlayerCardUIInfo::instance(true)->setData(data);

  BattleLuckDrawInfo& draws = *BattleLuckDrawInfo::instance(true);
  draws.initInfo(memberOr(data, "L"));
  for (int index = 0; draws.hasData(index); ++index) draws.changeDrawCount(draws.getInfoByIndex(index).boxId, "x");

  HaveSoldierInfo& owned = *HaveSoldierInfo::instance(true);
  owned.initInfo(data, 0);
  for (const HaveSoldierInfo::HaveSoldierItem& soldier : owned.getHaveSoldierList()) {
    for (const HaveSoldierInfo::ModifiedInfo& modification : soldier.modifications) {
      for (const HaveSoldierInfo::ModifiedAttribute& attribute : modification.attributes) {
        owned.updateModifiedAttributeInfo(soldier.unitType, modification.id, attribute);
      }
    }
    owned.updateHaveSoldierItem(soldier.unitType, owned.getSoldierItem(soldier.unitType));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  fuzzsupport::useTemporaryWritableFolder();
  PlayerInfo::instance(true)->setPlayerId(1001);
  // Two technologies, held in memory.
  CFGSkillDevelop first;
  first.id = 501;
  CFGSkillDevelop second;
  second.id = 502;
  CFGSkillDevelop::array = {first, second};
  CFGSkillDevelop::loaded = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readRooms(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) return 0;
  readReplies(document);
  readReplies(memberOr(document, "data"));
  return 0;
}
