#pragma once
// The two-column battle list of the competition video screen: each row shows
// two battles as cards (title, up to three players a side, the result mark),
// each with a watch button. A live battle is joined as a spectator ("40109"
// → the battle server); a recorded one is downloaded and replayed. Appending
// a page keeps the rows on screen in place; pulling the list 10 points past
// its end asks its owner for more.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/component/CommonTableView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/RoomTypes.h"

class HttpResponsePacket;
class KHttpRequest;
class NetTouchNode;

class CompetitionVideoList : public CommonTableView {
 public:
  struct CompetitionVideoPlayerInfo {
    int64_t playerId = 0;   // "PId"
    std::string nickName;   // "NN"
  };
  struct CompetitionVideoData {
    int32_t videoType = 0;  // 0 live, 1 recorded
    std::string name;       // "N"
    int32_t mapId = 0;      // "MapId" (recorded)
    int32_t fog = 0;        // "Fog" (recorded)
    std::vector<CompetitionVideoPlayerInfo> teamA;  // "A"
    std::vector<CompetitionVideoPlayerInfo> teamB;  // "B"
    int32_t matchId = 0;    // "SId" (live)
    std::string winSide;    // "WIN": "1" side A, "2" side B, "3" a draw
    std::string url;        // "Url" (recorded)
    int32_t roomId = 0;     // "RID" (recorded)
    int32_t battleLength = 0;  // "BT" (recorded)
    int32_t roundCode = 0;  // "R" (recorded)
  };

  static constexpr int kRowTag = 1000;
  static constexpr float kRowHeight = 347.0f;
  static constexpr float kPullDistance = 10.0f;

  static CompetitionVideoList* create();
  bool init() override { return true; }

  void setData(const std::vector<CompetitionVideoData>& battles);
  const std::vector<CompetitionVideoData>& getData() const { return battles_; }
  void setMoveDownCallFunc(std::function<void()> callback) { moreData_ = std::move(callback); }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void scrollViewDidScroll(engine::ScrollView* view) override;

 private:
  std::vector<CompetitionVideoData> battles_;
  std::function<void()> moreData_;
  bool isRefreshing = false;
};

using CompetitionVideoData = CompetitionVideoList::CompetitionVideoData;

namespace competitionvideo {

// The battles of a "40107" (live, type 0) or "40108" (recorded, type 1)
// reply's "data"."L", appended to `out`; false when "data" is no object (the
// paging stays as it is then). `count` is the length of "L" (0 without one).
bool readBattles(const std::string& reply, int32_t videoType, std::vector<CompetitionVideoData>& out, size_t& count);
// A "40108" reply's stage data.
struct StageData {
  bool hasData = false;
  int32_t maxZoneId = 0, maxRoundId = 0, nowZoneId = 0, nowRoundId = 0, type = 0;
};
StageData readStageData(const std::string& reply);
// A "40109" reply: the live battle's server, or its refusal.
struct LiveWatch {
  bool hasData = false;
  int32_t state = 0;
  int32_t mapId = 0;
  std::string host;
  int32_t port = 0;
  bool fog = false;
};
LiveWatch readLiveWatch(const std::string& reply);
// The replay's room class of a competition round code.
E_ROOM_CLASS roomClassOfRound(int32_t roundCode);
// A recording address the download may fetch: http or https only.
bool isFetchable(const std::string& url);

}  // namespace competitionvideo

class CompetitionVideoListCell : public BaseView,
                                 public engine::LayoutMemberAssigner,
                                 public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "CompetitionVideoListCell";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/Video/CompetitionVideoListCell.ccbi";
  static constexpr const char* kWatchRequest = "40109";
  enum CardTag : int { kTitleTag = 1, kWatchTag = 2, kPlayersTag = 3, kMarkTag = 4 };

  static CompetitionVideoListCell* showUI(const engine::Size& size);
  ~CompetitionVideoListCell() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setData(const std::vector<CompetitionVideoData>& battles);
  void onButtonClick(engine::Object* sender, int controlEvent);
  void onDownloaded(KHttpRequest* queue, HttpResponsePacket* result);

  engine::Node* getCard(int index) const;
  engine::Node* getWatchButton(int index) const;
  const std::vector<CompetitionVideoData>& getBattles() const { return battles_; }

 private:
  void onLiveReplied(const std::string& reply);
  void clearCover();

  engine::Node* node_ = nullptr;
  std::vector<CompetitionVideoData> battles_;
  int32_t selectIndex = -1;
  engine::RefPtr<NetTouchNode> netTouchNode;
};

class CompetitionVideoListCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
