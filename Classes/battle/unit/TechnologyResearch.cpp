/*
 * Runs one building's research queue, from order to finished technology. `addResearch` asks
 * `canAddResearch`, then takes the price and appends an entry; `research`, called once a think
 * tick, counts only the front entry down and hands the finished row to the player. Removing
 * entries pays their price back. `initTechnologyResearch` must bind building and player first,
 * since without them orders are refused and ticks do nothing.
 */
#include "battle/unit/TechnologyResearch.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/Building.h"
#include "foundation/CFGTechnology.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr const char* kTechnologyCompleteSound = "sound/battle/announcer/technologyComplete.mp3";

}  // namespace

void TechnologyResearch::initTechnologyResearch(Building* building, BattlePlayer* player) {
  building_ = building;
  player_ = player;
}

void TechnologyResearch::addFutureResearchNum(int32_t delta) {
  futureResearchNum_ += delta;
  // Held at 0, so an order that was never announced in the count cannot drive it negative when
  // `addResearch` takes one off.
  if (futureResearchNum_ < 0) futureResearchNum_ = 0;
}

// The first failed check decides the code, so the order sets which reason the player sees: a full
// queue is reported before a known technology, and missing gold before missing crystal. Later
// checks also rely on earlier ones, as `row` is only read once it is known to exist.
int32_t TechnologyResearch::canAddResearch(int32_t technologyId) const {
  if (building_ == nullptr || player_ == nullptr) return kNotBound;
  if (building_->getHp() < 1 || building_->isUnderConstruction()) return kNotReady;
  if (static_cast<int32_t>(queue_.size()) >= getQueueSize()) return kQueueFull;
  if (player_->hasTechnology(technologyId)) return kKnown;
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  if (row == nullptr || row->buildingType != building_->getUnitType()) return kNotResearchedHere;
  // A price of 0 or less is never compared, so a free technology passes whatever the player's
  // balance.
  if (row->gold > 0 && player_->getGold() < row->gold) return kNoGold;
  if (row->crystal > 0 && player_->getCrystal() < row->crystal) return kNoCrystal;
  // Only kind 3 names a technology; other kinds than 1 and 3 require nothing.
  if (row->needType == 1 && !player_->hasUnit(row->needId, true)) return kNoRequiredUnit;
  if (row->needType == 3 && !player_->hasTechnology(row->needId)) return kNoRequiredTechnology;
  if (queuedInSameTypeLab(technologyId)) return kQueuedElsewhere;
  return kAllowed;
}

// Looks through the same owner's units of the same building type, so one technology cannot be paid
// for in two such buildings at once. `building_` must be bound; `canAddResearch` checks that
// first.
bool TechnologyResearch::queuedInSameTypeLab(int32_t technologyId) const {
  const BattleLogic* logic = building_->getBattleLogic();
  if (logic == nullptr) return false;
  for (LogicUnit* unit : logic->getUnits()) {
    if (unit->getUnitType() != building_->getUnitType() || unit->getPlayer() != player_) continue;
    const LogicResearcher* lab = unit->asResearcher();
    if (lab == nullptr) continue;
    for (const ResearchData& entry : lab->getQueue()) {
      if (entry.technologyId == technologyId) return true;
    }
  }
  return false;
}

int32_t TechnologyResearch::addResearch(int32_t technologyId) {
  // Comes off before the check, because the announced order is used up whether it is accepted or
  // refused.
  addFutureResearchNum(-1);
  const int32_t code = canAddResearch(technologyId);
  if (code != kAllowed) {
    BattleLogic* logic = building_ != nullptr ? building_->getBattleLogic() : nullptr;
    // A refused order is also reported to the robots' service, before the tip is shown.
    if (logic != nullptr && player_ != nullptr) logic->robots().abortTech(player_, technologyId);
    // Without a row there is nothing to name.
    const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
    showTips(player_, code, row != nullptr ? row->buildingType : 0, row != nullptr ? row->needId : 0);
    return 0;
  }
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  // `row` needs no null test here: `kAllowed` is only returned after the same lookup succeeded.
  if (row->gold > 0) player_->addGold(-row->gold, false);
  if (row->crystal > 0) player_->addCrystal(-row->crystal, false);
  ResearchData entry;
  entry.technologyId = technologyId;
  entry.remainingMs = row->researchTime;
  entry.totalMs = row->researchTime;
  queue_.push_back(entry);
  return 1;
}

void TechnologyResearch::removeResearch(int32_t technologyId) {
  if (player_ == nullptr) return;
  // Walks from the back, so of several matching entries the one queued last goes, and at most one
  // is removed.
  for (auto entry = queue_.rbegin(); entry != queue_.rend(); ++entry) {
    if (entry->technologyId != technologyId) continue;
    // A reverse iterator's `base()` points one element further on, so it is advanced once to name
    // the entry itself.
    queue_.erase(std::next(entry).base());
    // A refund (at today's table values) is not income.
    if (const CFGTechnology* row = CFGTechnology::getConfig(technologyId)) {
      if (row->gold > 0) player_->addGold(row->gold, true);
      if (row->crystal > 0) player_->addCrystal(row->crystal, true);
    }
    return;
  }
}

void TechnologyResearch::removeAllResearch() {
  // Without a player the entries are still dropped, just with nobody to refund.
  if (player_ != nullptr) {
    for (const ResearchData& entry : queue_) {
      const CFGTechnology* row = CFGTechnology::getConfig(entry.technologyId);
      if (row == nullptr) continue;
      if (row->gold > 0) player_->addGold(row->gold, true);
      if (row->crystal > 0) player_->addCrystal(row->crystal, true);
    }
  }
  queue_.clear();
}

// With a research time of 1000 ms and ticks of 200 ms, the first tick only starts the entry, five
// more bring it to 0, and the seventh completes it.
void TechnologyResearch::research() {
  if (player_ == nullptr || building_ == nullptr || building_->getHp() <= 0) return;
  BattleLogic* logic = building_->getBattleLogic();
  if (logic == nullptr) return;
  while (!queue_.empty()) {
    ResearchData& front = queue_.front();
    const CFGTechnology* row = CFGTechnology::getConfig(front.technologyId);
    if (!front.started) {
      if (row == nullptr) return;
      front.started = true;
      // Read afresh at the start, so the countdown uses the table's present value and not the one
      // stored when the order was queued.
      front.remainingMs = row->researchTime;
      front.totalMs = row->researchTime;
      return;
    }
    if (front.remainingMs > 0) {
      // May end below 0; the surplus is not carried over to the next entry.
      front.remainingMs -= logic->getThinkElapsed();
      return;
    }
    // `front` is a reference into the queue and dangles from here on; only `row` may be used
    // below.
    queue_.pop_front();
    if (row == nullptr) return;
    player_->techUpgradeSuc(row);
    player_->sendEvent(kTechnologyDoneEvent, const_cast<CFGTechnology*>(row));
    logic->services().playBattleSound(kTechnologyCompleteSound, player_);
    // The next entry starts in this same step.
  }
}

void TechnologyResearch::showTips(BattlePlayer* player, int32_t code, int32_t /*buildingType*/,
                                  int32_t requirementId) {
  BattleLogic* logic = player != nullptr ? player->getLogic() : nullptr;
  // Tips are for the local player only, and stay silent during recovery, when old commands are
  // replayed in bulk.
  if (logic == nullptr || logic->isRecovering() || player != logic->getSelf() || code == kAllowed) return;
  const LanguageManager* language = LanguageManager::instance(true);
  std::string text;
  switch (code) {
    case kNoRequiredUnit:
    case kNotResearchedHere:
      text = language->getLanguage(
          "AddResearchError2",
          std::vector<std::string>{requirementId > 0 ? language->getSoldiersLanguageByUnitType(requirementId)
                                                     : std::string()});
      break;
    case kQueueFull:
    case kNoGold:
    case kNoCrystal:
    case kNotReady:
    case kQueuedElsewhere:
      // The code is part of the text key, so `kNoGold` looks up "AddResearchError5"; renumbering
      // the enum would change the texts.
      text = language->getLanguage("AddResearchError" + std::to_string(code));
      break;
    case kNoRequiredTechnology:
      text = language->getLanguage(
          "AddResearchError8",
          std::vector<std::string>{language->getLanguage("Tech_Name_" + std::to_string(requirementId))});
      break;
    case kKnown:
      text = "You already have this technology.";
      break;
    default:
      text = "AddResearch error.";
      break;
  }
  logic->showBattleTip(text);
}

void TechnologyResearch::hashResearch(StateHasher& hasher) const {
  // The length goes in first, so queues of different sizes differ from the first value on.
  hasher.add(static_cast<int32_t>(queue_.size()));
  for (const ResearchData& entry : queue_) {
    hasher.add(entry.technologyId, entry.remainingMs, entry.totalMs, entry.started);
  }
}
