/*
 * Lets the player name one custom title slot and pay for it. createWithCCB loads the popup and
 * stores the slot, onNodeLoaded builds the box and the rules, and onDataResponded fills limits_,
 * from which freshUI sets the box, the price and the button. A press runs onCreateWithDiamond,
 * which checks the text before the currency and then sends the request through gate_.
 * onCreateUnionResponded takes over an accepted title, announces it and closes the popup. limits_
 * is shared by the rules, the display and the payment, so it has to be filled before a press can
 * lead anywhere.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/PlayerCardInputTitleUI.h"

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/Utf8Utils.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"

namespace {

const engine::Size kDialogSize{869.0f, 480.0f};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kInfoColour{122, 134, 155};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string lengthGuide(const PlayerCardInputTitleUI::Limits& limits) {
  return LanguageManager::instance(true)->getLanguage("ChangeTitleUI_titleFormat", std::to_string(limits.minLength),
                                                       std::to_string(limits.maxLength));
}

}  // namespace

// Reads in stages, and each early return keeps what was read so far. A value that is no JSON
// object gives lengths of 0 and no price; a slot above "MaxNum", or one without an entry under
// "Coin", gives the lengths but no price. For example, with "MaxNum" 2, slot 3 stays unpriced.
PlayerCardInputTitleUI::Limits PlayerCardInputTitleUI::readLimits(const std::string& value, int slot) {
  Limits limits;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(value, document) || !document.IsObject()) return limits;
  limits.minLength = JsonSafeGetUtil<int>::get(document, "LenMin");
  // The division drops a remainder: a "LenMax" of 14 allows 7 characters, and 13 allows 6.
  limits.maxLength = JsonSafeGetUtil<int>::get(document, "LenMax") / 2;
  if (JsonSafeGetUtil<int>::get(document, "MaxNum") < slot) return limits;
  const rapidjson::Value* coin = jsonObjectMember(document, "Coin");
  // The prices are keyed by the slot number as text, so slot 2 looks up the member "2".
  const rapidjson::Value* price = coin ? jsonObjectMember(*coin, std::to_string(slot).c_str()) : nullptr;
  if (!price) return limits;
  limits.priced = true;
  limits.fee.currency = JsonSafeGetUtil<int>::get(*price, "ID");
  limits.fee.kind = JsonSafeGetUtil<int>::get(*price, "T");
  limits.fee.amount = JsonSafeGetUtil<int>::get(*price, "N");
  return limits;
}

// Counts characters rather than bytes, so three Chinese characters that take nine bytes in UTF-8
// count as 3.
int PlayerCardInputTitleUI::characterCount(const std::string& value) {
  return static_cast<int16_t>(utf8CharacterCount(value));
}

// On false, `pd` is left as the caller set it.
bool PlayerCardInputTitleUI::readCreated(const std::string& reply, int32_t& pd) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  pd = JsonSafeGetUtil<int>::get(*data, "PD");
  return true;
}

PlayerCardInputTitleUI* PlayerCardInputTitleUI::createWithCCB(short slot) {
  const std::string title = LanguageManager::instance(true)->getLanguage("ChangeTitleUI_customizeTitle",
                                                                          std::to_string(slot));
  const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, title, kDialogSize, false, true);
  auto* view = dynamic_cast<PlayerCardInputTitleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new PlayerCardInputTitleUILoader(), option));
  // The slot is stored once the load call has returned, so code that runs during loading, such as
  // the layout callbacks, must not rely on slot_. A failed load or a view of another type gives
  // null.
  if (view) view->slot_ = slot;
  return view;
}

bool PlayerCardInputTitleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_diamondButton", ControlButtonBase, m_diamondButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textFieldFrame", engine::Node, m_textFieldFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, m_titleLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label", engine::Label, m_label);
  return false;
}

void PlayerCardInputTitleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_diamondButton) {
    m_diamondButton->setTitle(text("common_determineBtn"));
    m_diamondButton->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onCreateWithDiamond(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  BoxLook look;
  look.placeholderColour = {135, 151, 180, 255};
  look.placeholder = "Place Holder";
  // A provisional limit: freshUI replaces it, and the placeholder, once the configured lengths are
  // known.
  look.maxLength = 24;
  buildNameBox(m_textFieldFrame, look);
  if (m_titleLabel) {
    engine::FontDefinition font = createStrokeByArgs(40, kWhite, false, kBlack, false);
    setLabelStyle(m_titleLabel, font, true, {72, 148, 220}, 1);
    m_titleLabel->setString(text("ChangeTitleUI_titleLabel"));
  }
  if (m_label) {
    engine::FontDefinition font = createStrokeByArgs(24, kInfoColour, false, kBlack, false);
    setLabelStyle(m_label, font, false, kBlack, 0);
    m_label->setString(text("ChangeTitleUI_titleInfoLabel"));
  }
  setLengthCounter(&PlayerCardInputTitleUI::characterCount);
  // The order decides which toast the player sees, as checkName stops at the first broken rule.
  // With lengths 2 to 7, an empty name is asked for a nickname instead of getting the length
  // guide, "a b" fails on its space although its length of 3 fits, and "abcdefgh" fails on its
  // length of 8.
  setRules({
      {[](const std::string& name, int) { return name.empty(); }, [] { return text("please_input_nick"); }},
      {[](const std::string& name, int) { return name.find(' ') != std::string::npos; },
       [] { return text("haveSpaceStr"); }},
      {[this](const std::string&, int length) { return length < limits_.minLength || length > limits_.maxLength; },
       [this] { return lengthGuide(limits_); }},
  });
}

// The reply text is not used; the limits come from the configuration row. A missing row is read as
// an empty text, which leaves the slot unpriced and the button disabled.
void PlayerCardInputTitleUI::onDataResponded(const std::string&) {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig(ChangeTitleUI::kConfigRow);
  limits_ = readLimits(row ? row->value : std::string(), slot_);
  freshUI();
}

void PlayerCardInputTitleUI::freshUI() {
  if (engine::EditBox* box = getNameBox()) {
    box->setMaxLength(limits_.maxLength);
    box->setPlaceHolder(lengthGuide(limits_));
  }
  // An unpriced slot leaves the price label untouched, so no amount of 0 is written into it.
  if (limits_.priced && m_coinLabel) {
    _CurrencyLabelData price;
    price.id = limits_.fee.currency;
    price.amount = limits_.fee.amount;
    price.kind = limits_.fee.kind;
    price.ownStyle = true;
    price.fontDefinition = createStrokeByArgs(24, kInfoColour, false, kBlack, false);
    m_coinLabel->setData(price);
  }
  // A slot without a price cannot be bought here.
  if (m_diamondButton) m_diamondButton->setEnabled(limits_.priced);
}

void PlayerCardInputTitleUI::onCreateWithDiamond(engine::Object*, int) {
  // The price is tested here as well as in freshUI, because the fee below has no meaning while
  // `priced` is false.
  if (gate_.pending() || !limits_.priced) return;
  const std::string name = nameText();
  // The name is checked before the currency, so a player is not prompted about money for a name
  // that would be refused.
  if (!checkName(name)) return;
  // A gold shortfall is offered for diamonds; taking the offer pays it, so
  // the continuation checks the text again and sends without checking the gold.
  if (!PopUpViewManager::haveEnoughCurrency(limits_.fee.currency, limits_.fee.amount, true, [this] {
        const std::string text = nameText();
        if (checkName(text)) requsetCustomizeTitle(text);
      })) {
    return;
  }
  requsetCustomizeTitle(name);
}

void PlayerCardInputTitleUI::requsetCustomizeTitle(const std::string& name) {
  // The callback holds its own copy of the name, because the box can be edited before the reply
  // arrives.
  gate_.send(this, kRequest, GameRequestGate::textBody("N", name),
             [this, name](const std::string& reply) { onCreateUnionResponded(name, reply); });
}

void PlayerCardInputTitleUI::onCreateUnionResponded(const std::string& sent, const std::string& reply) {
  int32_t pd = 0;
  // A reply without the expected data ends here: the popup stays open, and the player's title is
  // unchanged.
  if (!readCreated(reply, pd)) return;
  MessageTip::addShowNormalTip(text("ChangeTitleUI_customizeSuccess").c_str(), 1, 2.0f);
  // Set before the event goes out, so a listener that reads PlayerInfo already finds the new
  // title.
  PlayerInfo::instance(true)->setTitle(sent);
  // Lives on the stack for the dispatch alone; listeners must copy the fields they keep.
  ChangeTitleChildUI::TitleData created{slot_, sent, pd, true};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ChangeTitleChildUI::kCreatedEvent,
                                                                             &created);
  popSelfFromViewStack();
}

engine::Node* PlayerCardInputTitleUILoader::createNode() const {
  return engine::createAutoreleased<PlayerCardInputTitleUI>();
}
