#pragma once
// The buy-head dialog (view 83): the head in the player's current frame, the
// role animation of that head ("panel/role/role<id>_ske.json"; a head
// without one shows none) and, for a head the catalogue sells ("S" above 0),
// its price and the buy button ("10204" {"PTO"}).
#include <cstdint>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HeadPurchaseDialog.h"

class PlayerHeadUI;

class HallBuyHeadUI : public HeadPurchaseDialog {
 public:
  static constexpr int kViewId = 83;
  static constexpr const char* kClassName = "HallBuyHeadUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/HallBuyHeadUI.ccbi";
  static constexpr const char* kTitle = "playCardUI/HallBuyHeadUI_title.png";
  static constexpr const char* kRequest = "10204";
  static constexpr int kRoleTag = 100;

  static HallBuyHeadUI* showUI();
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  virtual int32_t getHeadId() const { return headId_; }
  virtual void setHeadId(int32_t headId) { headId_ = headId; }

  engine::Node* getRoleNode() const { return m_roleNode; }
  PlayerHeadUI* getHead() const { return m_pHead; }

 protected:
  Purchase purchase() const override;

 private:
  void showHeadInfo();
  void showCost();

  int32_t headId_ = 1;
  engine::Node* m_roleNode = nullptr;
  PlayerHeadUI* m_pHead = nullptr;
  engine::Label* m_headImageLabel = nullptr;
  engine::Label* m_roleImageLabel = nullptr;
};

class HallBuyHeadUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
