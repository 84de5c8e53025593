// The hit-point bars: the soldier's continuous bar and the building's cells,
// drawn from the pictures of a unit folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/unit/HPBar.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/PictureFrames.h"

namespace {

using engine::RefPtr;
using testsupport::addFrame;

// A bar is built for a folder name and picks its pictures by name from that folder, so the frames
// registered in SetUp must be in the cache before a test calls HPBar::create.
class HPBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The background sizes feed the expected numbers: the soldier bar takes its height of 8 from
    // here but its width of 52 from the create call, while the building bar, created with width 0,
    // takes the whole 160 x 12.
    addFrame("bar/append/hp_bg.png", 40, 8);
    addFrame("bar/append/hp1.png", 8, 6);
    addFrame("bar/append/hp2.png", 8, 6);
    addFrame("bar/append/hp3.png", 8, 6);
    addFrame("tower/append/hp_bg.png", 160, 12);
    addFrame("tower/append/hp1.png", 9, 8);
    addFrame("tower/append/hp2.png", 9, 8);
    addFrame("tower/append/hp3.png", 9, 8);
  }
  // The RefPtr locals of a test are gone before TearDown runs, so the drain drops what the pool
  // still holds and nothing lives on into the next test.
  void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }

  // The cast is unchecked, so pass a bar created as kSoldierBar.
  static float foregroundWidth(const HPBar& bar) {
    return static_cast<const HPBarSoldier&>(bar).getForeground()->getPreferredSize().width;
  }

  // The cells of a building bar: every child but the background.
  static std::vector<engine::Sprite*> cells(const HPBar& bar) {
    std::vector<engine::Sprite*> found;
    const engine::Sprite* background = static_cast<const HPBarBuilding&>(bar).getBackground();
    // Children are kept in the order of the bar's own list; the building test relies on that order
    // running from left to right.
    for (engine::Node* child : bar.getChildren()) {
      if (child != background) found.push_back(static_cast<engine::Sprite*>(child));
    }
    return found;
  }
};

TEST_F(HPBarTest, SoldierBarFollowsTheHpAndKeepsItsLookAtZero) {
  RefPtr<HPBar> bar = HPBar::create(HPBar::kSoldierBar, 52, "bar", false);
  ASSERT_NE(bar.get(), nullptr);
  EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar->getContentSize(), engine::Size(52, 8));
  EXPECT_TRUE(bar->isCascadeOpacityEnabled());
  const auto* soldierBar = static_cast<HPBarSoldier*>(bar.get());
  // Anchored at its left edge 3 px inside the bar, the foreground grows to the right. At full hp
  // it is 46 wide, which leaves 3 px on the other side too: 52 - 3 - 3.
  EXPECT_EQ(soldierBar->getForeground()->getPosition(), engine::Vec2(3, 4));
  EXPECT_EQ(soldierBar->getForeground()->getAnchorPoint(), engine::Vec2(0, 0.5f));

  bar->setHpMax(200);
  bar->setHp(100);
  EXPECT_FLOAT_EQ(foregroundWidth(*bar), 1.0f) << "nothing is drawn before update";
  bar->update();
  // 100 of 200 hp is half of the full 46 px.
  EXPECT_FLOAT_EQ(foregroundWidth(*bar), 23.0f);

  bar->setHp(0);
  bar->update();
  EXPECT_FLOAT_EQ(foregroundWidth(*bar), 23.0f) << "a dead unit's bar keeps its last width";

  // Without the clamp the width would be 500 / 200 x 46 = 115, far outside the bar.
  bar->setHp(500);
  bar->update();
  EXPECT_FLOAT_EQ(foregroundWidth(*bar), 46.0f);
  EXPECT_EQ(bar->getHp(), 200) << "stored back clamped";
}

TEST_F(HPBarTest, SoldierBarPicturesByAlliance) {
  RefPtr<HPBar> ally = HPBar::create(HPBar::kSoldierBar, 52, "bar", false);
  RefPtr<HPBar> enemy = HPBar::create(HPBar::kSoldierBar, 52, "bar", true);
  EXPECT_EQ(static_cast<HPBarSoldier*>(ally.get())->getForeground()->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("bar/append/hp1.png"));
  EXPECT_EQ(static_cast<HPBarSoldier*>(enemy.get())->getForeground()->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("bar/append/hp2.png"));
  EXPECT_TRUE(enemy->isEnemy());
}

TEST_F(HPBarTest, BuildingBarDrawsCellsByRatio) {
  // Worked through: 700 of 1000 rounds to 7 cells and one more makes 8; 1 hp rounds to 0 and still
  // shows one; full hp stays at 10 instead of 11; 0 hp shows none.
  struct Case {
    int hp;
    size_t cells;
    const char* colour;
  };
  // 160 px: 10 cells; one more than round(ratio x 10) until the bar is full.
  const Case cases[] = {{1000, 10, "hp1.png"}, {700, 8, "hp1.png"}, {500, 6, "hp2.png"},
                        {300, 4, "hp3.png"},   {1, 1, "hp3.png"},   {0, 0, ""}};
  RefPtr<HPBar> bar = HPBar::create(HPBar::kBuildingBar, 0, "tower", false);
  ASSERT_NE(bar.get(), nullptr);
  EXPECT_EQ(bar->getContentSize(), engine::Size(160, 12));
  bar->setHpMax(1000);
  // One bar goes through the rows from full to empty, so an update must also take away cells that
  // an earlier one drew.
  for (const Case& c : cases) {
    bar->setHp(c.hp);
    bar->update();
    const std::vector<engine::Sprite*> drawn = cells(*bar);
    ASSERT_EQ(drawn.size(), c.cells) << "hp " << c.hp;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i]->getSpriteFrame(),
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(std::string("tower/append/") + c.colour));
      // Cells are 9 px wide and start every 13 px from 15, a gap of 4. Centres therefore run from
      // 19.5 for the first to 136.5 for the tenth.
      EXPECT_FLOAT_EQ(drawn[i]->getPosition().x, 15.0f + 13.0f * static_cast<float>(i) + 4.5f);
      EXPECT_FLOAT_EQ(drawn[i]->getPosition().y, 6.0f);
    }
  }
}

TEST_F(HPBarTest, EnemyBuildingCellsAreRedAndUnknownTypesGiveNoBar) {
  RefPtr<HPBar> bar = HPBar::create(HPBar::kBuildingBar, 0, "tower", true);
  bar->setHpMax(100);
  bar->setHp(100);
  bar->update();
  const std::vector<engine::Sprite*> drawn = cells(*bar);
  ASSERT_EQ(drawn.size(), 10u);
  // At full hp an own building shows hp1; the enemy's shows hp3, the picture an own building gets
  // when low.
  EXPECT_EQ(drawn[0]->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("tower/append/hp3.png"));
  EXPECT_EQ(HPBar::create(static_cast<HPBar::BarType>(3), 52, "bar", false), nullptr);
}

}  // namespace
