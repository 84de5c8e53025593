#pragma once
// Readers of what the update's servers and the download queue hand back: a
// check reply's version lists and announced sizes, and the progress text of
// one downloaded archive. Both come from outside: they are read with the
// nesting-limited JSON reader, every member is optional, and values of
// another kind are skipped.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UpdateReplyReader {
 public:
  struct CheckReply {
    // The integers of "data"."CVer" and "data"."SVer", in order.
    std::vector<int> tableVersions;
    std::vector<int> resourceVersions;
    // "data"."CS" plus "data"."SS", held within the int32_t range.
    int32_t announcedSize = 0;
  };
  struct FileProgress {
    int32_t index = 0;
    int32_t count = 0;
    std::string name;
  };

  // False (with the reason) when the text is not JSON or has no "data" object.
  static bool readCheckReply(const std::string& text, CheckReply* reply, std::string* why);
  // {"data":["<index>","<count>","<name>"]}; false when it is not of that form.
  static bool readFileProgress(const std::string& text, FileProgress* progress);

  // The archives of one version list as (version asked for, version
  // recorded): once an entry 0 is listed, later entries add no archive but
  // carry the version recorded for the archive of 0 forward. So [3, 0, 7, 9]
  // gives (3, 3) and (0, 9).
  static std::vector<std::pair<int, int>> archiveVersions(const std::vector<int>& list, bool zeroCarriesForward);

  // a + b held within the int32_t range.
  static int32_t addSizes(int32_t a, int64_t b);
};
