/*
 * Adapts the shared purchase dialog to head frames: this class supplies the layout, the previews
 * and the request, while the price and the button are handled through HeadPurchaseDialog.
 */
#pragma once
// The frame activation dialog (view 84): the frame on three previews, its
// price and the activate button ("10207" {"PTF"}); a frame with no price
// passes the currency check at once.
#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HeadPurchaseDialog.h"

class PlayerHeadUI;

class ActivateHeadFrameUI : public HeadPurchaseDialog {
 public:
  static constexpr int kViewId = 84;
  static constexpr const char* kClassName = "ActivateHeadFrameUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ActivateHeadFrameUI.ccbi";
  static constexpr const char* kTitle = "playCardUI/ActivateHeadFrameUI_title.png";
  static constexpr const char* kRequest = "10207";
  static constexpr int kPreviewCount = 3;

  static ActivateHeadFrameUI* showUI();
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Call it after showUI and before a purchase; until then the entry holds its default values and
  // the previews have no frame from it.
  void setHeadFrameDate(const ChangeHeadChildUI::HeadDate& entry);

  const ChangeHeadChildUI::HeadDate& getEntry() const { return entry_; }
  // Gives null for an index outside 0 to 2, and also for a preview the layout did not assign.
  PlayerHeadUI* getPreview(int index) const { return index >= 0 && index < kPreviewCount ? previews_[index] : nullptr; }

 protected:
  Purchase purchase() const override;

 private:
  // A copy of the caller's entry, so the dialog does not depend on the list it came from.
  ChangeHeadChildUI::HeadDate entry_;
  engine::Label* m_headFramePreview = nullptr;
  PlayerHeadUI* previews_[kPreviewCount] = {};
};

class ActivateHeadFrameUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
