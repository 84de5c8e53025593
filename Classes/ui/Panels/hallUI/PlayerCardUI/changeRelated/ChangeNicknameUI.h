#pragma once
// The nickname change (view 68): a message-box popup with the name box, the
// allowed length of the "NickName" row and either the free notice (while
// the player's renames stay within "FreeNum") or the price of a rename
// ("RenameRequest"). The name is checked (empty, display length, a space,
// an emoji), a paid rename checks the currency, and "10201" {"NN"} goes out
// once; the accepted reply stores the name that was sent and one more
// rename, and tells the other screens ("event_hall_playerinfo").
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

class ChangeNicknameUI : public PricedNameInput,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 68;
  static constexpr const char* kClassName = "ChangeNicknameUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeNicknameUI.ccbi";
  static constexpr const char* kConfigRow = "NickName";
  static constexpr const char* kRequest = "10201";

  // The "NickName" row's value; missing keys read 0.
  struct Config {
    int32_t minLength = 0;
    int32_t maxLength = 0;
    int16_t freeRenames = 0;
    Fee fee;
  };
  static Config readConfig(const std::string& value);
  // The key of the first rule the name breaks ("" when it keeps them all).
  static std::string faultKey(const std::string& name, int minimum, int maximum);

  static ChangeNicknameUI* createWithCCB();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  void onCreateWithDiamond(engine::Object* sender, int event);

  bool isPaid() const;
  const Config& getConfig() const { return config_; }
  ControlButtonBase* getConfirmButton() const { return m_diamondButton; }
  CurrencyLabel* getCoinLabel() const { return m_coinLabel; }
  engine::Label* getFreeLabel() const { return m_freeLabel; }
  bool isRenamePending() const { return gate_.pending(); }

 private:
  void requsetCreateUnion(const std::string& name);
  void onCreateUnionResponded(const std::string& sent);

  Config config_{4, 12, 0, {}};
  std::string emptyHint_;
  GameRequestGate gate_;
  ControlButtonBase* m_diamondButton = nullptr;
  engine::Node* m_textFieldFrame = nullptr;
  CurrencyLabel* m_coinLabel = nullptr;
  engine::Label* m_nickLabel = nullptr;
  engine::Label* m_freeLabel = nullptr;
};

class ChangeNicknameUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
