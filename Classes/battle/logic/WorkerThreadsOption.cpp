/*
 * Turns the option's text into a count, with 0 standing for refusal, and words the message for
 * refused text.
 */
#include "battle/logic/WorkerThreadsOption.h"

#include <cerrno>
#include <cstdlib>

int WorkerThreadsOption::read(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  // strtol does not clear errno on success, so a leftover error would make a good number read as
  // 0.
  errno = 0;
  const long count = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || count < 1 || count > kMostThreads) return 0;
  return static_cast<int>(count);
}

std::string WorkerThreadsOption::refusal(const char* text) {
  const std::string takes = "--threads takes a number from 1 to " + std::to_string(kMostThreads);
  if (text == nullptr) return takes + "; none was given";
  return takes + ", not \"" + text + "\"";
}
