#pragma once
// The background of a list: on every entry to the stage it tiles the frame
// "generalPurpose_commonListCycleBg.png" over its parent's area, as many
// whole tiles as fit, centred so any remainder is an equal margin. Layouts
// name it "CommonListCycleBg".
#include "engine/layout/LayerLoader.h"
#include "engine/scene/Layer.h"

class CommonListCycleBg : public engine::Layer {
 public:
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kTileFrame = "generalPurpose_commonListCycleBg.png";

  static CommonListCycleBg* create();
  void onEnter() override;
};

class CommonListCycleBgLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CommonListCycleBg::create(); }
};
