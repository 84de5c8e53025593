#pragma once
// The do-not-disturb page of the hall settings window: six on/off switches
// under three headings, held by the game server. Each time the tab is
// selected the page reads them ("20302"); every touch writes all six
// ("20301"). When the window closes and a switch differs from what the
// server last reported, the hall login is renewed once, so the hall server
// takes the new switches at once.
#include <array>
#include <cstdint>
#include <string>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class CheckBox;

class DisturbSettingUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener,
                         public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "DisturbSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/DisturbSettingUI.ccbi";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kReadRequest = "20302";
  static constexpr const char* kWriteRequest = "20301";
  static constexpr int kSwitchCount = 6;
  using Switches = std::array<bool, kSwitchCount>;

  // The page at the size of the window's page area (the tab view owns it).
  static DisturbSettingUI* showUI(const engine::Size& size);
  // Reads a "20302" reply: whether its "data" object has an "OF" object, and
  // then switch n (1 to 6) is on when "OF" has the member "n" with an integer
  // value other than 0.
  static bool readSwitches(const std::string& reply, Switches& switches);
  // The "20301" body for the switches: {"TP":{"1":0|1,...,"6":0|1}}.
  static std::string writeBody(const Switches& switches);

  // Renews the hall login when a switch differs from the server's last word.
  ~DisturbSettingUI() override;

  // Asks the server for the switches when the tab becomes the shown one (a
  // touch on the tab already shown asks nothing).
  void onSwitchToMySelf(TabEvent* event) override;
  void onSwitchToOthSelf(TabEvent* event) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  // The touch callback of the six switches (each has already turned over).
  void toTouchCheckBox(engine::Object* sender);

  CheckBox* getCheckBox(int n) const;
  engine::ScrollView* getScrollView() const { return scrollView_; }

 private:
  void onSwitches(const std::string& reply);
  Switches shownSwitches() const;

  engine::Label* friendLabel_ = nullptr;
  engine::Label* teamLabel_ = nullptr;
  engine::Label* otherLabel_ = nullptr;
  engine::Node* checkBoxNodes_[kSwitchCount] = {};
  CheckBox* checkBoxes_[kSwitchCount] = {};
  engine::ScrollView* scrollView_ = nullptr;
  engine::Node* contentNodes_ = nullptr;
  engine::Node* listNode_ = nullptr;
  // What the server reported last for each switch (all off before a reply).
  std::array<uint8_t, kSwitchCount> serverStates_{};
  // Whether the page's tab is the shown one, and whether a reply came.
  bool shown_ = false;
  bool answered_ = false;
};

class DisturbSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
