/*
 * Turns a server reply into a map of item counts and uses numbers from such a map to paint a slot
 * or decide where a touch on it leads. The caller keeps the map: readOwnedCounts fills it, owned
 * looks an item up, and that number goes on to showCount and jumpForMaterial. The other functions
 * build text, style labels and load sprite sheets. None of them keeps state between calls.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGItem.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"

namespace soldiermaterials {

namespace {

const engine::Color3B kEnough{165, 188, 228};
const engine::Color3B kShort{255, 0, 0};
const engine::Color3B kBlack{0, 0, 0};
constexpr int kCountSize = 20;
// The item type the backpack holds (its luck-draw tab) rather than the shop.
constexpr int kBackpackItemType = 2;
constexpr int kBuyMode = 2;

}  // namespace

bool readOwnedCounts(const std::string& reply, const char* list, const char* idKey, const char* countKey,
                     OwnedCounts& counts) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, "SoldierMaterials", "item counts reply")) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  // Cleared only once "data" is found, so a failed reply keeps the earlier counts. A reply with
  // "data" but no such list still succeeds and leaves the map empty, so each item then counts 0.
  counts.clear();
  if (const rapidjson::Value* items = jsonArrayMember(*data, list)) {
    for (const rapidjson::Value& item : items->GetArray()) {
      counts[JsonSafeGetUtil<int>::get(item, idKey)] = JsonSafeGetUtil<int>::get(item, countKey);
    }
  }
  return true;
}

// The map's [] inserts a missing id, which is why the map can't be const here.
int owned(OwnedCounts& counts, int itemId) { return counts[itemId]; }

// The result doesn't depend on the label: a null one is skipped and the caller still learns
// whether the slot is enough.
bool showCount(engine::Label* label, int owned, int needed) {
  const bool enough = owned >= needed;
  if (label) {
    label->setString(std::to_string(owned) + "/" + std::to_string(needed));
    styleLabel(label, kCountSize, enough ? kEnough : kShort);
  }
  return enough;
}

void jumpForMaterial(int itemId, int needed, int owned) {
  if (owned >= needed) return;
  const CFGItem* row = CFGItem::getConfig(itemId);
  if (!row) return;
  if (row->kind == kBackpackItemType) {
    PopUpViewManager::instance(true)->backToMainHallWithID({1, 0}, nullptr, 0, {});
    return;
  }
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = itemId;
  // Above 0 thanks to the first check: 5 needed and 2 owned asks for 3.
  item.count = needed - owned;
  if (SellItemUI* dialog = SellItemUI::showUI(item, owned, kBuyMode)) dialog->pushSelfToViewStack();
}

// %g drops trailing zeros, so 200 gives "2", and keeps six significant digits, so 1234567 gives
// "12345.7".
std::string hundredths(int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value) / 100.0);
  return text;
}

std::string language(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

// The pattern must hold a single int conversion; a result over 95 characters is cut.
std::string numbered(const char* pattern, int value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void styleLabel(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, shadow);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}

void showParent(engine::Node* node, bool shown) {
  if (node && node->getParent()) node->getParent()->setVisible(shown);
}

void loadUnitSheets() {
  // More numbered sheets than the game ships: the look-up stops at the first missing one.
  constexpr int kMostUnitSheets = 16;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  for (int i = 0; i < kMostUnitSheets; ++i) {
    if (!frames.addSpriteFramesWithFile(numbered("panel/soldierShow_icon%d.plist", i))) break;
  }
}

}  // namespace soldiermaterials
