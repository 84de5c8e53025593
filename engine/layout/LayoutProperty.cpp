/*
 * Splits a property name such as "title|2" into its base name and its control state.
 */
#include "engine/layout/LayoutProperty.h"

namespace engine {

int layoutPropertyState(const std::string& name) {
  const size_t bar = name.rfind('|');
  // Exactly one character may follow the bar: "title|2" gives 2, but "title|12" gives 0.
  if (bar == std::string::npos || bar + 2 != name.size()) return 0;
  const char state = name[bar + 1];
  return state >= '1' && state <= '3' ? state - '0' : 0;
}

std::string layoutPropertyBaseName(const std::string& name) {
  const size_t bar = name.rfind('|');
  return bar == std::string::npos ? name : name.substr(0, bar);
}

}  // namespace engine
