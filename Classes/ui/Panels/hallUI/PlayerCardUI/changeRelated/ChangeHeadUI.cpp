/*
 * Opens the window that holds the head and frame pages, and feeds them the ids the player owns.
 * Loading the layout only prepares the tabs and hides the content; the request goes out once the
 * window is in the foreground. The reply fills the two owned lists, and then the first tab is
 * selected, which builds its page from them. No tab should be selected earlier, because a page
 * takes the owned ids when it is built.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadUI.h"

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/JsonReader.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/JsonSafeGetUtil.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"

namespace {

constexpr const char* kSheet = "panel/playercardui.plist";
const engine::Size kWindowSize{1171.0f, 634.0f};
// Indexed by tab number, so the order has to match the tab titles passed to buildProfileTabs.
constexpr int16_t kTabClasses[ChangeHeadUI::kTabCount] = {ChangeHeadChildUI::kLowHeads, ChangeHeadChildUI::kHighHeads,
                                                          ChangeHeadChildUI::kFrames};

void appendIds(const rapidjson::Value& data, const char* name, std::vector<int32_t>& ids) {
  const rapidjson::Value* list = jsonArrayMember(data, name);
  // A missing list adds nothing. Ids are appended, so what the vector already holds is kept.
  if (!list) return;
  for (const rapidjson::Value& id : list->GetArray()) ids.push_back(JsonSafeGetUtil<int>::individualityGetValue(id));
}

}  // namespace

ChangeHeadUI* ChangeHeadUI::showUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const BaseViewOption option = BaseViewOption::Fixed(kViewId, kTitle, kWindowSize, true, true);
  return dynamic_cast<ChangeHeadUI*>(
      PopUpViewManager::instance(true)->LoadBaseViewWithOptions(kClassName, kLayout, new ChangeHeadUILoader(), option));
}

bool ChangeHeadUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, menu_tab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "content", engine::Node, content);
  return false;
}

void ChangeHeadUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const std::vector<BaseButton*> buttons = buildProfileTabs(
      menu_tab, content, {"ChangeHeadUI_menu0", "ChangeHeadUI_menu1", "ChangeHeadUI_menu2"}, "changeHeadTab",
      [this](int tab, const engine::Size& size) -> engine::Node* {
        ChangeHeadChildUI* page = ChangeHeadChildUI::showUI(size);
        const int16_t headClass = kTabClasses[tab];
        // The two head tabs get the same owned list; each page ignores the ids it does not show.
        if (page) page->setHaedClass(headClass, headClass == ChangeHeadChildUI::kFrames ? ownedFrames_ : ownedHeads_);
        return page;
      });
  // Bounded by both sizes: surplus buttons are not stored, and slots without a button stay null.
  for (size_t i = 0; i < buttons.size() && i < kTabCount; ++i) buttons_[i] = buttons[i];
  setVisible(false);
}

void ChangeHeadUI::onDidCreateAtForeground() {
  Model::RequestWithCallBack(
      this, kRequest, "", [this](const std::string& reply) { onGetPlayerHeadInfo(reply); }, Model::SYNC_NONE);
}

bool ChangeHeadUI::readOwned(const std::string& reply, std::vector<int32_t>& heads, std::vector<int32_t>& frames) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  if (const rapidjson::Value* data = jsonObjectMember(document, "data")) {
    appendIds(*data, "Photo", heads);
    appendIds(*data, "Frame", frames);
  }
  // An object without "data" still counts as readable and leaves the lists unchanged.
  return true;
}

void ChangeHeadUI::onGetPlayerHeadInfo(const std::string& reply) {
  // Must run before selectTab, which builds the first page from these lists. The result is not
  // used: after an unreadable reply the window still opens, with no ids added.
  readOwned(reply, ownedHeads_, ownedFrames_);
  if (menu_tab) menu_tab->selectTab(0, nullptr, false);
  setVisible(true);
}

BaseButton* ChangeHeadUI::getTabButton(int tab) const {
  // Gives null for a tab number outside 0 to 2.
  return tab >= 0 && tab < kTabCount ? buttons_[tab] : nullptr;
}

ChangeHeadChildUI* ChangeHeadUI::getPage(int tab) const {
  return menu_tab ? dynamic_cast<ChangeHeadChildUI*>(menu_tab->getPage(tab)) : nullptr;
}

engine::Node* ChangeHeadUILoader::createNode() const { return engine::createAutoreleased<ChangeHeadUI>(); }
