/*
 * Collects freed quad slots in call order, keeping duplicates, until clearFreedSlots empties the
 * list.
 */
#include "engine/particles/ParticleBatchNode.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create() { return createAutoreleased<ParticleBatchNode>(); }

void ParticleBatchNode::disableParticle(unsigned atlasIndex) { freedSlots_.push_back(atlasIndex); }

}  // namespace engine
