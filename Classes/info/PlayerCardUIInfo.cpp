/*
 * Turns a player-card reply into the fields the card screens read. setData resets the whole card
 * before it reads, so a section missing from the reply leaves defaults and not the previous
 * player's values. Small local helpers wrap the JSON getters, while the names and the title are
 * read through the TextBound constants.
 */
#include "info/PlayerCardUIInfo.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace {

int32_t intOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

std::string textOf(const rapidjson::Value& object, const char* name) {
  return JsonSafeGetUtil<std::string>::get(object, name);
}

// A decimal text as a 64-bit id: leading digits only, 0 without any, and
// clamped rather than undefined when it does not fit.
int64_t decimalId(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

// These values repeat the defaults of the field declarations, so a changed default has to be
// changed in both places.
void PlayerCardUIInfo::clearData() {
  m_PlayerId = 0;
  m_ServerId = 0;
  m_Level = 0;
  m_MilitaryRank = 0;
  m_Sex = 1;
  m_Nick.clear();
  m_Head = 1;
  m_HeadWindow = 1;
  m_TitleId = 1;
  m_TitleText.clear();
  m_FriendFlag = 0;
  m_ClubInviteFlag = 0;
  m_FriendAddBlocked = 0;
  m_ClubId = 0;
  m_ClubJob = 0;
  m_ClubHead = 1;
  m_ClubName.clear();
  m_CommonUnits.clear();
}

void PlayerCardUIInfo::setData(const rapidjson::Value& data) {
  clearData();
  if (const rapidjson::Value* player = jsonMember(data, "IFO")) {
    // The id comes as text and is parsed to 64 bits, since intOf could not hold one beyond 32
    // bits.
    m_PlayerId = decimalId(textOf(*player, "PID"));
    m_ServerId = intOf(*player, "SID");
    m_Level = intOf(*player, "LV");
    m_MilitaryRank = intOf(*player, "PE");
    m_Sex = intOf(*player, "SE");
    m_Nick = kNicknameBound.member(*player, "NN");
    m_Head = intOf(*player, "PTO");
    m_HeadWindow = intOf(*player, "PF");
    m_TitleId = intOf(*player, "TD");
    m_TitleText = kOwnTitleBound.member(*player, "TS");
    m_FriendFlag = intOf(*player, "RN");
    m_ClubInviteFlag = intOf(*player, "IVC");
    m_FriendAddBlocked = intOf(*player, "FM");
  }
  // "PTO" and "NN" occur in both sections: under "IFO" they are the player's head and nick, here
  // the club's.
  if (const rapidjson::Value* club = jsonMember(data, "CLUB")) {
    m_ClubId = intOf(*club, "CID");
    m_ClubJob = intOf(*club, "GID");
    m_ClubHead = intOf(*club, "PTO");
    m_ClubName = kAllianceNameBound.member(*club, "NN");
  }
  if (const rapidjson::Value* units = jsonArrayMember(data, "SIFO")) {
    for (const rapidjson::Value& unit : units->GetArray()) {
      const int32_t id = JsonSafeGetUtil<int>::individualityGetValue(unit);
      // Order and repeats are kept: 7, 0, 7 is stored as 7, 7.
      if (id != 0) m_CommonUnits.push_back(id);
    }
  }
}
