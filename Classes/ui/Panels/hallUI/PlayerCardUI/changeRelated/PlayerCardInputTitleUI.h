#pragma once
// The custom title input (view 71): a message-box popup for one empty custom
// slot of the title window, with the name box, the allowed length and the
// slot's price from the "PlayerTitleSelf" row. The text is checked (empty,
// a space, a length in UTF-8 characters outside "LenMin" to "LenMax" / 2),
// the price is checked, and "10211" {"N"} goes out once; the accepted reply's
// "PD" and the text that was sent make the new title, which
// "event_Update_PlayerTitle" hands to the title pages.
#include <cstdint>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/PricedNameInput.h"

namespace engine {
class Label;
}  // namespace engine

class ControlButtonBase;
class CurrencyLabel;

class PlayerCardInputTitleUI : public PricedNameInput,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 71;
  static constexpr const char* kClassName = "PlayerCardInputTitleUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/PlayerCardInputTitleUI.ccbi";
  static constexpr const char* kRequest = "10211";

  // The limits and the slot's price of the "PlayerTitleSelf" row's value.
  struct Limits {
    int32_t minLength = 0;
    int32_t maxLength = 0;  // "LenMax" / 2
    bool priced = false;
    Fee fee;
  };
  static Limits readLimits(const std::string& value, int slot);
  // The characters of a text (utf8CharacterCount) taken as a 16-bit number.
  static int characterCount(const std::string& text);
  // The "PD" of an accepted "10211" reply; false without a "data" object.
  static bool readCreated(const std::string& reply, int32_t& pd);

  static PlayerCardInputTitleUI* createWithCCB(short slot);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override { reload(); }
  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  void onCreateWithDiamond(engine::Object* sender, int event);

  short getSlot() const { return slot_; }
  const Limits& getLimits() const { return limits_; }
  ControlButtonBase* getConfirmButton() const { return m_diamondButton; }
  CurrencyLabel* getCoinLabel() const { return m_coinLabel; }
  bool isTitlePending() const { return gate_.pending(); }

 private:
  void requsetCustomizeTitle(const std::string& text);
  void onCreateUnionResponded(const std::string& sent, const std::string& reply);

  short slot_ = 0;
  Limits limits_;
  GameRequestGate gate_;
  ControlButtonBase* m_diamondButton = nullptr;
  engine::Node* m_textFieldFrame = nullptr;
  CurrencyLabel* m_coinLabel = nullptr;
  engine::Label* m_titleLabel = nullptr;
  engine::Label* m_label = nullptr;
};

class PlayerCardInputTitleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
