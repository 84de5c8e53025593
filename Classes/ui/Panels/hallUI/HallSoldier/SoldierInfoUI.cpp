/*
 * Shows the details of one unit: picture, price, attribute values, a radar chart of its bullet's
 * effect on five armour types, a positioning tab and one action button. setUnitType is the entry
 * point: it stores the type, fills what both tabs share, chooses the action and opens the
 * attribute tab, which in turn draws the chart. Later clicks and update events look everything up
 * again through unitType_. Two more fields carry state between methods: weaponIndex_ tells which
 * bullet the chart shows (1 air, 2 ground), and isAssemble_ tells which screen the action button
 * opens.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierInfoUI.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierStoryUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierTexts.h"
#include "ui/Panels/hallUI/HallSoldier/TechnologyTreeUI.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::showParent;
using soldiermaterials::styleLabel;

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kArmourColour{194, 212, 234};
const engine::Color3B kCaptionColour{165, 188, 228};
const engine::Color3B kSpecialtyColour{88, 225, 73};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color4F kRadarGreen{0.0f, 1.0f, 0.0f, 0.4f};
constexpr const char* kNoValue = "#fdc=8#-#/fdc#";
// The radar's points join armour types 2, 1, 5, 4, 3 (vertex indices 1, 0, 4, 3, 2).
constexpr int kRadarOrder[SoldierInfoUI::kArmourTypes] = {1, 0, 4, 3, 2};

// %g drops trailing zeros and keeps six significant digits: 2.0 gives "2", 1.5 gives "1.5" and
// 0.15 gives "0.15".
std::string formatFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string withArgument(const std::string& key, const std::string& argument) {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{argument});
}

// Font, size and colour are set for each of the four control states, so the title looks the same
// when the button is pressed, disabled or selected.
void styleTitle(ControlButtonBase* button, int size, engine::Color3B colour, bool shadow = false) {
  if (!button) return;
  for (int state : {engine::Control::kStateNormal, engine::Control::kStateHighlighted,
                    engine::Control::kStateDisabled, engine::Control::kStateSelected}) {
    button->setTitleTTFForState("fonts/HYWenHei-75W.ttf", state);
    button->setTitleTTFSizeForState(static_cast<float>(size), state);
    button->setTitleColorForState(colour, state);
  }
  if (shadow) button->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.0f, -2.0f), 0);
}

void setText(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

void setRich(EfRichText* rich, const std::string& markup) {
  if (!rich) return;
  rich->setString(markup);
  rich->commitSetting();
}

}  // namespace

SoldierInfoUI* SoldierInfoUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  // The cast gives null when the loaded node is not a SoldierInfoUI, so a caller has to test the
  // result before using it.
  return dynamic_cast<SoldierInfoUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new SoldierInfoUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// Gives the chart point for armour index k, relative to the chart's centre. A value of 1 lies at
// kRadarRadius, 0 at the centre, and larger values reach past the radius because nothing clamps
// them. For k = 1 and value 0.5 the direction is 162°, so the point is about (-0.476, 0.155) times
// the radius. An index outside 0 to 4 gives the centre.
engine::Vec2 SoldierInfoUI::radarVertex(int k, float value) {
  // The angle comes from a fixed table of five directions, so the chart
  // needs no trigonometry at run time: cos and sin of 90° + 72°·k.
  static const float kCos[kArmourTypes] = {0.0f, -0.951056516f, -0.587785252f, 0.587785252f, 0.951056516f};
  static const float kSin[kArmourTypes] = {1.0f, 0.309016994f, -0.809016994f, -0.809016994f, 0.309016994f};
  if (k < 0 || k >= kArmourTypes) return engine::Vec2(0.0f, 0.0f);
  return engine::Vec2(kRadarRadius * value * kCos[k], kRadarRadius * value * kSin[k]);
}

// A minimum below 1 is left out: (0, 5) gives "5" and (2, 7) gives "2-7".
std::string SoldierInfoUI::rangeText(int minRange, int maxRange) {
  if (minRange < 1) return std::to_string(maxRange);
  return std::to_string(minRange) + "-" + std::to_string(maxRange);
}

// The result is appended straight to a value's own markup, hence the leading space and the empty
// string for no bonus: 0.15 adds " +0.15". The negated test also turns away a value that is not a
// number.
std::string SoldierInfoUI::bonusMarkup(float bonus) {
  if (!(bonus > 0.0f)) return "";
  return "#fdc=9# +" + formatFloat(bonus) + "#/fdc#";
}

SoldierInfoUI::SoldierInfoUI() {
  addCustomListener(SoldierAssembleUI::kSoldierEvent, [this](engine::CustomEvent* event) { updateUI(event); });
  addCustomListener(SoldierModifiedUI::kSkinEvent, [this](engine::CustomEvent* event) { updateUI(event); });
}

bool SoldierInfoUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldierImg", engine::Sprite, soldierImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Sprite, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnReturn", ControlButtonBase, btnReturn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTechTreeBtn", ControlButtonBase, techTreeBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pStoryBtn", ControlButtonBase, storyBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pVedioBtn", ControlButtonBase, vedioBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pButton", ControlButtonBase, button_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInstructions", engine::Label, instructions_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttributeBtn", ControlButtonBase, attributeBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPositioningBtn", ControlButtonBase, positioningBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttributeNode", engine::Node, attributeNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPositioningNode", engine::Node, positioningNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pConversionBtn", ControlButtonBase, conversionBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute", engine::Label, attribute_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRadarImg", engine::Sprite, radarImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLocateLabel", engine::Label, locateLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSpecialtyLabel", engine::Label, specialtyLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pProduction", engine::Label, production_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGold", engine::Label, gold_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDiamond", engine::Label, diamond_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute1", engine::Label, lines_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute2", engine::Label, lines_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute3", engine::Label, lines_[2]);
  // From here the layout names count from 0 and match the array index, unlike m_pAttribute1 to
  // m_pAttribute3 above, which go to lines_[0] to lines_[2].
  for (int i = 0; i < kArmourTypes; ++i) {
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pArmorEffect" + std::to_string(i)).c_str(), engine::Label, armourNames_[i]);
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pArmorEffectNum" + std::to_string(i)).c_str(), engine::Label, armourEffects_[i]);
  }
  for (int i = 0; i < kValues; ++i) {
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pLabel" + std::to_string(i)).c_str(), engine::Label, captions_[i]);
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pEfRichText" + std::to_string(i)).c_str(), EfRichText, values_[i]);
  }
  for (int i = 0; i < 3; ++i) {
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pSpecialty" + std::to_string(i)).c_str(), engine::Label, specialties_[i]);
  }
  return false;
}

// Does the work that does not depend on the unit: fonts, colours, fixed captions and click
// handlers. The members must be bound by now, as one that is still null is skipped and would stay
// unstyled and without a handler.
void SoldierInfoUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (engine::Label* line : lines_) styleLabel(line, 23, kWhite);
  for (int i = 0; i < kArmourTypes; ++i) {
    styleLabel(armourNames_[i], 22, kArmourColour);
    setText(armourNames_[i], language(numbered("ArmorLabel%d", i)));
    styleLabel(armourEffects_[i], 22, kArmourColour);
  }
  for (int i = 0; i < kValues; ++i) {
    styleLabel(captions_[i], 20, kCaptionColour);
    setText(captions_[i], language(numbered("EffectLabel1_%d", i)));
    if (values_[i]) {
      values_[i]->setVerticalAlignment(engine::TextVAlignment::Center);
      values_[i]->setDimension(values_[i]->getContentSize());
    }
  }
  const std::pair<ControlButtonBase*, const char*> sideButtons[] = {{techTreeBtn_, "SoldierInfoUI_TechTreeBtn"},
                                                                   {storyBtn_, "SoldierInfoUI_StoryBtn"},
                                                                   {vedioBtn_, "SoldierInfoUI_VedioBtn"}};
  for (const auto& entry : sideButtons) {
    styleTitle(entry.first, 27, kWhite);
    if (entry.first) entry.first->setTitle(language(entry.second));
  }
  styleLabel(instructions_, 27, kWhite);
  styleLabel(locateLabel_, 27, kWhite);
  styleLabel(specialtyLabel_, 24, kCaptionColour, true, kBlack);
  for (engine::Label* specialty : specialties_) {
    styleLabel(specialty, 24, kSpecialtyColour);
    // Starts empty because showPositioningNode writes only as many labels as the unit's text has
    // pieces.
    setText(specialty, "");
  }
  styleTitle(button_, 38, kWhite);
  styleLabel(production_, 28, kWhite);
  setText(production_, language("SoldierInfoUI_Production"));
  styleLabel(gold_, 26, kWhite);
  styleLabel(diamond_, 26, kWhite);
  styleTitle(attributeBtn_, 32, kWhite);
  if (attributeBtn_) attributeBtn_->setTitle(language("SoldierInfoUI_AttributeTitel"));
  styleTitle(positioningBtn_, 32, kWhite);
  if (positioningBtn_) positioningBtn_->setTitle(language("SoldierInfoUI_Positioningitel"));
  styleLabel(attribute_, 27, kWhite);
  setText(attribute_, language("SoldierInfoUI_Attribute"));
  styleTitle(conversionBtn_, 26, kWhite, true);
  // Stays hidden until setUnitType has found an action for it.
  if (button_) button_->setVisible(false);

  // Adapts a handler that takes only the sender to the control's two-argument callback. The inner
  // lambda copies the member pointer, so it remains valid after this function and bind itself are
  // gone.
  const auto bind = [this](ControlButtonBase* button, void (SoldierInfoUI::*handler)(engine::Object*)) {
    if (!button) return;
    button->addTargetWithActionForControlEvents(
        this, [this, handler](engine::Object* sender, int) { (this->*handler)(sender); },
        engine::Control::kEventTouchUpInside);
  };
  // These four share one handler, which tells them apart by the sender.
  bind(button_, &SoldierInfoUI::onButtonClicked);
  bind(techTreeBtn_, &SoldierInfoUI::onButtonClicked);
  bind(vedioBtn_, &SoldierInfoUI::onButtonClicked);
  bind(storyBtn_, &SoldierInfoUI::onButtonClicked);
  if (btnReturn_) btnReturn_->setSoundConfig("viewBack", kSoundTypeHallEffect);
  bind(btnReturn_, &SoldierInfoUI::onReturnClicked);
  bind(conversionBtn_, &SoldierInfoUI::onConversionClicked);
  bind(attributeBtn_, &SoldierInfoUI::onTabClicked);
  bind(positioningBtn_, &SoldierInfoUI::onTabClicked);
}

// Can be called again for a unit already on show. With showAction false the screen only informs:
// the action button stays hidden and the instructions stay empty. With it true, owned decides
// between refitting the unit and ways of getting it.
void SoldierInfoUI::setUnitType(int unitType, bool showAction, bool owned) {
  unitType_ = unitType;
  // The unit sheets are loaded before the picture is looked up by its frame name.
  soldiermaterials::loadUnitSheets();
  if (soldierImg_) soldierImg_->setSpriteFrame(numbered("soldierShow_icon_%d.png", unitType));
  addLanguageImage();
  if (name_) name_->setSpriteFrame(numbered("hallSoldier/hallSoldier_%d.png", unitType));

  if (const CFGUnit* row = CFGUnit::getConfig(unitType)) {
    setText(gold_, std::to_string(row->gold));
    // A price of zero hides its whole group, not just the number.
    showParent(gold_, row->gold > 0);
    setText(diamond_, std::to_string(row->crystal));
    showParent(diamond_, row->crystal > 0);
    const CFGBullet* bullet = soldiertexts::shownBullet(*row);
    setText(lines_[0], language(soldiertexts::prerequisiteKey(*row)));
    setText(lines_[1], language(numbered("ArmorTy%d", row->armourType)));
    if (bullet && soldiertexts::splashes(*bullet)) {
      setText(lines_[2], language("BombRange"));
      showParent(lines_[2], true);
    } else {
      setText(lines_[2], "-");
    }
  }
  setText(instructions_, "");
  // Undoes an earlier call first, so that a button shown or named for the tutorial then does not
  // remain when this call finds no action.
  if (button_) {
    button_->setVisible(false);
    button_->setName("");
  }
  if (showAction) {
    isAssemble_ = false;
    // Three cases: an owned unit gets the refit button only if it has modifications, a unit not
    // owned but with a pack gets the assemble button, and one without a pack gets a text on where
    // it comes from instead of a button.
    if (owned) {
      if (!HaveSoldierInfo::instance(true)->getSoldierItem(unitType).modifications.empty() && button_) {
        button_->setTitle(language("BtnModified"));
        button_->setVisible(true);
      }
    } else if (CFGUnitPack::getConfigByUnitType(unitType)) {
      isAssemble_ = true;
      if (button_) {
        button_->setTitle(language("BtnAssemble"));
        button_->setVisible(true);
        if (unitType == kTutorialUnitType) button_->setName(kTutorialButtonName);
      }
    } else {
      setText(instructions_, HaveSoldierInfo::instance(true)->getSoldierSourceStr(unitType));
    }
  }
  // Comes last because the attribute tab reads unitType_. If the layout has no attribute button,
  // the null sender equals the null member and the attribute tab still opens.
  onTabClicked(attributeBtn_);
}

// Fills the screen again for the stored unit and passes it as owned, so after an assembly the
// button no longer offers to assemble. The event's content is not read.
void SoldierInfoUI::updateUI(engine::CustomEvent*) { setUnitType(unitType_, true, true); }

// A sender other than the attribute button opens the positioning tab. Both tab backgrounds are set
// on each click, so exactly one is drawn as chosen.
void SoldierInfoUI::onTabClicked(engine::Object* sender) {
  const bool attributes = sender == attributeBtn_;
  if (attributes) {
    showAttributeNode();
  } else {
    showPositioningNode();
  }
  const char* chosen = "hallSoldier/hallSoldier_info_tab_2.png";
  const char* other = "hallSoldier/hallSoldier_info_tab_1.png";
  if (attributeBtn_) attributeBtn_->setBackgroundSprite(attributes ? chosen : other);
  if (positioningBtn_) positioningBtn_->setBackgroundSprite(attributes ? other : chosen);
}

// Finds the skin whose id equals valueUSK and returns its first attribute of the given kind, in
// hundredths: a valueA of 15 gives 0.15. A valueUSK of zero or less, an id not in the list or a
// skin without that kind gives 0, which bonusMarkup turns into no text.
float SoldierInfoUI::getAttrAdd(const HaveSoldierInfo::HaveSoldierItem& item, int kind) {
  if (item.valueUSK <= 0) return 0.0f;
  for (const HaveSoldierInfo::ModifiedInfo& skin : item.modifications) {
    if (skin.id != item.valueUSK) continue;
    for (const HaveSoldierInfo::ModifiedAttribute& attribute : skin.attributes) {
      if (attribute.id == kind) return static_cast<float>(attribute.valueA) * 0.01f;
    }
  }
  return 0.0f;
}

void SoldierInfoUI::showAttributeNode() {
  if (attributeNode_) attributeNode_->setVisible(true);
  if (positioningNode_) positioningNode_->setVisible(false);
  // Both damage values start as a dash, because below only the one whose bullet is found gets
  // overwritten.
  setRich(values_[0], kNoValue);
  setRich(values_[1], kNoValue);
  const CFGUnit* row = CFGUnit::getConfig(unitType_);
  if (!row) return;
  const HaveSoldierInfo::HaveSoldierItem item = HaveSoldierInfo::instance(true)->getSoldierItem(unitType_);
  // Kind 1 is added to both damage values, kind 2 to the hit points and kind 3 to the speed.
  const auto bonus = [&item](int kind) { return bonusMarkup(getAttrAdd(item, kind)); };
  const CFGBullet* air = row->airBulletId > 0 ? CFGBullet::getConfig(row->airBulletId) : nullptr;
  const CFGBullet* ground = row->groundBulletId > 0 ? CFGBullet::getConfig(row->groundBulletId) : nullptr;
  if (air) {
    setRich(values_[1], withArgument("EffectLabel0", std::to_string(air->damage)) + bonus(1));
    weaponIndex_ = 1;
  }
  if (ground) {
    setRich(values_[0], withArgument("EffectLabel0", std::to_string(ground->damage)) + bonus(1));
    weaponIndex_ = 2;
  }
  // The ground bullet goes before the air bullet for the attack speed and the chart. A unit with
  // neither shows a dash for its attack speed and no chart.
  const CFGBullet* shown = row->groundBulletId > 0 ? ground : air;
  setRich(values_[2], withArgument("EffectLabel1", rangeText(row->minRange, row->maxRange)));
  setRich(values_[3], withArgument("EffectLabel3", std::to_string(row->hp)) + bonus(2));
  setRich(values_[4], shown ? withArgument("EffectLabel4", formatFloat(shown->attackSpeed)) : std::string(kNoValue));
  setRich(values_[5], withArgument("EffectLabel5", formatFloat(row->speed)) + bonus(3));
  // Whole-number division drops the remainder: a buildTime of 12500 is shown as 12.
  setRich(values_[6], withArgument("EffectLabel6", std::to_string(row->buildTime / 1000)));
  setRich(values_[7], withArgument("EffectLabel5", std::to_string(row->population)));
  const bool both = row->airBulletId > 0 && row->groundBulletId > 0;
  if (conversionBtn_) conversionBtn_->setVisible(both);
  // Matches the ground bullet charted first, so the first click on the conversion button switches
  // to air. It has to be set before setSoldierPositioning, which builds the button's title from
  // it.
  if (both) weaponIndex_ = 2;
  setSoldierPositioning(shown);
}

// Flips weaponIndex_ between 1 and 2 and charts the matching bullet. Only the button title, the
// armour percentages and the chart change; the values in the attribute list stay as they are.
void SoldierInfoUI::onConversionClicked(engine::Object*) {
  const CFGUnit* row = CFGUnit::getConfig(unitType_);
  if (!row) return;
  const CFGBullet* bullet = nullptr;
  if (weaponIndex_ == 1) {
    weaponIndex_ = 2;
    bullet = CFGBullet::getConfig(row->groundBulletId);
  } else {
    weaponIndex_ = 1;
    bullet = CFGBullet::getConfig(row->airBulletId);
  }
  setSoldierPositioning(bullet);
}

void SoldierInfoUI::setSoldierPositioning(const CFGBullet* bullet) {
  if (conversionBtn_) conversionBtn_->setTitle(language(numbered("BtnConversion_%d", weaponIndex_)));
  // Points and chart from the last call go first. Otherwise the point list would grow by five with
  // each call, and the old shape would remain under the new one or behind a unit without a bullet.
  radarPoints_.clear();
  engine::Node* chartHolder = radarImg_ ? radarImg_->getParent() : nullptr;
  if (chartHolder) chartHolder->removeChildByTag(kRadarTag);
  if (!bullet) {
    showParent(conversionBtn_, false);
    showParent(radarImg_, false);
    return;
  }
  // Armour types 1 to 5 keep their factors in columns 1 to 5.
  float values[kArmourTypes];
  for (int k = 0; k < kArmourTypes; ++k) {
    // The factors are shifted by one: k = 0 reads column 1. A factor of 0.75 is written as "75%"
    // and drawn at three quarters of the radius.
    values[k] = bullet->armourFactors[k + 1];
    setText(armourEffects_[k], formatFloat(values[k] * 100.0f) + "%");
  }
  // This order visits neighbouring corners, 72° apart, so the outline does not cross itself. The
  // same index picks both direction and value, which keeps each factor on its own axis.
  for (int index : kRadarOrder) radarPoints_.push_back(radarVertex(index, values[index]));
  if (!chartHolder) return;
  engine::DrawNode* chart = engine::DrawNode::create(2.0f);
  chart->setTag(kRadarTag);
  // The points are relative to the chart's own origin, so the node is placed on the radar picture,
  // 8 units lower, within the same parent.
  chart->setPosition(radarImg_->getPosition() + engine::Vec2(0.0f, -8.0f));
  chart->drawPolygon(radarPoints_, kRadarGreen, 0.0f, kRadarGreen);
  for (const engine::Vec2& point : radarPoints_) chart->drawDot(point, 3.0f, kRadarGreen);
  chartHolder->addChild(chart);
}

void SoldierInfoUI::showPositioningNode() {
  if (attributeNode_) attributeNode_->setVisible(false);
  if (positioningNode_) positioningNode_->setVisible(true);
  setText(locateLabel_, language(numbered("SoldiersLocate_%d", unitType_)));
  const std::vector<std::string> pieces = StrUtils::split(language(numbered("SoldiersSpecialty_%d", unitType_)), "/");
  // The first piece is skipped, and each later one is cut at its first blank: "A/Fast unit/Cheap"
  // fills two labels with "Fast" and "Cheap". The loop ends when either the pieces or the labels
  // run out.
  for (size_t i = 1; i < pieces.size() && i <= specialties_.size(); ++i) {
    const std::string trimmed = StrUtils::trim(pieces[i]);
    setText(specialties_[i - 1], trimmed.substr(0, trimmed.find_first_of(" \t\r\n")));
  }
}

// Opens the screen that belongs to the sender and gives it the current unit before it is pushed.
// The action button has two branches, and the one testing isAssemble_ must come first, since the
// plain one would take both cases.
void SoldierInfoUI::onButtonClicked(engine::Object* sender) {
  BaseView* opened = nullptr;
  if (sender == techTreeBtn_) {
    if (TechnologyTreeUI* tree = TechnologyTreeUI::showUI()) {
      tree->setUnitType(unitType_);
      opened = tree;
    }
  } else if (sender == vedioBtn_) {
    opened = HallTrainingCampUI::showUI(unitType_);
  } else if (sender == storyBtn_) {
    opened = SoldierStoryUI::showUI(unitType_);
  } else if (sender == button_ && isAssemble_) {
    if (SoldierAssembleUI* assembly = SoldierAssembleUI::showUI()) {
      assembly->setUnitType(unitType_);
      opened = assembly;
    }
  } else if (sender == button_) {
    if (SoldierModifiedUI* refit = SoldierModifiedUI::showUI()) {
      refit->setUnitType(unitType_);
      opened = refit;
    }
  }
  // Stays null when the screen could not be loaded or the sender is none of the above, and then
  // nothing is pushed.
  if (opened) opened->pushSelfToViewStack();
}

void SoldierInfoUI::onReturnClicked(engine::Object*) { popSelfFromViewStack(); }

engine::Node* SoldierInfoUILoader::createNode() const { return engine::createAutoreleased<SoldierInfoUI>(); }
