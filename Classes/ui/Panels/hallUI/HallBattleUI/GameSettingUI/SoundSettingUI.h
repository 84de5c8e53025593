#pragma once
// The sound page of the settings windows: three sliders (background music,
// sound effects, the voice-chat speaker), each a percentage kept under
// "GameSettingVoiceValue<i>" and applied the moment it changes, while the
// thumb is dragged. The page reads the store only when it is built; the
// in-battle sound page is the same page with its own label styling.
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/base/Color3B.h"
#include "engine/widgets/Slider.h"

namespace engine {
class Label;
}  // namespace engine

class SoundSettingUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "SoundSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/SoundSettingUI.ccbi";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr int kSliderCount = 3;
  // The slider's height; its width is its holder's.
  static constexpr float kSliderHeight = 12.0f;

  // The page at the size of the window's page area (the tab view owns it).
  static SoundSettingUI* showUI(const engine::Size& size);

  void onSwitchToMySelf(TabEvent* event) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  // Styles and fills the rows' labels; the last step of building the page.
  virtual void initLabelStyle();

  // Stores and applies the sender's percent on a percent change; any other event is ignored.
  void sliderEvent(engine::Object* sender, engine::Slider::EventType type);

  engine::Slider* getSlider(int index) const;
  engine::Node* getSliderNode(int index) const;

 protected:
  // The title label (tag 0 of the holder's grandparent) and the end labels
  // (tags 1 and 2 of the holder's parent) of row `index`.
  engine::Label* rowTitle(int index) const;
  engine::Label* rowEnd(int index, int tag) const;
  // Styles the rows: the titles as on every sound page, the end labels in
  // `endSize` and `endColour`.
  void styleRows(int endSize, engine::Color3B endColour);

 private:
  engine::Node* itemRoot_ = nullptr;
  engine::Node* sliderNodes_[kSliderCount] = {};
  engine::Slider* sliders_[kSliderCount] = {};
};

class SoundSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
