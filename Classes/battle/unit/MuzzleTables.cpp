/*
 * Holds the muzzle flash tables: for each art direction a rotation in degrees and a pixel offset
 * from the ground point. Each function builds its table on the first call and returns a reference
 * to that same table ever after. A table has nine entries per muzzle, for art directions 0 to 8,
 * and further muzzles follow in blocks of nine, so entry d of muzzle m sits at 9 * m + d.
 * Directions 9 to 15 have no entries of their own; MuzzleSparkInfo::filpX() derives them.
 */
#include "battle/unit/MuzzleTables.h"

#include <initializer_list>

namespace muzzletables {
namespace {

// A plain aggregate, so that a table row can be written as a bare triple. Whole numbers such as 90
// are accepted for the floats because they are constants that fit exactly.
struct Entry {
  float rotation;
  float x;
  float y;
};

// Keeps the order of the list, which is what gives each entry its direction and muzzle. The
// reserve makes one allocation do for the whole table.
std::vector<MuzzleSparkInfo> build(std::initializer_list<Entry> entries) {
  std::vector<MuzzleSparkInfo> table;
  table.reserve(entries.size());
  for (const Entry& e : entries) table.emplace_back(e.rotation, engine::Vec2(e.x, e.y));
  return table;
}

// The ground cannon's nine entries; both barrels share them.
constexpr Entry kApocalypseCannon[] = {{90, 0, 73},   {114, 25, 71}, {135, 47, 65},  {160, 72, 50}, {180, 85, 20},
                                       {199, 75, -7}, {220, 50, -23}, {240, 30, -30}, {270, 0, -33}};

}  // namespace

// The muzzle sits off the middle line: x is 9 in the first entry and -8 in the last, where the
// tank guns mostly have 0.
const std::vector<MuzzleSparkInfo>& americanSoldier() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 9, 79}, {115, 24, 74}, {134, 34, 68}, {154, 44, 58}, {180, 47, 42}, {197, 37, 29}, {219, 20, 22},
             {234, 8, 20}, {270, -8, 19}});
  return table;
}

// For direction 13 the art direction is 16 - 13 = 3, the entry {162, 55, 36}; mirrored by filpX()
// it becomes rotation 18 at (-55, 36).
const std::vector<MuzzleSparkInfo>& grizzlyTank() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 54}, {118, 20, 52}, {137, 36, 48}, {162, 55, 36}, {180, 64, 14}, {197, 58, -7}, {220, 39, -19},
             {244, 19, -25}, {270, 0, -26}});
  return table;
}

// Four blocks of nine, starting at entries 0, 9, 18 and 27. The blocks pair up: within a pair the
// first and last entries mirror each other in x, such as -6 and 6 at 90 degrees. The second pair
// uses the same rotations with its own offsets, so a change to one pair does not carry over to the
// other.
const std::vector<MuzzleSparkInfo>& flakTank() {
  static const std::vector<MuzzleSparkInfo> table = build({
      {90, -6, 68}, {103, -3, 69}, {117, 1, 68},  {131, 9, 66},  {147, 15, 61}, {159, 15, 56}, {168, 12, 52}, {173, 9, 50}, {270, 4, 49},
      {90, 6, 68},  {103, 11, 67}, {117, 14, 64}, {131, 16, 59}, {147, 15, 55}, {159, 11, 52}, {168, 6, 49},  {173, 1, 49}, {270, -4, 49},
      {90, -6, 68}, {103, -3, 69}, {117, 2, 68},  {131, 12, 65}, {147, 19, 56}, {159, 19, 50}, {168, 14, 46}, {173, 10, 44}, {270, 4, 42},
      {90, 6, 68},  {103, 11, 67}, {117, 15, 63}, {131, 20, 57}, {147, 19, 51}, {159, 15, 46}, {168, 8, 43},  {173, 2, 43}, {270, -4, 42},
  });
  return table;
}

// The shared nine entries go in twice, giving 18, so that entry 9 + d for the second muzzle exists
// and equals entry d. The loop is needed because build() takes an initializer list, which a named
// array cannot become.
const std::vector<MuzzleSparkInfo>& apocalypseTankGround() {
  static const std::vector<MuzzleSparkInfo> table = [] {
    std::vector<MuzzleSparkInfo> entries;
    for (int muzzle = 0; muzzle < 2; ++muzzle) {
      for (const Entry& e : kApocalypseCannon) entries.emplace_back(e.rotation, engine::Vec2(e.x, e.y));
    }
    return entries;
  }();
  return table;
}

// Unlike the ground cannon, the two muzzles have offsets of their own: they start at x -26 and 26
// and have changed sides by the last entry, at 27 and -27.
const std::vector<MuzzleSparkInfo>& apocalypseTankAir() {
  static const std::vector<MuzzleSparkInfo> table = build({
      {90, -26, 41}, {100, -20, 45}, {111, -14, 48}, {125, -2, 49}, {140, 17, 45}, {144, 27, 39}, {154, 30, 31}, {160, 29, 26}, {270, 27, 20},
      {90, 26, 41},  {100, 30, 36},  {111, 31, 31},  {125, 27, 23}, {140, 17, 13}, {144, 1, 11},  {154, -12, 13}, {160, -20, 15}, {270, -27, 20},
  });
  return table;
}

const std::vector<MuzzleSparkInfo>& armoredVehicle() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 1, 58}, {117, 10, 57}, {136, 18, 55}, {159, 27, 49}, {180, 30, 38}, {198, 28, 29}, {220, 19, 22},
             {240, 11, 20}, {270, 1, 19}});
  return table;
}

// The step of 22.5 degrees is 360 / 16, but only the second entry keeps to it here; the others
// have their own angles, so rotations cannot be computed from the direction.
const std::vector<MuzzleSparkInfo>& fireCar() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 70}, {112.5f, 16, 68}, {131, 28, 64}, {152, 40, 55}, {180, 45, 38}, {192, 39, 25}, {216, 27, 17},
             {238, 15, 15}, {270, 0, 13}});
  return table;
}

// Two muzzles of nine entries. At 180 degrees both have x 15 and differ only in y, 44 against 22,
// as the one lies behind the other in the side view.
const std::vector<MuzzleSparkInfo>& flyMan() {
  static const std::vector<MuzzleSparkInfo> table = build({
      {90, -13, 32}, {112.5f, -8, 39}, {135, 0, 38},  {157.5f, 5, 39},  {180, 15, 44}, {202.5f, 21, 39}, {225, -7, 20}, {247.5f, -14, 21}, {270, -18, 25},
      {90, 13, 32},  {112.5f, 23, 37}, {135, 24, 34}, {157.5f, 22, 30}, {180, 15, 22}, {202.5f, 7, 19},  {225, 23, 33}, {247.5f, 22, 30},  {270, 18, 25},
  });
  return table;
}

const std::vector<MuzzleSparkInfo>& mirageTank() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 63}, {117, 19, 61}, {137, 35, 57}, {159, 54, 44}, {180, 63, 23}, {200, 54, 5}, {223, 37, -8},
             {240, 22, -14}, {270, 0, -15}});
  return table;
}

// The offsets start at the ground point itself and y falls to -48, so no entry lies above that
// point.
const std::vector<MuzzleSparkInfo>& stealthFighter() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 0}, {112.5f, 10, -5}, {135, 16, -10}, {157.5f, 25, -21}, {180, 29, -30}, {202.5f, 26, -38},
             {225, 17, -45}, {247.5f, 11, -48}, {270, 0, -48}});
  return table;
}

const std::vector<MuzzleSparkInfo>& teslaTrooper() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 12, 66}, {112.5f, 25, 62}, {135, 32, 55}, {157.5f, 39, 45}, {180, 38, 32}, {202.5f, 28, 23},
             {225, 12, 16}, {247.5f, 1, 15}, {270, -11, 17}});
  return table;
}

const std::vector<MuzzleSparkInfo>& mutantBug() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 30}, {112.5f, 0, 30}, {135, 2, 30}, {157.5f, 0, 25}, {180, 0, 20}, {202.5f, 19, 3}, {225, 7, 1},
             {247.5f, 2, 3}, {270, 0, 2}});
  return table;
}

// Not interchangeable with robotGround(): here x runs from -33 to 33 over the nine directions,
// there from 32 to -30, so the two flashes appear on opposite sides.
const std::vector<MuzzleSparkInfo>& robotAir() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, -33, 122}, {104, -18, 127}, {119, -3, 130}, {132, 18, 127}, {144, 42, 115}, {153, 52, 100},
             {162, 51, 86}, {164, 45, 78}, {270, 33, 70}});
  return table;
}

const std::vector<MuzzleSparkInfo>& robotGround() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 32, 100}, {112.5f, 53, 91}, {135, 70, 80}, {157.5f, 83, 60}, {180, 76, 31}, {202.5f, 53, 10},
             {225, 20, 1}, {247.5f, -2, 0}, {270, -30, 4}});
  return table;
}

const std::vector<MuzzleSparkInfo>& lightTank() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 72}, {112.5f, 18, 68}, {135, 32, 65}, {157.5f, 46, 55}, {180, 53, 35}, {202.5f, 46, 20},
             {225, 30, 10}, {247.5f, 17, 7}, {270, 0, 5}});
  return table;
}

const std::vector<MuzzleSparkInfo>& heavyArmorTank() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 104}, {118, 33, 102}, {137, 54, 92}, {161, 80, 72}, {180, 92, 40}, {197, 80, 12}, {220, 54, -7},
             {239, 31, -14}, {270, 0, -17}});
  return table;
}

// The fifth entry has 166 degrees, not 180 as in many other tables. The place in the list decides
// the direction, not the angle.
const std::vector<MuzzleSparkInfo>& rocketCar() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 75}, {108, 13, 74}, {124, 21, 71}, {145, 33, 64}, {166, 44, 46}, {182, 35, 34}, {197, 23, 25},
             {224, 13, 22}, {270, 0, 21}});
  return table;
}

// Six muzzles take the two sides in turn: 0, 2 and 4 the left block, 1, 3 and 5 the right one.
// That makes 54 entries, and muzzle 3 starts at entry 27 with the right block.
const std::vector<MuzzleSparkInfo>& jFighter() {
  static const std::vector<MuzzleSparkInfo> table = [] {
    constexpr Entry kLeft[] = {{90, -33, 10}, {112.5f, -23, 20}, {135, -18, 19},  {157.5f, -8, 23}, {180, 17, 18},
                               {202.5f, 29, 14}, {225, 35, 8},   {247.5f, 36, 1}, {270, 33, -10}};
    constexpr Entry kRight[] = {{90, 33, 10},    {112.5f, 33, 4},    {135, 37, -3},    {157.5f, 29, -11}, {180, 17, -18},
                                {202.5f, -1, -22}, {225, -17, -19}, {247.5f, -24, -15}, {270, -33, -10}};
    std::vector<MuzzleSparkInfo> entries;
    for (int muzzle = 0; muzzle < 6; ++muzzle) {
      // Both arrays must keep the same length. Only then does the conditional yield an array the
      // loop can walk; with different lengths they would turn into pointers and this would not
      // compile.
      for (const Entry& e : muzzle % 2 == 0 ? kLeft : kRight) entries.emplace_back(e.rotation, engine::Vec2(e.x, e.y));
    }
    return entries;
  }();
  return table;
}

const std::vector<MuzzleSparkInfo>& mindController() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, -5, 95}, {117, 5, 94}, {136, 15, 92}, {159, 26, 89}, {180, 35, 78}, {198, 33, 68}, {220, 25, 62},
             {240, 17, 59}, {270, 5, 56}});
  return table;
}

const std::vector<MuzzleSparkInfo>& spacetimeMan() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 15, 60}, {112.5f, 32, 55}, {135, 45, 49}, {157.5f, 56, 36}, {180, 57, 15}, {202.5f, 45, -3},
             {225, 26, -13}, {247.5f, 9, -15}, {270, -14, -10}});
  return table;
}

// The offsets stay high above the ground point, with y between 77 and 98, while x never exceeds
// 21.
const std::vector<MuzzleSparkInfo>& prismTower() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{90, 0, 97}, {112.5f, 11, 98}, {135, 16, 98}, {157.5f, 19, 94}, {180, 21, 88}, {202.5f, 19, 82},
             {225, 16, 78}, {247.5f, 11, 78}, {270, 0, 77}});
  return table;
}

// Two rails of nine entries each, the second starting at entry 9. At 144 degrees they share x 24
// and differ in y, 67 against 45; by 270 degrees they have swapped the sides they had at 90.
const std::vector<MuzzleSparkInfo>& missiles() {
  static const std::vector<MuzzleSparkInfo> table = build({
      {90, -19, 75}, {107, -5, 77}, {123, 6, 76}, {134, 17, 74}, {144, 24, 67}, {153, 30, 60}, {157, 30, 53}, {162, 26, 46}, {270, 19, 40},
      {90, 19, 75},  {107, 29, 70}, {123, 33, 59}, {134, 31, 52}, {144, 24, 45}, {153, 15, 39}, {157, 4, 37},  {162, -8, 37}, {270, -19, 40},
  });
  return table;
}

// All entries put the flash on the ground point without rotation. There are still nine, so a
// lookup by art direction finds an entry as in the other tables.
const std::vector<MuzzleSparkInfo>& missileCenter() {
  static const std::vector<MuzzleSparkInfo> table =
      build({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  return table;
}

}  // namespace muzzletables
