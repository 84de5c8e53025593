#pragma once
// The `--threads N` option of the programs that play battles (the desktop
// host and tools/hashcheck): how many threads search each think tick's roads
// (BattleLogic::setDefaultWorkerThreads). N is a whole decimal number from 1
// to kMostThreads; more threads than that would only wait on each other.
#include <string>

class WorkerThreadsOption {
 public:
  static constexpr int kMostThreads = 64;

  // The count `text` names; 0 when it names none from 1 to kMostThreads
  // (null or empty, characters after the digits, too small or too large).
  static int read(const char* text);
  // Why `text` is refused, to follow the program's name:
  // "--threads takes a number from 1 to 64, not "3x"".
  static std::string refusal(const char* text);
};
