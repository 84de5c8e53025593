#pragma once
// A headless battle run from a fixed script: two players, waves of probe units
// entering every two seconds, echoed commands and frame markers arriving in
// irregular bursts, local commands, and wall-clock steps of varying length.
// Collects the state hash of every think tick.
#include <cstdint>
#include <vector>

struct TickHash {
  int32_t logicTime = 0;
  uint64_t hash = 0;
};

class ScriptedBattle {
 public:
  // Runs the script for the given battle time (ms) and returns every tick's hash.
  static std::vector<TickHash> run(int32_t battleMilliseconds);
};
