#pragma once
// Following the battle tutorial of a campaign scene as a player would: once a
// frame it reads what the running step shows and touches it through the
// touch dispatcher, so the screens' own rules decide what the touch does:
// the arrow tip's click area, or where the arrow points when it has none (a
// HUD tab, a card, the building's tick); the command panel's armed start
// button; the in-battle result's next button; the map, dragged so that the
// place a drag step names comes to the middle of the view. The HUD's cards and
// tabs get stand-in pictures of their art's sizes, so that each card has its
// own place to be touched. It also tells the moments of a
// commanded stage: the command loading screen, the panel with the HUD hidden,
// the campaign loading screen and how long it showed. Every step id of the
// stage's tutorials is noted as it begins (`observe` may also be called from
// the battle's think tick, so no step goes by between two frames). The
// desktop host's new-player run and the tutorial battle's test use it.
// Header-only, over the core and the engine.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "guide/ArrowTipUI.h"
#include "guide/BattleGuide.h"
#include "guide/CommandUI.h"
#include "support/NodeTaps.h"
#include "support/PictureFrames.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

namespace testsupport {

class TutorialFollower {
 public:
  // Seconds between two touches, so that what a touch opens has shown.
  static constexpr double kTouchGap = 0.4;
  static constexpr int kTouchId = 7;
  // The step kinds that show the result inside the battle and that wait for the map to be dragged.
  static constexpr int kResultKind = 43;
  static constexpr int kDragKind = 10;
  static constexpr int kDragSteps = 8;

  // Notes the step ids that began since the last call; the lines say so.
  void observe(const CampaignScene* scene) {
    if (scene == nullptr) return;
    for (const GuideBase* guide : guidesOf(*scene)) {
      const CFGGuide* row = guide->getConfig();
      const int id = row != nullptr ? row->id : 0;
      int& current = current_[guide];
      if (id == 0 || id == current) continue;
      // A step that is not the one the last step names came by a roll (the
      // skip button's, a step's own).
      const CFGGuide* last = current != 0 ? CFGGuide::getConfig(current) : nullptr;
      const bool rolled = last != nullptr && last->nextId != id;
      pending_.push_back("tutorial: step " + std::to_string(id) +
                         (rolled ? " (rolled from step " + std::to_string(current) + ")" : ""));
      current = id;
      steps_.push_back(id);
    }
  }

  // One frame at `now` (seconds): the moments and step ids since the last
  // frame, then at most one touch. Returns the lines of what happened.
  std::vector<std::string> afterFrame(engine::Node* running, double now) {
    auto* scene = dynamic_cast<CampaignScene*>(running);
    if (scene != scene_) {
      scene_ = scene;
      // Before the HUD's panels are opened, so that the cards it touches have their sizes.
      if (scene != nullptr) addHudTouchStandIns();
      current_.clear();
      shown_ = Shown{};
      lastTouch_ = -1.0;
    }
    if (scene == nullptr) return flush();
    observe(scene);
    noteMoments(*scene, now);
    if (lastTouch_ < 0.0 || now - lastTouch_ >= kTouchGap) {
      const std::string touched = touch(*scene);
      if (!touched.empty()) {
        lastTouch_ = now;
        // Each thing is told once a step, however often it is touched.
        const std::string line = "tutorial: touches " + touched;
        if (line != lastTouchLine_ || steps_.size() != touchLineStep_) pending_.push_back(line);
        lastTouchLine_ = line;
        touchLineStep_ = steps_.size();
        ++touches_;
        // The touch may have moved the tutorial on at once.
        observe(scene);
      }
    }
    return flush();
  }

  // Every step id seen, in order.
  const std::vector<int>& steps() const { return steps_; }
  int touches() const { return touches_; }

 private:
  struct Shown {
    bool commandLoading = false;
    bool commandLoadingEnded = false;
    int panel = 0;  // 0 hidden, 1 over the HUD, 2 with the HUD hidden
    bool campaignLoading = false;
    double campaignLoadingAt = 0.0;
  };

  // The scene's tutorials: the one its guide mode names, then the stage's.
  static std::vector<GuideBase*> guidesOf(const CampaignScene& scene) {
    std::vector<GuideBase*> guides;
    for (GuideBase* guide : {scene.getBattleGuide(), scene.getCampaignGuide(0), scene.getCampaignGuide(1)}) {
      if (guide != nullptr && std::find(guides.begin(), guides.end(), guide) == guides.end()) guides.push_back(guide);
    }
    return guides;
  }

  static bool onScreen(const engine::Node* node) {
    for (const engine::Node* each = node; each != nullptr; each = each->getParent()) {
      if (!each->isVisible()) return false;
    }
    return node != nullptr;
  }

  std::vector<std::string> flush() {
    std::vector<std::string> lines;
    lines.swap(pending_);
    return lines;
  }

  void noteMoments(CampaignScene& scene, double now) {
    char line[160];
    CommandLoadingScreen* commandLoading = scene.getCommandLoadingUI();
    const bool commandLoadingShown = commandLoading != nullptr && onScreen(commandLoading->getScreenNode());
    if (commandLoadingShown && !shown_.commandLoading) {
      shown_.commandLoading = true;
      pending_.push_back("the command loading screen shows");
    }
    if (shown_.commandLoading && !commandLoadingShown && !shown_.commandLoadingEnded) {
      shown_.commandLoadingEnded = true;
      pending_.push_back("the command loading screen ends: the battle time runs");
    }
    // The panel and the HUD, once the command loading screen no longer covers them.
    const engine::Node* panel = scene.getCommandUI();
    BattleHud* hud = scene.getBattleUI();
    const bool hudShown = hud != nullptr && onScreen(hud->getScreenNode());
    const int panelState = commandLoadingShown ? shown_.panel : !onScreen(panel) ? 0 : hudShown ? 1 : 2;
    if (panelState != shown_.panel) {
      shown_.panel = panelState;
      const char* const said[] = {"the command panel hides", "the command panel shows over the HUD",
                                  "the command panel shows, the HUD hidden"};
      pending_.push_back(std::string(said[panelState]) + (panelState == 0 && hudShown ? ", the HUD shows" : ""));
    }
    CampaignLoadingScreen* campaignLoading = scene.getCampaignLoadingUI();
    const bool campaignShown = campaignLoading != nullptr && onScreen(campaignLoading->getScreenNode());
    if (campaignShown != shown_.campaignLoading) {
      shown_.campaignLoading = campaignShown;
      if (campaignShown) {
        shown_.campaignLoadingAt = now;
        pending_.push_back("the campaign loading screen shows");
      } else {
        std::snprintf(line, sizeof line, "the campaign loading screen hides after %.1f s",
                      now - shown_.campaignLoadingAt);
        pending_.push_back(line);
      }
    }
  }

  // One touch of what the tutorial waits for; what was touched, or empty.
  static std::string touch(CampaignScene& scene) {
    // The command panel's start button, once the tutorial has armed it.
    if (auto* panel = dynamic_cast<CommandUI*>(scene.getCommandUI())) {
      if (onScreen(panel) && panel->hasClickFunc() && onScreen(panel->m_battleStartBtn)) {
        tapNode(panel->m_battleStartBtn, kTouchId);
        return "the command panel's start button";
      }
    }
    // The result shown inside the battle by its step: its next button, once it is on.
    const std::vector<GuideBase*> guides = guidesOf(scene);
    const bool resultStep = std::any_of(guides.begin(), guides.end(), [](const GuideBase* guide) {
      return !guide->getIsEnd() && guide->getConfig() != nullptr && guide->getConfig()->param3 == kResultKind;
    });
    for (engine::Node* child : scene.getChildren()) {
      if (!resultStep) break;
      auto* result = dynamic_cast<CampaignResultUI*>(child);
      if (result == nullptr || !onScreen(result)) continue;
      engine::ControlButton* next = result->getNextButton();
      if (next == nullptr || !onScreen(next) || !next->isEnabled()) return "";
      tapNode(next, kTouchId);
      return "the result's next button";
    }
    // A step that waits for the map to be dragged to its target: the drag
    // that brings the target to the middle of the view.
    engine::ScrollView* map = scene.getMapView();
    for (const GuideBase* guide : guides) {
      const CFGGuide* row = guide->getConfig();
      if (map == nullptr || guide->getIsEnd() || row == nullptr || row->param3 != kDragKind) continue;
      const engine::Vec2 target(static_cast<float>(row->param6), static_cast<float>(row->param7));
      const engine::Vec2 from = map->getContainer()->convertToWorldSpace(target);
      const engine::Vec2 to =
          map->convertToWorldSpace(engine::Vec2(map->getViewSize().width * 0.5f, map->getViewSize().height * 0.5f));
      engine::TouchDispatcher::getInstance().drag(from, to, kDragSteps, kTouchId);
      return "the map, dragged to the step's place";
    }
    for (GuideBase* each : guides) {
      auto* guide = dynamic_cast<BattleGuide*>(each);
      ArrowTipUI* arrow = guide != nullptr ? guide->getArrow() : nullptr;
      if (arrow == nullptr || !onScreen(arrow)) continue;
      if (arrow->hasClickFunc() && onScreen(arrow->m_clickBtn)) {
        tapNode(arrow->m_clickBtn, kTouchId);
        return "the arrow tip's click area";
      }
      // No click area: the player touches what the arrow points at.
      engine::TouchDispatcher::getInstance().tap(arrow->getParent()->convertToWorldSpace(arrow->getPosition()),
                                                 kTouchId);
      return "where the arrow points";
    }
    return "";
  }

  CampaignScene* scene_ = nullptr;
  // The step each guide of the scene is at.
  std::map<const GuideBase*, int> current_;
  Shown shown_;
  double lastTouch_ = -1.0;
  std::string lastTouchLine_;
  size_t touchLineStep_ = 0;
  int touches_ = 0;
  std::vector<int> steps_;
  std::vector<std::string> pending_;
};

}  // namespace testsupport
