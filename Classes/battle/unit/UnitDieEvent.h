#pragma once
// The data of the custom event "event_unit_die", dispatched synchronously by a
// dying unit that has an owner: the dead unit first, then its killer (null
// when unknown). Valid only during the dispatch.
class Unit;

constexpr const char* kEventUnitDie = "event_unit_die";

struct UnitDieEvent {
  Unit* dead = nullptr;
  Unit* killer = nullptr;
};
