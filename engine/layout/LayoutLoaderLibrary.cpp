/*
 * Maps class names to the loaders that make their nodes. The engine's classes go in first and the
 * game's are added through the same registerLoader; lookups lend out raw pointers while the map
 * keeps ownership.
 */
#include "engine/layout/LayoutLoaderLibrary.h"

#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MenuItemLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/NineSliceSpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {

LayoutLoaderLibrary* LayoutLoaderLibrary::create() { return createAutoreleased<LayoutLoaderLibrary>(); }

// Takes the engine names before the game can register anything, so a later
// registerLoader("Sprite", ...) returns false. Replacing an engine class means unregistering its
// name first.
bool LayoutLoaderLibrary::init() {
  registerEngineLoaders();
  return true;
}

void LayoutLoaderLibrary::registerEngineLoaders() {
  registerLoader("Node", std::make_unique<NodeLoader>());
  registerLoader("Layer", std::make_unique<LayerLoader>());
  registerLoader("LayerColor", std::make_unique<LayerColorLoader>());
  registerLoader("Sprite", std::make_unique<SpriteLoader>());
  registerLoader("Label", std::make_unique<LabelLoader>());
  registerLoader("NineSliceSprite", std::make_unique<NineSliceSpriteLoader>());
  registerLoader("ControlButton", std::make_unique<ControlButtonLoader>());
  registerLoader("ScrollView", std::make_unique<ScrollViewLoader>());
  registerLoader("Menu", std::make_unique<MenuLoader>());
  registerLoader("MenuItem", std::make_unique<MenuItemLoader>());
}

bool LayoutLoaderLibrary::registerLoader(const std::string& className, std::unique_ptr<NodeLoader> loader) {
  if (className.empty() || !loader) return false;
  // emplace leaves an existing entry untouched and reports false in second.
  return loaders_.emplace(className, std::move(loader)).second;
}

// Destroys the loader, so pointers that getLoader gave out for this name must no longer be used.
bool LayoutLoaderLibrary::unregisterLoader(const std::string& className) { return loaders_.erase(className) > 0; }

// The result is borrowed. Registering other classes does not invalidate it, because the map holds
// each loader through its own unique_ptr.
const NodeLoader* LayoutLoaderLibrary::getLoader(const std::string& className) const {
  const auto found = loaders_.find(className);
  return found == loaders_.end() ? nullptr : found->second.get();
}

}  // namespace engine
