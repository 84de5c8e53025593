#pragma once
// One row of the robot battle's record list: who won the map against which
// robots, and how fast. The rows come from the game server's "11601" reply,
// read by `readRecords`, which never trusts the reply's shape.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}  // namespace engine

class HallSingleBattleRankCellUI : public BaseView, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallSingleBattleRankCellUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSingleBattleUI/HallSingleBattleRankCellUI.ccbi";
  static constexpr float kHeight = 52.0f;
  // Labels of the layout.
  static constexpr int kNameTag = 1;
  static constexpr int kRobotsTag = 2;
  static constexpr int kTimeTag = 3;

  struct HallBattleRankInfo {
    int64_t playerId = 0;
    std::string name;
    std::string robots;  // e.g. "2" + level-3 text + "1" + level-1 text
    int32_t time = 0;    // seconds
  };

  // A new row of `size` from its layout; null when the layout cannot be read.
  static HallSingleBattleRankCellUI* showUI(const engine::Size& size);

  void onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) override {}
  // Fills the row; the first row (index 0) is drawn white, the others grey-blue.
  void setCellData(const HallBattleRankInfo& info, short index);

  int64_t getPlayerId() const { return playerId_; }
  engine::Label* label(int tag) const;

 private:
  int64_t playerId_ = 0;
};

class HallSingleBattleRankCellUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

namespace singlebattlerecords {

// The robots text of the levels a record beat: for the levels 3, 2 and 1 in
// that order, the count and the level's "HallSingleBattleUI_robotAI%d" text
// (with the level minus 1); other levels are left out.
std::string robotsText(const std::vector<int>& levels);
// The rows of an "11601" reply's "data"."L" array, in order; a reply without
// that array (not JSON, no "data" object, "L" missing or not an array) gives
// none. Elements that are not objects are skipped; missing "PId", "NN" and
// "UT" read 0, empty and 0, and a "D" that is not an array counts no robots.
std::vector<HallSingleBattleRankCellUI::HallBattleRankInfo> readRecords(const std::string& reply);

}  // namespace singlebattlerecords
