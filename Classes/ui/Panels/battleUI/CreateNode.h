#pragma once
// A card panel of the HUD: kind 1 offers building cards, kind 2 soldier cards,
// taken from the unit types the player brought into the battle and filtered
// by what the base allows now. Pressing a building card opens the placement
// preview; pressing a soldier card sends a produce request (70105) to the
// least loaded building that can take it; the delete button of a soldier card
// cancels the least advanced entry (70106). The same press and delete rules
// serve the technology cards of the selected-building panel (70112, 70113).
// Nothing changes the battle here: the logic carries out the echoes; the only
// local mark is the chosen building's count of orders sent and not yet
// echoed, which the load balancing reads and the echo takes back.
#include <cstdint>
#include <functional>

#include "engine/scene/Node.h"
#include "foundation/EventAutoManager.h"

class BattleUI;
class MenuItemBattleCard;
class UIMenu;
namespace engine {
class MenuItem;
}

class CreateNode : public engine::Node, public EventAutoManager {
 public:
  static constexpr int kColumns = 6;
  static constexpr float kRowShift = 10.0f;
  static constexpr int32_t kClosed = 0;
  static constexpr int32_t kOpen = 1;
  static constexpr int32_t kHidden = 4;

  static CreateNode* create(BattleUI* battleUI, int16_t kind);

  void open();
  void close();
  // Open but invisible while a building card is dragged onto the map.
  void hide();
  bool isOpened() const { return state_ == kOpen; }
  int32_t getState() const { return state_; }
  int16_t getKind() const { return kind_; }
  UIMenu* getMenu() const { return menu_; }

  void createMenuCard(int16_t kind);
  void initNode();
  void clearNode();
  void onCardClick(engine::MenuItem* card);
  void onCardDelete(engine::MenuItem* deleteButton);

  // --- The rules both card panels share ---
  // Where card `index` of a panel stands: rows of six from the bottom up,
  // each higher row 10 points to the left.
  static engine::Vec2 cardPosition(int index, const engine::Size& cell);
  // The delete button of a card, invisible until the card shows progress.
  static engine::MenuItem* addDeleteButton(UIMenu* menu, MenuItemBattleCard* card,
                                           std::function<void(engine::MenuItem*)> callback);
  // A press: a building card opens the preview, a soldier or technology card
  // sends its order to the chosen building, or shows the refusal. Soldier
  // scans skip buildings without hit points when `liveOnly`.
  static void pressCard(BattleUI* battleUI, MenuItemBattleCard* card, bool liveOnly);
  // A delete: the refund animation, then the cancel of the entry with the
  // most time left (the longest queue among equals).
  static void deleteCard(BattleUI* battleUI, engine::MenuItem* deleteButton);

 protected:
  CreateNode() = default;
  ~CreateNode() override = default;

 private:
  bool initPanel(BattleUI* battleUI, int16_t kind);
  void uncheckTab();
  void onBuildingUpdate();

  BattleUI* battleUI_ = nullptr;
  int32_t state_ = kClosed;
  int16_t kind_ = 0;
  UIMenu* menu_ = nullptr;           // child at z 2
  engine::Node* panelNode_ = nullptr;  // child at z 1, rebuilt with the cards
};
