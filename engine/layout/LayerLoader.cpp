/*
 * Creates Layer nodes; their properties are handled by the inherited NodeLoader.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/scene/Layer.h"

namespace engine {

Node* LayerLoader::createNode() const { return Layer::create(); }

}  // namespace engine
