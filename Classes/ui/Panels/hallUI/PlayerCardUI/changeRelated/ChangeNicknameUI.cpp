/*
 * Runs the rename dialog: it checks the typed name, works out whether the rename costs anything,
 * sends it and updates the local profile. The limits, the number of free renames and the fee come
 * from a settings row that onDataResponded reads into config_, and freshUI then applies them to
 * the input box and the price label. Pressing the button passes through the pending test, the name
 * rules and the currency test in that order, and the request is sent if none of them stops it. The
 * profile changes only after the server has answered.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeNicknameUI.h"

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
#include "network/Model.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"

namespace {

const engine::Size kDialogSize{869.0f, 480.0f};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string lengthText(int minimum, int maximum) {
  return LanguageManager::instance(true)->getLanguage("createRole_nickLenError", std::to_string(minimum),
                                                       std::to_string(maximum));
}

// The rules in the order they are checked, with the keys of their toasts.
struct NameRule {
  const char* key;
  // Returns true when the name breaks the rule. All rules share one signature so that they can sit
  // in a table, and each uses just the arguments it needs.
  bool (*broken)(const std::string& name, int length, int minimum, int maximum, const std::string& emptyHint);
};
// The first broken rule decides the message, so the empty test stands before the length test: an
// empty name asks for input instead of complaining about its length. A name equal to the hint text
// counts as empty too.
const NameRule kNameRules[] = {
    {"please_input_nick",
     [](const std::string& name, int, int, int, const std::string& hint) { return name.empty() || name == hint; }},
    {"createRole_nickLenError",
     [](const std::string&, int length, int minimum, int maximum, const std::string&) {
       // Both limits are allowed: with 2 and 12, lengths 2 and 12 pass while 1 and 13 fail.
       return length < minimum || length > maximum;
     }},
    {"haveSpaceStr",
     [](const std::string& name, int, int, int, const std::string&) { return name.find(' ') != std::string::npos; }},
    {"createRole_ilg_text",
     [](const std::string& name, int, int, int, const std::string&) { return isEmojiString(name.c_str()); }},
};

// Uses the same count as the role creation dialog. faultKey and the input box both go through
// here, so they measure a name alike.
int nameLength(const std::string& name) { return static_cast<int16_t>(CreateRoleUI::nickDisplayLength(name)); }

}  // namespace

ChangeNicknameUI::Config ChangeNicknameUI::readConfig(const std::string& value) {
  Config config;
  rapidjson::Document document;
  // Text that is not a JSON object gives a default Config. Likewise, the fee keeps its defaults
  // when "RenameRequest" is not an object.
  if (!engine::JsonReader::parse(value, document) || !document.IsObject()) return config;
  config.minLength = JsonSafeGetUtil<int>::get(document, "MinLen");
  config.maxLength = JsonSafeGetUtil<int>::get(document, "MaxLen");
  config.freeRenames = static_cast<int16_t>(JsonSafeGetUtil<int>::get(document, "FreeNum"));
  if (const rapidjson::Value* price = jsonObjectMember(document, "RenameRequest")) {
    config.fee.currency = JsonSafeGetUtil<int>::get(*price, "ID");
    config.fee.kind = JsonSafeGetUtil<int>::get(*price, "T");
    config.fee.amount = JsonSafeGetUtil<int>::get(*price, "N");
  }
  return config;
}

// Applies the same table as the dialog but needs no dialog, returning the message key of the first
// broken rule or an empty string. There is no hint text here, so an empty one is passed and the
// first rule reduces to the empty test.
std::string ChangeNicknameUI::faultKey(const std::string& name, int minimum, int maximum) {
  const int length = nameLength(name);
  for (const NameRule& rule : kNameRules) {
    if (rule.broken(name, length, minimum, maximum, std::string())) return rule.key;
  }
  return std::string();
}

ChangeNicknameUI* ChangeNicknameUI::createWithCCB() {
  const BaseViewOption option =
      BaseViewOption::FixedMsgBox(kViewId, text("ChangeNickNameUI_Title"), kDialogSize, false, true);
  return dynamic_cast<ChangeNicknameUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new ChangeNicknameUILoader(), option));
}

bool ChangeNicknameUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_diamondButton", ControlButtonBase, m_diamondButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textFieldFrame", engine::Node, m_textFieldFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nickLabel", engine::Label, m_nickLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_freeLabel", engine::Label, m_freeLabel);
  return false;
}

void ChangeNicknameUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_diamondButton) {
    m_diamondButton->setTitle(text("ChangeNickNameUI_changeBtn"));
    m_diamondButton->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onCreateWithDiamond(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  emptyHint_ = LanguageManager::instance(true)->getLanguage("createRole_inputLenTip", std::to_string(config_.minLength),
                                                            std::to_string(config_.maxLength));
  BoxLook look;
  look.placeholderColour = {135, 151, 180, 255};
  look.placeholder = emptyHint_;
  // A starting value; freshUI replaces both this and the placeholder with those from the settings
  // row.
  look.maxLength = 12;
  buildNameBox(m_textFieldFrame, look);
  if (m_nickLabel) {
    engine::FontDefinition font = createStrokeByArgs(40, kWhite, false, kBlack, false);
    setLabelStyle(m_nickLabel, font, true, {72, 148, 220}, 1);
    m_nickLabel->setString(text("ChangeNickNameUI_nickLabel"));
  }
  if (m_freeLabel) {
    engine::FontDefinition font = createStrokeByArgs(30, {189, 202, 223}, false, kBlack, false);
    setLabelStyle(m_freeLabel, font, false, kBlack, 0);
    m_freeLabel->setString(text("ChangeNickNameUI_freeLabel"));
  }
  setLengthCounter(nameLength);
  std::vector<Rule> rules;
  for (const NameRule& rule : kNameRules) {
    // Capturing the rule by reference is sound because kNameRules has static storage. The limits
    // are read from config_ at each call, so settings that arrive after this point still apply.
    rules.push_back({[this, &rule](const std::string& name, int length) {
                       return rule.broken(name, length, config_.minLength, config_.maxLength, emptyHint_);
                     },
                     [this, &rule] {
                       // The length message is the one that needs the two limits inserted; the
                       // others are plain texts.
                       return std::string(rule.key) == "createRole_nickLenError"
                                  ? lengthText(config_.minLength, config_.maxLength)
                                  : text(rule.key);
                     }});
  }
  setRules(std::move(rules));
  reload();
}

void ChangeNicknameUI::onDataResponded(const std::string&) {
  CFGPublic::load(false);
  // The reply text is not used; the settings come from the local table. A missing row ends up as a
  // default Config.
  const CFGPublic* row = CFGPublic::getConfig(kConfigRow);
  config_ = readConfig(row ? row->value : std::string());
  freshUI();
}

// The comparison is strict: with "FreeNum" 1, a stored count of 0 or 1 is still free and a count
// of 2 is charged.
bool ChangeNicknameUI::isPaid() const { return config_.freeRenames < PlayerInfo::instance(true)->getChangeNickSum(); }

void ChangeNicknameUI::freshUI() {
  if (engine::EditBox* box = getNameBox()) {
    box->setMaxLength(config_.maxLength);
    box->setPlaceHolder(lengthText(config_.minLength, config_.maxLength));
  }
  const bool paid = isPaid();
  if (m_coinLabel) {
    m_coinLabel->setVisible(paid);
    if (paid) {
      // The label is more than display: onCreateWithDiamond reads the currency and amount back
      // from it, so it has to be filled whenever the rename is paid.
      _CurrencyLabelData price;
      price.id = config_.fee.currency;
      price.amount = config_.fee.amount;
      price.kind = config_.fee.kind;
      m_coinLabel->setData(price);
    }
  }
  if (m_freeLabel) m_freeLabel->setVisible(!paid);
}

void ChangeNicknameUI::onCreateWithDiamond(engine::Object*, int) {
  // Stops a second press from sending, and possibly paying for, another rename while one is under
  // way.
  if (gate_.pending()) return;
  const std::string name = nameText();
  if (!checkName(name)) return;
  // A gold shortfall is offered for diamonds; taking the offer pays it, so
  // the continuation sends at once rather than checking the gold again.
  if (isPaid() && m_coinLabel &&
      !PopUpViewManager::haveEnoughCurrency(m_coinLabel->getCurrencyId(), m_coinLabel->getAmount(), true,
                                            [this] { requsetCreateUnion(nameText()); })) {
    // Sending is left to the continuation here; going on would send the rename without the
    // currency for it.
    return;
  }
  requsetCreateUnion(name);
}

void ChangeNicknameUI::requsetCreateUnion(const std::string& name) {
  // The callback holds its own copy of the name, so the profile gets the name that was sent even
  // if the box is edited before the reply.
  gate_.send(this, kRequest, GameRequestGate::textBody("NN", name),
             [this, name](const std::string&) { onCreateUnionResponded(name); });
}

void ChangeNicknameUI::onCreateUnionResponded(const std::string& sent) {
  MessageTip::addShowNormalTip(text("ChangeNickNameUI_renameSuccss").c_str(), 1, 2.0f);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setNick(sent);
  // Counted locally so that isPaid is right the next time the dialog opens. Both profile fields
  // are set before the event, so its listeners read the new values.
  player->setChangeNickSum(static_cast<int16_t>(player->getChangeNickSum() + 1));
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  popSelfFromViewStack();
}

engine::Node* ChangeNicknameUILoader::createNode() const { return engine::createAutoreleased<ChangeNicknameUI>(); }
