#pragma once
// The popup on which an officer renames the alliance (view 32), paying with
// diamonds (the first rename price) or crystal (the second). The name obeys
// the alliance name rules with the alliance's own limits; an unchanged name
// closes the popup without a request. "1105" carries the name, the current
// emblem and the payment kind; an accepted rename stores the name that was
// sent and announces "event_battleUnionc" 1. A button whose price the
// alliance does not name stays disabled.
#include <string>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/PricedNameInput.h"

class ControlButtonBase;
namespace engine {
class Label;
}  // namespace engine

class BattleUnionEditNameUI : public PricedNameInput,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutSelectorResolver,
                              public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 32;
  static constexpr const char* kClassName = "BattleUnionEditNameUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.ccbi";
  static constexpr const char* kAllianceEvent = BattleUnionUI::kAllianceEvent;

  // The popup, not pushed; null when its layout cannot be read.
  static BattleUnionEditNameUI* createWithCCB();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  bool nothingChanged() const override;

  bool isValidUnionName();
  void onEditUnionNameWithDiamond(engine::Object* sender, int controlEvent);
  void onEditUnionNameWithCrystal(engine::Object* sender, int controlEvent);
  void requsetEditUnionName(const std::string& name, int payment);
  void onEditUnionNameResponded(const std::string& sentName, const std::string& reply);

  const std::vector<Fee>& getPrices() const { return prices_; }
  ControlButtonBase* getDiamondButton() const { return m_diamondButton; }
  ControlButtonBase* getCrystalButton() const { return m_crystalButton; }

 private:
  // Renames paying with price entry `entry` and payment kind `payment`.
  void renameWith(size_t entry, int payment);

  engine::Label* m_guideLabel = nullptr;
  ControlButtonBase* m_diamondButton = nullptr;
  ControlButtonBase* m_crystalButton = nullptr;
  engine::Node* m_feeDescriptionFrame = nullptr;
  engine::Node* m_textFieldFrame = nullptr;

  int minimumLength_ = 4;
  int maximumLength_ = 12;
  std::vector<Fee> prices_;
};

class BattleUnionEditNameUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
