#pragma once
// The tab strip of the profile popups (the change-head and title windows):
// one "PlayerCardUIMenuBtn" button per tab, stacked top-down in the strip,
// each with its language text and a page built at the centre node's size on
// the tab's first selection. A button's control is named `namePrefix` and the
// tab index, so that a tab is found by name.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {
class Node;
class Object;
}  // namespace engine

class BaseButton;
class ControlButtonBase;
class TabView;

using ProfilePageFactory = std::function<engine::Node*(int tab, const engine::Size& size)>;

std::vector<BaseButton*> buildProfileTabs(TabView* tabs, engine::Node* content, const std::vector<std::string>& keys,
                                          const std::string& namePrefix, ProfilePageFactory factory);

// The profile popups' action button: its language title in 36-point white
// with the brown shadow, and `onPress` on a release inside (`owner` owns the handler).
void dressProfileButton(ControlButtonBase* button, engine::Object* owner, const std::string& titleKey,
                        std::function<void()> onPress);
