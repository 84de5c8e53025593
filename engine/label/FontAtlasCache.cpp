/*
 * Builds an atlas at the first request for a configuration; equal configurations then share that
 * atlas and its prepared letters.
 */
#include "engine/label/FontAtlasCache.h"

namespace engine {

FontAtlasCache& FontAtlasCache::instance() {
  static FontAtlasCache cache;
  return cache;
}

FontAtlas* FontAtlasCache::atlasFor(const TrueTypeConfig& config) {
  auto found = atlases_.find(config);
  if (found == atlases_.end()) found = atlases_.emplace(config, std::make_unique<FontAtlas>(config)).first;
  return found->second.get();
}

}  // namespace engine
