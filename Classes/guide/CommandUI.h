#pragma once
// The commander panel of a commanded campaign stage: the full-window
// commander background over which the tutorial's dramas play. The campaign
// scene shows it instead of the HUD while a drama runs.
#include "engine/scene/Layer.h"

class CommandUI : public engine::Layer {
 public:
  static constexpr const char* kSheet = "panel/bg/command_bg.plist";
  static constexpr const char* kBackground = "command_bg.png";

  static CommandUI* showUI();
  bool init() override;

 protected:
  ~CommandUI() override = default;
};
