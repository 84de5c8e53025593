#pragma once
// The loaders of a process, keyed by the class name written in layout files.
// `create` fills it with the engine's own classes ("Node", "Layer",
// "LayerColor", "Sprite", "Label", "NineSliceSprite", "ControlButton",
// "ScrollView", "Menu", "MenuItem"); the game registers its
// custom classes on top. A class name that is already registered keeps its
// first loader: screens hand over a fresh loader on every read, and the spare
// one is destroyed at once. Main thread only; do not unregister a class while
// a read is building its nodes.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

class LayoutLoaderLibrary : public Object {
 public:
  static LayoutLoaderLibrary* create();

  // True when the loader was registered; false (and the loader destroyed)
  // for an empty name, a null loader or a name that already has one.
  bool registerLoader(const std::string& className, std::unique_ptr<NodeLoader> loader);
  // True when a loader was removed.
  bool unregisterLoader(const std::string& className);
  // Null when the class is unknown.
  const NodeLoader* getLoader(const std::string& className) const;
  bool hasLoader(const std::string& className) const { return getLoader(className) != nullptr; }
  size_t loaderCount() const { return loaders_.size(); }

  bool init();

 private:
  void registerEngineLoaders();

  std::map<std::string, std::unique_ptr<NodeLoader>> loaders_;
};

}  // namespace engine
