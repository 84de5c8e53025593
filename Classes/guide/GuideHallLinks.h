#pragma once
// The top module's answers to the hall scene (HallSceneLinks): the tutorial
// manager's hall entries, the hall's background loading, the drawing-design
// countdown, the battle and training-camp scenes, the room, lobby and
// unit-selection screens the match replies fill, and the two quick-matching
// overlays. Installed once at start-up.
#include "app/HallSceneLinks.h"

class GuideHallLinks final : public HallSceneLinks {
 public:
  static void install();

  void battleEnd(int reason) override;
  GuideBase* addHallGuide(int missionCode, HallScene* hall) override;
  void remveGuide(GuideBase* guide) override;
  bool getFirstGuide() override;
  void setFirstGuide(bool pending) override;
  void asyncLoadRes(const std::string& group) override;
  void releaseRes(const std::string& group) override;
  void setDrawDesinginginfo(int designId, int secondsLeft) override;
  ControllerLinks::MadeBattle createBattleScene(const std::string& host, int port, int mapId, bool fog) override;
  ControllerLinks::MadeBattle createTrainingCampScene(const std::string& host, int port, int mapId,
                                                      bool fog) override;
  void showRoomInformation(const ShellReplies::RoomUpdate& room) override;
  void showMatchLobby(int viewId, const ShellReplies::RoomUpdate& room, int fill) override;
  void showSelection(const std::vector<ResMatchSelectList::MatchPlayer>& teammates,
                     const std::vector<ResMatchSelectList::SkillInfo>& skills,
                     const std::vector<ResMatchSelectList::UnitInfo>& units, int value) override;
  void showSelectionWatch(const std::vector<ResMatchSelectList::MatchPlayer>& players, int value) override;
  BaseView* makeDriftMatching(int16_t count, int16_t total, const std::string& title, bool label) override;
  BaseView* makeMatchingFloatingWindow(int64_t ownerId, int roomType) override;
};
