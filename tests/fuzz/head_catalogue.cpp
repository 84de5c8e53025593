// Arbitrary text as what the change-head window reads: the owned lists of
// "10206" and a catalogue row of heads or frames. Nothing crashes, a text
// that is no JSON object adds no owned id, and every listed head falls on
// exactly one of the two head pages within its id range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadUI.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<int32_t> heads;
  std::vector<int32_t> frames;
  if (!ChangeHeadUI::readOwned(text, heads, frames) && (!heads.empty() || !frames.empty())) abort();

  using Page = ChangeHeadChildUI;
  const auto low = Page::readCatalogue(text, Page::kLowHeads, 7, 3);
  const auto high = Page::readCatalogue(text, Page::kHighHeads, 7, 3);
  const auto all = Page::readCatalogue(text, Page::kFrames, 7, 3);
  if (low.size() + high.size() != all.size()) abort();
  for (const auto& entry : low) {
    if (entry.type != Page::kHeadEntry || entry.headId > Page::kLastLowHead || entry.isOwned) abort();
    if (entry.isUsed != (entry.headId == 7) || entry.headFrameId != 3) abort();
  }
  for (const auto& entry : high) {
    if (entry.type != Page::kHeadEntry || entry.headId <= Page::kLastLowHead) abort();
  }
  for (const auto& entry : all) {
    if (entry.type != Page::kFrameEntry || entry.headId != 7 || entry.isUsed != (entry.headFrameId == 3)) abort();
  }
  return 0;
}
