#pragma once
// The base of the hall's popups where a player types a name and pays for it
// (founding and renaming an alliance, changing the nickname, a bought title):
// - the name box, built the same way on every such popup: the holder's size,
//   an empty nine-slice background, a 30-point font for text and placeholder,
//   single-line input, "done" as the return key, the lower-left corner at the
//   holder's origin; its four delegate notifications do nothing;
// - an ordered list of rules: the first one a name breaks shows its error
//   toast and the name is refused; a rule sees the text and its length as the
//   popup's length counter gives it;
// - the price line: a lead text, then per price the currency's icon and the
//   amount, the prices joined by an "or" text, centred in its frame;
// - the currency check, which prompts when the balance is short and runs the
//   continuation only when it is not;
// - the name sent: one request at a time (LocalDataPopup::send) and the text
//   that went out kept for the reply, whatever the box holds by then.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/widgets/EditBox.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

namespace engine {
class Node;
}  // namespace engine

class PricedNameInput : public LocalDataPopup, public engine::EditBoxDelegate {
 public:
  static constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
  static constexpr float kBoxFontSize = 30.0f;
  // Name of the price line's row node inside its frame.
  static constexpr const char* kPriceLineName = "priceLine";

  // A price: item kind (1, a currency), currency code (1 diamond, 2 crystal,
  // 3 gold) and amount.
  struct Fee {
    int32_t kind = 1;
    int32_t currency = 0;
    int32_t amount = 0;
  };
  // The length of a name as the popup counts it.
  using LengthCounter = std::function<int(const std::string& text)>;
  // A name rule: whether `text` (of length `length`) breaks it, and the text
  // of its error toast.
  struct Rule {
    std::function<bool(const std::string& text, int length)> broken;
    std::function<std::string()> toast;
  };
  struct BoxLook {
    engine::Color4B textColour{255, 255, 255, 255};
    engine::Color4B placeholderColour{255, 255, 255, 255};
    std::string placeholder;
    int maxLength = 0;
    // The box is this much narrower than its holder.
    float widthInset = 0.0f;
  };
  struct PriceLineLook {
    std::string leadText;  // before the prices
    std::string orText;    // between two prices, set off by two spaces on each side
    float leadSize = 35.0f;
    float amountSize = 34.0f;
    engine::Color3B colour{179, 211, 255};
  };

  // The first rule `text` breaks (its index in `rules`), or -1.
  static int firstBrokenRule(const std::vector<Rule>& rules, const LengthCounter& length, const std::string& text);
  // The frame of a currency's big icon.
  static std::string currencyIcon(int32_t currency);
  // Checks the balance for `fee` (prompting when it is short) and runs
  // `proceed` when it is enough; false when it is not.
  static bool payWith(const Fee& fee, const std::function<void()>& proceed);

  // Builds the name box in `holder` with the popup as its delegate.
  engine::EditBox* buildNameBox(engine::Node* holder, const BoxLook& look);
  engine::EditBox* getNameBox() const { return nameBox_; }
  // The box's text ("" before it is built).
  std::string nameText() const;

  void setRules(std::vector<Rule> rules) { rules_ = std::move(rules); }
  void setLengthCounter(LengthCounter counter) { lengthCounter_ = std::move(counter); }
  // The rules on `text`: true when it keeps them all, else the first broken
  // rule's error toast is shown and false.
  bool checkName(const std::string& text) const;

  // Empties `frame` and draws the price line of `fees` in it.
  static engine::Node* drawPriceLine(engine::Node* frame, const std::vector<Fee>& fees, const PriceLineLook& look);

  // Sends `name` in the request `func` with `body` unless one is on its way;
  // `onReply` hears the reply with the name that went out.
  bool sendName(const std::string& func, const std::string& name, const std::string& body,
                std::function<void(const std::string& sentName, const std::string& reply)> onReply);
  const std::string& getSentName() const { return sentName_; }

  void editBoxReturn(engine::EditBox* /*box*/) override {}

 protected:
  PricedNameInput() = default;

 private:
  engine::EditBox* nameBox_ = nullptr;  // child of its holder
  std::vector<Rule> rules_;
  LengthCounter lengthCounter_;
  std::string sentName_;
};
