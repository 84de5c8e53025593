#pragma once
// Background loading of named groups of sprite sheets, so that the hall opens
// without stalls. The groups come from the plain table "csv/AsyncLoadRes.csv"
// (rows of group, sheet and an ignored last column), read once when the
// manager is made. A tracked group stays registered: its done callback runs
// once every sheet's texture has arrived (progress on each), and later
// requests for it are done at once. An untracked request only asks the
// texture cache for the textures. Releasing a group releases the textures
// that arrived for it; the sprite frames stay.
//
// Main thread only: the texture cache decodes on its loader thread and
// completes on the main thread.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"

class AsyncLoadRes : public Singleton<AsyncLoadRes> {
 public:
  using Done = std::function<void(std::string)>;
  using Progress = std::function<void(std::string, int, int)>;
  static constexpr const char* kTableFile = "csv/AsyncLoadRes.csv";

  struct AsyncInfo {
    std::string group;
    Done done;
    Progress progress;
    std::vector<std::string> loaded;
    // Files whose texture failed to load: they count as arrived, hold nothing.
    std::vector<std::string> failed;
    std::vector<std::string> toLoad;
    bool tracked = false;
  };

  AsyncLoadRes();
  virtual ~AsyncLoadRes();

  void asyncLoadRes(const std::string& group, Done done, Progress progress, bool tracked);
  void releaseRes(const std::string& group);
  void releaseRes();
  // The sheets of a group as the table lists them; empty for an unknown group.
  std::vector<std::string> getPackItem(const std::string& group) const;
  // The table's rows, from its text (a last line without a line break is not a row).
  void readTable(const std::string& table);
  static std::string trimString(const std::string& text);

  // The groups being loaded or staying loaded.
  static std::unordered_map<std::string, AsyncInfo> m_infoList;

 private:
  void drive(const std::string& group);
  void asyncLoad(const std::string& group, const std::string& file);

  std::unordered_map<std::string, std::vector<std::string>> packItems_;
};
