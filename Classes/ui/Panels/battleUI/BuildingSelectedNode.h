#pragma once
// The HUD panel of one of the player's own buildings while it is selected:
// its name, the soldiers it produces and the technologies it researches as
// cards, and its function buttons: the gold and crystal harvester buttons of
// a refinery (working / wanted harvesters, refreshed every second), the
// set-main and rally boxes of a production building and the sell button.
// Cards follow the press and delete rules of the card panels, bound to this
// building. The harvester buttons send one harvester to the refinery's ore
// (70108), set main sends 70136, sell asks first and then sends 70114.
#include <cstdint>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "foundation/EventAutoManager.h"

class BattleUI;
class MenuItemBase;
class MenuItemCheckBox;
class UIMenu;
class Unit;
namespace engine {
class MenuItem;
}

class BuildingSelectedNode : public engine::Node, public EventAutoManager {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kGoldHarvesterTag = 1;
  static constexpr int kCrystalHarvesterTag = 2;
  static constexpr int kCountLabelTag = 1;
  static constexpr float kHarvesterRefreshSeconds = 1.0f;
  // Keys of the function buttons, in display order.
  enum FunctionKey : int { kGoldKey = 0, kCrystalKey = 1, kSetMainKey = 2, kRallyKey = 3, kSellKey = 4 };

  static BuildingSelectedNode* create(BattleUI* battleUI);

  // Shows the building (switching from another one).
  void open(Unit* building);
  // Switches to `building`, or closes with null.
  void close(Unit* building);
  void setBuilding(Unit* building);
  Unit* getBuilding() const { return building_.get(); }
  bool isOpened() const { return state_ == 1; }
  bool isRallyChecked() const;
  void cancelRallyChecked();

  void onCardClick(engine::MenuItem* card);
  void onCardDelete(engine::MenuItem* deleteButton);
  void onAllocateHarvester(engine::MenuItem* button);
  void onSetMain(engine::MenuItem* box);
  void onDelete(engine::MenuItem* button);

  UIMenu* getMenu() const { return menu_; }
  MenuItemCheckBox* getRallyItem() const { return rallyItem_; }
  // The function buttons of the current contents by key.
  const std::map<int, MenuItemBase*>& getFunctionButtons() const { return buttons_; }

 protected:
  BuildingSelectedNode() = default;
  ~BuildingSelectedNode() override = default;

 private:
  bool initPanel(BattleUI* battleUI);
  void createMenuCard(Unit* building);
  void rebuild();
  void onBuildingUpdate();
  void onTechnologyUpdate();
  void refreshHarvesterCount(MenuItemBase* button) const;
  MenuItemBase* functionButton(const char* icon, const char* icon2, bool checkBox);
  void tipRed(const char* key) const;

  BattleUI* battleUI_ = nullptr;
  int32_t state_ = 0;
  engine::RefPtr<Unit> building_;
  MenuItemCheckBox* rallyItem_ = nullptr;  // in the menu of the current contents
  UIMenu* menu_ = nullptr;                 // of the current contents
  std::map<int, MenuItemBase*> buttons_;
};
