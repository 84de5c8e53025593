/*
 * Previews a head the player does not yet have, with its picture, its role animation and its
 * price, and describes the purchase to be sent. Everything shown and sent derives from headId_,
 * which showUI does not take, so it has to be set before the window reaches the foreground.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HallBuyHeadUI.h"

#include <string>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"

namespace {
constexpr const char* kSheet = "panel/playercardui.plist";
}

HallBuyHeadUI* HallBuyHeadUI::showUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const BaseViewOption option = BaseViewOption::Fixed(kViewId, kTitle, kSize, true, true);
  return dynamic_cast<HallBuyHeadUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallBuyHeadUILoader(), option));
}

bool HallBuyHeadUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roleNode", engine::Node, m_roleNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headImageLabel", engine::Label, m_headImageLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roleImageLabel", engine::Label, m_roleImageLabel);
  // Names other than the four above are passed on, along with the name this layout gives its buy
  // button.
  return assignShared(target, memberName, node, "m_buyBtn");
}

void HallBuyHeadUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  prepare({{m_headImageLabel, "ChangeHeadUI_headImageLabel"}, {m_roleImageLabel, "ChangeHeadUI_roleImageLabel"}});
}

// The head and price are filled in here rather than in onNodeLoaded, as headId_ must be known by
// now.
void HallBuyHeadUI::onDidCreateAtForeground() {
  showHeadInfo();
  showCost();
}

void HallBuyHeadUI::showHeadInfo() {
  if (m_pHead) {
    m_pHead->setHeadWithHeadId(headId_, false);
    // The new head is shown inside the frame the player has at present.
    m_pHead->setHeadFrameWithHeadFrameId(PlayerInfo::instance(true)->getHeadWindow(), false);
  }
  if (!m_roleNode) return;
  const std::string role = std::to_string(headId_);
  // A head without role files has no animation; the dialog works without it.
  DragonBonesSprite* animation =
      DragonBonesSprite::create("panel/role/role" + role + "_ske.json", "panel/role/role" + role + "_tex.json",
                                "Armature", "role" + role, "idle");
  if (!animation) return;
  // The tag lets the animation be found again among the children of m_roleNode.
  animation->setTag(kRoleTag);
  m_roleNode->addChild(animation);
}

// Looks up the head's entry by its id written as text. For head 12, {"12":{"S":1,"ID":2,"N":300}}
// leads to setPrice(2, 300). If the row or the entry is missing or the value cannot be parsed,
// setPrice is not called.
void HallBuyHeadUI::showCost() {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig(ChangeHeadChildUI::kHeadRow);
  if (!row) return;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(row->value, document) || !document.IsObject()) return;
  const rapidjson::Value* entry = jsonObjectMember(document, std::to_string(headId_).c_str());
  // An entry whose "S" is 0 or less sets no price either.
  if (!entry || JsonSafeGetUtil<int>::get(*entry, "S") <= 0) return;
  setPrice(JsonSafeGetUtil<int>::get(*entry, "ID"), JsonSafeGetUtil<int>::get(*entry, "N"));
}

// Built from headId_ at the time of the call; head 12 gives the body {"PTO":12}, with the id as a
// bare number.
HeadPurchaseDialog::Purchase HallBuyHeadUI::purchase() const {
  return {kRequest, "{\"PTO\":" + std::to_string(headId_) + "}", "HallBuyHeadUI_buySuccess",
          ChangeHeadChildUI::kHeadEntry, headId_};
}

engine::Node* HallBuyHeadUILoader::createNode() const { return engine::createAutoreleased<HallBuyHeadUI>(); }
