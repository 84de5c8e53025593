#pragma once
// The fuzz targets' check of a name or text that a reader keeps: it is
// already within the bound its reader cuts it to, so cutting it again keeps
// it whole (no more bytes or characters than the bound, no character split).
#include <cstdlib>
#include <string>

#include "foundation/TextBound.h"

namespace fuzzsupport {

// The bound of a text without a length of its own.
inline constexpr TextBound kUnspecifiedText{"fuzzed text", 0, TextBound::kUnspecifiedBytes};

inline void requireWithin(const std::string& text, const TextBound& bound) {
  if (bound.keptLength(text) != text.size()) std::abort();
}

}  // namespace fuzzsupport
