/*
 * Turns a move order for a selected group into one target tile per unit. A lone unit gets the
 * point itself, a compact group far enough from the point is shifted as it stands, and other
 * groups are turned to face +x, given slots row by row from the front, and turned back. The
 * remaining methods snap a point to the tile grid and arrange a selection by type or into rows.
 * Nothing is stored between calls, so they may come in any order.
 */
#include "battle/scene/GroupMoveTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/map/MapManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"
#include "foundation/LogicMath.h"
#include "foundation/MergeSort.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// Slots stand at least this far apart, plus the units' own width.
constexpr float kSmallestSlotRadius = 17.0f;
constexpr float kSlotGap = 28.0f;
// The hexagonal spiral: a ring's first slot lies this way from the slot before;
// each further side of six turns by 60 degrees.
constexpr float kRingEntryDegrees = -150.0f;
constexpr float kRingSideDegrees[6] = {-90.0f, -30.0f, 30.0f, 90.0f, 150.0f, 210.0f};

float distanceBetween(const engine::Vec2& a, const engine::Vec2& b) { return std::sqrt(squaredDistance(a, b)); }

engine::Vec2 roundedPoint(const engine::Vec2& point) { return {std::round(point.x), std::round(point.y)}; }

int32_t roundedInt(float value) { return logicmath::toInt(std::round(value)); }

float radiusOf(Unit* unit) {
  const Soldier* soldier = unit->asSoldier();
  return soldier != nullptr ? soldier->getRadius() : 0.0f;
}

// A step of the spiral, `length` long, `degrees` counter-clockwise from +x.
engine::Vec2 step(float degrees, float length) {
  const float radians = degrees * kRadiansPerDegree;
  return {logicmath::cosf(radians) * length, logicmath::sinf(radians) * length};
}

}  // namespace

// A unit of the group while slots are handed out.
struct GroupMoveTargets::Placing {
  Unit* unit = nullptr;
  engine::Vec2 rotated;
  engine::Vec2 slot;
};

// Snaps to the centre of the tile, or to its floored corner when large soldiers outnumber small
// ones. Tile (4.7, 9.2) becomes (4.5, 9.5) for mostly small soldiers, a tie or no soldiers at all,
// and (4, 9) for a large majority.
engine::Vec2 GroupMoveTargets::revisePosition(const engine::Vec2& point, const std::vector<Unit*>& units) const {
  const engine::Vec2 tile = map_.pointToTile(point);
  engine::Vec2 snapped(std::floor(tile.x), std::floor(tile.y));
  int small = 0;
  int large = 0;
  for (Unit* unit : units) {
    if (unit->getUnitClass() != kUnitClassSoldier) continue;
    if (radiusOf(unit) <= kLargeRadius) {
      ++small;
    } else {
      ++large;
    }
  }
  if (units.empty() || small >= large) snapped = snapped + engine::Vec2(0.5f, 0.5f);
  return map_.tileToPoint(snapped);
}

// The group may move without rearranging if the point lies at least the spread plus
// kKeepShapeMargin from the centroid and the units form one connected cluster. `units` must not be
// empty, as front() is read at once.
bool GroupMoveTargets::keepsShape(const std::vector<Unit*>& units, const engine::Vec2& centroid,
                                  const engine::Vec2& point) const {
  // The spread: how far the outermost units stand from the centroid.
  const engine::Vec2 first = units.front()->getPosition();
  engine::Vec2 leftmost = first;
  engine::Vec2 rightmost = first;
  engine::Vec2 lowest = first;
  engine::Vec2 highest = first;
  for (Unit* unit : units) {
    const engine::Vec2 position = unit->getPosition();
    if (position.x < leftmost.x) {
      leftmost = position;
    } else if (position.x > rightmost.x) {
      rightmost = position;
    }
    if (position.y < lowest.y) {
      lowest = position;
    } else if (position.y > highest.y) {
      highest = position;
    }
  }
  const float spread = std::max(std::max(distanceBetween(centroid, leftmost), distanceBetween(centroid, rightmost)),
                                std::max(distanceBetween(centroid, lowest), distanceBetween(centroid, highest)));
  if (distanceBetween(centroid, point) < spread + kKeepShapeMargin) return false;

  // One cluster: sweeps in list order, a unit within reach of any member
  // joining at once, until a sweep adds nobody.
  std::vector<Unit*> cluster = {units.front()};
  std::vector<Unit*> waiting(units.begin() + 1, units.end());
  std::vector<Unit*> stillWaiting;
  bool added = true;
  // Reach is passed along: with A near B and B near C, all three join even if A and C are far
  // apart. A unit left over is tried again, since later members may bring it within reach.
  while (added && !waiting.empty()) {
    added = false;
    stillWaiting.clear();
    for (Unit* unit : waiting) {
      const engine::Vec2 position = unit->getPosition();
      const bool near = std::any_of(cluster.begin(), cluster.end(), [&](Unit* member) {
        return distanceBetween(position, member->getPosition()) < kClusterReach;
      });
      if (near) {
        cluster.push_back(unit);
        added = true;
      } else {
        stillWaiting.push_back(unit);
      }
    }
    waiting.swap(stillWaiting);
  }
  return waiting.empty();
}

std::vector<engine::Vec2> GroupMoveTargets::formationSlots(size_t count, const engine::Vec2& front, float spacing,
                                                           bool formation) const {
  std::vector<engine::Vec2> slots;
  slots.reserve(count);
  if (formation) {
    // A grid of f columns (toward the target) by k rows, centred on the front point.
    const float root = std::sqrt(static_cast<float>(count));
    const float f = std::floor(root);
    const int columns = static_cast<int>(f);
    // Five units give f = 2 and 3 per column: 3 in front and 2 behind. Seven also give 3 per
    // column, so the seventh opens a third column at the back.
    const int perColumn = root == f ? columns : columns + 1;
    const float k = static_cast<float>(perColumn);
    for (size_t i = 0; i < count; ++i) {
      const float across = static_cast<float>(static_cast<int>(i) / perColumn);
      const float along = static_cast<float>(static_cast<int>(i) % perColumn);
      slots.emplace_back(front.x + spacing * (f - 1.0f) / 2.0f - spacing * across,
                         front.y + spacing * (k - 1.0f) / 2.0f - spacing * along);
    }
    return slots;
  }
  // A hexagonal spiral around the front point: ring j holds 6 j slots.
  slots.push_back(front);
  size_t ringFirst = 1;
  for (int ring = 1; slots.size() < count; ++ring) {
    const size_t ringSize = 6 * static_cast<size_t>(ring);
    for (size_t i = ringFirst; i < ringFirst + ringSize && slots.size() < count; ++i) {
      // Each slot is one step from the slot before it, so the order of appending matters. Ring 2
      // has the entry step, one step at -90 degrees and two on each of the other five sides, 12 in
      // all.
      float degrees = kRingEntryDegrees;
      if (i != ringFirst) {
        const size_t side = (i - ringFirst) / static_cast<size_t>(ring);
        degrees = kRingSideDegrees[std::min<size_t>(side, 5)];
      }
      slots.push_back(slots.back() + step(degrees, spacing));
    }
    ringFirst += ringSize;
  }
  return slots;
}

std::vector<MoveRecord> GroupMoveTargets::getMoveOperating(const std::vector<Unit*>& units, const engine::Vec2& point,
                                                           bool formation) const {
  std::vector<MoveRecord> records;
  if (units.empty()) return records;
  records.reserve(units.size());
  if (units.size() == 1) {
    records.push_back({units.front(), map_.pointToTile(point)});
    return records;
  }

  const float count = static_cast<float>(units.size());
  engine::Vec2 sum;
  for (Unit* unit : units) sum = sum + unit->getPosition();
  const engine::Vec2 centroid(sum.x / count, sum.y / count);
  const int32_t firstPriority = units.front()->getFormationPriority();
  const bool onePriority = std::all_of(units.begin(), units.end(),
                                       [&](Unit* unit) { return unit->getFormationPriority() == firstPriority; });

  // A formation order with mixed priorities skips this branch even for a compact group, because
  // its rows have to be filled by priority.
  if ((!formation || onePriority) && keepsShape(units, centroid, point)) {
    for (Unit* unit : units) {
      const engine::Vec2 position = unit->getPosition();
      const engine::Vec2 target(point.x + position.x - centroid.x, point.y + position.y - centroid.y);
      records.push_back({unit, map_.pointToTile(roundedPoint(target))});
    }
    return records;
  }

  // Turn the group so that its direction of travel points along +x.
  const float angle = getAngleDegrees(point, centroid) * kRadiansPerDegree;
  std::vector<Placing> waiting;
  waiting.reserve(units.size());
  float radiusSum = 0.0f;
  for (Unit* unit : units) {
    waiting.push_back({unit, Util_posRotateTransform(unit->getPosition(), angle, centroid), engine::Vec2()});
    radiusSum += std::max(radiusOf(unit), kSmallestSlotRadius);
  }
  // Radii of 10, 20 and 25 count as 17, 20 and 25; their mean of 20.67 rounds to 21, so the
  // spacing is 21 * 2 + 28 = 70.
  const float spacing = static_cast<float>(roundedInt(radiusSum / count) * 2) + kSlotGap;
  const engine::Vec2 front = Util_posRotateTransform(point, angle, centroid);

  std::vector<engine::Vec2> slots = formationSlots(units.size(), front, spacing, formation);
  std::vector<engine::Vec2> slotScratch;
  // The row split below compares neighbours only, so the slots of a row must be adjacent first;
  // descending x also puts the front row at the head.
  stableMergeSort(
      slots, [](const engine::Vec2& a, const engine::Vec2& b) { return a.x > b.x || (a.x == b.x && a.y > b.y); },
      slotScratch);

  // Rows: slots of the same rounded x, the row nearest the target first.
  std::vector<std::vector<engine::Vec2>> rows;
  for (size_t i = 0; i < slots.size(); ++i) {
    // Comparing rounded x keeps slots in one row when the spiral's sine and cosine steps leave
    // tiny differences.
    if (i == 0 || roundedInt(slots[i].x) != roundedInt(slots[i - 1].x)) rows.emplace_back();
    rows.back().push_back(slots[i]);
  }

  std::vector<Placing> placed;
  placed.reserve(units.size());
  std::vector<Placing> scratch;
  std::vector<Placing> row;
  // The remaining units are sorted afresh for each row, since who is ahead and how long the way
  // takes depend on that row's mean.
  for (const std::vector<engine::Vec2>& rowSlots : rows) {
    engine::Vec2 rowSum;
    for (const engine::Vec2& slot : rowSlots) rowSum = rowSum + slot;
    const float rowCount = static_cast<float>(rowSlots.size());
    const engine::Vec2 mean(rowSum.x / rowCount, rowSum.y / rowCount);
    const engine::Vec2 meanTile = map_.pointToTile(mean);
    // Time to the row: tile distance over the unit's speed.
    const auto timeOf = [&](const Placing& placing) {
      const float speed = placing.unit->getMoveSpeed();
      const float distance = distanceBetween(map_.pointToTile(placing.rotated), meanTile);
      // Infinite time for a unit without speed avoids a division by zero; it becomes the last
      // choice among units behind the row and the first among those ahead.
      return speed > 0.0f ? distance / speed : std::numeric_limits<float>::infinity();
    };
    const auto goesBefore = [&](const Placing& a, const Placing& b) {
      if (formation) {
        const int32_t priorityA = a.unit->getFormationPriority();
        const int32_t priorityB = b.unit->getFormationPriority();
        if (priorityA != priorityB) return priorityA < priorityB;
      }
      // Units already past the row come first, the one with the longest way back leading; units
      // behind follow, the quickest leading. Times of 3 and 5 ahead and 2 and 4 behind are taken
      // in the order 5, 3, 2, 4.
      const bool aheadA = a.rotated.x > mean.x;
      const bool aheadB = b.rotated.x > mean.x;
      if (aheadA != aheadB) return aheadA;
      return aheadA ? timeOf(a) > timeOf(b) : timeOf(a) < timeOf(b);
    };
    stableMergeSort(waiting, goesBefore, scratch);
    const size_t taken = std::min(rowSlots.size(), waiting.size());
    row.assign(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
    // Descending y matches the sort of the slots at equal x, so units tend to get a slot on their
    // own side of the row.
    stableMergeSort(
        row, [](const Placing& a, const Placing& b) { return a.rotated.y > b.rotated.y; }, scratch);
    for (size_t i = 0; i < row.size(); ++i) {
      row[i].slot = rowSlots[i];
      placed.push_back(row[i]);
    }
  }

  for (const Placing& placing : placed) {
    // The opposite angle about the same centroid undoes the first turn. Records come out row by
    // row, not in the order of `units`.
    const engine::Vec2 slot = Util_posRotateTransform(placing.slot, -angle, centroid);
    records.push_back({placing.unit, map_.pointToTile(roundedPoint(slot))});
  }
  return records;
}

// Each pass takes the type of the first remaining unit and pulls out all units of that type, so
// types A, B, A give {A, A} and {B}. Units keep their order inside a group.
std::vector<std::vector<Unit*>> GroupMoveTargets::getSelectSoldierClassify(const std::vector<Unit*>& units) {
  std::vector<std::vector<Unit*>> groups;
  std::vector<Unit*> remaining = units;
  while (!remaining.empty()) {
    const UnitType type = remaining.front()->getType();
    std::vector<Unit*> group;
    std::vector<Unit*> others;
    for (Unit* unit : remaining) {
      if (unit->getType() == type) {
        group.push_back(unit);
      } else {
        others.push_back(unit);
      }
    }
    groups.push_back(std::move(group));
    remaining.swap(others);
  }
  // A group holds at least the unit that opened it, so front() is valid; that unit's priority
  // stands for the whole group.
  if (groups.size() > 1) {
    Util_MergeSort(groups, 0, static_cast<int>(groups.size()) - 1,
                   [](const std::vector<Unit*>& a, const std::vector<Unit*>& b) {
                     return a.front()->getFormationPriority() < b.front()->getFormationPriority();
                   });
  }
  return groups;
}

// Gives at most `count` rows of up to `count` units, lowest turned y first and each row by
// ascending x. Turning about the origin is enough, since only the relative order of the positions
// matters.
std::vector<std::vector<Unit*>> GroupMoveTargets::getSoldierMatrixs(const std::vector<Unit*>& units, float angle,
                                                                   int count) {
  struct Turned {
    Unit* unit;
    engine::Vec2 position;
  };
  std::vector<Turned> turned;
  turned.reserve(units.size());
  for (Unit* unit : units) turned.push_back({unit, Util_posRotateTransform(unit->getPosition(), angle, engine::Vec2())});
  std::vector<std::vector<Unit*>> rows;
  // A negative count must stop here: cast to size_t it would become a huge row length.
  if (turned.empty() || count <= 0) return rows;
  Util_MergeSort(turned, 0, static_cast<int>(turned.size()) - 1,
                 [](const Turned& a, const Turned& b) { return a.position.y < b.position.y; });
  const size_t perRow = static_cast<size_t>(count);
  // Units beyond count * count, those with the highest turned y, are left out. With a count of 3,
  // 11 units keep 9, and 7 units give rows of 3, 3 and 1.
  const size_t kept = std::min(turned.size(), perRow * perRow);
  for (size_t start = 0; start < kept; start += perRow) {
    std::vector<Turned> row(turned.begin() + static_cast<std::ptrdiff_t>(start),
                            turned.begin() + static_cast<std::ptrdiff_t>(std::min(kept, start + perRow)));
    Util_MergeSort(row, 0, static_cast<int>(row.size()) - 1,
                   [](const Turned& a, const Turned& b) { return a.position.x < b.position.x; });
    rows.emplace_back();
    for (const Turned& entry : row) rows.back().push_back(entry.unit);
  }
  return rows;
}
