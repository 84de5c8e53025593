#pragma once
// Touch scripts: what a player does in a battle, written as lines of text and
// played at their battle times through the touch dispatcher, as the battle
// order driver and the screen-test harness's taps play them (the scene and the
// HUD's widgets decide what each touch means and send the orders themselves).
// `ironvale battle --player --touches FILE` and the tests read the same format
// (docs/touch-scripts.md):
//
//   # a comment; blank lines are skipped
//   12.5 tap guide_battle_home            a node found by its member or node name
//   14   tap map 1750 1050                a map point
//   15   press battle_item_missile 1.2    a long press (seconds held, 1 when left out)
//   16   drag battle_item_missile map 1750 1050
//   17   drag map 1700 1000 map 1800 1100
//   18   drag guide_battle_selectOrCancel by 0 111   a screen-point move from the node
//
// A time is battle seconds, not before the line above it. Names hold no
// spaces. A script is outside input: a line that is not understood (or a time
// out of order, a number that is not finite) refuses the whole script with
// its line number, and nothing is played.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/scene/BattleScene.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"
#include "support/BattleOrderDriver.h"
#include "support/NodeTaps.h"

namespace testsupport {

// Where a touch goes down or ends: a node's centre, a map point, or (for the
// end of a drag) a move of screen points from where it went down.
struct TouchPlace {
  enum class Kind { kNode, kMap, kBy };
  Kind kind = Kind::kNode;
  std::string node;
  engine::Vec2 point;
};

struct TouchStep {
  enum class Kind { kTap, kPress, kDrag };
  double at = 0.0;  // battle seconds
  Kind kind = Kind::kTap;
  TouchPlace from;
  TouchPlace to;  // a drag's end
  double hold = 1.0;  // a press's seconds
  int line = 0;
  std::string text;  // the line as written, for the runner's report
};

namespace touchscript {

// The longest a press is held, and the latest a step may come (a day).
constexpr double kMostHold = 60.0;
constexpr double kMostTime = 86400.0;

inline bool readNumber(std::istringstream& words, double& value) {
  std::string word;
  if (!(words >> word)) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(value) && std::fabs(value) < 1e7;
}

inline bool readPlace(std::istringstream& words, TouchPlace& place, bool allowBy) {
  std::string word;
  if (!(words >> word) || (!allowBy && word == "by")) return false;
  if (word == "map" || (allowBy && word == "by")) {
    place.kind = word == "map" ? TouchPlace::Kind::kMap : TouchPlace::Kind::kBy;
    double x = 0.0;
    double y = 0.0;
    if (!readNumber(words, x) || !readNumber(words, y)) return false;
    place.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }
  place.kind = TouchPlace::Kind::kNode;
  place.node = word;
  return true;
}

}  // namespace touchscript

// Reads a script; false with `error` ("line N: …") when a line is not understood.
inline bool parseTouchScript(const std::string& text, std::vector<TouchStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0.0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t hash = line.find('#');
    const std::string body = line.substr(0, hash);
    std::istringstream words(body);
    std::string first;
    if (!(words >> first)) continue;
    const auto refuse = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      steps.clear();
      return false;
    };
    TouchStep step;
    step.line = number;
    std::istringstream timeWord(first);
    if (!touchscript::readNumber(timeWord, step.at) || step.at < 0.0 || step.at > touchscript::kMostTime) {
      return refuse("a battle time in seconds comes first");
    }
    if (step.at < last) return refuse("the time is before the line above");
    last = step.at;
    std::string verb;
    words >> verb;
    if (verb == "tap") {
      step.kind = TouchStep::Kind::kTap;
      if (!touchscript::readPlace(words, step.from, false)) return refuse("tap needs a node name or map X Y");
    } else if (verb == "press") {
      step.kind = TouchStep::Kind::kPress;
      if (!touchscript::readPlace(words, step.from, false)) return refuse("press needs a node name or map X Y");
      std::string rest;
      if (words >> rest) {
        std::istringstream holdWord(rest);
        if (!touchscript::readNumber(holdWord, step.hold) || step.hold <= 0.0 || step.hold > touchscript::kMostHold) {
          return refuse("a press is held for 0 to 60 seconds");
        }
      }
    } else if (verb == "drag") {
      step.kind = TouchStep::Kind::kDrag;
      if (!touchscript::readPlace(words, step.from, false) || !touchscript::readPlace(words, step.to, true)) {
        return refuse("drag needs where it starts and map X Y or by DX DY");
      }
    } else {
      return refuse("unknown touch \"" + verb + "\" (tap, press or drag)");
    }
    std::string extra;
    if (words >> extra) return refuse("\"" + extra + "\" is more than the touch takes");
    size_t from = body.find_first_not_of(" \t");
    size_t to = body.find_last_not_of(" \t");
    step.text = body.substr(from, to - from + 1);
    steps.push_back(std::move(step));
  }
  return true;
}

// Plays a parsed script on a battle scene: `playDue` plays every step whose
// time the battle has reached. Touches go down at the node's world centre or
// at the screen point of the map point (through the scene's map view as it
// stands, as the battle order driver converts them); `step` moves time on (the caller's frames) while a press is held
// and between a drag's moves.
class TouchScriptRunner {
 public:
  static constexpr int kFinger = 53;
  static constexpr int kDragMoves = 6;
  static constexpr double kMoveSeconds = 0.05;

  TouchScriptRunner(BattleScene& scene, std::vector<TouchStep> steps, std::function<void(double)> step)
      : scene_(scene), driver_(scene, std::move(step)), steps_(std::move(steps)) {}

  // What each played step did: "12.5 tap guide_battle_home", with " (no such
  // node)" when its node is not shown.
  using Report = std::function<void(const TouchStep&, bool played)>;

  void playDue(double battleSeconds, const Report& report) {
    while (next_ < steps_.size() && steps_[next_].at <= battleSeconds + 1e-9) {
      const TouchStep& step = steps_[next_++];
      const bool played = play(step);
      if (report) report(step, played);
    }
  }
  bool done() const { return next_ >= steps_.size(); }
  size_t played() const { return next_; }

 private:
  // The screen point of a place; false when its node is not shown.
  bool screenPoint(const TouchPlace& place, engine::Vec2& point) const {
    if (place.kind == TouchPlace::Kind::kMap) {
      point = driver_.screenOf(place.point);
      return true;
    }
    const engine::Node* node = testsupport::find(&scene_, place.node);
    if (node == nullptr || !isShown(node)) return false;
    point = worldCentre(node);
    return true;
  }

  bool play(const TouchStep& step) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
    engine::Vec2 from;
    if (!screenPoint(step.from, from)) return false;
    switch (step.kind) {
      case TouchStep::Kind::kTap:
        touches.tap(from, kFinger);
        return true;
      case TouchStep::Kind::kPress:
        touches.touchBegan(kFinger, from);
        driver_.wait(step.hold);
        touches.touchEnded(kFinger, from);
        return true;
      case TouchStep::Kind::kDrag: {
        engine::Vec2 to = from + step.to.point;
        if (step.to.kind != TouchPlace::Kind::kBy && !screenPoint(step.to, to)) return false;
        touches.touchBegan(kFinger, from);
        for (int i = 1; i <= kDragMoves; ++i) {
          driver_.wait(kMoveSeconds);
          touches.touchMoved(kFinger, from + (to - from) * (static_cast<float>(i) / kDragMoves));
        }
        touches.touchEnded(kFinger, to);
        return true;
      }
    }
    return false;
  }

  BattleScene& scene_;
  BattleOrderDriver driver_;
  std::vector<TouchStep> steps_;
  size_t next_ = 0;
};

}  // namespace testsupport
