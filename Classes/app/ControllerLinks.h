#pragma once
// What the game controller and the hall scene ask of the modules above them:
// the alliance-chat listener after the message-server login and when the hall
// ends, the matching screens the match
// server's replies open (by view id), the campaign battle scene and the rows
// of its loading screen, the tutorial step of the hall data, and the replay
// scene and battle tips of the replay-log viewer. The top
// module installs its answers at start-up; until then the defaults answer:
// nothing opens, no battle scene can be made, no tutorial applies.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class BattleScene;
class SceneBase;

class ControllerLinks {
 public:
  // One player row of the battle loading screen.
  struct LoadingRow {
    int64_t playerId = -1;
    int32_t photo = -1;
    int32_t color = 0;
    std::string nickname;
    int32_t skillId = -1;
    int32_t percent = 0;
    int32_t state = 1;
    bool teamOne = false;
  };
  // A battle scene made for an entry: the same object seen as a scene to
  // enter and as the battle the controller remembers.
  struct MadeBattle {
    SceneBase* scene = nullptr;
    BattleScene* battle = nullptr;
  };

  virtual ~ControllerLinks() = default;

  // Connects the alliance chat when the alliance data is complete (the
  // listener is made when there is none).
  virtual void initChatClub() {}
  // Ends the alliance chat's link when the listener exists; `dropAll` also
  // forgets what it has seen.
  virtual void clearChatClub(bool /*dropAll*/) {}
  // Shows and pushes the screen of `viewId` (4, 13, 38, 42, 47, 67); the
  // caller has checked that it is not open.
  virtual void openScreen(int /*viewId*/) {}
  // The ready check (12) for `roomType`: the open one starts over with it,
  // else a new one is shown and pushed.
  virtual void openReadyCheck(int /*roomType*/) {}
  // A new ready check opened by the ready list of `length` bytes that is
  // being delivered: the screen registers its handlers too late for that
  // message (a handler added during a dispatch waits for the next), so it is
  // handed the list itself.
  virtual void openReadyCheckWithList(int roomType, void* /*readyList*/, unsigned /*length*/) {
    openReadyCheck(roomType);
  }
  // Shows and pushes the competition screen (85) without its socket request.
  virtual void openCompetition() {}
  // A campaign battle scene connected to the battle server, or none.
  virtual MadeBattle createCampaignScene(const std::string& /*host*/, int /*port*/, int /*mapId*/, bool /*fog*/) {
    return {};
  }
  // A replay battle scene of the recording in "BattleMessage.data" (no
  // server: empty host, port 0) set to play `seconds` of it back, or none.
  // The caller enters it.
  virtual SceneBase* createReplayScene(const std::string& /*host*/, int /*port*/, int /*mapId*/, bool /*fog*/,
                                       int /*seconds*/) {
    return nullptr;
  }
  // A short battle tip over the running scene; `kind` 0 is an error, 1 a notice.
  virtual void addBattleTips(const std::string& /*text*/, int /*kind*/) {}
  // Hands the ten rows to the battle loading screen.
  virtual void setLoadingRows(std::vector<LoadingRow>& /*rows*/) {}
  virtual void setNovice(int /*id*/) {}
  // The tutorial of a hall-data key; 0 or less for none.
  virtual int getNoviceId(int /*key*/) { return 0; }
  // The id of the running hall tutorial; 0 or less when none runs.
  virtual int getNovice() { return 0; }

  static ControllerLinks& current();
  // Installs `links` (not owned); null restores the defaults.
  static void install(ControllerLinks* links);
};
