#pragma once
// A number drawn with picture digits: each character of "0123456789./:" is
// the frame of the pattern with its position in that list ("num_%d.png" with
// 0 for '0', 10 for '.', ...), laid left to right `spacing` apart. Texts are
// ignored while the sheet cannot be loaded; a character outside the list
// draws nothing and takes no room.
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

class NumberLabel : public engine::Node {
 public:
  static constexpr const char* kCharacters = "0123456789./:";

  // The label of the sheet's frames; null when the pattern is empty.
  static NumberLabel* create(const std::string& sheet, const std::string& pattern, float spacing);
  bool init(const std::string& sheet, const std::string& pattern, float spacing);

  void setString(const std::string& text);
  int32_t getSpacing() const { return spacing_; }

 private:
  std::string sheet_;
  std::string pattern_;  // one integer placeholder
  int32_t spacing_ = 0;
};
