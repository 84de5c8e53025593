/*
 * Gives layout reads a set of node classes they can create by name, and records what the read does
 * to them. registerTestLoaders puts one loader per class into a library, and each loader's
 * createNode builds its node. The screen is offered member names, selectors and the loaded hook
 * through the interfaces it implements. Hook order goes into one journal shared by the whole
 * program, while handler calls are kept in lists on each screen, so a test reads first and
 * inspects these records afterwards.
 */
#pragma once
// Small custom classes for the layout reader's tests: a screen that binds
// members and selectors and records its hooks, a nested cell with its own
// loaded hook, and a control that keeps the handlers registered on it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/label/Label.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutLoaderLibrary.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

namespace layouttest {

// What the hooks saw, in the order they ran.
inline std::vector<std::string>& journal() {
  // A single vector serves the whole test program, so entries from earlier tests in the same
  // process are still there. A test that compares the full order has to clear it before reading.
  static std::vector<std::string> entries;
  return entries;
}

// Keeps handlers beside their event masks, so a test can count registrations and trigger them
// through fire without any touches.
class LayoutTestControl : public engine::Node {
 public:
  static LayoutTestControl* create() { return engine::createAutoreleased<LayoutTestControl>(); }

  // Duplicates are not merged: a handler added twice is stored twice and runs twice for one event.
  void addHandler(const engine::LayoutControlHandler& handler, int events) { handlers_.push_back({events, handler}); }
  // Sends a control event to the handlers registered for it.
  void fire(int controlEvent) {
    // Handlers run in the order they were registered. They must not call addHandler on this
    // control meanwhile, because growing the vector would invalidate the loop.
    for (const auto& entry : handlers_) {
      // The stored number is a bit mask. An entry registered for 33 (1 | 32) runs for event 1 or
      // 32 but not for 64, since 33 & 64 is 0. The handler receives the fired value, not its mask.
      if (entry.first & controlEvent) entry.second(this, controlEvent);
    }
  }
  size_t handlerCount() const { return handlers_.size(); }
  // Acts as a menu item too.
  engine::LayoutMenuItemHandler menuHandler;

 private:
  std::vector<std::pair<int, engine::LayoutControlHandler>> handlers_;
};

// Passes both kinds of selector on to the control, and reports by its return value whether the
// node took the handler.
class LayoutTestControlLoader : public engine::NodeLoader {
 public:
  engine::Node* createNode() const override { return LayoutTestControl::create(); }
  bool addControlHandler(engine::Node* node, engine::Object*, const engine::LayoutControlHandler& handler,
                         int controlEvents) const override {
    // The cast gives null for a null node as well as for another class, so both cases return false
    // with nothing registered.
    auto* control = dynamic_cast<LayoutTestControl*>(node);
    if (!control) return false;
    control->addHandler(handler, controlEvents);
    return true;
  }
  bool setMenuItemHandler(engine::Node* node, const engine::LayoutMenuItemHandler& handler) const override {
    auto* control = dynamic_cast<LayoutTestControl*>(node);
    if (!control) return false;
    // Plain assignment: a second menu handler replaces the first, unlike control handlers, which
    // add up.
    control->menuHandler = handler;
    return true;
  }
};

// Takes a snapshot of itself inside its loaded hook, so a test can tell whether children and size
// were already in place when the hook ran.
class LayoutTestCell : public engine::Node, public engine::LayoutNodeLoadedListener {
 public:
  static LayoutTestCell* create() { return engine::createAutoreleased<LayoutTestCell>(); }

  void onNodeLoaded(engine::Node*, const engine::NodeLoader*) override {
    childrenAtLoad = getChildrenCount();
    sizeAtLoad = getContentSize();
    journal().push_back("cell loaded");
  }

  // Zero can mean a hook that never ran or a cell without children; the "cell loaded" journal
  // entry tells the two apart.
  size_t childrenAtLoad = 0;
  engine::Size sizeAtLoad;
};

class LayoutTestCellLoader : public engine::NodeLoader {
 public:
  engine::Node* createNode() const override { return LayoutTestCell::create(); }
};

// Acts as the target of the bindings: it offers its members and selectors by name and logs each
// handler call it gets.
class LayoutTestScreen : public engine::Layer,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutSelectorResolver,
                         public engine::LayoutNodeLoadedListener {
 public:
  static LayoutTestScreen* create() { return engine::createAutoreleased<LayoutTestScreen>(); }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override {
    // Written before any matching, so names that bind to nothing are recorded too. memberName must
    // not be null, because it is appended to a string.
    journal().push_back(std::string("member ") + memberName);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, m_titleLabel);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_icon", engine::Sprite, m_icon);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_panel", engine::Node, m_panel);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_cell", LayoutTestCell, m_cell);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_button", LayoutTestControl, m_button);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_wrongKind", engine::Sprite, m_wrongKind);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_okBtn", engine::ControlButton, m_okBtn);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_frame", engine::NineSliceSprite, m_frame);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_list", engine::ScrollView, m_list);
    return false;
  }

  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override {
    IV_LAYOUT_CONTROL_SELECTOR(this, "onPressed", &LayoutTestScreen::onPressed);
    IV_LAYOUT_CONTROL_SELECTOR(this, "onCancelled", &LayoutTestScreen::onCancelled);
    // A null handler is the answer for a name that is not offered here; the two resolvers below
    // end the same way.
    return nullptr;
  }

  engine::LayoutMenuItemHandler onResolveCCBCCMenuItemSelector(engine::Object* target,
                                                               const char* selectorName) override {
    IV_LAYOUT_MENU_ITEM_SELECTOR(this, "onMenu", &LayoutTestScreen::onMenu);
    return nullptr;
  }

  engine::LayoutCallFuncHandler onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                               const char* selectorName) override {
    IV_LAYOUT_CALL_FUNC_SELECTOR(this, "onQuarter", &LayoutTestScreen::onQuarter);
    IV_LAYOUT_CALL_FUNC_SELECTOR(this, "onThreeQuarters", &LayoutTestScreen::onThreeQuarters);
    IV_LAYOUT_CALL_FUNC_SELECTOR(this, "onPulseEnd", &LayoutTestScreen::onPulseEnd);
    return nullptr;
  }

  void onPressed(engine::Object* sender, int event) { controlCalls.push_back({"onPressed", sender, event}); }
  void onCancelled(engine::Object* sender, int event) { controlCalls.push_back({"onCancelled", sender, event}); }
  // Menu handlers carry no event, so 0 is stored. Sharing the list with control events keeps the
  // order of both kinds of call.
  void onMenu(engine::Object* sender) { controlCalls.push_back({"onMenu", sender, 0}); }
  void onQuarter(engine::Node* node) { callFuncCalls.push_back({"onQuarter", node}); }
  void onThreeQuarters(engine::Node* node) { callFuncCalls.push_back({"onThreeQuarters", node}); }
  void onPulseEnd(engine::Node* node) { callFuncCalls.push_back({"onPulseEnd", node}); }

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader*) override {
    loadedNode = node;
    // Covers five of the nine bound fields. A layout without m_wrongKind, m_okBtn, m_frame or
    // m_list can still give true, while one of the five bound only after this hook leaves it
    // false.
    membersBoundAtLoad = m_titleLabel && m_icon && m_panel && m_cell && m_button;
    journal().push_back("screen loaded");
  }

  struct ControlCall {
    std::string selector;
    // A plain pointer that does not keep the sender alive, so use it only while the node exists.
    engine::Object* sender;
    int event;
  };
  struct CallFuncCall {
    std::string selector;
    engine::Node* node;
  };

  // The bound fields start as null, so null after a read means the field was not bound; check
  // before use.
  engine::Label* m_titleLabel = nullptr;
  engine::Sprite* m_icon = nullptr;
  engine::Node* m_panel = nullptr;
  LayoutTestCell* m_cell = nullptr;
  LayoutTestControl* m_button = nullptr;
  engine::Sprite* m_wrongKind = nullptr;
  engine::ControlButton* m_okBtn = nullptr;
  engine::NineSliceSprite* m_frame = nullptr;
  engine::ScrollView* m_list = nullptr;

  engine::Node* loadedNode = nullptr;
  bool membersBoundAtLoad = false;
  std::vector<ControlCall> controlCalls;
  std::vector<CallFuncCall> callFuncCalls;
};

class LayoutTestScreenLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return LayoutTestScreen::create(); }
};

// The keys are the names a layout gives in "class", so they must match the documents exactly.
// Ownership of each loader moves to the library.
inline void registerTestLoaders(engine::LayoutLoaderLibrary& library) {
  library.registerLoader("LayoutTestScreen", std::make_unique<LayoutTestScreenLoader>());
  library.registerLoader("LayoutTestCell", std::make_unique<LayoutTestCellLoader>());
  library.registerLoader("LayoutTestControl", std::make_unique<LayoutTestControlLoader>());
}

}  // namespace layouttest
