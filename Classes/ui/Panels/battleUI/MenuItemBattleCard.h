#pragma once
// One card of the HUD's card panels: a building (type 1), a soldier (2) or a
// technology (3). It shows the icon and name picture, the gold and crystal
// costs coloured by what the player can pay, a grey icon while the producing
// building or a prerequisite is missing, how many the player owns or has
// queued and the progress of the first queued one (refreshed every 0.15 s).
// A building card dragged more than 150 points from its centre places the
// building through the scene's placement preview; a soldier card held for a
// second shows the unit information box. Taps go to the panel's callback.
#include <cstdint>

#include "Common/component/MenuItemBase.h"
#include "engine/base/RefPtr.h"
#include "foundation/EventAutoManager.h"

class BattlePlayer;
class BattleUI;
class CFGTechnology;
class CFGUnit;
class CharacterNode;
class Unit;
namespace engine {
class CustomEvent;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class MenuItemBattleCard : public MenuItemBase, public EventAutoManager {
 public:
  static constexpr int16_t kBuildingCard = 1;
  static constexpr int16_t kSoldierCard = 2;
  static constexpr int16_t kTechnologyCard = 3;
  static constexpr float kRefreshSeconds = 0.15f;
  // A building card dragged farther than this from its centre places the building.
  static constexpr float kPlaceDistance = 150.0f;

  // `producer` (retained, may be null) binds the card to one building's queue.
  static MenuItemBattleCard* create(int16_t cardType, Unit* producer, int cardId, BattleUI* ui, Callback callback);

  int16_t getType() const { return cardType_; }
  int getCardID() const { return cardId_; }
  Unit* getProducer() const { return producer_.get(); }
  // Null when the table has no row for the id (or the card is of another type).
  const CFGUnit* getUnitRow() const;
  const CFGTechnology* getTechnologyRow() const;
  bool hasRow() const { return hasRow_; }
  // The panel's delete button of this card (retained), shown with the progress.
  void setItemDelete(engine::MenuItem* item);
  engine::MenuItem* getItemDelete() const { return itemDelete_.get(); }
  // Whether the card shows a cost in that currency (the refund animation asks).
  bool needCoinOrCrystal(bool gold) const;
  bool isGray() const { return grey_; }
  bool isPlacing() const { return placing_; }

  void onMoneyUpdate(engine::CustomEvent* event);
  void onBuildingOrTechnologyUpdate(engine::CustomEvent* event);
  void updateProgress();
  void setGray(bool grey);

  void activate() override;
  void selected() override;
  void unselected() override;
  void longPress() override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // What the card shows (tests and the tutorial read it).
  CharacterNode* getGoldLabel() const { return goldLabel_; }
  CharacterNode* getCrystalLabel() const { return crystalLabel_; }
  engine::Sprite* getGoldIcon() const { return goldIcon_; }
  engine::Sprite* getCrystalIcon() const { return crystalIcon_; }
  engine::Node* getCostNode() const { return costNode_; }
  CharacterNode* getCountLabel() const { return countLabel_; }
  engine::Sprite* getCountBadge() const { return countBadge_; }
  engine::ProgressTimer* getProgressTimer() const { return progress_; }
  CharacterNode* getProgressLabel() const { return progressLabel_; }
  engine::Sprite* getIcon() const { return icon_; }

 protected:
  friend class MenuItemBase;
  MenuItemBattleCard() = default;
  ~MenuItemBattleCard() override = default;

 private:
  void initMenuItem(int16_t cardType, Unit* producer, int cardId, BattleUI* ui);
  void layoutCosts(int gold, int crystal);
  void showProgress(bool shown);
  void showCount(int count);
  void setProgress(int32_t remainingMs, int32_t totalMs);
  void refreshBuildingCount();
  void refreshSoldierQueue();
  void refreshResearchQueue();
  void endPlacing();

  BattlePlayer* player_ = nullptr;
  BattleUI* battleUI_ = nullptr;
  bool grey_ = false;
  bool hasRow_ = false;
  bool placing_ = false;
  int16_t cardType_ = 0;
  int cardId_ = 0;
  engine::RefPtr<Unit> producer_;
  engine::RefPtr<engine::MenuItem> itemDelete_;
  engine::Sprite* background_ = nullptr;  // children from here on
  engine::Sprite* selectedFrame_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Node* costNode_ = nullptr;
  engine::Sprite* goldIcon_ = nullptr;
  engine::Sprite* crystalIcon_ = nullptr;
  CharacterNode* goldLabel_ = nullptr;
  CharacterNode* crystalLabel_ = nullptr;
  engine::Sprite* countBadge_ = nullptr;
  CharacterNode* countLabel_ = nullptr;
  engine::Sprite* progressBackground_ = nullptr;
  engine::ProgressTimer* progress_ = nullptr;
  CharacterNode* progressLabel_ = nullptr;
  // What the labels show now: the refresh sets a text only when it changes.
  int shownCount_ = -1;
  int shownSeconds_ = -1;
};
