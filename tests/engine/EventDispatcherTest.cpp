/*
 * Checks how the dispatcher orders, stops, adds and removes custom event listeners, including
 * changes made from inside a running callback. Most cases register through the fixture's helper,
 * whose callbacks append a label to one shared vector, then dispatch by name and compare that
 * vector with the expected order. The dispatcher belongs to the process-wide director, so the base
 * fixture's reset after each test is what keeps listeners from leaking into the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace {

using engine::CustomEvent;
using engine::EventListenerCustom;

class Events : public EngineTest {
 protected:
  engine::EventDispatcher& events() { return *director().getEventDispatcher(); }

  // The callback copies the label, because the argument is gone by the time an event is
  // dispatched. It keeps a raw `this`, which holds because TearDown resets the director before the
  // fixture is destroyed.
  EventListenerCustom* listen(const std::string& name, const std::string& label, int priority = 0,
                              const engine::Object* owner = nullptr) {
    return events().addCustomEventListener(
        name, [this, label](CustomEvent*) { calls.push_back(label); }, owner, priority);
  }

  std::vector<std::string> calls;
};

TEST_F(Events, RunInRegistrationOrderWithinAPriority) {
  listen("e", "a");
  listen("e", "b");
  // Lower numbers run first: -1 comes before the default 0, which comes before 5. Registered
  // third, this one still runs ahead of a, b and c, which share 0 and keep their registration
  // order.
  listen("e", "late-low", -1);
  listen("e", "c");
  listen("e", "high", 5);
  listen("other", "x");
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"late-low", "a", "b", "c", "high"}));
}

TEST_F(Events, PayloadPointerReachesTheListener) {
  int value = 41;
  events().addCustomEventListener("payload", [](CustomEvent* event) { ++*static_cast<int*>(event->getUserData()); });
  // Passing the address of a local works because the callbacks have finished when dispatch
  // returns; 42 also shows that the listener ran exactly once.
  events().dispatchCustomEvent("payload", &value);
  EXPECT_EQ(value, 42);
}

TEST_F(Events, StopPropagationSkipsLaterListeners) {
  listen("e", "a");
  events().addCustomEventListener("e", [this](CustomEvent* event) {
    calls.push_back("stopper");
    event->stopPropagation();
  });
  listen("e", "after");
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "stopper"}));
  calls.clear();
  events().dispatchCustomEvent("e");  // a new dispatch starts unstopped
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "stopper"}));
}

TEST_F(Events, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
  EventListenerCustom* victim = nullptr;
  // Captures `victim` by reference because it is still null here. The remover has to be registered
  // first to run first, and it reads the pointer only at dispatch.
  events().addCustomEventListener("e", [&](CustomEvent*) {
    calls.push_back("remover");
    events().removeEventListener(victim);
  });
  victim = listen("e", "victim");
  events().dispatchCustomEvent("e");
  // The remover passes the same pointer a second time. No frame was stepped in between, so the
  // pool still keeps the object alive and the repeated removal has to be harmless.
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "remover"}));
  EXPECT_EQ(events().getListenerCount("e"), 1u);
}

TEST_F(Events, ListenerMayRemoveItselfAndEveryoneByName) {
  // Removes the listener that is running as well as "second", which was already registered when
  // this dispatch began and must still be skipped.
  events().addCustomEventListener("e", [&](CustomEvent*) {
    calls.push_back("first");
    events().removeCustomEventListeners("e");
  });
  listen("e", "second");
  events().dispatchCustomEvent("e");
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(events().getListenerCount("e"), 0u);
}

TEST_F(Events, ListenerAddedDuringDispatchWaitsForTheNextDispatch) {
  bool added = false;
  events().addCustomEventListener("e", [&](CustomEvent*) {
    calls.push_back("adder");
    // Without the flag the second dispatch would register another newcomer.
    if (!added) {
      added = true;
      listen("e", "newcomer", -10);  // would run first if it joined at once
    }
  });
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  calls.clear();
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"newcomer", "adder"}));
}

TEST_F(Events, NestedDispatchRunsInnermostFirst) {
  int depth = 0;
  events().addCustomEventListener("progress", [&](CustomEvent*) {
    calls.push_back("progress " + std::to_string(depth));
    // Compares the old depth, then raises it: 0 and 1 dispatch again, 2 does not. That makes three
    // dispatches, and each reaches "tail" only after the one nested in it has returned, so the
    // three tails come last.
    if (depth++ < 2) events().dispatchCustomEvent("progress");
  });
  listen("progress", "tail");
  events().dispatchCustomEvent("progress");
  EXPECT_EQ(calls, (std::vector<std::string>{"progress 0", "progress 1", "progress 2", "tail", "tail", "tail"}));
}

TEST_F(Events, RemoveByHandleNameAndOwner) {
  engine::Node* ownerA = engine::Node::create();
  engine::Node* ownerB = engine::Node::create();
  EventListenerCustom* handle = listen("e", "handle");
  listen("e", "ownerA", 0, ownerA);
  listen("f", "ownerA-f", 0, ownerA);
  listen("e", "ownerB", 0, ownerB);
  listen("g", "named");

  events().removeEventListener(handle);
  // Removal by owner crosses event names: it takes both the "e" and the "f" listener of ownerA and
  // leaves ownerB's "e" listener.
  events().removeEventListenersForOwner(ownerA);
  events().removeCustomEventListeners("g");
  for (const char* name : {"e", "f", "g"}) events().dispatchCustomEvent(name);
  EXPECT_EQ(calls, (std::vector<std::string>{"ownerB"}));
  EXPECT_FALSE(handle->isRegistered());
}

// A holder that keeps no reference names a listener by pointer and
// registration: once the listener was removed and freed, or its address
// serves a newer listener, removing it again changes nothing.
TEST_F(Events, RemovalByRegistrationNeverTouchesAnotherListener) {
  EventListenerCustom* first = listen("e", "first");
  // Read while the listener is certainly alive; after the removal below the pointer may no longer
  // be dereferenced.
  const unsigned long long firstRegistration = first->getRegistration();
  EventListenerCustom* second = listen("e", "second");
  // Without this drain the pool's reference would keep `first` alive past its removal, and the
  // stale pointer case would not be reached.
  engine::AutoreleasePool::getInstance().drain();  // the dispatcher holds the only references

  events().removeEventListener(first, firstRegistration);
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // `first` is freed now; the stale pair is passed over, and so is a live
  // listener named with a registration that is not its own.
  events().removeEventListener(first, firstRegistration);
  events().removeEventListener(second, second->getRegistration() + 1);
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
  // The matching pair does remove the listener, so the count stays at 2 and the refusals above are
  // not just a call that does nothing.
  events().removeEventListener(second, second->getRegistration());
  events().dispatchCustomEvent("e");
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Events, DyingNodeTakesItsListenersAlong) {
  engine::Node* owner = engine::Node::create();
  listen("e", "owned", 0, owner);
  director().step(0.0f);  // the pool frees the node
  events().dispatchCustomEvent("e");
  EXPECT_TRUE(calls.empty());
}

TEST_F(Events, SubclassedEventsCarryTheirOwnData) {
  // The cast in the callback is valid because dispatchEvent hands on the pointer to this very
  // object, not a plain CustomEvent built from its name.
  struct TabEvent : CustomEvent {
    TabEvent() : CustomEvent("tab") {}
    int index = 3;
  };
  int seen = -1;
  events().addCustomEventListener("tab", [&](CustomEvent* event) { seen = static_cast<TabEvent*>(event)->index; });
  TabEvent event;
  events().dispatchEvent(&event);
  EXPECT_EQ(seen, 3);
}

TEST_F(Events, EmptyNameOrCallbackIsRefused) {
  EXPECT_EQ(events().addCustomEventListener("", [](CustomEvent*) {}), nullptr);
  EXPECT_EQ(events().addCustomEventListener("e", nullptr), nullptr);
}

}  // namespace
