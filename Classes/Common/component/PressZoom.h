#pragma once
// The press zoom and release bounce of the game's touchable widgets: pressed,
// the node shrinks to its ratio in 0.05 s; released, it grows to 1.1 in
// 0.1 s and settles at 1.0 in 0.05 s. Each start stops the other.
namespace engine {
class Node;
}

namespace PressZoom {

constexpr int kPressActionTag = static_cast<int>(0xCCCB0001u);
constexpr int kBounceActionTag = static_cast<int>(0xCCCB0002u);

// Stops a running press zoom or release bounce of the node.
void stop(engine::Node* node);
// Stops either, then starts the press zoom to `ratio`.
void press(engine::Node* node, float ratio);
// Stops either, then starts the release bounce.
void bounce(engine::Node* node);

}  // namespace PressZoom
