/*
 * Spreads one JSON reply over the player, settings, red point, language and tutorial stores in a
 * single pass. The reply is checked before the first store is touched; after that nothing stops
 * the pass, and missing members fall back or are skipped one by one. Some steps depend on earlier
 * ones: the title text needs the language, the title id and the military rank in place. Members
 * read without a test overwrite the stored value even when absent, while those behind a test keep
 * it.
 */
#include "login/GameLoginReply.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "app/ControllerLinks.h"
#include "app/HallSceneLinks.h"
#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "foundation/TimeLog.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/UpdateResManager.h"

namespace {

using Text = JsonSafeGetUtil<std::string>;
using Number = JsonSafeGetUtil<int>;

// Tutorial progress: the latest element of state 1 whose mission code maps
// to a tutorial number above 0.
void applyNovice(const rapidjson::Value& data) {
  ControllerLinks& links = ControllerLinks::current();
  // Reset first, so a reply without a mission list, or with no matching mission, leaves the
  // tutorial at 0 and not at an earlier login's number.
  links.setNovice(0);
  const rapidjson::Value* missions = jsonArrayMember(data, "MI");
  if (!missions) return;
  for (const rapidjson::Value& mission : missions->GetArray()) {
    // State and code are read as text and converted; text that is no number gives 0 and so never
    // counts as state 1.
    if (std::atoi(Text::get(mission, "ST").c_str()) != 1) continue;
    const int novice = links.getNoviceId(std::atoi(Text::get(mission, "MC").c_str()));
    // No break, as later elements win: matching missions that map to 5, 0 and 7 leave 7, and the 0
    // in between does not undo the 5.
    if (novice > 0) links.setNovice(novice);
  }
}

// The hall socket. Its host may be written "addr:port": the address alone is
// kept, as every other reader of "Socket" does, so the hall connects.
void applySocket(PlayerInfo* player, const rapidjson::Value& socket) {
  const std::string host = Text::get(socket, "host");
  // "hall:9000" gives "hall". Without a colon find returns npos, and substr keeps the whole host.
  // The port comes from its own member, not from the text after the colon.
  const std::string address = host.substr(0, host.find(':'));
  player->setSocketHost(address);
  player->setSocketPort(Number::get(socket, "port"));
  player->setPingHost(address);
}

}  // namespace

bool applyGameLoginReply(const std::string& reply) {
  rapidjson::Document document;
  // Both early returns come before any setter, so a refused reply leaves all stores as they were.
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* found = jsonObjectMember(document, "data");
  if (!found) return false;
  const rapidjson::Value& data = *found;
  PlayerInfo* player = PlayerInfo::instance(true);
  SettingInfo* settings = SettingInfo::instance(true);
  // From here to the message server host the members are stored without a test: a missing one is
  // written as 0 or "", replacing what an earlier login left.
  player->setPKey(Text::get(data, "PK"));
  player->setLoadingTime(Number::get(data, "Time"));
  player->setDMCTime(Number::get(data, "DMC"));
  player->setSPK(Text::get(data, "SPK"));
  // Player ids reach past 2^53: the digits are converted as text.
  player->setPlayerId(std::atoll(Text::get(data, "PId").c_str()));
  player->setServerId(std::atoi(Text::get(data, "SId").c_str()));
  player->setChatServerId(std::atoi(Text::get(data, "CId").c_str()));
  player->setNick(kNicknameBound.member(data, "NN"));
  // The three currencies are members of the "Coin" object, keyed by number: "3" is gold, "2"
  // crystal and "1" diamond.
  player->setGold(Number::get(data, "Coin", "3"));
  player->setCrystal(Number::get(data, "Coin", "2"));
  player->setDiamond(Number::get(data, "Coin", "1"));
  player->setPlatformId(1);
  player->setMilitaryRank(Number::get(data, "PP"));
  player->setGrowUpLv(Number::get(data, "LV"));
  player->setMsgServerToken(Text::get(data, "GPK"));
  player->setMsgServerHost(Text::get(data, "GURL"));
  UpdateResManager* updates = UpdateResManager::instance(false);
  updates->clearOldVersionData();
  updates->setSearchPaths();
  // Must come before the title lookup further down, which asks the same language manager for its
  // text.
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  // Stored only when sent, so an absent member keeps the former value. The cast narrows to 16
  // bits: the value has to lie between -32768 and 32767 to survive it.
  if (data.HasMember("SEX")) player->setSex(static_cast<int16_t>(Number::get(data, "SEX")));
  // 1 turns the time log on and every other value sent turns it off; without the member the switch
  // stays as it is.
  if (data.HasMember("CULF")) TimeLog::logOpen = Number::get(data, "CULF") == 1;
  if (const rapidjson::Value* todo = jsonObjectMember(data, "TODO")) RedPointInfo::instance(true)->httpInfo(*todo);
  if (data.HasMember("NNC")) player->setChangeNickSum(static_cast<int16_t>(Number::get(data, "NNC")));
  if (data.HasMember("PTO")) player->setHead(Number::get(data, "PTO"));
  // Unlike the head above, the window is always set: 1 stands in when the member is absent.
  player->setHeadWindow(data.HasMember("PTF") ? Number::get(data, "PTF") : 1);
  if (data.HasMember("TID")) {
    player->setTitleId(Number::get(data, "TID"));
    player->setTitlePD(Number::get(data, "PD"));
    // The id and the rank are read back from the player, so both setters must have run before this
    // call.
    player->setTitle(LanguageManager::instance(true)->getTitleNameLanguageByTitleId(
        player->getTitleId(), player->getMilitaryRank(), kOwnTitleBound.member(data, "TN")));
  } else {
    // Cleared explicitly, or the title of an earlier login would stay on the player.
    player->setTitleId(0);
    player->setTitle("");
  }
  if (data.HasMember("TimeZone")) settings->setTimeZone(Number::get(data, "TimeZone"));
  // "Time" is read a second time, now as a double, which holds whole numbers beyond the range of
  // an int exactly.
  if (data.HasMember("Time")) settings->setServerTime(JsonSafeGetUtil<double>::get(data, "Time"));
  // The box limits go together: when the object is there all three are written, a missing one as
  // 0; when it is not, all three keep their values.
  if (const rapidjson::Value* box = jsonObjectMember(data, "BBOX")) {
    player->setBattleBoxLimit(Number::get(*box, "MCL"));
    player->setBattleBoxOpenSum(static_cast<int16_t>(Number::get(*box, "UCL")));
    player->setBattleBoxCanOpenSum(static_cast<int16_t>(Number::get(*box, "NCL")));
  }
  if (const rapidjson::Value* drawing = jsonObjectMember(data, "DRW")) {
    HallSceneLinks::current().setDrawDesinginginfo(Number::get(*drawing, "ID"), Number::get(*drawing, "TM"));
  }
  applyNovice(data);
  // Without "Source" no update address is kept: the update check then fails
  // and says so, rather than skipping updates on a guess.
  if (const rapidjson::Value* source = jsonObjectMember(data, "Source")) {
    PlayerInfo::g_updateSeverUrl = Text::get(*source, "host");
    player->setUpdateKey(Text::get(*source, "passkey"));
  }
  player->setShareUrl(Text::get(data, "SnsShare"));
  player->setShareImgUrl(Text::get(data, "SnsIcon"));
  player->setClearanceCampaign(Number::get(data, "PVE"));
  // Without a socket object, the host, port and ping host from before remain, and the reply still
  // counts as applied.
  if (const rapidjson::Value* socket = jsonObjectMember(data, "Socket")) applySocket(player, *socket);
  return true;
}
