// The muzzle tables of the vehicles, aircraft and riflemen: every entry reaches
// `getMuzzleData` for its direction and muzzle, directions 9 to 15 mirror
// 16 - d, and the apocalypse tank picks its table by bullet id.
#include <gtest/gtest.h>

#include <vector>

#include "CombatTestKit.h"

namespace combattest {
namespace {

using engine::Vec2;

struct Spark {
  float rotation;
  float x;
  float y;
};

struct TableCase {
  UnitType type;
  int bulletId;  // the id asked for
  std::vector<std::vector<Spark>> muzzles;  // nine entries a muzzle
};

const std::vector<Spark> kApocalypseGround = {{90, 0, 73},   {114, 25, 71},  {135, 47, 65},  {160, 72, 50}, {180, 85, 20},
                                              {199, 75, -7}, {220, 50, -23}, {240, 30, -30}, {270, 0, -33}};

const std::vector<TableCase>& tableCases() {
  static const std::vector<TableCase> cases = {
      {unittype::kAmericanSoldier, kGun,
       {{{90, 9, 79}, {115, 24, 74}, {134, 34, 68}, {154, 44, 58}, {180, 47, 42}, {197, 37, 29}, {219, 20, 22},
         {234, 8, 20}, {270, -8, 19}}}},
      {unittype::kGrizzlyTank, kGun,
       {{{90, 0, 54}, {118, 20, 52}, {137, 36, 48}, {162, 55, 36}, {180, 64, 14}, {197, 58, -7}, {220, 39, -19},
         {244, 19, -25}, {270, 0, -26}}}},
      {unittype::kFlakTank, kGun,
       {{{90, -6, 68}, {103, -3, 69}, {117, 1, 68}, {131, 9, 66}, {147, 15, 61}, {159, 15, 56}, {168, 12, 52},
         {173, 9, 50}, {270, 4, 49}},
        {{90, 6, 68}, {103, 11, 67}, {117, 14, 64}, {131, 16, 59}, {147, 15, 55}, {159, 11, 52}, {168, 6, 49},
         {173, 1, 49}, {270, -4, 49}},
        {{90, -6, 68}, {103, -3, 69}, {117, 2, 68}, {131, 12, 65}, {147, 19, 56}, {159, 19, 50}, {168, 14, 46},
         {173, 10, 44}, {270, 4, 42}},
        {{90, 6, 68}, {103, 11, 67}, {117, 15, 63}, {131, 20, 57}, {147, 19, 51}, {159, 15, 46}, {168, 8, 43},
         {173, 2, 43}, {270, -4, 42}}}},
      {unittype::kApocalypseTank, 601, {kApocalypseGround, kApocalypseGround}},
      {unittype::kApocalypseTank, 602,
       {{{90, -26, 41}, {100, -20, 45}, {111, -14, 48}, {125, -2, 49}, {140, 17, 45}, {144, 27, 39}, {154, 30, 31},
         {160, 29, 26}, {270, 27, 20}},
        {{90, 26, 41}, {100, 30, 36}, {111, 31, 31}, {125, 27, 23}, {140, 17, 13}, {144, 1, 11}, {154, -12, 13},
         {160, -20, 15}, {270, -27, 20}}}},
      {unittype::kArmoredVehicle, kGun,
       {{{90, 1, 58}, {117, 10, 57}, {136, 18, 55}, {159, 27, 49}, {180, 30, 38}, {198, 28, 29}, {220, 19, 22},
         {240, 11, 20}, {270, 1, 19}}}},
      {unittype::kFireCar, kGun,
       {{{90, 0, 70}, {112.5f, 16, 68}, {131, 28, 64}, {152, 40, 55}, {180, 45, 38}, {192, 39, 25}, {216, 27, 17},
         {238, 15, 15}, {270, 0, 13}}}},
      {unittype::kFlyMan, kGun,
       {{{90, -13, 32}, {112.5f, -8, 39}, {135, 0, 38}, {157.5f, 5, 39}, {180, 15, 44}, {202.5f, 21, 39},
         {225, -7, 20}, {247.5f, -14, 21}, {270, -18, 25}},
        {{90, 13, 32}, {112.5f, 23, 37}, {135, 24, 34}, {157.5f, 22, 30}, {180, 15, 22}, {202.5f, 7, 19},
         {225, 23, 33}, {247.5f, 22, 30}, {270, 18, 25}}}},
      // The bomber and the airship use the base table: 90 + 22.5 d, no offset.
      {unittype::kBomber, kGun,
       {{{90, 0, 0}, {112.5f, 0, 0}, {135, 0, 0}, {157.5f, 0, 0}, {180, 0, 0}, {202.5f, 0, 0}, {225, 0, 0},
         {247.5f, 0, 0}, {270, 0, 0}}}},
      {unittype::kAirShip, kGun,
       {{{90, 0, 0}, {112.5f, 0, 0}, {135, 0, 0}, {157.5f, 0, 0}, {180, 0, 0}, {202.5f, 0, 0}, {225, 0, 0},
         {247.5f, 0, 0}, {270, 0, 0}}}},
  };
  return cases;
}

class MuzzleTableFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    gunRow(601);
    gunRow(602);
    for (const TableCase& c : tableCases()) {
      if (CFGUnit::getConfig(c.type) == nullptr) soldierRow(c.type);
    }
    for (CFGUnit& row : CFGUnit::array) {
      if (row.id != unittype::kApocalypseTank) continue;
      row.groundBulletId = 601;
      row.airBulletId = 602;
    }
  }
};

// Each entry for directions 0 to 8, and its mirror for 16 - d: rotation
// 180 - r, offset (-x, y); the offsets scale with the logical scale above
// the unit's height.
TEST_F(MuzzleTableFixture, EveryEntryAndItsMirror) {
  for (const TableCase& c : tableCases()) {
    Unit* unit = born(c.type, west, Vec2(10.0f, 10.0f));
    ASSERT_NE(unit, nullptr);
    const Vec2 base = unit->getPosition();
    const float scale = unit->getLogicalScale();
    const float lift = static_cast<float>(unit->getHeight()) * scale;
    for (size_t m = 0; m < c.muzzles.size(); ++m) {
      for (int16_t d = 0; d <= 15; ++d) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " bullet " << c.bulletId << " muzzle " << m
                                        << " direction " << d);
        const Spark& s = c.muzzles[m][static_cast<size_t>(d <= 8 ? d : 16 - d)];
        const float rotation = d <= 8 ? s.rotation : 180.0f - s.rotation;
        const float x = d <= 8 ? s.x : -s.x;
        const MuzzleData data = unit->getMuzzleData(c.bulletId, d, static_cast<int>(m));
        EXPECT_FLOAT_EQ(data.rotation, rotation);
        EXPECT_FLOAT_EQ(data.position.x, base.x + x * scale);
        EXPECT_FLOAT_EQ(data.position.y, base.y + lift + s.y * scale);
      }
    }
  }
}

// The apocalypse tank answers nothing for a bullet that is none of its own:
// the flash sits on the unit's point with no rotation.
TEST_F(MuzzleTableFixture, TheApocalypseTankHasNoTableForAStrangeBullet) {
  Unit* tank = born(unittype::kApocalypseTank, west, Vec2(10.0f, 10.0f));
  EXPECT_TRUE(tank->getMuzzleArray(kGun).empty());
  EXPECT_EQ(tank->getMuzzleArray(601).size(), 18u);
  EXPECT_EQ(tank->getMuzzleArray(602).size(), 18u);
  const MuzzleData data = tank->getMuzzleData(kGun, 3, 0);
  EXPECT_FLOAT_EQ(data.rotation, 0.0f);
  EXPECT_FLOAT_EQ(data.position.x, tank->getPosition().x);
}

}  // namespace
}  // namespace combattest
