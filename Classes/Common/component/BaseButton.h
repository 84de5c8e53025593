#pragma once
// The game's general button, read from a layout ("ccbi/<name>.ccbi", root
// class "BaseButton"): a normal and a selected background, an icon with a
// frame per state, a text label with a style per state, an image label, a
// rich-text slot, a looping selection animation and a notification dot that
// follows RedPointInfo point types. Mode 0 is a click button, mode 1 a
// selectable one (the tabs of a tab view); any other mode only sounds and
// scales.
//
// The parts are found by child tags, not member names: on the button 0
// normal background, 1 selected background, 2 the engine control button that
// takes the touches, 3 the content container, 4 the selection-effect sprite;
// in the container 0 icon, 1 label, 2 red point, 3 image label, 4 EfRichText.
// A missing part leaves its reference null and every operation skips it. The
// control button registers its touch listener whenever it enters the stage,
// so a button moved to another parent keeps working.
#include <functional>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Color3B.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/RedPointInfo.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class EfRichText;

class BaseButton : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  enum ChildTag : int { kNormalBgTag = 0, kSelectedBgTag = 1, kControlTag = 2, kContainerTag = 3, kEffectTag = 4 };
  enum ContainerTag : int { kIconTag = 0, kLabelTag = 1, kRedPointTag = 2, kImageLabelTag = 3, kRichTextTag = 4 };
  static constexpr int kTouchScaleActionTag = 1;
  static constexpr int kSelectEffectActionTag = 100;
  static constexpr const char* kDefaultSound = "choice";
  static constexpr int kDefaultSoundType = 5;
  static constexpr const char* kDefaultSelectEffectPath = "tabview/ANI/%d.png";

  using LayoutCallback = std::function<void(BaseButton*, const engine::Size& oldSize, const engine::Size& newSize)>;

  BaseButton();
  ~BaseButton() override;

  // Reads "ccbi/<name>.ccbi" at the window's size; null when it cannot be read.
  static BaseButton* showUI(std::string name);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The button binds no member by name.
  bool onAssignCCBMemberVariable(engine::Object* /*target*/, const char* /*memberName*/,
                                 engine::Node* /*node*/) override {
    return false;
  }

  void setClickCallBack(std::function<void()> callback) { clickCallback_ = std::move(callback); }
  void setClickCallBack(std::function<void(engine::Node*)> callback) { nodeClickCallback_ = std::move(callback); }
  void setSelectCallBack(std::function<void()> callback) { selectCallback_ = std::move(callback); }
  void setUnSelectCallBack(std::function<void()> callback) { unselectCallback_ = std::move(callback); }

  void click();
  void select(bool notify, bool playSound);
  void unSelect();
  void setEnable(bool enable);
  // Empty names leave that background as it is.
  void setBackGround(std::string normal, std::string selected);
  // Stores both frames; shows the normal one when it is given.
  void setIcon(std::string normal, std::string selected);
  void setLabelFontDefinition(engine::FontDefinition normalStyle, engine::FontDefinition selectedStyle,
                              bool normalShadow, bool selectedShadow, engine::Color3B normalShadowColour,
                              engine::Color3B selectedShadowColour, short shadowBlur);
  void setLabelImgByName(std::string frame);
  // With `callbackOnly` the button leaves its parts alone and only the layout
  // callback hears the old and new size.
  void setNewContentSize(const engine::Size& newSize, bool callbackOnly, LayoutCallback callback);
  void baseCalculateNewSizeToShow(const engine::Size& newSize);
  void setPlaySoundConfig(std::string name, int type);

  // An empty list leaves the earlier binding.
  void setRedPointListenKey(const std::vector<RedPointInfo::PointType>& types);
  void redPointCallBack(bool visible);
  void setRedPointVisible(bool visible);
  bool getRedPointIsVisible() const;
  // From the top-right corner inwards.
  void setRedPointOffsetPosition(const engine::Vec2& offset);
  void resetRedPointPosition(const engine::Size& oldSize, const engine::Size& newSize);

  virtual bool getTouchScale() const { return touchScale_; }
  virtual void setTouchScale(bool scale) { touchScale_ = scale; }
  virtual int getMode() const { return mode_; }
  virtual void setMode(int mode) { mode_ = mode; }
  virtual bool getPlaySound() const { return playSound_; }
  virtual void setPlaySound(bool play) { playSound_ = play; }
  virtual bool getSelectBackGroundReplace() const { return selectBackGroundReplace_; }
  virtual void setSelectBackGroundReplace(bool replace) { selectBackGroundReplace_ = replace; }
  virtual std::string getSelectEffectPath() const { return selectEffectPath_; }
  virtual void setSelectEffectPath(std::string path) { selectEffectPath_ = std::move(path); }
  virtual EfRichText* getEfRichText() const { return richText_; }

  // The handler of the control button's touch-down, touch-up-inside and touch-up-outside.
  void btnCallBack(engine::Object* sender, int controlEvent);

  // The parts found by tag (null when the layout lacks them).
  engine::Node* getNormalBackground() const { return normalBg_; }
  engine::Node* getSelectedBackground() const { return selectedBg_; }
  engine::ControlButton* getControlButton() const { return control_; }
  engine::Node* getContainer() const { return container_; }
  engine::Sprite* getEffectSprite() const { return effect_; }
  engine::Sprite* getIcon() const { return icon_; }
  engine::Label* getLabel() const { return label_; }
  engine::Node* getRedPoint() const { return redPoint_; }
  engine::Sprite* getImageLabel() const { return imageLabel_; }

 private:
  void playClickSound();
  void resetTouchScale();

  std::function<void()> clickCallback_;
  std::function<void(engine::Node*)> nodeClickCallback_;
  std::function<void()> selectCallback_;
  std::function<void()> unselectCallback_;
  bool touchScale_ = false;
  int mode_ = 0;
  bool playSound_ = true;
  std::string soundName_ = kDefaultSound;
  int soundType_ = kDefaultSoundType;
  bool selectBackGroundReplace_ = false;
  std::string selectEffectPath_ = kDefaultSelectEffectPath;
  std::string normalIcon_;
  std::string selectedIcon_;
  engine::FontDefinition normalStyle_;
  engine::FontDefinition selectedStyle_;
  bool normalShadow_ = false;
  bool selectedShadow_ = false;
  engine::Color3B normalShadowColour_{0, 0, 0};
  engine::Color3B selectedShadowColour_{0, 0, 0};

  engine::Node* normalBg_ = nullptr;
  engine::Node* selectedBg_ = nullptr;
  engine::ControlButton* control_ = nullptr;
  engine::Node* container_ = nullptr;
  engine::Sprite* effect_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Node* redPoint_ = nullptr;
  engine::Sprite* imageLabel_ = nullptr;
  EfRichText* richText_ = nullptr;
  // Set once the button has bound its dot (the store is not made just to unbind).
  bool redPointBound_ = false;
};

class BaseButtonLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
