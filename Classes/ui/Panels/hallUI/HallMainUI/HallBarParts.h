#pragma once
// What the hall's two bars (the top bar of the hall screens and the player
// information bar of the hall main view) have in common: the three currency
// amounts with their mall shortcuts, the mail and settings buttons, the
// network-quality icon and the gold and diamond sparkles. Each bar binds its
// own members into one of these and keeps its own differences.
#include <string>

#include "engine/base/Color3B.h"

namespace engine {
class ControlButton;
class CustomEvent;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine

class BaseButton;
class BaseView;

// The frame of the network-quality icon for a delay in milliseconds (below 0:
// no network) and a network status (2 Wi-Fi; 3, 4, 5 mobile; any other none).
std::string hallNetworkFrame(int delayMs, int networkStatus);
// The delay a delay or network-change event reports: the int its data points
// to, or 5000 for an event without data (a change of network type, level 2).
int hallNetworkDelayOf(engine::CustomEvent* event);

struct HallBarParts {
  static constexpr const char* kSheet = "panel/hallUI.plist";
  static constexpr const char* kGoldPattern = "goldAnimationFrame/%d.png";
  static constexpr int kGoldActionTag = 100;
  static constexpr int kMailPoint = 5;

  engine::Label* goldLabel = nullptr;
  engine::Label* crystalLabel = nullptr;
  engine::Label* diamondLabel = nullptr;
  engine::ControlButton* diamondAddBtn = nullptr;
  engine::ControlButton* goldAddBtn = nullptr;
  engine::ControlButton* settingBtn = nullptr;
  BaseButton* mailBtn = nullptr;
  engine::Sprite* netSp = nullptr;
  engine::Sprite* goldEffect = nullptr;
  engine::Sprite* diamondEffect = nullptr;

  // Binds the shared members by their layout names; false for another name.
  bool bind(const char* memberName, engine::Node* node);
  // The listeners of a bar, owned by the view: the delay and network-change
  // reports, the player-data notice and the return to the foreground.
  void listen(BaseView* view, void (*netRtt)(BaseView*, engine::CustomEvent*),
              void (*refresh)(BaseView*, engine::CustomEvent*));
  // The currency amounts in their style.
  void styleAmounts(int size, engine::Color3B colour);
  // The click sounds of the shortcut, mail and settings buttons (sound type 6),
  // the mail button opening the mail centre with its red point, the diamond
  // sparkle hidden, the diamond shortcut hidden when recharge is closed.
  void setUpButtons(BaseView* view);
  // The gold and diamond sparkles, both pausing 1 + rand() % 5 seconds.
  void startSparkles();
  // The three amounts from the player's data.
  void showAmounts();
  void showNetwork(int delayMs);
  // The mail centre, pushed.
  static void gotoMailUI();
  // The settings view, pushed.
  static void gotoSettingUI();
};
