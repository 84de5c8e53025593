/*
 * Opens the frame activation dialog, fills it with one frame entry and describes the purchase to
 * the base class. setHeadFrameDate must follow showUI, because the previews, the price and the
 * request are all taken from the entry it stores.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ActivateHeadFrameUI.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {
constexpr const char* kSheet = "panel/playercardui.plist";
}

ActivateHeadFrameUI* ActivateHeadFrameUI::showUI() {
  // The sheet's frames go into the cache before the layout loads, so that sprites can find them by
  // name while it is built.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const BaseViewOption option = BaseViewOption::Fixed(kViewId, kTitle, kSize, true, true);
  return dynamic_cast<ActivateHeadFrameUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new ActivateHeadFrameUILoader(), option));
}

bool ActivateHeadFrameUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headFramePreview", engine::Label, m_headFramePreview);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead1", PlayerHeadUI, previews_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead2", PlayerHeadUI, previews_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead3", PlayerHeadUI, previews_[2]);
  // Names other than the four above are left to the base class, which is told what this layout
  // calls its button.
  return assignShared(target, memberName, node, "m_activateButton");
}

void ActivateHeadFrameUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  prepare({{m_headFramePreview, "ChangeHeadUI_headFramePreview"}});
}

void ActivateHeadFrameUI::setHeadFrameDate(const ChangeHeadChildUI::HeadDate& entry) {
  entry_ = entry;
  for (PlayerHeadUI* preview : previews_) {
    if (preview) preview->setHeadFrameWithHeadFrameId(entry_.headFrameId, true);
  }
  setPrice(entry_.coinType, entry_.price);
}

// Built from the stored entry at the time of the call: frame 12 gives the body {"PTF":12}.
HeadPurchaseDialog::Purchase ActivateHeadFrameUI::purchase() const {
  return {kRequest, "{\"PTF\":" + std::to_string(entry_.headFrameId) + "}", "HallBuyHeadUI_buyHeadFrameSuccess",
          ChangeHeadChildUI::kFrameEntry, entry_.headFrameId};
}

engine::Node* ActivateHeadFrameUILoader::createNode() const { return engine::createAutoreleased<ActivateHeadFrameUI>(); }
