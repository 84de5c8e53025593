#pragma once
// The texts shown to the player, looked up by key from the language pack of the
// current language. Texts may hold numbered placeholders "{S0}", "{S1}", ...
// that a lookup fills with its arguments in order.
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"

class LanguageManager : public Singleton<LanguageManager> {
 public:
  // The engine's device-language value that has a pack (Chinese, "zh").
  static constexpr int kChineseLanguage = 1;

  // Empties the table, then loads the pack of that language; only
  // kChineseLanguage has one, every other value leaves the table empty.
  void initLanguage(int languageValue);

  // The text of `key` with "{S<i>}" replaced by args[i]; "" when the key is missing.
  std::string getLanguage(const std::string& key, const std::vector<std::string>& args) const;

  template <typename... Args>
  std::string getLanguage(const std::string& key, Args... args) const {
    std::vector<std::string> list;
    getNR(list, args...);
    return getLanguage(key, list);
  }

  // Appends the value's text to `list` unless that text is empty, so an empty
  // argument takes no placeholder number.
  template <typename T>
  static void getNR(std::vector<std::string>& list, T value) {
    std::ostringstream text;
    text << value;
    appendUnlessEmpty(list, text.str());
  }
  static void getNR(std::vector<std::string>& list, const char* value) {
    if (value != nullptr) appendUnlessEmpty(list, value);
  }
  static void getNR(std::vector<std::string>& list, char* value) {
    getNR(list, static_cast<const char*>(value));
  }
  static void getNR(std::vector<std::string>&) {}
  template <typename First, typename Second, typename... Rest>
  static void getNR(std::vector<std::string>& list, First first, Second second, Rest... rest) {
    getNR(list, first);
    getNR(list, second, rest...);
  }

  // Every occurrence of `placeholder` replaced, left to right; inserted text is
  // not searched again for the same placeholder.
  static std::string replaceString(std::string text, const std::string& placeholder, const std::string& replacement);
  // Without leading and trailing " ", "\n", "\r", "\t".
  static std::string trimString(const std::string& text);

  // Inserts or overwrites one entry; a later load discards it.
  void setLanguage(const char* key, const char* text);
  // Debug dump of the table: "lang.csv" in the writable folder, "key,text\n" per entry.
  void writeText() const;

  // Reads a pack text as stored in a file (exposed for the loader's tests and fuzzing).
  void loadPackText(const std::string& packText);
  size_t size() const { return texts_.size(); }

 private:
  static void appendUnlessEmpty(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty()) list.push_back(text);
  }
  void parseLine(const std::string& rawLine);

  std::unordered_map<std::string, std::string> texts_;
};
