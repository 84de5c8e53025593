#pragma once
// The tip boxes at the edge of the battle screen. Each remembers a home
// position (set by `setPosition(point)`), slides in to it when a text arrives
// and slides out and hides when the text is taken away.
#include <cstdint>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/GuideElementBase.h"

class DragonBonesSprite;
class EfRichText;
namespace engine {
class FiniteTimeAction;
class Label;
class NineSliceSprite;
class Sprite;
class TouchListener;
}  // namespace engine

// A titled box with a clock and a running time, sliding in from the left.
class CountDownTip : public GuideElementBase {
 public:
  static constexpr float kSlide = 0.2f;
  static constexpr float kOffside = 400.0f;

  static CountDownTip* create() { return engine::createAutoreleased<CountDownTip>(); }
  bool init() override;
  using engine::Node::setPosition;
  void setPosition(const engine::Vec2& home) override;
  void showTip(const std::string& title);
  void updateCountDown(int64_t seconds);
  engine::Label* getTitleLabel() const { return title_; }
  engine::Label* getTimeLabel() const { return time_; }
  const engine::Vec2& getHome() const { return home_; }

 protected:
  ~CountDownTip() override = default;

 private:
  engine::NineSliceSprite* background_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* time_ = nullptr;
  engine::Vec2 home_;
};

// A suggestion line with an animated exclamation mark; a tap on it opens its
// explanation below it, a touch elsewhere closes it. Touches are never swallowed.
class ProposalTip : public GuideElementBase {
 public:
  static constexpr float kSlide = 0.2f;
  static constexpr float kOffside = 400.0f;

  static ProposalTip* create() { return engine::createAutoreleased<ProposalTip>(); }
  bool init() override;
  using engine::Node::setPosition;
  void setPosition(const engine::Vec2& home) override;
  void showTip(const std::string& tip, const std::string& explain);
  void showTipExplain(bool shown);
  bool isTouchInside(const engine::Touch* touch) const;
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  engine::Node* getExplainHolder() const { return explainHolder_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Label* getTipLabel() const { return tipLabel_; }

 protected:
  ~ProposalTip() override;

 private:
  DragonBonesSprite* mark_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Label* tipLabel_ = nullptr;
  engine::Node* explainHolder_ = nullptr;
  engine::NineSliceSprite* explainBox_ = nullptr;
  engine::Label* explainLabel_ = nullptr;
  engine::TouchListener* listener_ = nullptr;  // held by the dispatcher
  engine::Vec2 home_;
};

// The current task line in rich text, read from
// "ccbi/panel/GuideUI/TriggerTip.ccbi". A changed task can be ticked off
// with a check mark before the new one slides in from above.
class TriggerTip : public GuideElementBase,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/TriggerTip.ccbi";
  static constexpr float kSlide = 0.2f;
  static constexpr float kAbove = 200.0f;
  static constexpr float kTickWait = 1.0f;
  static constexpr float kTickFrame = 0.06f;

  static TriggerTip* create() { return engine::createAutoreleased<TriggerTip>(); }
  static TriggerTip* showUI();
  using engine::Node::setPosition;
  void setPosition(const engine::Vec2& home) override;
  std::string getTipString() const;
  void setTipString(const std::string& text, bool animated, bool immediate);
  virtual bool getIsInAction() const { return inAction_; }
  virtual void setIsInAction(bool inAction) { inAction_ = inAction; }
  EfRichText* getRichText() const { return richText_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  engine::NineSliceSprite* m_tipLabelBg = nullptr;
  engine::Node* m_tipNode = nullptr;
  engine::Sprite* m_tickAni = nullptr;

 private:
  void setTextAtOnce(const std::string& text);
  void resetTick();
  engine::FiniteTimeAction* tickOff();

  EfRichText* richText_ = nullptr;  // child of m_tipNode
  engine::Size textSize_;
  engine::Vec2 home_;
  bool inAction_ = false;
};

class TriggerTipLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return TriggerTip::create(); }
};
