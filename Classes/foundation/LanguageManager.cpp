/*
 * Keeps a map from key to text and answers lookups from it, filling numbered placeholders.
 * initLanguage empties the map, reads the pack file and hands it to loadPackText, which cuts it
 * into lines for parseLine to store. setLanguage adds or replaces single entries afterwards, and
 * another initLanguage discards them. An unknown key, or any key before loading, gives an empty
 * string.
 */
#include "foundation/LanguageManager.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "foundation/StrUtils.h"
#include "foundation/TimeLog.h"
#include "engine/platform/FileUtils.h"

namespace {
const char* const kTag = "LanguageManager";
const char* const kPackPath = "language/zh/language.csv";
const char* const kDumpName = "lang.csv";
}  // namespace

void LanguageManager::initLanguage(int languageValue) {
  // Cleared before the language check, so an unsupported value leaves no texts from the previous
  // load.
  texts_.clear();
  if (languageValue != kChineseLanguage) return;

  TimeLog stopwatch;
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(kPackPath);
  // A pack that is not found counts as empty text: the map stays empty and loading does not fail.
  loadPackText(fullPath.empty() ? std::string() : files.getStringFromFile(fullPath));
  const long long milliseconds = static_cast<long long>(stopwatch.elapsed("读取语言包消耗时间:"));
  IV_LOGD(kTag, "读取语言包消耗时间:%lld ms, %zu texts", milliseconds, texts_.size());
}

void LanguageManager::loadPackText(const std::string& packText) {
  // Only bytes followed by "\n" form a line; a last line without one is not read.
  size_t lineStart = 0;
  for (size_t lineEnd = packText.find('\n'); lineEnd != std::string::npos;
       lineEnd = packText.find('\n', lineStart)) {
    parseLine(packText.substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd + 1;
  }
}

void LanguageManager::parseLine(const std::string& rawLine) {
  std::string line = trimString(rawLine);
  // Everything from the last comma on is dropped; what remains is key,text.
  const size_t lastComma = line.rfind(',');
  if (lastComma == std::string::npos) return;
  // "ok,Yes, sir,note" becomes "ok,Yes, sir" and splits at its first comma into key "ok" and text
  // "Yes, sir". A line with a single comma has none left after this and is skipped.
  line.resize(lastComma);
  const size_t firstComma = line.find(',');
  if (firstComma == std::string::npos) return;
  // A later line with the same key replaces the earlier one.
  texts_[line.substr(0, firstComma)] = line.substr(firstComma + 1);
}

std::string LanguageManager::getLanguage(const std::string& key, const std::vector<std::string>& args) const {
  const auto found = texts_.find(key);
  if (found == texts_.end()) return std::string();
  std::string text = found->second;
  // Replacements run in index order on the growing text, so "{S1}" inside args[0] is itself open
  // to the next pass. Placeholders beyond the arguments given stay as they are.
  for (size_t index = 0; index < args.size(); ++index) {
    text = replaceString(std::move(text), "{S" + std::to_string(index) + "}", args[index]);
  }
  return text;
}

std::string LanguageManager::replaceString(std::string text, const std::string& placeholder,
                                           const std::string& replacement) {
  return StrUtils::replace(std::move(text), placeholder, replacement);
}

std::string LanguageManager::trimString(const std::string& text) { return StrUtils::trim(text); }

void LanguageManager::setLanguage(const char* key, const char* text) {
  if (key == nullptr) return;
  // A null text is stored as an empty one, because a std::string cannot be built from null.
  texts_[key] = text != nullptr ? text : "";
}

void LanguageManager::writeText() const {
  std::string dump;
  // Writes key,text without the trailing field that parseLine drops, so a dump does not read back
  // as a pack.
  for (const auto& entry : texts_) {
    dump += entry.first;
    dump += ',';
    dump += entry.second;
    dump += '\n';
  }
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + kDumpName;
  FILE* file = std::fopen(path.c_str(), "w+");
  if (file == nullptr) {
    IV_LOGW(kTag, "cannot create the language dump %s", path.c_str());
    return;
  }
  const size_t written = std::fwrite(dump.data(), 1, dump.size(), file);
  if (written != dump.size()) IV_LOGW(kTag, "language dump %s written short", path.c_str());
  std::fclose(file);
}
