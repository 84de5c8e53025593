// Arbitrary text as the replies of finding, joining and founding an
// alliance: the alliance list ("1102"), an application ("1201"), an accepted
// invitation ("1302") and a founding ("1101"); the names read are counted by
// the name rules. Nothing crashes, and no reader names an alliance id below 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "info/BattleUnionJoinInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionNameRules.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  Singleton<BattleUnionJoinInfo>::singletonClearFunc();
  BattleUnionJoinInfo& alliances = *BattleUnionJoinInfo::instance(true);
  if (document.IsObject() && document.HasMember("data")) alliances.initInfo(document["data"]);
  for (const BattleUnionJoinInfo::BattleUnionJoinItem& alliance : alliances.getBattleUnionJoinList()) {
    BattleUnionJoinCell::rowStateOf(alliance, 1000);
    fuzzsupport::requireWithin(alliance.name, kAllianceNameBound);
    if (BattleUnionNameRules::nameLength(alliance.name) < 0) std::abort();
    BattleUnionNameRules::faultKey(alliance.name, alliances.getNameMin(), alliances.getNameMax());
    alliances.updateItemByCid(alliance);
  }
  if (BattleUnionNameRules::nameLength(text) < 0) std::abort();

  if (const auto application = unionjoin::readApplication(text)) {
    (void)application->pending;
  }
  const auto joined = unionjoin::readJoinedAllianceId(text);
  if (joined && *joined < 1) std::abort();
  const auto founded = unionjoin::readFoundedAllianceId(text);
  if (founded && *founded < 1) std::abort();
  return 0;
}
