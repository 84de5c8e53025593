#pragma once
// The HUD modules that scenes and tutorials show or hide; each module node
// carries its value as its node tag.
enum BattleUITag : int {
  kBattleUIPlayerInfo = 0,     // money, crystal and population at the top centre
  kBattleUIMiniMap = 1,        // minimap frame at the top right
  kBattleUIMiniMapSide = 2,    // chat button and rally item beside the minimap
  kBattleUIShortcut = 3,       // idle-harvester, home, give-up, radar, load and unload items
  kBattleUICard = 4,           // soldier and building tabs and the two card panels
  kBattleUIBuildingPanel = 5,  // the selected-building panel
  kBattleUIBottom = 6,         // bottom bar: select-all, formations and missile item
  kBattleUISoldierPanel = 7,   // the selected-soldiers panel
  kBattleUITopLeft = 8,        // latency, settings, voice switches, teammates, clock
};
constexpr int kBattleUITagCount = 9;
