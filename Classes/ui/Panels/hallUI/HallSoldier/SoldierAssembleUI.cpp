/*
 * Shows what a unit costs to assemble, sends the assembly request and plays an effect that ends by
 * closing the panel. setUnitType asks for the owned counts; the reply fills the drawing and the
 * material slots and settles allEnough_, which decides whether a tap on the button may send. A
 * visible slot parent means that the unit uses the slot, and the effect relies on this. The effect
 * is a chain of callbacks in which each stage starts the next, even when the layout has no drawing
 * to play it on.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/MessageTip.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/ItemInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "info/HaveSoldierInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kButtonShadow{235, 83, 4};
const engine::Color3B kDrawingColour{194, 212, 234};
const engine::Color3B kDarkShadow{3, 9, 20};
const engine::Color3B kEnough{165, 188, 228};
const engine::Color3B kShort{255, 0, 0};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr const char* kEffectSheet = "panel/soldierAssembleUIEffect%d.plist";
constexpr int kEffectSheets = 2;
// The icon, name and count tags are looked up inside a slot, the frame tag on the slot's parent,
// so the shared value 1 does not clash.
constexpr int kIconTag = 1;
constexpr int kNameTag = 2;
constexpr int kCountTag = 3;
constexpr int kFrameTag = 1;
// Seconds between the starts of two flights: the third material leaves 0.46 s after the first.
constexpr float kFlightGap = 0.23f;
constexpr float kFadeGap = 0.07f;
constexpr float kPlateWait = 2.0f;

// Gives null for a missing node, a missing child or a child of another class, so callers that use
// the result directly test it first.
engine::Label* labelOf(engine::Node* node, int tag) {
  return node ? dynamic_cast<engine::Label*>(node->getChildByTag(tag)) : nullptr;
}

engine::Sprite* spriteOf(engine::Node* node, int tag) {
  return node ? dynamic_cast<engine::Sprite*>(node->getChildByTag(tag)) : nullptr;
}

// A frame animation from the frames already cached; a family with no frame
// plays as an instant step, so the chain after it still runs.
engine::FiniteTimeAction* frames(const char* pattern, float delay) {
  if (engine::Animate* animate = ActionFactory::createAnimate("", pattern, delay, 0.0f)) return animate;
  return engine::DelayTime::create(0.0f);
}

void announce(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

}  // namespace

// The panel opens without a unit. The slots stay hidden until setUnitType has been called and its
// reply has come.
SoldierAssembleUI* SoldierAssembleUI::showUI() {
  return dynamic_cast<SoldierAssembleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SoldierAssembleUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// The update event carries nothing that is read here; it only makes the panel ask for the counts
// of its current unit again.
SoldierAssembleUI::SoldierAssembleUI() {
  addCustomListener(kUpdateEvent, [this](engine::CustomEvent* event) { updateUI(event); });
}

bool SoldierAssembleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldierImg", engine::Sprite, soldierImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Sprite, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDrawing", EffectsLayer, drawing_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pParts0", EffectsLayer, parts_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pParts1", EffectsLayer, parts_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pParts2", EffectsLayer, parts_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pParts3", EffectsLayer, parts_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnAssemble", ControlButtonBase, btnAssemble_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnReturn", ControlButtonBase, btnReturn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_assembleBox", engine::NineSliceSprite, assembleBox_);
  return false;
}

void SoldierAssembleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // One handler serves the drawing and all slots; onJumpClicked tells them apart by comparing the
  // sender with the stored pointers.
  const auto jump = [this](engine::Object* sender) { onJumpClicked(sender); };
  if (btnAssemble_) {
    btnAssemble_->setTitle(language("BtnAssemble"));
    styleLabel(btnAssemble_->getTitleLabel(), 35, kWhite, true, kButtonShadow);
    btnAssemble_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onAssembleClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  styleLabel(labelOf(drawing_, 2), 28, kDrawingColour, true, kDarkShadow);
  styleLabel(labelOf(drawing_, 3), 28, kDrawingColour, true, kDarkShadow);
  if (drawing_) drawing_->setCallback(jump);
  for (EffectsLayer* slot : parts_) {
    if (!slot) continue;
    // The parent is hidden, not the slot itself, because the frame hangs on the parent too and has
    // to go with it.
    if (engine::Node* holder = slot->getParent()) holder->setVisible(false);
    styleLabel(labelOf(slot, kNameTag), 20, kWhite, false, kBlack);
    slot->setCallback(jump);
  }
  if (btnReturn_) {
    btnReturn_->setSoundConfig("viewBack", kSoundTypeHallEffect);
    btnReturn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

// The unit type is stored before the request goes out, since the reply handler reads unitType_ to
// find the unit's pack. For unit 12 the body is {"I":12}.
void SoldierAssembleUI::setUnitType(int unitType) {
  unitType_ = unitType;
  if (soldierImg_) {
    soldierImg_->setSpriteFrame(numbered("soldierShow_icon_%d.png", unitType));
    soldierImg_->setVisible(true);
  }
  addLanguageImage();
  if (name_) name_->setSpriteFrame(numbered("hallSoldier/hallSoldier_%d.png", unitType));
  Model::RequestWithCallBack(
      this, kCountsRequest, "{\"I\":" + std::to_string(unitType) + "}",
      [this](const std::string& reply) { onHaveMaterialData(reply); }, Model::SYNC_NONE);
}

void SoldierAssembleUI::updateUI(engine::CustomEvent*) { setUnitType(unitType_); }

// The slot index is not checked here; callers keep it from 0 to kSlotCount - 1. A slot the layout
// did not bind gives null.
engine::Node* SoldierAssembleUI::container(int slot) const {
  return parts_[static_cast<size_t>(slot)] ? parts_[static_cast<size_t>(slot)]->getParent() : nullptr;
}

void SoldierAssembleUI::onHaveMaterialData(const std::string& reply) {
  // Starts from true for each reply, as the checks below only ever clear it; otherwise one
  // shortage would block the button even after the player had gathered enough.
  allEnough_ = true;
  soldiermaterials::readOwnedCounts(reply, "L", "I", "N", ownedCounts_);
  const CFGUnitPack* pack = CFGUnitPack::getConfigByUnitType(unitType_);
  if (!pack) return;
  const int drawingsOwned = soldiermaterials::owned(ownedCounts_, pack->drawingId);
  if (drawing_) {
    if (engine::Sprite* icon = spriteOf(drawing_, kIconTag)) {
      icon->setSpriteFrame(getItemInfoByType(ItemTypeItem, pack->drawingId, false, false).icon);
    }
    if (engine::Label* label = labelOf(drawing_, kNameTag)) {
      // snprintf cuts a long name to fit the buffer and still ends the text. With 3 of 10 drawings
      // owned the label begins "3/10 " and turns red.
      char text[160];
      std::snprintf(text, sizeof text, "%d/%d %s", drawingsOwned, static_cast<int>(pack->drawingCount),
                    getItemInfoByType(ItemTypeItem, pack->drawingId, false, false).name.c_str());
      label->setString(text);
      const bool enough = drawingsOwned >= pack->drawingCount;
      styleLabel(label, 28, enough ? kEnough : kShort, false, kBlack);
    }
  }
  // Checked apart from the label, so a layout without that label still blocks the assembly when
  // drawings are short.
  if (drawingsOwned < pack->drawingCount) allEnough_ = false;
  // All slots are hidden before the used ones are shown again; otherwise a slot of the former unit
  // would stay visible and be counted by the effect.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (engine::Node* holder = container(slot)) holder->setVisible(false);
  }
  const int ids[kSlotCount] = {pack->material1Id, pack->material2Id, pack->material3Id, pack->material4Id};
  const int needed[kSlotCount] = {pack->material1Count, pack->material2Count, pack->material3Count,
                                  pack->material4Count};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // An id of 0 or less means the unit needs no material here, and the slot stays hidden.
    if (ids[slot] > 0) setMaterialData(slot, ids[slot], needed[slot]);
  }
  if (unitType_ == kTutorialUnitType && btnAssemble_) btnAssemble_->setName(kTutorialButtonName);
}

// Fills one slot and shows its parent. The result of showCount can only clear allEnough_, so the
// order in which slots are filled does not matter and one short material is enough to block the
// assembly.
void SoldierAssembleUI::setMaterialData(int slot, int itemId, int needed) {
  if (slot < 0 || slot >= kSlotCount) return;
  EffectsLayer* part = parts_[static_cast<size_t>(slot)];
  if (engine::Node* holder = container(slot)) holder->setVisible(true);
  const ItemInfo info = getItemInfoByType(ItemTypeItem, itemId, false, false);
  if (engine::Sprite* icon = spriteOf(part, kIconTag)) icon->setSpriteFrame(info.icon);
  if (engine::Label* name = labelOf(part, kNameTag)) name->setString(info.name);
  if (!soldiermaterials::showCount(labelOf(part, kCountTag), soldiermaterials::owned(ownedCounts_, itemId), needed)) {
    allEnough_ = false;
  }
}

void SoldierAssembleUI::onAssembleClicked(engine::Object*, int) {
  // A shortage is answered with a tip alone and no request, going by the counts of the last reply.
  if (!allEnough_) {
    MessageTip::addShowErrorTip(language("SoldierAssembleNotTip").c_str(), 1, 2.0f);
    return;
  }
  if (unitType_ < 1) return;
  assembleGate_.send(this, kAssembleRequest, "{\"I\":" + std::to_string(unitType_) + "}",
                     [this](const std::string& reply) { onAssembleData(reply); });
}

void SoldierAssembleUI::onReturnClicked(engine::Object*, int) { popSelfFromViewStack(); }

// Leads from a tapped item to where it can be obtained. A drawing the player has enough of does
// not jump; for a material the needed and owned counts are handed on to jumpForMaterial.
void SoldierAssembleUI::onJumpClicked(engine::Object* sender) {
  const CFGUnitPack* pack = CFGUnitPack::getConfigByUnitType(unitType_);
  if (!pack) return;
  if (sender == drawing_) {
    if (soldiermaterials::owned(ownedCounts_, pack->drawingId) >= pack->drawingCount) return;
    // The chariot factory's units open tab 1, the air command's tab 2 and those of any other
    // building tab 0.
    const int tab = pack->packTab == unittype::kChariotFactory ? 1 : pack->packTab == unittype::kAirCommand ? 2 : 0;
    // The drawing-design tab reads the id while the jump runs.
    PopUpViewManager::instance(true)->backToMainHallWithID({1, 1, tab}, const_cast<int*>(&pack->drawingId), 0, {});
    return;
  }
  const int ids[kSlotCount] = {pack->material1Id, pack->material2Id, pack->material3Id, pack->material4Id};
  const int needed[kSlotCount] = {pack->material1Count, pack->material2Count, pack->material3Count,
                                  pack->material4Count};
  // Slots without a material are passed over, and a sender that matches no slot does nothing.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (sender != parts_[static_cast<size_t>(slot)] || ids[slot] <= 0) continue;
    soldiermaterials::jumpForMaterial(ids[slot], needed[slot], soldiermaterials::owned(ownedCounts_, ids[slot]));
    return;
  }
}

void SoldierAssembleUI::onAssembleData(const std::string& reply) {
  rapidjson::Document document;
  if (readJsonText(reply, document, "SoldierAssembleUI", "assembly reply")) {
    // The soldier data is taken over before the event goes out, so listeners that read it in
    // answer to the event find the new state.
    if (const rapidjson::Value* data = jsonMember(document, "data")) {
      HaveSoldierInfo::instance(true)->initInfo(*data, unitType_);
    }
  }
  announce(kSoldierEvent);
  SoundManager::instance(true)->playSystemSound("soldierBuild", kSoundTypeHallEffect, 0, false);
  assembleEffect();
}

// --- The assembly effect ---

void SoldierAssembleUI::assembleEffect() {
  // From here on the player has no control over the panel: the return button is hidden, assembling
  // is disabled and the drawing takes no touches, while flashSlots does the same for the used
  // slots. The panel is closed by the name plate's action at the end of the chain.
  if (assembleBox_) assembleBox_->setVisible(false);
  if (btnReturn_) btnReturn_->setVisible(false);
  if (btnAssemble_) btnAssemble_->setEnabled(false);
  if (drawing_) drawing_->setLayerTouchEnabled(false);
  if (soldierImg_) soldierImg_->runAction(engine::FadeOut::create(0.1f));
  // The sheets are loaded before any stage runs, because the animations are built from cached
  // frames and the sprites are created by frame name.
  for (int i = 0; i < kEffectSheets; ++i) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(numbered(kEffectSheet, i));
  }
  // Counted once, while the used slots are all still visible, and passed along by value; the
  // arrivals hide slots, so a later count would come out smaller.
  int count = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const engine::Node* holder = container(slot);
    if (holder && holder->isVisible()) ++count;
  }
  flashSlots();
  // The wait matches the flash, which takes 0.1 s to grow and 0.1 s to fade, so the flights start
  // as it ends.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.2f), engine::CallFunc::create([this, count] { flyMaterials(count); })}));
}

void SoldierAssembleUI::flashSlots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    engine::Node* holder = container(slot);
    if (!holder || !holder->isVisible()) continue;
    EffectsLayer* part = parts_[static_cast<size_t>(slot)];
    part->setLayerTouchEnabled(false);
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("IconFlash.png");
    flash->setScale(0.7f);
    flash->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    flash->setPosition(engine::Vec2(97.0f, 81.0f));
    part->addChild(flash);
    // The spawn lasts as long as its longer part, 0.1 s, though the flash has already faded in
    // after 0.03 s.
    flash->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.03f), engine::ScaleTo::create(0.1f, 1.2f)}),
         engine::FadeOut::create(0.1f)}));
    if (engine::Node* frame = holder->getChildByTag(kFrameTag)) frame->runAction(engine::FadeOut::create(0.2f));
  }
}

void SoldierAssembleUI::flyMaterials(int count) {
  // Without this branch the chain would stop here, as only an arriving material starts the next
  // stage.
  if (count == 0) {
    // Nothing to fly in: the drawing goes straight to the lightning.
    electricEffect();
    return;
  }
  int index = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    engine::Node* holder = container(slot);
    if (!holder || !holder->isVisible()) continue;
    // With no drawing to fly to, the target is the slot's own place: it only shrinks there, but
    // its arrival is still reported and the chain goes on.
    engine::Vec2 target = holder->getPosition();
    if (drawing_ && drawing_->getParent() && holder->getParent()) {
      // MoveTo works in the coordinates of the moving node's parent, and the drawing may hang
      // under another one, so its position is taken through world space.
      target = holder->getParent()->convertToNodeSpace(
          drawing_->getParent()->convertToWorldSpace(drawing_->getPosition()));
    }
    // A copy for the callback, since index has moved on by the time the flight ends.
    const int arrived = index;
    // With four materials the flights start at 0, 0.23, 0.46 and 0.69 s and each takes 0.08 s, so
    // the last one arrives at 0.77 s.
    holder->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(index) * kFlightGap),
         engine::Spawn::create({engine::MoveTo::create(0.08f, target), engine::ScaleTo::create(0.08f, 0.5f)}),
         engine::CallFunc::create([this, arrived, count] { onMaterialArrived(arrived, count); })}));
    ++index;
  }
  // For four materials this is 0.28 s: the name and everything beside it fade from then on, and
  // the button follows 0.1 s later, while materials are still flying.
  const float fadeDelay = static_cast<float>(count) * kFadeGap;
  if (name_ && name_->getParent()) {
    for (engine::Node* child : name_->getParent()->getChildren()) {
      child->runAction(engine::Sequence::create({engine::DelayTime::create(fadeDelay), engine::FadeOut::create(0.1f)}));
    }
  }
  if (btnAssemble_) {
    btnAssemble_->runAction(
        engine::Sequence::create({engine::DelayTime::create(fadeDelay + 0.1f), engine::FadeOut::create(0.1f)}));
  }
}

void SoldierAssembleUI::onMaterialArrived(int index, int count) {
  int visible = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    engine::Node* holder = container(slot);
    if (!holder || !holder->isVisible()) continue;
    if (visible++ == index) {
      holder->setVisible(false);
      break;
    }
  }
  // Without a drawing there is no place for a burst, so the last arrival starts the lightning
  // directly.
  if (!drawing_ || !drawing_->getParent()) {
    if (index + 1 == count) electricEffect();
    return;
  }
  engine::Sprite* burst = engine::Sprite::create();
  burst->setScale(2.0f);
  burst->setPosition(drawing_->getPosition());
  drawing_->getParent()->addChild(burst);
  // Only the last arrival carries the chain on: with a count of 3 that is index 2. The earlier
  // ones just play their burst, and starting the lightning from them too would run the later
  // stages several times.
  const bool last = index + 1 == count;
  burst->runAction(engine::Sequence::create({frames("icon/icon_%d.png", 0.06f), engine::CallFunc::create([this, last] {
                                               if (last) electricEffect();
                                             }),
                                             engine::RemoveSelf::create()}));
}

// All light stages share one sprite, found again by its tag, so each stage replaces the picture of
// the one before and has to set its own scale. It is a sibling of the drawing and not its child,
// so it stays visible when the drawing is hidden. Without a drawing the result is null and the
// stages skip their picture.
engine::Sprite* SoldierAssembleUI::effectSprite() {
  if (!drawing_ || !drawing_->getParent()) return nullptr;
  engine::Node* parent = drawing_->getParent();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(parent->getChildByTag(kEffectTag))) return sprite;
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setTag(kEffectTag);
  sprite->setPosition(drawing_->getPosition());
  parent->addChild(sprite);
  return sprite;
}

void SoldierAssembleUI::electricEffect() {
  engine::Sprite* effect = effectSprite();
  if (!effect) {
    burstLightEffect();
    return;
  }
  effect->setScale(1.2f);
  effect->runAction(engine::Sequence::create(
      {frames("lightning/lightning_%d.png", 0.05f), engine::CallFunc::create([this] { burstLightEffect(); })}));
}

void SoldierAssembleUI::burstLightEffect() {
  engine::Sprite* effect = effectSprite();
  // The drawing is hidden and not removed: effectSprite still needs its parent in the following
  // stages.
  if (drawing_) drawing_->setVisible(false);
  if (!effect) {
    technologyLightEffect();
    return;
  }
  effect->setSpriteFrame("exposure.png");
  effect->setScale(0.5f);
  effect->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 2.0f), engine::CallFunc::create([this] { technologyLightEffect(); })}));
}

void SoldierAssembleUI::technologyLightEffect() {
  // Shared by both paths below, so the soldier appears with or without the light. The fade in
  // brings back the soldier image that assembleEffect faded out.
  const auto next = [this] {
    cycleLightEffect();
    getSoldierEffect();
    if (soldierImg_) soldierImg_->runAction(engine::FadeIn::create(0.1f));
  };
  engine::Sprite* effect = effectSprite();
  if (!effect) {
    next();
    return;
  }
  effect->setScale(2.0f);
  effect->runAction(
      engine::Sequence::create({frames("technology/technology_%d.png", 0.05f), engine::CallFunc::create(next)}));
}

void SoldierAssembleUI::cycleLightEffect() {
  engine::Sprite* effect = effectSprite();
  if (!effect) return;
  effect->setScale(1.6f);
  // This animation never ends, so it runs on its own and nothing waits for it; the banner and
  // plate are started separately by the stage before.
  if (engine::RepeatForever* cycle = ActionFactory::createRepeatForever("", "lightCycle/lightCycle_%d.png", 0.05f, 0.0f)) {
    effect->runAction(cycle);
  }
}

void SoldierAssembleUI::getSoldierEffect() {
  addLanguageImage();
  const engine::Size screen = getContentSize();
  engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("hallSoldier/hallSoldier_getSoldier.png");
  banner->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // The banner is anchored at its bottom edge and starts just above the screen, then slides down
  // by its own height. On a screen 1280 high with a banner of 200 it moves from 1280 to 1080, its
  // top edge flush with the screen's.
  banner->setPosition(engine::Vec2(screen.width / 2, screen.height));
  banner->setOpacity(0);
  addChild(banner);
  const engine::Vec2 bannerHome(screen.width / 2, screen.height - banner->getContentSize().height);
  // The soldier is created only once the banner has arrived, standing on the banner's bottom edge.
  // bannerHome is captured by value because this method has long returned by then.
  banner->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f),
       engine::Spawn::create({engine::MoveTo::create(0.15f, bannerHome), engine::FadeIn::create(0.15f)}),
       engine::CallFunc::create([this, bannerHome] {
         engine::Sprite* soldier = engine::Sprite::create();
         soldier->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
         soldier->setScale(2.0f);
         soldier->setPosition(bannerHome);
         addChild(soldier);
         soldier->runAction(frames("soldier/soldier_%d.png", 0.05f));
       })}));

  engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("hallSoldier_assemble_nameBg.png");
  plate->setName("assembleNamePlate");
  plate->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  const engine::Size plateSize = plate->getContentSize();
  // Anchored at its top edge and placed at its own height, the plate rests on the bottom of the
  // screen.
  plate->setPosition(engine::Vec2(screen.width / 2, plateSize.height));
  plate->setOpacity(0);
  addChild(plate);
  // The plate also times the end of the panel: 0.1 s of delay, 0.2 s of fading in and 2 s of
  // waiting, so the panel closes 2.3 s after this point. Removing the plate or this action would
  // leave the player on a panel whose return button is hidden.
  plate->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f), engine::DelayTime::create(kPlateWait),
       engine::CallFunc::create([this] { onReturnClicked(nullptr, engine::Control::kEventTouchUpInside); })}));

  engine::Label* label =
      engine::Label::createWithTTF("", kFont, 50);
  label->setString(LanguageManager::instance(true)->getLanguage(numbered("Unit_Name_%d", unitType_)));
  styleLabel(label, 50, kWhite, true, kDarkShadow);
  label->setPosition(engine::Vec2(plateSize.width / 2, plateSize.height / 2 - 13));
  label->setOpacity(0);
  plate->addChild(label);
  // The label has its own fade with the plate's timings, so that text and plate appear together.
  label->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f)}));
}

engine::Node* SoldierAssembleUILoader::createNode() const { return engine::createAutoreleased<SoldierAssembleUI>(); }
