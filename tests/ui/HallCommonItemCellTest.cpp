// The shared item cell embedded by class name in another layout: a currency
// reward shows its small icon and amount, an item its picture, name and count.
#include <gtest/gtest.h>

#include <string>

#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "foundation/ItemInfo.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "support/TempDir.h"
#include "ui/Panels/hallUI/HallMallUI/HallCommonItemCell.h"

namespace {

using testsupport::find;
using testsupport::isShown;

// The cell is filled twice, first as a currency and then as an item, so the second half also shows
// that a refill leaves nothing of the first one on screen.
TEST(HallCommonItemCellTest, AnEmbeddedCellShowsCurrenciesAndItemsByKind) {
  testsupport::ScreenHarness harness;
  // The loader is registered before the layout is read, because the layout creates the cell from
  // its class name while it loads.
  HallCommonItemCell::installLoader();
  harness.files().addSearchPath(testsupport::sourceDir() + "/tests/fixtures/layout/");
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  engine::Scene* scene = harness.openScreenScene();
  engine::Node* host = PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      nullptr, "ccbi/panel/HallMallUI/RewardHost.ccbi", nullptr, engine::Size(600, 200));
  ASSERT_NE(host, nullptr);
  scene->addChild(host);
  HallCommonItemCell* cell = nullptr;
  // The first child of the right type is kept. The cast gives null for other children, so the
  // layout may hold more than the cell.
  for (engine::Node* child : host->getChildren()) {
    if (!cell) cell = dynamic_cast<HallCommonItemCell*>(child);
  }
  ASSERT_NE(cell, nullptr) << "the layout did not make the cell by its class name";

  // Stand-ins for the art the rewards name.
  for (const ItemInfo& info : {getItemInfoByType(ItemTypeCoin, CoinTypeDiamond, false, false),
                               getItemInfoByType(ItemTypeCoin, CoinTypeDiamond, true, false),
                               getItemInfoByType(ItemTypeItem, 1001, false, false)}) {
    testsupport::addFrame(info.icon);
  }
  cell->setData(ItemTypeCoin, CoinTypeDiamond, 500);
  harness.frame();
  const ItemInfo diamond = getItemInfoByType(ItemTypeCoin, CoinTypeDiamond, false, false);
  const ItemInfo smallDiamond = getItemInfoByType(ItemTypeCoin, CoinTypeDiamond, true, false);
  EXPECT_TRUE(testsupport::shows(find<engine::Sprite>(cell, "m_itemLogo"), diamond.icon));
  EXPECT_TRUE(testsupport::shows(find<engine::Sprite>(cell, "m_coinIcon"), smallDiamond.icon));
  EXPECT_TRUE(isShown(find(cell, "m_coinIcon")));
  EXPECT_FALSE(isShown(find(cell, "m_numText")));
  // The whole visible text is the bare amount. The count label is hidden at this point, so it adds
  // nothing to the description.
  EXPECT_EQ(testsupport::describe(cell), "500");

  // Filled again with an item: its name and count, the currency icon hidden.
  cell->setData(ItemTypeItem, 1001, 3);
  harness.frame();
  const ItemInfo item = getItemInfoByType(ItemTypeItem, 1001, false, false);
  EXPECT_TRUE(testsupport::shows(find<engine::Sprite>(cell, "m_itemLogo"), item.icon));
  EXPECT_FALSE(isShown(find(cell, "m_coinIcon")));
  EXPECT_TRUE(isShown(find(cell, "m_numText")));
  // An item without a name must show "x3" alone, without the separator. With a name the expected
  // text is that name, then " | x3".
  EXPECT_EQ(testsupport::describe(cell), item.name.empty() ? std::string("x3") : item.name + " | x3");
}

}  // namespace
