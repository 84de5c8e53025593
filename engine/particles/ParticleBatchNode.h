#pragma once
// A node that draws the particles of several systems from one shared quad
// buffer. Systems placed in it report each quad slot they free, so the batch
// can drop that quad from its next draw.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ParticleBatchNode : public Node {
 public:
  static ParticleBatchNode* create();

  // The slot at `atlasIndex` no longer holds a living particle.
  virtual void disableParticle(unsigned atlasIndex);
  const std::vector<unsigned>& getFreedSlots() const { return freedSlots_; }
  void clearFreedSlots() { freedSlots_.clear(); }

 private:
  std::vector<unsigned> freedSlots_;
};

}  // namespace engine
