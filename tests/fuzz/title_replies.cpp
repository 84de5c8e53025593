// Arbitrary text as what the title and nickname screens read: the titles of
// "10209", the created title of "10211", the "PlayerTitleSelf" and
// "NickName" rows. Nothing crashes, custom records carry custom ids, system
// records carry PD -1, and the character count never exceeds the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeNicknameUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/PlayerCardInputTitleUI.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  for (const auto& title : ChangeTitleUI::readTitles(text, 1000000, 3000)) {
    if (title.custom != ChangeTitleChildUI::isCustomId(title.id)) abort();
    if (!title.custom && title.PD != -1) abort();
    if (title.custom) fuzzsupport::requireWithin(title.name, kOwnTitleBound);
  }
  int32_t pd = 0;
  PlayerCardInputTitleUI::readCreated(text, pd);
  const auto limits = PlayerCardInputTitleUI::readLimits(text, 3);
  if (!limits.priced && (limits.fee.amount != 0 || limits.fee.currency != 0)) abort();
  const int count = PlayerCardInputTitleUI::characterCount(text);
  if (size < 32768 && (count < 0 || static_cast<size_t>(count) > size)) abort();
  ChangeNicknameUI::readConfig(text);
  return 0;
}
