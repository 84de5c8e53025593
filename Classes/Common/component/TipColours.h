#pragma once
// The text colours and font shared by the queued text toasts.
#include "engine/render/Color4B.h"

namespace tipcolours {

constexpr const char* kSystemFont = "Helvetica";
constexpr engine::Color4B kSuccess{32, 245, 32, 255};
constexpr engine::Color4B kFailure{255, 67, 67, 255};

inline engine::Color4B textColour(bool isSuccess) { return isSuccess ? kSuccess : kFailure; }

}  // namespace tipcolours
