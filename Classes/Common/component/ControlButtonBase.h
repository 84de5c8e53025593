#pragma once
// The game's push button: one title for every state, a background from a
// sprite-frame name for every state, a grey state, a title shadow, a click
// sound on a release inside, a small press zoom (0.92 in 0.05 s) with a
// release bounce (1.1 in 0.1 s, then 1.0 in 0.05 s), and a selected state that
// greys and disables the button when it has a disabled-state background.
// Layouts name it "ControlButtonBase" (its loader reads the engine button's
// properties).
#include <string>

#include "Common/component/PressZoom.h"
#include "engine/base/Size.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/render/Color4B.h"
#include "engine/widgets/ControlButton.h"

class ControlButtonBase : public engine::ControlButton {
 public:
  static constexpr int kPressActionTag = PressZoom::kPressActionTag;
  static constexpr int kBounceActionTag = PressZoom::kBounceActionTag;
  static constexpr float kPressedScale = 0.92f;
  static constexpr const char* kDefaultSound = "choice";
  static constexpr int kDefaultSoundType = 5;  // the "other" system sounds

  // The engine button's initialisation, then the press zoom ratio 0.92.
  static ControlButtonBase* create();
  // The engine button's other initialisers, keeping their zoom ratio.
  static ControlButtonBase* create(engine::NineSliceSprite* background);
  static ControlButtonBase* create(engine::Label* title, engine::NineSliceSprite* background,
                                   bool adjustBackgroundImage = true);
  static ControlButtonBase* create(const std::string& title, const std::string& fontName, float fontSize);

  bool init() override;

  // The same title for the normal, highlighted, disabled and selected states.
  void setTitle(const std::string& title);
  // A new nine-slice background from the frame for each of the four states.
  void setBackgroundSprite(const std::string& frameName);
  // What the normal-state background was made from (frame or file name).
  std::string getBackgroundSpriteName() const;
  void enableShadow(const engine::Color4B& colour, const engine::Size& offset, int blur);
  // Greys the state backgrounds and gives the title the grey-scale program
  // (or back the standard one).
  void setGreyState(bool grey);
  void setSoundConfig(std::string name, int type);
  const std::string& getSoundName() const { return soundName_; }
  int getSoundType() const { return soundType_; }
  virtual bool getPlaySound() const { return playSound_; }
  virtual void setPlaySound(bool play) { playSound_ = play; }

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

 private:
  bool playSound_ = true;
  std::string soundName_ = kDefaultSound;
  int soundType_ = kDefaultSoundType;
};

class ControlButtonBaseLoader : public engine::ControlButtonLoader {
 public:
  engine::Node* createNode() const override { return ControlButtonBase::create(); }
  // A state's background is made from the frame's name, so the button can
  // tell what its background was made from.
  bool onHandleSpriteFrame(engine::Node* node, const std::string& name, engine::SpriteFrame* frame,
                           const engine::LayoutFrameRef& reference) const override;
};
