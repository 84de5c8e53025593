#pragma once
// What the hall scene asks of the modules above it: the tutorial manager's
// hall entries, the background load of the hall's pictures, the drawing
// design's countdown, the battle scenes it rejoins or starts, the room and
// unit-selection screens the match server's replies fill, and the two
// quick-matching overlays of its float layer (the alliance chat is the
// controller's link). The top
// module installs its answers at start-up; until then the defaults answer:
// no tutorial, nothing loaded, no screen, no overlay, no battle scene.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ControllerLinks.h"
#include "app/ShellReplies.h"

class BaseView;
class GuideBase;
class HallScene;

class HallSceneLinks {
 public:
  virtual ~HallSceneLinks() = default;

  // --- Tutorials ---
  virtual void battleEnd(int /*reason*/) {}
  // The hall tutorial of a mission code, or none.
  virtual GuideBase* addHallGuide(int /*missionCode*/, HallScene* /*hall*/) { return nullptr; }
  virtual void remveGuide(GuideBase* /*guide*/) {}
  virtual bool getFirstGuide() { return false; }
  virtual void setFirstGuide(bool /*pending*/) {}

  // --- Hall data ---
  // Loads a resource group in the background (its completion needs nothing).
  virtual void asyncLoadRes(const std::string& /*group*/) {}
  virtual void releaseRes(const std::string& /*group*/) {}
  virtual void setDrawDesinginginfo(int /*designId*/, int /*secondsLeft*/) {}

  // --- Battles: made, not entered ---
  virtual ControllerLinks::MadeBattle createBattleScene(const std::string& /*host*/, int /*port*/, int /*mapId*/,
                                                        bool /*fog*/) {
    return {};
  }
  virtual ControllerLinks::MadeBattle createTrainingCampScene(const std::string& /*host*/, int /*port*/,
                                                              int /*mapId*/, bool /*fog*/) {
    return {};
  }

  // --- Screens of the match server's replies: the open one of the view id
  // is used, else a new one is shown and pushed ---
  // The custom-room screen (41): its data and its name.
  virtual void showRoomInformation(const ShellReplies::RoomUpdate& /*room*/) {}
  // The team lobby (47) or the competition screen (85); `fill` is -1 for no
  // data call, else the last argument of its player data (0 or 1).
  virtual void showMatchLobby(int /*viewId*/, const ShellReplies::RoomUpdate& /*room*/, int /*fill*/) {}
  // The unit selection (13) with the teammates, the used skills and every unit.
  virtual void showSelection(const std::vector<ResMatchSelectList::MatchPlayer>& /*teammates*/,
                             const std::vector<ResMatchSelectList::SkillInfo>& /*skills*/,
                             const std::vector<ResMatchSelectList::UnitInfo>& /*units*/, int /*value*/) {}
  // The spectator's selection view (14) with every used slot.
  virtual void showSelectionWatch(const std::vector<ResMatchSelectList::MatchPlayer>& /*players*/, int /*value*/) {}

  // --- Overlays of the float layer: made with their data, not added ---
  virtual BaseView* makeDriftMatching(int16_t /*count*/, int16_t /*total*/, const std::string& /*title*/,
                                      bool /*label*/) {
    return nullptr;
  }
  virtual BaseView* makeMatchingFloatingWindow(int64_t /*ownerId*/, int /*roomType*/) { return nullptr; }

  static HallSceneLinks& current();
  // Installs `links` (not owned); null restores the defaults.
  static void install(HallSceneLinks* links);
};
