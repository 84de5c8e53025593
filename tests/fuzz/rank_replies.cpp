// Arbitrary text as the game server's ranked-matching replies: the robot
// battle's "11601" records of a map and the "11306" rank values. Nothing
// crashes; records come only from a "data"."L" array, never more than its
// elements, and a reply without a "data" object yields no rank values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleRankCellUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankReplies.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto records = singlebattlerecords::readRecords(text);
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  size_t elements = 0;
  if (!document.HasParseError() && document.IsObject() && document.HasMember("data") && document["data"].IsObject() &&
      document["data"].HasMember("L") && document["data"]["L"].IsArray()) {
    elements = document["data"]["L"].Size();
  }
  if (records.size() > elements) abort();
  for (const auto& record : records) fuzzsupport::requireWithin(record.name, kNicknameBound);

  rankreplies::RankValues values;
  const bool read = rankreplies::readRankValues(text, values);
  if (!read && (values.hasCurrent || values.hasWeekHighest)) abort();
  return 0;
}
