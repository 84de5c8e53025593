#pragma once
// The hall screens the match server's replies open, as far as the controller
// uses them: each is a full-screen view made in code under its view id, shown
// by `showUI` (not pushed) and pushed by the caller. Their contents come with
// the room, matching and competition screens.
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"

// A code-made full-screen view of view id `ViewId`.
template <class Derived, int ViewId>
class CodeMadeScreen : public BaseView {
 public:
  static constexpr int kViewId = ViewId;
  static Derived* showUI() {
    auto* view = new Derived();
    if (!view->init()) {
      delete view;
      return nullptr;
    }
    view->autorelease();
    view->applyOption(BaseViewOption::FullScreen(ViewId));
    return view;
  }
};

class HallMainUI : public CodeMadeScreen<HallMainUI, 4> {};
class PrepareUI : public CodeMadeScreen<PrepareUI, 12> {
 public:
  // The ready check of a room type; an open one starts over with it.
  void initRoom(int roomType) {
    roomType_ = roomType;
    ++roomInits_;
  }
  int getRoomType() const { return roomType_; }
  int getRoomInits() const { return roomInits_; }

 private:
  int roomType_ = 0;
  int roomInits_ = 0;
};
class SoldiersGroupUI : public CodeMadeScreen<SoldiersGroupUI, 13> {};
class HallBattleRoomsUI : public CodeMadeScreen<HallBattleRoomsUI, 38> {};
class PersonalMatchUI : public CodeMadeScreen<PersonalMatchUI, 42> {};
class TeamMatchUI : public CodeMadeScreen<TeamMatchUI, 47> {};
class HallSingleBattleUI : public CodeMadeScreen<HallSingleBattleUI, 67> {};
class CompetitionMatchUI : public CodeMadeScreen<CompetitionMatchUI, 85> {
 public:
  // Whether the screen asks the socket for its data when it opens.
  void setReqSocket(bool request) { reqSocket_ = request; }
  bool getReqSocket() const { return reqSocket_; }

 private:
  bool reqSocket_ = true;
};
