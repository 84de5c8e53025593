/*
 * Applies layout properties to a Label and leaves other names, and nodes of another class, to
 * NodeLoader. The size handler and the font file handler both look at which kind of font the label
 * uses now, so "fontSize" and "fontFile" may arrive in either order and give the same size.
 */
#include "engine/layout/LabelLoader.h"

#include "engine/label/Label.h"

namespace engine {

Node* LabelLoader::createNode() const { return Label::create(); }

bool LabelLoader::onHandleText(Node* node, const std::string& name, const std::string& text) const {
  auto* label = dynamic_cast<Label*>(node);
  if (!label) return NodeLoader::onHandleText(node, name, text);
  if (name == "string") {
    label->setString(text);
  } else if (name == "fontName") {
    label->setSystemFontName(text);
  } else if (name == "fontFile") {
    TrueTypeConfig config = label->getTTFConfig();
    config.fontFilePath = text;
    // Carries over the size in use. A "fontSize" of 20 applied to the system font stays 20 here
    // instead of falling back to the configuration's default of 12.
    config.fontSize = label->isTrueType() ? label->getTTFConfig().fontSize : label->getSystemFontSize();
    // An empty font file keeps the system font.
    label->setTTFConfig(config);
  } else {
    return NodeLoader::onHandleText(node, name, text);
  }
  return true;
}

bool LabelLoader::onHandleFloat(Node* node, const std::string& name, float value) const {
  auto* label = dynamic_cast<Label*>(node);
  if (name != "fontSize" || !label) return NodeLoader::onHandleFloat(node, name, value);
  // The size must go to the font in use: setting the system font size would switch a TrueType
  // label back to the system font.
  if (label->isTrueType()) {
    TrueTypeConfig config = label->getTTFConfig();
    config.fontSize = value;
    label->setTTFConfig(config);
  } else {
    label->setSystemFontSize(value);
  }
  return true;
}

bool LabelLoader::onHandleColor(Node* node, const std::string& name, const Color3B& color) const {
  auto* label = dynamic_cast<Label*>(node);
  if (name != "fontColor" || !label) return NodeLoader::onHandleColor(node, name, color);
  // The layout colour has no alpha, so the text keeps the one it has.
  label->setTextColor(Color4B(color, label->getTextColor().a));
  return true;
}

bool LabelLoader::onHandleSize(Node* node, const std::string& name, const Size& points) const {
  auto* label = dynamic_cast<Label*>(node);
  if (name != "dimensions" || !label) return NodeLoader::onHandleSize(node, name, points);
  label->setDimensions(points.width, points.height);
  return true;
}

bool LabelLoader::onHandleInteger(Node* node, const std::string& name, int value) const {
  auto* label = dynamic_cast<Label*>(node);
  if (!label) return NodeLoader::onHandleInteger(node, name, value);
  // The range is checked before the cast. The numbers follow the declaration order of the enums,
  // so 2 means Right here and Bottom below; reordering an enum changes what existing layouts mean.
  if (name == "hAlign" && value >= 0 && value <= 2) {
    label->setHorizontalAlignment(static_cast<TextHAlignment>(value));
  } else if (name == "vAlign" && value >= 0 && value <= 2) {
    label->setVerticalAlignment(static_cast<TextVAlignment>(value));
  } else if (name == "overflow" && value >= 0 && value <= 3) {
    label->setOverflow(static_cast<Label::Overflow>(value));
  } else {
    return NodeLoader::onHandleInteger(node, name, value);
  }
  return true;
}

}  // namespace engine
