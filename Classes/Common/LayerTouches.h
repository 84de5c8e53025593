#pragma once
// A one-by-one touch listener of scene-graph priority that hands the touches
// to a layer's own touch hooks (began, moved, ended). Swallowing, the layer
// keeps every touch it claims from what lies below it (a modal box claims all).
namespace engine {
class Layer;
}  // namespace engine

void listenToLayerTouches(engine::Layer* layer, bool swallow);
