#pragma once
// One FontAtlas per TrueType configuration, created on first request and kept
// until purged. Main thread only.
#include <map>
#include <memory>

#include "engine/label/FontAtlas.h"

namespace engine {

class FontAtlasCache {
 public:
  static FontAtlasCache& instance();

  // The atlas for the configuration; the pointer stays valid until `purge`.
  FontAtlas* atlasFor(const TrueTypeConfig& config);
  size_t size() const { return atlases_.size(); }
  void purge() { atlases_.clear(); }

 private:
  std::map<TrueTypeConfig, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
