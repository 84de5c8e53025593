#pragma once
// One row of the alliance member list: a member (head, rank, nickname, job,
// score and when last online) or an application (the same with an accept and
// a refuse button). Nicknames are other players' texts and go to plain
// labels only. The row reads its record from `BattleUnionInfo` by index.
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

class EfRichText;
class EffectsLayer;
class PlayerHeadUI;
namespace engine {
class CustomEvent;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class BattleUnionCell : public engine::Layer,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleUnionCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionCell.ccbi";
  static constexpr const char* kTouchedEvent = "event_battleUnionCell";
  static constexpr int kButtonTitleTag = 1;

  BattleUnionCell();
  ~BattleUnionCell() override;
  static BattleUnionCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Fills the row from record `index`; an index past the records leaves it as it was.
  void updateCellData(int index);
  int getIndex() const { return index_; }
  // The point is in view coordinates (y down); true on a shown button.
  bool isTouchOkBtn(const engine::Vec2& point) const;
  bool isTouchRefuseBtn(const engine::Vec2& point) const;
  void onMsgCellBg(engine::CustomEvent* event);

  engine::Label* getName() const { return name_; }
  engine::Label* getJobTitle() const { return jobTitle_; }
  engine::NineSliceSprite* getMask() const { return mask_; }
  EffectsLayer* getOkBtn() const { return okBtn_; }
  EffectsLayer* getRefuseBtn() const { return refuseBtn_; }
  EfRichText* getOnlineLine() const { return online_; }

 private:
  static bool isTouchedButton(const EffectsLayer* button, const engine::Vec2& point);

  int index_ = -1;
  EfRichText* online_ = nullptr;
  engine::NineSliceSprite* mask_ = nullptr;
  PlayerHeadUI* head_ = nullptr;
  engine::Sprite* sex_ = nullptr;
  engine::Sprite* medal_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Label* medalName_ = nullptr;
  engine::Label* jobTitleLabel_ = nullptr;
  engine::Label* jobTitle_ = nullptr;
  engine::Label* integralLabel_ = nullptr;
  engine::Label* integral_ = nullptr;
  engine::Node* instructionsNode_ = nullptr;
  EffectsLayer* okBtn_ = nullptr;
  EffectsLayer* refuseBtn_ = nullptr;
};

class BattleUnionCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
