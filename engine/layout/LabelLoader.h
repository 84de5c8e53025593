#pragma once
// Loader of the class "Label", for system-font and TrueType text: "string",
// "fontName" (system font), "fontFile" (TrueType font file), "fontSize"
// (scaled), "fontColor", "dimensions", "hAlign", "vAlign", "overflow", and
// every node property.
#include "engine/layout/NodeLoader.h"

namespace engine {

class LabelLoader : public NodeLoader {
 public:
  Node* createNode() const override;
  bool onHandleText(Node* node, const std::string& name, const std::string& text) const override;
  bool onHandleFloat(Node* node, const std::string& name, float value) const override;
  bool onHandleColor(Node* node, const std::string& name, const Color3B& color) const override;
  bool onHandleSize(Node* node, const std::string& name, const Size& points) const override;
  bool onHandleInteger(Node* node, const std::string& name, int value) const override;
};

}  // namespace engine
