// Language packs are downloaded with the resource updates: any bytes must load
// without a crash, and every loaded text must look up with arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string pack(reinterpret_cast<const char*>(data), size);
  LanguageManager* language = Singleton<LanguageManager>::instance(false);
  language->initLanguage(0);
  language->loadPackText(pack);
  const std::vector<std::string> args = {"{S1}", "x", "{S0}{S2}"};
  size_t start = 0;
  for (size_t end = pack.find('\n'); end != std::string::npos; end = pack.find('\n', start)) {
    const std::string line = pack.substr(start, end - start);
    language->getLanguage(line.substr(0, line.find(',')), args);
    start = end + 1;
  }
  return 0;
}
