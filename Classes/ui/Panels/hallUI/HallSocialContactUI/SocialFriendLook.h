#pragma once
// What the friends page and its two dialogs share in how they look and
// speak: texts of the language pack, the label styles of the game's font,
// toasts, the dialogs' frame size, their item grid and their one action
// button.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Size.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class CollectionView;
class CollectionViewDataSource;
class CollectionViewDelegate;
class ControlButtonBase;

namespace friendlook {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
// Captions and values of the right panels.
const engine::Color3B kInfo{165, 188, 228};
// The shadows of titles, of dark buttons and of gold buttons.
const engine::Color3B kTitleShadow{72, 148, 220};
const engine::Color3B kDarkShadow{34, 45, 68};
const engine::Color3B kGoldShadow{124, 75, 22};
// The gift and request dialogs' frame.
const engine::Size kDialogSize{1171.0f, 634.0f};

std::string text(const char* key);
std::string text(const std::string& key, std::vector<std::string> args);
void setText(engine::Label* label, const char* key);
// The label in the game's font at `size` and `fill`, no outline; with a shadow of `shadowColour` when `shadow`.
void style(engine::Label* label, int size, engine::Color3B fill, bool shadow = false,
           engine::Color3B shadowColour = kBlack);
void show(engine::Node* node, bool visible);
void normalToast(const std::string& message);
void errorToast(const std::string& message);
// A button titled by `key` in white on its shadow, calling `onClick` on touch-up-inside.
void setButton(ControlButtonBase* button, const char* key, engine::Color3B shadow, std::function<void()> onClick);
// A vertical grid filling `holder`, 25 points between items, loaded and added to it.
CollectionView* addGrid(engine::Node* holder, CollectionViewDataSource* source, CollectionViewDelegate* delegate);

}  // namespace friendlook
