/*
 * Loads the player's titles and spreads them over three tabs of ChangeTitleChildUI pages. The
 * layout step prepares the tabs and reads the limit for custom titles, the foreground step sends
 * the request, and the reply fills records_ and selects the first tab. Pages receive pointers into
 * records_, so that vector must not be replaced, grown or reordered while a page uses it. A change
 * a page makes to a record is therefore visible here as well.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/JsonReader.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"

namespace {
constexpr const char* kSheet = "panel/playercardui.plist";
const engine::Size kWindowSize{1171.0f, 634.0f};
// Per tab: the category shown and the list type given to the page.
constexpr int kTabCategories[ChangeTitleUI::kTabCount] = {10, 2, 0};
// Both tables are indexed by tab, in the order of the menu keys in onNodeLoaded: tab 0 shows
// category 10 with list type 1, and tab 2 shows category 0 with list type 0.
constexpr short kTabListTypes[ChangeTitleUI::kTabCount] = {1, 2, 0};
}  // namespace

ChangeTitleUI* ChangeTitleUI::showUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const BaseViewOption option = BaseViewOption::Fixed(kViewId, kTitle, kWindowSize, true, true);
  return dynamic_cast<ChangeTitleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new ChangeTitleUILoader(), option));
}

bool ChangeTitleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, menu_tab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "content", engine::Node, content);
  return false;
}

// The callback given to the tabs builds a page from whatever records_ holds when it runs, which is
// why the first tab is selected only after the reply. The custom limit is read here so that it is
// ready when the reply is parsed.
void ChangeTitleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  buttons_ = buildProfileTabs(menu_tab, content, {"ChangeTitleUI_menu0", "ChangeTitleUI_menu1", "ChangeTitleUI_menu2"},
                              "changeTitleTab", [this](int tab, const engine::Size& size) -> engine::Node* {
                                ChangeTitleChildUI* page = ChangeTitleChildUI::showUI(size);
                                if (!page) return nullptr;
                                std::vector<ChangeTitleChildUI::TitleData*> titles;
                                getTitleDataByType(kTabCategories[tab], titles);
                                page->setTitleData(titles, kTabListTypes[tab]);
                                return page;
                              });
  setVisible(false);
  const int maxCustom = readMaxCustom();
  // Clamped before narrowing, since a plain cast would wrap: 70000 becomes 65535 and a negative
  // value becomes 0.
  maxCustom_ = static_cast<uint16_t>(maxCustom < 0 ? 0 : maxCustom > 0xFFFF ? 0xFFFF : maxCustom);
}

// A missing row or a value that is not a JSON object gives 0, which means no empty custom slots
// are added.
int ChangeTitleUI::readMaxCustom() {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig(kConfigRow);
  if (!row) return 0;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(row->value, document) || !document.IsObject()) return 0;
  return JsonSafeGetUtil<int>::get(document, "MaxNum");
}

void ChangeTitleUI::onDidCreateAtForeground() {
  Model::RequestWithCallBack(
      this, kRequest, R"({"T":0})", [this](const std::string& reply) { onGetPlayerTitleInfo(reply); },
      Model::SYNC_NONE);
}

// Turns each list element into a record and then appends the empty custom slots. An unreadable
// reply or one without "TL" yields no records at all, not even empty slots, whereas an empty "TL"
// still gets them.
std::vector<ChangeTitleChildUI::TitleData> ChangeTitleUI::readTitles(const std::string& reply, int maxCustom,
                                                                     int militaryPoints) {
  std::vector<ChangeTitleChildUI::TitleData> records;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return records;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  const rapidjson::Value* list = data ? jsonArrayMember(*data, "TL") : nullptr;
  if (!list) return records;
  LanguageManager* language = LanguageManager::instance(true);
  int customCount = 0;
  for (const rapidjson::Value& element : list->GetArray()) {
    ChangeTitleChildUI::TitleData title;
    title.id = JsonSafeGetUtil<int>::get(element, "ID");
    if (ChangeTitleChildUI::isCustomId(title.id)) {
      title.name = kOwnTitleBound.member(element, "N");
      title.PD = JsonSafeGetUtil<int>::get(element, "PD");
      title.custom = true;
      ++customCount;
    } else {
      title.name = language->getTitleNameLanguageByTitleId(title.id, militaryPoints, "");
      // Any value but 0 keeps the page from taking a system title for an empty slot; a negative
      // one also makes it compare by id.
      title.PD = -1;
    }
    records.push_back(std::move(title));
  }
  // Numbering goes on after the titles the player has: with two custom titles and a limit of 4,
  // slots 3 and 4 are added with PD 0. The slot number serves as the id, which keeps it in the
  // custom range and in category 0. A limit of 12 still stops at 10, the number of cells on a
  // page.
  for (int slot = customCount + 1; slot <= maxCustom && slot <= ChangeTitleChildUI::kSlotCount; ++slot) {
    records.push_back({slot, language->getLanguage("ChangeTitleUI_customizeTitle", std::to_string(slot)), 0, true});
  }
  return records;
}

// The records must be in place before the tab is selected, because pages take pointers to them.
// The window is shown even when the reply gave no records; the page then displays its empty-list
// tip.
void ChangeTitleUI::onGetPlayerTitleInfo(const std::string& reply) {
  records_ = readTitles(reply, maxCustom_, PlayerInfo::instance(true)->getMilitaryRank());
  if (menu_tab) menu_tab->selectTab(0, nullptr, false);
  setVisible(true);
}

// The category is the id divided by 100 without the remainder: 1003 falls in 10 and 205 in 2.
// Division rounds toward zero, so custom ids from -99 to 99 all fall in 0. Matches are appended in
// record order and point into records_.
void ChangeTitleUI::getTitleDataByType(int category, std::vector<ChangeTitleChildUI::TitleData*>& out) {
  for (ChangeTitleChildUI::TitleData& title : records_) {
    if (title.id / 100 == category) out.push_back(&title);
  }
}

BaseButton* ChangeTitleUI::getTabButton(int tab) const {
  return tab >= 0 && static_cast<size_t>(tab) < buttons_.size() ? buttons_[static_cast<size_t>(tab)] : nullptr;
}

// Null when the tab view is missing or the tab's page is not a ChangeTitleChildUI.
ChangeTitleChildUI* ChangeTitleUI::getPage(int tab) const {
  return menu_tab ? dynamic_cast<ChangeTitleChildUI*>(menu_tab->getPage(tab)) : nullptr;
}

engine::Node* ChangeTitleUILoader::createNode() const { return engine::createAutoreleased<ChangeTitleUI>(); }
