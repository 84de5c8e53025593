// The battle tutorial's steps with the arrow, the tips, the announcer, the
// battle HUD and the campaign: the command panel, the computer players, the
// end rules, the start and the end of the battle.
#include <cstdio>

#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleRequests.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "battle/logic/RobotEngine.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/MapBuildingPlan.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/Unit.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "guide/AnnouncerUI.h"
#include "guide/ArrowTipUI.h"
#include "guide/BattleGuide.h"
#include "guide/CommandUI.h"
#include "guide/GuideManage.h"
#include "guide/GuideTips.h"
#include "guide/TargetBoxUI.h"
#include "ui/Panels/battleUI/MenuItemFormation.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

using battleguide::UnitFilter;

namespace {

// Names under which `hudNode` and `sceneNode` find the controls the arrow points at.
constexpr const char* kSelectOrCancel = "guide_battle_selectOrCancel";
constexpr const char* kTabBuilding = "guide_battle_tabBuilding";
constexpr const char* kTabSoldier = "guide_battle_tabSoldier";
constexpr const char* kTickButton = "guide_battle_building_tick_btn";
constexpr const char* kPopulationIcon = "guide_ico_population";
constexpr const char* kResultView = "guide_battleResult_ui";
// Both type ranges include their two ends. `updateProduce` uses them to choose the building or the
// soldier tab, and only soldier types can ask for a depot first.
constexpr int32_t kFirstSoldierType = 20001;
constexpr int32_t kLastSoldierType = 29998;
constexpr int32_t kFirstBuildingType = 10001;
constexpr int32_t kLastBuildingType = 19998;
constexpr int kResultZOrder = 2;

// Gives null for a null pointer and for a logic unit that is not a `Unit`, so callers that may get
// either check the result.
Unit* asUnit(LogicUnit* unit) { return dynamic_cast<Unit*>(unit); }

// A null node or one that is no radio button counts as not selected; the cast gives null for both.
bool selectedRadio(engine::Node* node) {
  const auto* radio = dynamic_cast<MenuItemRadio*>(node);
  return radio != nullptr && radio->isSelected();
}

// Works from half the content size in the node's own space, so the node's scale and its parents'
// transforms are included. `node` must not be null.
engine::Vec2 nodeCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace

// Column 9 stops the computer players at 0 and resumes them at any other value. Column 11 can only
// switch a campaign's end rules off here; kind 19 in `runHudStep` switches the same two on again.
void BattleGuide::runRobotsStep() {
  BattleLogic* battle = logic();
  if (battle == nullptr) return;
  if (c(9) == 0) {
    battle->robots().stop();
  } else {
    battle->robots().resume();
  }
  if (auto* campaign = dynamic_cast<CampaignBattleLogic*>(battle)) {
    if (c(11) == 1) campaign->setWinCheckOn(false);
    if (c(11) == 2) campaign->setEndAllowed(false);
  }
}

// Starts a step by its kind in column 3. A case that calls `nextStep` passes at once; the others
// wait for `updateHudStep` or for a click callback. On `RunType_Recover` several cases skip their
// effect, so it is not played twice.
void BattleGuide::runHudStep(RunType type) {
  BattleLogic* battle = logic();
  switch (c(3)) {
    case 4:
      // A recovered arrow is not shown again. With action 3 the step passes here, since
      // `updateArrow` has no test for it; actions 2, 4 and 5 can still pass there from the state
      // of the units.
      if (type == RunType_Recover) {
        if (c(12) == 3) nextStep();
        break;
      }
      // What columns 6 and 7 mean depends on column 10: an offset inside the minimap or inside the
      // named node, or a map point when no name is given.
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      showArrow(c(9) == 0 ? std::string() : language(numbered("GuideArrowTip_%d", c(9))));
      if (t(10) == "miniMap") {
        if ((c(6) != 0 || c(7) != 0) && scene_ != nullptr && scene_->getMiniMap() != nullptr) {
          arrowAtWorld(scene_->getMiniMap()->convertToWorldSpace(target_));
        }
      } else if (t(10).empty() && c(8) != 0) {
        // Without a live unit of that type the arrow has nothing to point at, so the step passes
        // and the action below is not set.
        targetUnit_ = asUnit(battleguide::lastLiveOfType(units(), c(8), c(11), own()));
        if (targetUnit_ == nullptr) {
          nextStep();
          break;
        }
        arrowAtWorld(unitCentreWorld(targetUnit_));
      } else if (t(10).empty()) {
        arrowAtWorld(mapToWorld(target_));
      } else if (engine::Node* node = sceneNode(t(10))) {
        // 0,0 stands for the node itself; any other pair is a point in the node's own space.
        if (c(6) == 0 && c(7) == 0) {
          arrow_->gotoNodePos(node);
        } else {
          arrowAtWorld(node->convertToWorldSpace(target_));
        }
      }
      setArrowAction(c(12));
      if (arrow_) arrow_->commitSetting();
      break;
    case 6:
      if (type == RunType_Normal) runAnnouncer();
      break;
    case 7:
      // Text 0 clears the tip. Otherwise column 12 drives both flags in opposition: 0 gives true,
      // false and any other value false, true. The step itself passes on the next update, not
      // here.
      if (triggerTip_) {
        if (c(9) == 0) {
          triggerTip_->setTipString("", true, false);
        } else {
          const std::string text = language(numbered("GuideTip_%d", c(9)));
          triggerTip_->setTipString(text, c(12) == 0, c(12) != 0);
        }
      }
      break;
    case 11:
      // The button is pressed only while soldiers are selected. `updateFormation` points at the
      // same button to make a selection, so pressing it with none could select instead of cancel.
      if (type == RunType_Normal && !BattleUnitManager::instance(true)->getSelSoldier().empty()) {
        activateItem(hudNode(kSelectOrCancel));
      }
      nextStep();
      break;
    case 12:
      if (type == RunType_Normal) {
        selectAllSoldier();
      } else {
        nextStep();
      }
      break;
    case 19:
      // Undoes the end rules that `runRobotsStep` switched off, by the same numbers: 1 for the win
      // check, 2 for the permission to end. Outside a campaign the step just passes.
      if (auto* campaign = dynamic_cast<CampaignBattleLogic*>(battle)) {
        if (c(11) == 1) campaign->setWinCheckOn(true);
        if (c(11) == 2) campaign->setEndAllowed(true);
      }
      nextStep();
      break;
    case 21:
      runEndBattle();
      break;
    case 26:
      GuideManage::instance(true)->endGuide(battleguide::leadingInt(t(10)));
      nextStep();
      break;
    case 27:
      if (type == RunType_Recover) {
        nextStep();
      } else if (auto* formation = dynamic_cast<MenuItemFormation*>(hudNode(numbered("battle_item_formation_%d", c(9))))) {
        // Empties the formation so that `updateFormation` starts from its empty phase and the
        // player fills it again.
        if (!formation->getUnits().empty()) {
          formation->clearUnits();
          formation->refresh(-1);
        }
      }
      break;
    case 29:
      runCommandPanel(type);
      break;
    case 32:
      // Releases what kind 13 set once loading was over: the sound comes back on and the map view
      // hold is lifted. Kind 41 can then wait for the battle to report its start.
      if (auto* campaign = dynamic_cast<CampaignBattleLogic*>(battle)) {
        campaign->setBattleSoundOn(true);
        campaign->battleStart();
      }
      if (scene_ != nullptr) scene_->setMapViewHold(false);
      nextStep();
      break;
    case 33: {
      // Example: the battle runs and column 9 is 0, so a toggle goes out and `pausedWhenAsked_` is
      // false. Run again before the echo, `isPaused()` is still false, equal to it, and nothing is
      // sent. After the echo it is true, and a later resume step may send again.
      const bool toggleOnTheWay = pauseAsked_ && battle != nullptr && battle->isPaused() == pausedWhenAsked_;
      // `sendCommand` stands last in the condition, so it runs only when the battle is not yet in
      // the wanted state (0 paused, 1 running). The flags change only if the command really went
      // out.
      if (type != RunType_Recover && battle != nullptr && !toggleOnTheWay &&
          ((c(9) == 0 && !battle->isPaused()) || (c(9) == 1 && battle->isPaused())) &&
          sendCommand(battleguide::encodePause())) {
        pauseAsked_ = true;
        pausedWhenAsked_ = battle->isPaused();
      }
      break;
    }
    case 34:
      // The tip and its explanation share one number; 0 empties both.
      if (proposalTip_) {
        if (c(9) == 0) {
          proposalTip_->showTip("", "");
        } else {
          proposalTip_->showTip(language(numbered("GuideProposalTip_%d", c(9))),
                                language(numbered("GuideProposalTipExplain_%d", c(9))));
        }
      }
      nextStep();
      break;
    case 35:
      if (countDownTip_) countDownTip_->showTip(c(9) == 0 ? std::string() : language(numbered("GuideCountDownTip_%d", c(9))));
      nextStep();
      break;
    case 43:
      runResult();
      break;
    default:
      break;
  }
}

// Checks the running step on each tick. Kinds with no case here have either passed in `runHudStep`
// or wait for something other than this poll.
void BattleGuide::updateHudStep(float dt) {
  BattleLogic* battle = logic();
  switch (c(3)) {
    case 4:
      updateArrow();
      break;
    case 6:
      if (announcer_ && announcer_->isExit()) nextStep();
      break;
    case 7:
      nextStep();
      break;
    case 8:
      updateProduce();
      break;
    case 13:
      // A tick with dt 0 comes from the manager's timer, outside the running battle. Requiring dt
      // above 0 makes this change of battle state happen only on a logic tick.
      if (dt > 0.0f && campaignScene() != nullptr && campaignScene()->commandLoadEnd()) {
        scene_->setMapViewHold(true);
        if (battle != nullptr) battle->setBattleSoundOn(false);
        nextStep();
      }
      break;
    case 16:
      updateBuildingHints();
      break;
    case 17:
      updateHarvesters();
      break;
    case 22:
      updateFormation(true);
      break;
    case 27:
      updateFormation(false);
      break;
    case 29:
      updateCommandPanel();
      break;
    case 33:
      // Tests the battle's state and not whether a toggle was sent, so a battle already in the
      // wanted state passes on the first update.
      if (battle != nullptr && ((c(9) == 0 && battle->isPaused()) || (c(9) == 1 && !battle->isPaused()))) nextStep();
      break;
    case 41:
      if (const auto* campaign = dynamic_cast<const CampaignBattleLogic*>(battle)) {
        if (campaign->getIsBattleStart()) nextStep();
      }
      break;
    default:
      break;
  }
}

// Handles the arrow actions that are fulfilled by what units do: 2 a move, 5 a move with attack, 4
// a target. Other actions return at once.
void BattleGuide::updateArrow() {
  const int action = c(12);
  if (action != 2 && action != 4 && action != 5) return;
  // The -1 for action 4 is only a filler: that action looks at the unit's target and never
  // compares `wanted`.
  const int wanted = action == 4 ? -1 : (action == 5 ? kFightMoveWithAttack : kFightMove);
  // One unit that meets the condition is enough; the return keeps a second one from passing the
  // next step too.
  for (LogicUnit* unit : battleguide::pickUnits(units(), 1, UnitFilter::SoldierNoHarvester, 2, own())) {
    const bool met = action == 4 ? unit->getTarget(0) != nullptr : unit->getFightStatus() == wanted;
    if (!met) continue;
    if (action != 4) hideArrow();
    nextStep();
    return;
  }
}

// Columns 10, 15 and 16 are comma lists matched by position: text keys, voices and times. A short
// voice or time list is filled with an empty voice or 0, so the announcer's three lists stay
// equally long.
void BattleGuide::runAnnouncer() {
  if (!announcer_) return;
  const std::vector<std::string> keys = battleguide::splitText(t(10), ',');
  const std::vector<std::string> voices = battleguide::splitText(t(15), ',');
  const std::vector<std::string> times = battleguide::splitText(t(16), ',');
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string text = language("GuideDialog_" + keys[i]);
    // Skips the line in all three lists. As `i` still counts the skipped key, the others keep
    // their own voices: with keys a,b,c and no text for b, c still takes the third voice.
    if (text.empty()) continue;
    std::string voice;
    // An entry without the letter n is no sound name and leaves the voice empty.
    if (i < voices.size() && voices[i].find('n') != std::string::npos) {
      voice = "sound/battle/campaign/" + voices[i] + ".mp3";
    }
    announcer_->dialogList.push_back(text);
    announcer_->voiceList.push_back(voice);
    announcer_->timeList.push_back(i < times.size() ? battleguide::leadingInt(times[i]) : 0);
  }
  // The speaker is the first key up to its underscore: "n1_3" gives "n1" and so `setNpc(2)`. A key
  // with no underscore is taken whole.
  const std::string portrait = keys.empty() ? std::string() : keys.front().substr(0, keys.front().find('_'));
  if (portrait == "n1") announcer_->setNpc(2);
  if (portrait == "n2") announcer_->setNpc(1);
  announcer_->playEnterAnim();
}

// Works out the player's next tap afresh on each update from the preview, the HUD and the unit
// list, so a cancelled preview or a closed tab simply moves the arrow back. While a depot is
// needed, the later parts are not reached.
void BattleGuide::updateProduce() {
  BattleLogic* battle = logic();
  const BattlePlayer* self = battle != nullptr ? battle->getSelf() : nullptr;
  if (self == nullptr) return;
  const int32_t type = c(8);
  MapBuildingPlan* plan = scene_->getBuildingPlan();
  const bool previewing = plan != nullptr && plan->isVisible();
  const int32_t previewType = previewing ? plan->getUnitType() : 0;
  // Example: population 9 of 10 gives 9 + 1 >= 10, so a depot is needed for the next soldier. At
  // the population limit none is asked for, as it could not raise the maximum further.
  const bool needDepot = type >= kFirstSoldierType && type <= kLastSoldierType &&
                         self->getPopulation() + 1 >= self->getPopulationMax() &&
                         self->getPopulationMax() < self->getPopulationMaxLimit();
  // 1. A supply depot first.
  if (needDepot) {
    // A filled `savedTipText_` marks that the tip was already replaced, so it is not overwritten
    // by the depot text on the next tick. The swap also waits until the tip's animation is over.
    if (savedTipText_.empty() && triggerTip_ && !triggerTip_->getIsInAction()) {
      savedTipText_ = triggerTip_->getTipString();
      triggerTip_->setTipString(language("GuideTip_27"), true, true);
      if (targetBox_) {
        targetBox_->setVisible(true);
        targetBox_->setBoxType(2);
        targetBox_->setBoxSize(engine::Size(160.0f, 70.0f));
        if (engine::Node* icon = hudNode(kPopulationIcon)) {
          targetBox_->setPosition(nodeCentre(icon) + engine::Vec2(40.0f, -2.0f));
        }
      }
      engine::SettingsStore& store = engine::SettingsStore::getInstance();
      // The stored key lets the spoken explanation play the first time only; later shortages show
      // just the tip, the box and the arrow.
      if (store.getStringForKey(kSettingPopulationMax).empty()) {
        store.setStringForKey(kSettingPopulationMax, "1");
        hideArrow();
        if (announcer_) {
          // As the announcer step does, a line without a text is left out:
          // the typewriter cannot time an empty one.
          bool queued = false;
          for (const int line : {1, 2}) {
            const std::string text = language(numbered("GuideDialog_%d", line));
            if (text.empty()) continue;
            announcer_->dialogList.push_back(text);
            announcer_->voiceList.emplace_back();
            announcer_->timeList.push_back(0);
            queued = true;
          }
          if (queued) announcer_->playEnterAnim();
        }
      }
    }
    // The arrow stays away until the announcer has left.
    if (announcer_ && !announcer_->isExit()) return;
    // Leads through three taps: the building tab, the depot's card, then the tick once the depot's
    // plan is on the map.
    if (previewType != unittype::kSupplyDepot) {
      engine::Node* tab = hudNode(kTabBuilding);
      if (!selectedRadio(tab)) {
        arrowAtNode(tab, language("GuideArrowTip_18"));
      } else {
        arrowAtNode(hudNode(numbered("guide_battle_unitCard_%d", unittype::kSupplyDepot)), language("GuideArrowTip_6"));
      }
    } else {
      arrowAtNode(sceneNode(kTickButton), language("GuideArrowTip_16"));
    }
    // Takes the click callback off the arrow: here it only points, and progress is read from the
    // game's state.
    if (arrow_) arrow_->setClickFunc(nullptr);
    // Must follow the placing above, which would show the arrow again. The shortage lasts until
    // the maximum rises, so this branch keeps running while the depot is being built.
    for (LogicUnit* unit : battleguide::pickUnits(units(), 1, UnitFilter::Type, unittype::kSupplyDepot, own())) {
      if (unit->isUnderConstruction()) hideArrow();
    }
    return;
  }
  // 2. The tip that the depot replaced comes back.
  if (!savedTipText_.empty()) {
    if (triggerTip_) triggerTip_->setTipString(savedTipText_, true, false);
    savedTipText_.clear();
    if (targetBox_) targetBox_->setPosition(engine::Vec2(kOffScreen, kOffScreen));
  }
  // 3. The arrow on the tick, the tab or the card.
  const bool building = type >= kFirstBuildingType && type <= kLastBuildingType;
  if (building && previewType == type) {
    arrowAtNode(sceneNode(kTickButton), language("GuideArrowTip_16"));
  } else {
    engine::Node* tab = hudNode(building ? kTabBuilding : kTabSoldier);
    if (dynamic_cast<MenuItemRadio*>(tab) != nullptr) {
      // Column 10 holds the card's text number, then the tab's: "6,18" shows text 6 on the card
      // and 18 on the tab. The tab is used when the card is not found.
      const std::vector<std::string> numbers = battleguide::splitText(t(10), ',');
      const std::string cardText = numbers.empty() ? std::string() : numbers[0];
      const std::string tabText = numbers.size() < 2 ? std::string() : numbers[1];
      engine::Node* card = hudNode(numbered("guide_battle_unitCard_%d", type));
      if (card == nullptr) {
        arrowAtNode(tab, language("GuideArrowTip_" + tabText));
      } else {
        arrowAtNode(card, language("GuideArrowTip_" + cardText));
      }
    }
  }
  if (arrow_) arrow_->setClickFunc(nullptr);
  // 4. The count so far.
  int count = 0;
  // Counts all units of the type the player has, including those from before the step. A building
  // counts only once finished, and the arrow hides while it is under construction.
  for (LogicUnit* unit : battleguide::pickUnits(units(), 1, UnitFilter::Type, type, own())) {
    if (unit->getUnitClass() == kUnitClassBuilding && unit->isUnderConstruction()) {
      hideArrow();
    } else {
      ++count;
    }
  }
  // Column 12 names a tip with a place for the count; 0 means none. It is left alone while hidden
  // or in its animation.
  if (c(12) != 0 && triggerTip_ && triggerTip_->isVisible() && !triggerTip_->getIsInAction()) {
    triggerTip_->setTipString(
        LanguageManager::instance(true)->getLanguage(numbered("GuideTip_%d", c(12)), std::vector<std::string>{std::to_string(count)}),
        false, false);
  }
  // 5. Done.
  if (count >= c(9)) {
    hideArrow();
    if (scene_->getBattleUI() != nullptr) scene_->getBattleUI()->closeCardPanels();
    nextStep();
  }
}

// Serves kind 22 (`fillKind` true) and kind 27. First an empty formation gets its first units,
// then missing units of the type in column 8 are added one by one; the step passes when none is
// missing.
void BattleGuide::updateFormation(bool fillKind) {
  auto* formation = dynamic_cast<MenuItemFormation*>(hudNode(numbered("battle_item_formation_%d", c(9))));
  engine::Node* add = hudNode(numbered("battle_item_formation_add_%d", c(9)));
  const std::vector<LogicUnit*> list = battleguide::pickUnits(units(), 1, UnitFilter::Type, c(8), own());
  const std::vector<Unit*>& selected = BattleUnitManager::instance(true)->getSelSoldier();
  // Units are matched by id. Without a formation item no unit counts as held.
  const auto inFormation = [formation](const LogicUnit* unit) {
    if (formation == nullptr) return false;
    for (const Unit* held : formation->getUnits()) {
      if (held->getUnitId() == unit->getUnitId()) return true;
    }
    return false;
  };
  if (formation != nullptr && formation->getUnits().empty() && add != nullptr) {
    if (fillKind) {
      if (selected.empty()) {
        arrowAtNode(hudNode(kSelectOrCancel), language("GuideArrowTip_2"));
        arrowActivates(hudNode(kSelectOrCancel));
      } else {
        arrowAtNode(formation, language("GuideArrowTip_13"));
        arrowActivates(formation);
      }
    } else if (selected.empty() || selected.front()->getUnitType() != c(8)) {
      if (list.empty()) {
        hideArrow();
      } else {
        Unit* first = asUnit(list.front());
        setCameraPos(first->getPosition(), 0.0f);
        showArrow(language("GuideArrowTip_12"));
        arrowAtUnit(first);
        setArrowAction(4);
      }
    } else {
      arrowAtNode(formation, language("GuideArrowTip_13"));
      arrowActivates(formation);
    }
    return;
  }
  // Deals with the first missing unit only and returns; once it has joined, the next update finds
  // the next one.
  for (LogicUnit* unit : list) {
    if (inFormation(unit)) continue;
    Unit* body = asUnit(unit);
    if (fillKind) {
      // The unit must be in the selection before the add button is of use, so the arrow goes to
      // the unit first and to the button after.
      bool isSelected = false;
      for (const Unit* each : selected) isSelected = isSelected || each == body;
      if (selected.empty() || !isSelected) {
        setCameraPos(body->getPosition(), 0.0f);
        showArrow(language("GuideArrowTip_12"));
        arrowAtUnit(body);
        if (arrow_) arrow_->setClickFunc(nullptr);
      } else {
        arrowAtNode(add, language("GuideArrowTip_27"));
        if (arrow_) arrow_->setClickFunc(nullptr);
      }
    } else {
      arrowAtNode(add, language("GuideArrowTip_28"));
      arrowActivates(add);
    }
    return;
  }
  nextStep();
}

// The button name in column 10 decides which harvesters count, crystal or gold; the step passes
// when at least column 9 of them are there. Without a live refinery it waits.
void BattleGuide::updateHarvesters() {
  LogicUnit* factory = battleguide::firstLiveOfType(units(), unittype::kMineralFactory, 1, own());
  auto* refinery = dynamic_cast<MineralFactory*>(factory);
  if (refinery == nullptr) return;
  int goldWanted = 0;
  int gold = 0;
  int crystalWanted = 0;
  int crystal = 0;
  // Fills all four values by reference; the two wanted numbers are not used here.
  refinery->getHarvesterNum(goldWanted, gold, crystalWanted, crystal);
  if (t(10) == "guide_btn_harvester_crystal" && crystal >= c(9)) {
    nextStep();
    return;
  }
  if (t(10) == "guide_btn_harvester_gold" && gold >= c(9)) {
    nextStep();
    return;
  }
  bool selected = false;
  for (const Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) selected = selected || unit == refinery;
  // The refinery has to be selected first; after that the arrow moves to the harvester button.
  if (!selected) {
    showArrow(language("GuideArrowTip_19"));
    arrowAtUnit(refinery);
  } else {
    arrowAtNode(hudNode(t(10)), language("GuideArrowTip_20"));
  }
  if (arrow_) arrow_->setClickFunc(nullptr);
}

// Shows the first hint that applies, in fixed order: population full, no barrack, no chariot
// factory, no air command, then a general one. The hints go on until the result view is on the
// scene.
void BattleGuide::updateBuildingHints() {
  BattleLogic* battle = logic();
  const BattlePlayer* self = battle != nullptr ? battle->getSelf() : nullptr;
  if (self == nullptr || !triggerTip_) return;
  const auto has = [this](int32_t type) {
    for (LogicUnit* unit : battleguide::pickUnits(units(), 1, UnitFilter::Type, type, own())) {
      // A building under construction does not count, so its hint stays until it is finished.
      if (!unit->isUnderConstruction()) return true;
    }
    return false;
  };
  const char* key = "GuideTip_31";
  if (self->getPopulation() >= self->getPopulationMax()) {
    key = "GuideTip_27";
  } else if (!has(unittype::kBarrack)) {
    key = "GuideTip_28";
  } else if (!has(unittype::kChariotFactory)) {
    key = "GuideTip_29";
  } else if (!has(unittype::kAirCommand)) {
    key = "GuideTip_30";
  }
  const std::string text = language(key);
  // Set only on a change, otherwise the tip would be set anew on every tick.
  if (triggerTip_->getTipString() != text) triggerTip_->setTipString(text, true, false);
  if (sceneNode(kResultView) != nullptr) {
    triggerTip_->setTipString("", true, false);
    nextStep();
  }
}

// Column 12 chooses the panel action. Actions 2, 5 and 7 pass at once, 1, 3 and 4 pass in
// `updateCommandPanel`, and 6 passes by a click. Without a command panel the step is skipped, so
// the tutorial cannot hang on it.
void BattleGuide::runCommandPanel(RunType type) {
  CampaignScene* campaign = campaignScene();
  auto* panel = campaign != nullptr ? dynamic_cast<CommandUI*>(campaign->getCommandUI()) : nullptr;
  BattleLogic* battle = logic();
  if (panel == nullptr) {
    nextStep();
    return;
  }
  switch (c(12)) {
    case 1:
      // Column 6 is the scale in thousandths: 1500 gives 1.5. A recovered step takes the scale at
      // once, without the half second.
      panel->commandViewEnlarge(type == RunType_Recover ? 0.0f : 0.5f, static_cast<float>(c(6)) * 0.001f);
      break;
    case 2:
      if (c(9) == 0) {
        campaign->commandUIShow(false);
        campaign->loadingUIShow(6.0f);
        panel->stopDialog();
        panel->stopExplain();
        if (targetBox_) targetBox_->setVisible(false);
      } else {
        campaign->commandUIShow(true);
        if (battle != nullptr) battle->setBattleSoundOn(false);
      }
      nextStep();
      break;
    case 3:
      // Turns the row's number into 1 to 3 by its ten-thousands: 20013 / 10000 is 2, 2 % 3 + 1 is
      // 3; 30000 gives 1.
      panel->commandViewShowAni((c(0) / 10000) % 3 + 1);
      break;
    case 4:
      if (type == RunType_Recover) {
        nextStep();
      } else {
        panel->dialogLoad(t(10), t(15), t(16));
        panel->updateDialogList();
      }
      break;
    case 5:
      panel->explainShow(t(10), t(15), t(16));
      nextStep();
      break;
    case 6:
      if (type != RunType_Recover) panel->setClickFunc([this] { nextStep(); }, c(9));
      break;
    case 7:
      panel->resetCommand();
      nextStep();
      break;
    default:
      break;
  }
}

// Polls only the actions that play over time: the zoom, the view animation and the dialog.
void BattleGuide::updateCommandPanel() {
  CampaignScene* campaign = campaignScene();
  auto* panel = campaign != nullptr ? dynamic_cast<CommandUI*>(campaign->getCommandUI()) : nullptr;
  if (panel == nullptr) return;
  if ((c(12) == 1 && panel->getViewEnlargeEnd()) || (c(12) == 3 && panel->isViewAniEnd()) ||
      (c(12) == 4 && panel->isDialogEnd())) {
    nextStep();
  }
}

// Ends the battle by the row's choice: with 1 in column 11 the player's team wins, otherwise the
// first opponent's, or team 0 if there is no opponent.
void BattleGuide::runEndBattle() {
  BattleLogic* battle = logic();
  if (battle == nullptr) return;
  if (c(9) > 0) GuideManage::instance(true)->setEndBackHall(true);
  const BattlePlayer* self = battle->getSelf();
  const int32_t ownTeam = self != nullptr ? self->getTeam() : own().team;
  int32_t winner = ownTeam;
  if (c(11) != 1) {
    std::vector<BattlePlayer*> opponents;
    battle->getBattlePlayerList(ownTeam, false, opponents);
    winner = opponents.empty() ? 0 : opponents.front()->getTeam();
  }
  // The winner and the ended flag are set before the notice and `onFinish`, so both follow a
  // settled result. They are set even when `sendCommand` sends nothing outside guide mode.
  battle->setWinnerTeam(winner);
  battle->setEnded(true);
  sendCommand(encodeBattleEndNotice(static_cast<int16_t>(winner)));
  battle->onFinish();
}

void BattleGuide::runResult() {
  if (scene_ == nullptr) return;
  CampaignResultUI* result = CampaignResultUI::showUI();
  if (result == nullptr) return;
  result->setBattleLogic(logic());
  // The report is built locally from the battle time, 0 without a logic, so no answer from a
  // server is needed to show the result.
  const std::vector<uint8_t> report =
      battleguide::encodeLocalReport(logic() != nullptr ? logic()->getBattleTime() : 0);
  result->setData(report.data(), static_cast<unsigned>(report.size()));
  result->showAni();
  result->setVisible(true);
  scene_->addChild(result, kResultZOrder);
  // The step passes only by this click; `updateHudStep` has no case for kind 43.
  result->setClickFunc([this] { nextStep(); });
}
