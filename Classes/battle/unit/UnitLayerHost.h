#pragma once
// The part of the battle scene that holds the six unit layers. The scene that
// shows a battle implements it next to the logic's scene link; units reach it
// through their battle's scene and skip every layer call when there is none
// (a headless battle).
namespace engine {
class Node;
}

class UnitLayerHost {
 public:
  virtual ~UnitLayerHost() = default;
  // Adds a node to one of the unit layers 0 to 5.
  virtual void addNode(engine::Node* node, int layerIndex) = 0;
};
