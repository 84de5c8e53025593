#pragma once
// Registered frames standing in for the art of picture tests, and the stepping
// of actions on nodes that stand on no running stage.
#include <string>
#include <vector>

namespace engine {
class ActionManager;
class Node;
class Sprite;
}  // namespace engine

namespace testsupport {

// Registers a plain white frame of width x height pixels under the name. A
// frame already registered under it is kept, so sprites showing it still do.
void addFrame(const std::string& name, int width = 4, int height = 4);
// Frames 0 .. count-1 of a name pattern whose "%d" stands for the index.
void addFrames(const std::string& pattern, int count, int width = 4, int height = 4);
// The battle HUD's pictures that fingers land on (the card tabs and the build
// cards) are not packaged: without a size every card of a panel would lie on
// one point, and a touch meant for one card would reach the one drawn on top.
// Plain frames of the art's sizes stand in for them.
void addHudTouchStandIns();
// The drawing-design page's designing effect is not packaged either: its
// loop of frames "DrawingDesignUI_designingEffect/%d.png" gets plain frames
// of the cell's size.
constexpr int kDesignEffectFrames = 6;
void addDesignEffectStandIns();
// Whether the sprite shows the frame registered under the name.
bool shows(const engine::Sprite* sprite, const std::string& frameName);

engine::ActionManager& actions();
// Resumes the nodes' actions (paused while off a running stage) and runs every
// action for `seconds`.
void step(const std::vector<engine::Node*>& nodes, float seconds);
void step(engine::Node* node, float seconds);

}  // namespace testsupport
