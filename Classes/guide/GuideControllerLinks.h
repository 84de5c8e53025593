#pragma once
// The top module's answers to the game controller (ControllerLinks): the
// alliance-chat listener, the matching screens by view id, the campaign
// battle scene, the loading rows to the battle loading screen, the
// tutorial step to the tutorial manager, and the replay-log viewer's replay
// scene and battle tips. Installed once at start-up.
#include "app/ControllerLinks.h"

class GuideControllerLinks final : public ControllerLinks {
 public:
  static void install();

  void initChatClub() override;
  void clearChatClub(bool dropAll) override;
  void openScreen(int viewId) override;
  void openReadyCheck(int roomType) override;
  void openReadyCheckWithList(int roomType, void* readyList, unsigned length) override;
  void openCompetition() override;
  MadeBattle createCampaignScene(const std::string& host, int port, int mapId, bool fog) override;
  SceneBase* createReplayScene(const std::string& host, int port, int mapId, bool fog, int seconds) override;
  void addBattleTips(const std::string& text, int kind) override;
  void setLoadingRows(std::vector<LoadingRow>& rows) override;
  void setNovice(int id) override;
  int getNoviceId(int key) override;
  int getNovice() override;
};
