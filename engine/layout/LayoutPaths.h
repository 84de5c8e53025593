#pragma once
// The tall-screen rule of layout files: a screen that has a variant for
// windows at least twice as wide as high reads "<name>_X.ccbi" instead of
// "<name>.ccbi". There is no fallback: a missing variant fails its read.
#include <string>

#include "engine/base/Size.h"

namespace engine {

// True when the window is at least twice as wide as it is high (in points).
bool isTallWindow(const Size& windowSize);

// "ccbi/panel/HallMailUI/HallInfoUI.ccbi" -> "ccbi/panel/HallMailUI/HallInfoUI_X.ccbi".
// The "_X" goes before the extension of the file name (appended when it has none).
std::string tallLayoutVariant(const std::string& path);

// The path a screen reads: the tall variant when it has one and the window is tall.
std::string layoutPathForWindow(const std::string& path, bool hasTallVariant, const Size& windowSize);

}  // namespace engine
