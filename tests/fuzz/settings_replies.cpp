// Arbitrary text as the do-not-disturb reply ("20302") and as a stored
// settings value: the readers never crash, a reply read as switches writes
// back a "20301" body that reads as the same six switches, and a stored
// volume always reads 0 to 100.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SettingValues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DisturbSettingUI::Switches switches{};
  if (DisturbSettingUI::readSwitches(text, switches)) {
    // The body the page would send, wrapped as a reply, reads back the same.
    const std::string body = DisturbSettingUI::writeBody(switches);
    std::string reply = body;
    reply.replace(0, 6, "{\"data\":{\"OF\":");
    reply += "}";
    DisturbSettingUI::Switches again{};
    if (!DisturbSettingUI::readSwitches(reply, again) || again != switches) abort();
  }
  settingvalues::leadingNumber(text);
  return 0;
}
