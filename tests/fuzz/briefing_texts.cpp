// Arbitrary bytes as the campaign briefing's outside texts (language-pack
// goals, tutorial-table keys and voice names): the goal cut into characters
// gives back exactly its bytes, and no key or voice name reads out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "guide/CampaignLoadingUI.h"
#include "guide/CommandUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> characters;
  CampaignLoadingUI::getIncisionStr(bytes, characters);
  std::string joined;
  for (const std::string& character : characters) {
    if (character.empty() || character.size() > 6) abort();
    joined += character;
  }
  if (joined != bytes) abort();
  (void)CommandUI::getVoicePath(bytes);
  (void)CommandUI::dialogText(bytes);
  (void)CommandUI::explainText(bytes);
  return 0;
}
