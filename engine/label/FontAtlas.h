#pragma once
// The letters of one font configuration. A letter is known only after it has
// been prepared (as a device atlas only knows glyphs it has rasterised); its
// measures come from FontMetrics.
#include <map>
#include <string>

#include "engine/label/TrueTypeConfig.h"

namespace engine {

struct LetterDefinition {
  int advance = 0;   // horizontal advance in points
  float width = 0.0f;
  float height = 0.0f;
  bool valid = false;
};

class FontAtlas {
 public:
  explicit FontAtlas(const TrueTypeConfig& config);

  const TrueTypeConfig& config() const { return config_; }
  // False (and `out` untouched) while the unit has not been prepared.
  bool letterDefinition(char16_t unit, LetterDefinition& out) const;
  // Prepares every unit of `text` (a no-op for those already known).
  void prepareLetterDefinitions(const std::u16string& text);
  int lineHeight() const;
  size_t preparedCount() const { return letters_.size(); }

 private:
  TrueTypeConfig config_;
  std::map<char16_t, LetterDefinition> letters_;
};

}  // namespace engine
