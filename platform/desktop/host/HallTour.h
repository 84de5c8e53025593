#pragma once
// The scripted hall tour of `ironvale run --tour`: once the hall main view is
// on top, each step waits (frame by frame, bounded) until its view is the top
// of the popup stack and has settled, then presses a node of it found by its
// layout member or node name (the tutorial names included) with an injected
// tap, or the device's back key, and waits for the view the press opens. One
// line is printed per step:
//   tour: HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)
// A step may start in a battle scene ("the battle": its result screens are
// not all views) and may further wait for a node shown or gone (the float
// window is not a view), for a request the servers have seen since the
// press, and for a sound played since the press, and it may print what a
// label shows; each of these joins the step's line after a ";".
//
// The node to press (and those to wait for) is a path of segments joined by
// "/", each searched below the one before among the shown nodes: a layout
// member or node name, "#N" for the first node of tag N, "[I]" for the cell of
// index I of the first table. A single name is searched in the top view; a
// path that the top view does not hold is searched in the running scene.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class BaseView;

namespace host {

struct TourStep {
  static constexpr int kInBattle = 0;

  TourStep(int on, std::string name, int then, std::function<bool(BaseView* top)> when = {})
      : onView(on), press(std::move(name)), thenView(then), ready(std::move(when)) {}
  TourStep(int on, std::function<bool(BaseView* top)> action, std::string words, int then)
      : onView(on), thenView(then), act(std::move(action)), acted(std::move(words)) {}

  // The view on top when the step presses; `kInBattle`: a battle scene runs
  // (its result screens may or may not be views), and the step presses once
  // the scene has settled.
  int onView = 0;
  // The member or node name to tap; empty: the back key.
  std::string press;
  // The view the press brings to the top; 0: the press leaves the hall's
  // screens (a battle starts), and the step ends with it.
  int thenView = 0;
  // When set, the step presses only once this holds for the top view (a
  // reply or an animation the press waits for).
  std::function<bool(BaseView* top)> ready;
  // Optional: the step ends once this node path is shown, `shownCount` nodes
  // of its last segment at least ...
  std::string shown = {};
  int shownCount = 1;
  // ... and once no node of this path is left.
  std::string gone = {};
  // A line the servers' journal gains after the press ("game 10903 {"LV":1}",
  // "hall 10301 {101}", "match 30407").
  std::string request = {};
  // An effect whose file names this sound is played after the press.
  std::string sound = {};
  // A label (node path) that shows a text, which the step's line gives ...
  std::string label = {};
  // ... and, when set, a text other than the one it showed at the press.
  bool labelChanges = false;
  // The step presses nothing: it only waits (for `thenView` and the rest).
  bool waitOnly = false;
  // In place of a press: what the step does on the top view, as injected
  // touches (false: the view lacks what it needs), and the words the step's
  // line shows for it.
  std::function<bool(BaseView* top)> act;
  std::string acted;
  // In place of a press: a line for the servers' orders file (what the hall
  // server is to push, as `hallservers --orders` reads it); `acted` gives the
  // words of the step's line.
  std::string order = {};
};

class HallTour {
 public:
  // The legs of the hall screens, in order.
  static std::vector<TourStep> hallLegs();
  // The campaign's leg, from the hall main view: the single-player menu's
  // campaign, chapter 2's map and its waiting box with the unit it
  // gives, back to the hub, and chapter 1's battle won, whose result's next
  // button asks for the chapter's next stage.
  static std::vector<TourStep> campaignLeg();
  // The mall: the gold tab's first offer bought, its sound and the new gold.
  static std::vector<TourStep> mallLeg();
  // The quick match: the float, the ready check and a ready; then a cancel.
  static std::vector<TourStep> quickMatchLeg();
  // The custom rooms: the list, a created room with a robot, the floating
  // indicator and back, a second robot, and the owner's start into the
  // selection and the room's battle.
  static std::vector<TourStep> roomsLeg();
  // The settings leg: the information bar's settings button, the music
  // slider to 35, a do-not-disturb switch turned on, each tab, and back.
  static std::vector<TourStep> settingsLeg();
  // The unit selection: a second quick match's ready check, the selection
  // with the own side, a unit swapped on the exchange page, the confirm and
  // the battle it starts, played to its result and back to the hall.
  static std::vector<TourStep> selectionLeg();
  // From the unit selection: the confirm, the battle it starts played to its
  // result, and the result's close back to the hall.
  static std::vector<TourStep> battleFromSelection();
  // The training camp: two unit types and their counts, the training battle
  // and its result, again to the setup and back, and the exit to the hall.
  static std::vector<TourStep> trainingCampLeg();
  // The chat leg: the chat button opens the chat window on its world tab,
  // a line typed and sent comes back from the hall server as the player's row.
  static std::vector<TourStep> chatLeg();

  HallTour(std::vector<TourStep> steps, std::function<void()> backKey);

  // The journal file the servers append one line per request to (empty:
  // none; a step that waits for a request then fails).
  void setServersJournal(std::string path) { serversJournal_ = std::move(path); }
  // The file the servers read their orders from (empty: none; a step that
  // gives an order then fails).
  void setServersOrders(std::string path) { serversOrders_ = std::move(path); }

  // Called after each frame with the virtual time.
  void afterFrame(double virtualSeconds);
  bool finished() const { return next_ >= steps_.size(); }
  bool failed() const { return !failure_.empty(); }
  // What a failed or unfinished tour last waited for.
  std::string failure() const;
  size_t stepsDone() const { return next_; }

 private:
  enum class Phase { Before, After };

  // The step's waits beyond its view, met once the press is done.
  bool waitsMet(const TourStep& step) const;
  // How many lines of the servers' journal are `line`.
  size_t journalCount(const std::string& line) const;
  static size_t soundCount(const std::string& sound);
  std::string lineOf(const TourStep& step) const;
  // The text of the label that `path` names, empty when none shows.
  std::string labelText(const std::string& path) const;
  // Appends the order's line to the servers' orders file.
  bool giveOrder(const std::string& order) const;

  std::vector<TourStep> steps_;
  std::function<void()> backKey_;
  size_t next_ = 0;
  Phase phase_ = Phase::Before;
  // The top view and since when it has been on top; when the wait began.
  const void* topView_ = nullptr;
  double topSince_ = 0.0;
  // The running scene and since when it has run; the name of the view the
  // step pressed on (two screens may share a view id).
  const void* scene_ = nullptr;
  double sceneSince_ = 0.0;
  std::string pressedOn_;
  double waitSince_ = -1.0;
  std::chrono::steady_clock::time_point realWaitSince_;
  std::string failure_;
  std::string serversJournal_;
  std::string serversOrders_;
  // What the step's label showed at the press.
  std::string labelBefore_;
  // The journal lines and the sound's plays counted at the press.
  size_t requestsBefore_ = 0;
  size_t soundsBefore_ = 0;
};

}  // namespace host
