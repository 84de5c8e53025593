// Prints the state hash of every think tick of the scripted headless battle,
// one line each: "<logic time> <hash>". Two builds agree on battle determinism
// when their outputs are identical.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "ScriptedBattle.h"
#include "UnitBattle.h"

int main(int argc, char** argv) {
  const int32_t milliseconds = argc > 1 ? std::atoi(argv[1]) : 60000;
  for (const TickHash& tick : ScriptedBattle::run(milliseconds)) {
    std::printf("%d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  // The battle of real units, its lines marked "u".
  for (const TickHash& tick : UnitBattle::run(milliseconds / 2)) {
    std::printf("u %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  return 0;
}
