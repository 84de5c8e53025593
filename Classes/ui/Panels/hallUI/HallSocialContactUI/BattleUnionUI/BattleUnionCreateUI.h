#pragma once
// The popup on which a player in no alliance founds one (view 22): a name,
// checked by the alliance name rules, and the founding price that the last
// alliance list named. The create button checks the balance and sends
// "1101"; a founded alliance's id is announced and the popup closes, a
// refusal leaves it open for another try. Without a known price the button
// stays disabled: there is nothing to check the balance against.
#include <string>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/PricedNameInput.h"

class ControlButtonBase;
namespace engine {
class Label;
}  // namespace engine

class BattleUnionCreateUI : public PricedNameInput,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutSelectorResolver,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 22;
  static constexpr const char* kClassName = "BattleUnionCreateUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.ccbi";
  static constexpr const char* kTitle = "battleUnionUI/BattleUnionCreateUI_title.png";

  // The popup, not pushed; null when its layout cannot be read.
  static BattleUnionCreateUI* createWithCCB();

  // The limits, the name box and the price line as the founding and the
  // rename popups show them ("BattleUnionCreate_Fee" at `leadSize`).
  static void showLimitsAndPrices(PricedNameInput& popup, int minimum, int maximum, engine::Node* frame,
                                  const std::vector<Fee>& fees, float leadSize);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void onDataResponded(const std::string& reply) override;
  void freshUI() override;

  bool isValidUnionName();
  void onCreateWithDiamond(engine::Object* sender, int controlEvent);
  void requsetCreateUnion(const std::string& name, int payment);
  void onCreateUnionResponded(const std::string& reply);

  int getMinimumLength() const { return minimumLength_; }
  int getMaximumLength() const { return maximumLength_; }
  const std::vector<Fee>& getFees() const { return fees_; }
  ControlButtonBase* getCreateButton() const { return m_diamondButton; }
  engine::Node* getFeeFrame() const { return m_feeDescriptionFrame; }

 private:
  engine::Node* m_roleNode = nullptr;
  ControlButtonBase* m_diamondButton = nullptr;
  engine::Node* m_feeDescriptionFrame = nullptr;
  engine::Node* m_textFieldFrame = nullptr;
  engine::Label* m_inputTeamNick = nullptr;

  int minimumLength_ = 4;
  int maximumLength_ = 12;
  std::vector<Fee> fees_;
};

class BattleUnionCreateUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
