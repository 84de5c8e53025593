// The minimap in a live battle: its unit blocks and their colours, the tap
// that moves the camera, the long press that sends an attack-move, the
// touches it swallows and the ones a popup takes first, and the notices it
// plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "LiveSceneKit.h"
#include "battle/logic/BattleSound.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/TextureSprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/sprite/Sprite.h"
#include "support/ToastProbe.h"

namespace {

using namespace scenetest;

// The request id that attackMoves() counts among the recorded requests.
constexpr int32_t kAttackMoveRequest = 70110;

class BattleMiniMapTest : public LiveSceneFixture {
 protected:
  // The fog is switched on here, before each test calls startBattle() itself, because the tests of
  // hidden enemies need units out of sight.
  void SetUp() override {
    LiveSceneFixture::SetUp();
    fogOn = true;
  }
  BattleMiniMap& miniMap() const { return *scene->getMiniMap(); }
  // The texture's colour at a tile (the texture holds one pixel a tile).
  engine::Color4B blockAt(int x, int y) const {
    const TextureSprite& blocks = *miniMap().getUnitTexture();
    // Tile y goes up while the texture's rows run from the top down, so y is flipped; each pixel
    // takes four bytes. In a texture of 100 by 100, tile (2, 3) is at (2 + 96 * 100) * 4 = 38408.
    // The tile must lie inside the texture.
    const size_t at = static_cast<size_t>(x + (blocks.getPixelsHigh() - 1 - y) * blocks.getPixelsWide()) * 4;
    const std::vector<uint8_t>& data = blocks.getData();
    return engine::Color4B(data[at], data[at + 1], data[at + 2], data[at + 3]);
  }
  // The tiles of the texture that show `colour`.
  int blocksOf(const engine::Color4B& colour) const {
    int count = 0;
    // The width serves for both directions, so the texture is taken to be square.
    const int n = miniMap().getUnitTexture()->getPixelsWide();
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) count += blockAt(x, y) == colour ? 1 : 0;
    }
    return count;
  }
  static engine::Color4B colourOf(const BattlePlayer& player) {
    // Player colours have no alpha. It is set to 255 because blockAt() returns all four channels
    // and the comparison needs them equal.
    const engine::Color3B colour = Unit::getColorByColorId(player.getColor());
    return engine::Color4B(colour.r, colour.g, colour.b, 255);
  }
  // Where a point of the minimap (its own coordinates) is on the screen.
  engine::Vec2 screenOfMiniMap(const engine::Vec2& nodePoint) const {
    return miniMap().convertToWorldSpace(nodePoint);
  }
  // In the minimap's own coordinates. The map square need not start at the box's corner, so its
  // origin is added; touches need the result passed through screenOfMiniMap().
  engine::Vec2 mapRectCentre() const {
    const engine::Rect& rect = miniMap().getMapRect();
    return engine::Vec2(rect.origin.x + rect.size.width / 2.0f, rect.origin.y + rect.size.height / 2.0f);
  }
  // The tests compare this before and after a touch to tell whether the camera moved.
  engine::Vec2 offset() const { return scene->getMapView()->getContentOffset(); }
  int attackMoves() const {
    int count = 0;
    for (int32_t id : requestIds()) count += id == kAttackMoveRequest ? 1 : 0;
    return count;
  }
};

TEST_F(BattleMiniMapTest, AOneTileSoldierDrawsThreeByThreeARefineryFourByFourInItsOwnersColourWhiteWhenSelected) {
  startBattle();
  // A failed ASSERT inside startBattle() only leaves that function. The test has to stop here
  // itself before it uses a scene that may not be there.
  if (HasFatalFailure()) return;
  // The picture is the map row's (1), not the map file's (1001).
  EXPECT_EQ(miniMap().getMapId(), kLiveMap);
  play(0.6);
  const Unit* rifleman = unitOf(kOwn, kRifleman, 0);
  const Unit* refinery = unitOf(kOwn, kRefinery);
  const engine::Color4B own = colourOf(*rifleman->getPlayer());
  // The block rect is in tiles and may start at a fraction of one; floor gives the whole tile of
  // its lowest x and y.
  const auto corner = [](const Unit* unit) {
    const engine::Rect rect = unit->getBlockRect();
    return std::pair<int, int>(static_cast<int>(std::floor(rect.origin.x)), static_cast<int>(std::floor(rect.origin.y)));
  };
  const auto [sx, sy] = corner(rifleman);
  // The soldier's block reaches one tile out on both sides of its corner tile, sx - 1 to sx + 1,
  // so sx - 2 and sx + 2 must show something else.
  for (int x = sx - 1; x <= sx + 1; ++x) {
    for (int y = sy - 1; y <= sy + 1; ++y) EXPECT_EQ(blockAt(x, y), own) << "soldier " << x << "," << y;
  }
  EXPECT_NE(blockAt(sx - 2, sy), own);
  EXPECT_NE(blockAt(sx + 2, sy), own);
  const auto [rx, ry] = corner(refinery);
  // The refinery's block starts at its corner and is not widened: rx to rx + 3. The tiles just
  // outside, at rx - 1 and rx + 4, mark its edges.
  for (int x = rx; x < rx + 4; ++x) {
    for (int y = ry; y < ry + 4; ++y) EXPECT_EQ(blockAt(x, y), own) << "refinery " << x << "," << y;
  }
  EXPECT_NE(blockAt(rx - 1, ry), own);
  EXPECT_NE(blockAt(rx + 4, ry + 3), own);

  driver->select({unitOf(kOwn, kRifleman, 0)});
  // The texture is read again only after more play, so that the new selection can reach it.
  play(0.6);
  EXPECT_EQ(blockAt(sx, sy), engine::Color4B(255, 255, 255, 255));
}

TEST_F(BattleMiniMapTest, AnEnemyBuildingInTheFogShowsOnlyWhileItsOwnerIsExposed) {
  startBattle();
  if (HasFatalFailure()) return;
  play(0.6);
  const engine::Color4B enemyRed(177, 4, 6, 255);
  const Unit* barrack = unitOf(kEnemy, kBarrack);
  // The barrack must really be hidden, or the checks below would say nothing about exposure.
  ASSERT_FALSE(barrack->isVisible());
  const engine::Rect rect = barrack->getBlockRect();
  // One tile in from the corner, so the tile read lies inside the block and not on its edge.
  const int x = static_cast<int>(std::floor(rect.origin.x)) + 1;
  const int y = static_cast<int>(std::floor(rect.origin.y)) + 1;
  EXPECT_NE(blockAt(x, y), enemyRed);
  scene->getBattleLogic()->getPlayer(kEnemy)->setExposeMiniMap(true);
  play(0.6);
  EXPECT_EQ(blockAt(x, y), enemyRed);
  // The enemy rifleman in the fog stays off the minimap.
  EXPECT_EQ(blocksOf(enemyRed), 9);
}

TEST_F(BattleMiniMapTest, HoldingOneSecondSendsOneAttackMoveAndTheReleaseLeavesTheCamera) {
  startBattle();
  if (HasFatalFailure()) return;
  driver->select({unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1)});
  // Drops what was recorded so far, so that the counts below belong to this touch alone.
  requests.clear();
  const engine::Vec2 camera = offset();
  const engine::Vec2 at = screenOfMiniMap(mapRectCentre() + engine::Vec2(20.0f, -10.0f));
  touches().touchBegan(7, at);
  // Holds the finger just past the one second the long press needs. The order must come from the
  // hold, and the release after it must add neither a second order nor a scroll.
  play(1.1);
  touches().touchEnded(7, at);
  play(0.1);
  EXPECT_EQ(attackMoves(), 1);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(offset(), camera);
  EXPECT_TRUE(miniMap().isLongPress());

  // With no movable unit of the player selected: nothing, and still no scroll.
  units().unSelectAllUnits();
  requests.clear();
  touches().touchBegan(7, at);
  // The hold still counts as a long press though it has nobody to send, so the release does not
  // turn into a tap that moves the camera.
  play(1.1);
  touches().touchEnded(7, at);
  play(0.1);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(offset(), camera);
}

TEST_F(BattleMiniMapTest, AMoveOfMoreThanFiveAndAHalfPointsCancelsTheLongPressAndTheReleaseScrolls) {
  startBattle();
  if (HasFatalFailure()) return;
  driver->select({unitOf(kOwn, kRifleman, 0)});
  requests.clear();
  const engine::Vec2 camera = offset();
  const engine::Vec2 at = screenOfMiniMap(mapRectCentre());
  // 5 points is no move; 6 is.
  touches().touchBegan(7, at);
  // (3, 4) is 5 points long, under the limit of 5.5, so the hold goes on and sends its order. The
  // (6, 0) further down is over the limit and ends it.
  touches().touchMoved(7, at + engine::Vec2(3.0f, 4.0f));
  play(1.1);
  touches().touchEnded(7, at + engine::Vec2(3.0f, 4.0f));
  EXPECT_EQ(attackMoves(), 1);
  requests.clear();
  touches().touchBegan(7, at);
  touches().touchMoved(7, at + engine::Vec2(6.0f, 0.0f));
  play(1.1);
  touches().touchEnded(7, at + engine::Vec2(6.0f, 0.0f));
  play(0.1);
  EXPECT_TRUE(requests.empty());
  EXPECT_NE(offset(), camera);
  // The map point under the release is in the middle of the screen now.
  const engine::Vec2 target = miniMap().mapPointOf(miniMap().convertToNodeSpace(at + engine::Vec2(6.0f, 0.0f)));
  // The release point is taken from screen to minimap to map, and must match the map point now at
  // the screen's centre to within one point.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 middle = scene->screenToMap(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
  EXPECT_NEAR(middle.x, target.x, 1.0f);
  EXPECT_NEAR(middle.y, target.y, 1.0f);
}

TEST_F(BattleMiniMapTest, ATapInTheBoxOutsideTheMapSquareIsSwallowedAndAPopupTakesTouchesFirst) {
  startBattle();
  if (HasFatalFailure()) return;
  // A box wider than the square leaves a margin beside the map.
  miniMap().initMiniMap(400, 290);
  ASSERT_GT(miniMap().getMapRect().origin.x, 20.0f);
  driver->select({unitOf(kOwn, kRifleman, 0)});
  requests.clear();
  const engine::Vec2 camera = offset();
  // A tap that reached the map could change the selection as well as send an order, so both are
  // checked.
  const size_t selected = units().getSelectedUnits().size();
  const engine::Vec2 margin = screenOfMiniMap(engine::Vec2(10.0f, 145.0f));
  touches().tap(margin, 7);
  play(0.5);
  EXPECT_TRUE(requests.empty());  // the map under it heard no tap
  EXPECT_EQ(offset(), camera);
  EXPECT_EQ(units().getSelectedUnits().size(), selected);

  // A popup over the whole screen in the scene's UI layer.
  engine::Layer* popup = engine::Layer::create();
  engine::TouchListener* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  int popupTouches = 0;
  // The count is raised before it is compared, so the result is true for each touch: the popup
  // claims it, and as a swallowing listener keeps it from those behind.
  listener->onTouchBegan = [&popupTouches](engine::Touch*, engine::TouchEvent*) { return ++popupTouches > 0; };
  touches().addListenerWithSceneGraphPriority(listener, popup);
  scene->getUILayer()->addChild(popup);
  touches().tap(screenOfMiniMap(mapRectCentre()), 7);
  play(0.1);
  // The popup got the tap once, and the unmoved camera shows that the minimap did not get it too.
  EXPECT_EQ(popupTouches, 1);
  EXPECT_EQ(offset(), camera);
}

// --- Notices -----------------------------------------------------------------

struct NoticeCase {
  const char* name;
  int type;
  bool effect;
  const char* toastKey;  // empty: none
  bool rally;
};

// Adds the table row to the live battle fixture, so each notice type runs in a battle of its own.
class BattleMiniMapNoticeTest : public BattleMiniMapTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(BattleMiniMapNoticeTest, ANoticePlacesItsEffectWithItsToastAndSound) {
  startBattle();
  if (HasFatalFailure()) return;
  const NoticeCase& notice = GetParam();
  engine::Node* content = miniMap().getContentNode();
  const size_t children = content->getChildren().size();
  // Sounds and toasts are kept outside the scene and may hold earlier entries, so the test
  // compares with the state before the notice and not with zero.
  const int64_t rallyBefore = BattleSound::instance(true)->getPlayTime(BattleMiniMap::kRallySound);
  const size_t toastsBefore = testsupport::toastRecords().size();
  // As the battle link hands a team notice on.
  scene->showNoticeInMap(engine::Vec2(50.0f, 50.0f), notice.type, kOwn);
  EXPECT_EQ(content->getChildren().size(), children + (notice.effect ? 1 : 0));
  if (notice.effect) {
    // A new effect is added last among the content's children.
    const engine::Node* effect = content->getChildren().back();
    EXPECT_EQ(effect->getPosition(), BattleMiniMap::toMiniMap(map().tileToPoint(engine::Vec2(50.0f, 50.0f))));
    // The effect is scaled by the inverse of the minimap's scale, which cancels the shrinking of
    // the content it sits in: at a scale of 0.25 it would be 4.
    EXPECT_FLOAT_EQ(effect->getScaleX(), 1.0f / miniMap().getMiniMapScale());
  }
  const std::vector<_MessageInfo> toasts = testsupport::toastRecords();
  if (notice.toastKey[0] != '\0') {
    ASSERT_EQ(toasts.size(), toastsBefore + 1);
    // The newest toast is read from the front of the records.
    EXPECT_EQ(toasts.front().type, _MessageInfo::Type_Notice);
    EXPECT_EQ(toasts.front().iconId, notice.type);
    EXPECT_EQ(toasts.front().text, LanguageManager::instance(true)->getLanguage(notice.toastKey));
  } else {
    EXPECT_EQ(toasts.size(), toastsBefore);
  }
  // The play time must move on for the muster notice and stay as it was for the others.
  EXPECT_EQ(BattleSound::instance(true)->getPlayTime(BattleMiniMap::kRallySound) > rallyBefore, notice.rally);
  // Effects go by themselves: a layout after its timeline, the fight after 5.5 s.
  play(6.0);
  EXPECT_EQ(content->getChildren().size(), children);
}

// Types 1 to 8 place an effect, and 0 and 9, on either side of them, do nothing. Only 1 to 3 bring
// a toast, and only 3 plays the rally sound.
INSTANTIATE_TEST_SUITE_P(
    Types, BattleMiniMapNoticeTest,
    ::testing::Values(NoticeCase{"none", 0, false, "", false}, NoticeCase{"attack", 1, true, "Sys_Tip_10", false},
                      NoticeCase{"help", 2, true, "Sys_Tip_11", false}, NoticeCase{"muster", 3, true, "Sys_Tip_12", true},
                      NoticeCase{"battle", 4, true, "", false}, NoticeCase{"fighting", 5, true, "", false},
                      NoticeCase{"warning", 6, true, "", false}, NoticeCase{"recovery", 7, true, "", false},
                      NoticeCase{"produce", 8, true, "", false}, NoticeCase{"unknown", 9, false, "", false}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(BattleMiniMapTest, TheFightingNoticeStaysFiveSecondsThenFadesForHalfASecond) {
  startBattle();
  if (HasFatalFailure()) return;
  engine::Node* content = miniMap().getContentNode();
  scene->showNoticeInMap(engine::Vec2(50.0f, 50.0f), NoticeType_Fighting, kOwn);
  engine::Node* effect = content->getChildren().back();
  ASSERT_NE(dynamic_cast<engine::Sprite*>(effect), nullptr);
  // The times add up: 4.9 s is just before the fade, 5.25 s is in the middle of it, and 5.65 s is
  // past its end at 5.5 s.
  play(4.9);
  EXPECT_EQ(effect->getParent(), content);
  EXPECT_EQ(effect->getOpacity(), 255);
  play(0.35);
  EXPECT_LT(effect->getOpacity(), 255);
  play(0.4);
  // Only the address is compared, since the sprite may already be freed.
  EXPECT_EQ(content->getChildren().back() == effect, false);
}

TEST_F(BattleMiniMapTest, TheNoticeSignalPlaysItsNoticeUnlessTheBattleIsARecording) {
  startBattle();
  if (HasFatalFailure()) return;
  engine::Node* content = miniMap().getContentNode();
  const size_t children = content->getChildren().size();
  // The signal carries its numbers as text and is handed over by address. The effect is looked for
  // right after the dispatch, with no frame played in between.
  std::map<std::string, std::string> signal{{"nt", "4"}, {"tileX", "50"}, {"tileY", "51"}};
  engine::EventDispatcher& events = *engine::Director::getInstance()->getEventDispatcher();
  events.dispatchCustomEvent(BattlePlayer::kNoticeSignalEvent, &signal);
  ASSERT_EQ(content->getChildren().size(), children + 1);
  EXPECT_EQ(content->getChildren().back()->getPosition(),
            BattleMiniMap::toMiniMap(map().tileToPoint(engine::Vec2(50.0f, 51.0f))));
  // Type 0 is the signal for no notice: the count must stay at the one effect added above.
  std::map<std::string, std::string> none{{"nt", "0"}, {"tileX", "50"}, {"tileY", "51"}};
  events.dispatchCustomEvent(BattlePlayer::kNoticeSignalEvent, &none);
  EXPECT_EQ(content->getChildren().size(), children + 1);
}

}  // namespace

namespace {

using namespace scenetest;

TEST_F(BattleMiniMapTest, APlayersPositionFlashesOnTheMiniMapForNineSecondsAndLeavesTheCamera) {
  startBattle();
  if (HasFatalFailure()) return;
  engine::Node* content = miniMap().getContentNode();
  const engine::Vec2 camera = offset();
  // showPlayerPosition() takes a point of the map, where showNoticeInMap() is given a tile.
  const engine::Vec2 base = unitOf(kOwn, kRefinery)->getPosition();
  // As the logic shows the bases at the reveal.
  scene->showPlayerPosition(base);
  engine::Node* marker = content->getChildren().back();
  EXPECT_EQ(marker->getPosition(), BattleMiniMap::toMiniMap(base));
  // The marker starts large and shrinks from 1.6 to 0.35 within the first 0.3 s, which draws the
  // eye to the place.
  EXPECT_FLOAT_EQ(marker->getScaleX(), 1.6f);
  play(0.3);
  EXPECT_FLOAT_EQ(marker->getScaleX(), 0.35f);
  // 8.3 s after the start the marker is still there; the next step brings it to 9.5 s, past its
  // nine seconds.
  play(8.0);
  EXPECT_EQ(marker->getParent(), content);
  play(1.2);
  EXPECT_NE(content->getChildren().back(), marker);
  EXPECT_EQ(offset(), camera);
}

}  // namespace
