#pragma once
// One row of the alliance list on the join screen: the emblem, the name, the
// member count and average rank of an alliance of `BattleUnionJoinInfo`, and
// what the player may do with it: accept or refuse its invitation, apply, see
// an application already sent (grey), or read the rank it asks for. Alliance
// names are other players' texts and go to plain labels only.
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"
#include "info/BattleUnionJoinInfo.h"

class EffectsLayer;
namespace engine {
class CustomEvent;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class BattleUnionJoinCell : public engine::Layer,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleUnionJoinCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.ccbi";
  static constexpr const char* kTouchedEvent = "event_battleUnionJoinCell";
  static constexpr int kButtonTitleTag = 1;
  static constexpr int kButtonBackgroundTag = 2;

  // What a row offers, from the record's invitation, application and rank needed.
  enum class RowState { Invitation, Nothing, Applied, Apply, RankTooLow };
  static RowState rowStateOf(const BattleUnionJoinInfo::BattleUnionJoinItem& record, int32_t playerRank);

  BattleUnionJoinCell();
  ~BattleUnionJoinCell() override;
  static BattleUnionJoinCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows record `index`; an index past the records leaves the row as it was.
  void updateCellData(int index);
  int getIndex() const { return index_; }
  // The point is in view coordinates (y down); true on a shown button.
  bool isTouchOkBtn(const engine::Vec2& point) const;
  bool isTouchRefuseBtn(const engine::Vec2& point) const;
  bool isTouchApplyBtn(const engine::Vec2& point) const;
  void onMsgCellBg(engine::CustomEvent* event);

  engine::NineSliceSprite* getMask() const { return m_pMask; }
  engine::Sprite* getHead() const { return m_pHead; }
  engine::Label* getName() const { return m_pName; }
  engine::Label* getNumber() const { return m_pNumber; }
  engine::Label* getMedalName() const { return m_pMedalName; }
  engine::Label* getInstructions() const { return m_pInstructions; }
  EffectsLayer* getOkBtn() const { return m_pOkBtn; }
  EffectsLayer* getRefuseBtn() const { return m_pRefuseBtn; }
  EffectsLayer* getApplyBtn() const { return m_pApplyBtn; }

 private:
  static bool isTouchedButton(const EffectsLayer* button, const engine::Vec2& point);

  engine::NineSliceSprite* m_pMask = nullptr;
  engine::Sprite* m_pHead = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pNumberLabel = nullptr;
  engine::Label* m_pNumber = nullptr;
  engine::Label* m_pMedalNameLabel = nullptr;
  engine::Label* m_pMedalName = nullptr;
  engine::Label* m_pInstructions = nullptr;
  EffectsLayer* m_pOkBtn = nullptr;
  EffectsLayer* m_pRefuseBtn = nullptr;
  EffectsLayer* m_pApplyBtn = nullptr;

  int index_ = -1;
};

class BattleUnionJoinCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
