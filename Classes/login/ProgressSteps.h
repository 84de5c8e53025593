#pragma once
// The login screens' stepped progress animations: one sequence on the bar
// under a tag, `count` draws each followed by a wait, and the marker's place
// along the bar, which stops 15 points before its right end.
#include <functional>

namespace engine {
class Node;
}

constexpr float kProgressMarkerEndInset = 15.0f;

// For i = 1 to count: draw(i), then `seconds`; nothing runs for a count below 1.
void runProgressSteps(engine::Node* bar, int tag, int count, float seconds, const std::function<void(int)>& draw);
// The marker's x for a fraction (0 to 1 and beyond) of a bar `width` long.
float progressMarkerX(float fraction, float width);
