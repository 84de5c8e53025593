/*
 * Checks how singletons enter the global clear list, and how running that list deletes them.
 * Calling instance(true) on a class that holds no object builds one and adds a clear entry, while
 * instance(false) adds none. The test classes write their construction and destruction to a
 * journal, so a test can compare the exact order of events. The list and the held objects outlive
 * a single test, which is why the fixture empties them before and after each one. The last two
 * tests cover plain callback lists instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ClearList.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonClear.h"
#include "network/UpdateResManager.h"

namespace {

// Every construction and destruction of the test singletons, in order.
std::vector<std::string>& journal() {
  // A function-local static is built on first use, so the journal exists before a singleton
  // constructor writes to it.
  static std::vector<std::string> entries;
  return entries;
}

class Counter : public Singleton<Counter> {
 public:
  Counter() { journal().push_back("new Counter"); }
  ~Counter() { journal().push_back("delete Counter"); }
  int value = 0;
};

class Other : public Singleton<Other> {
 public:
  Other() { journal().push_back("new Other"); }
  ~Other() { journal().push_back("delete Other"); }
};

// Its destruction creates another registered singleton.
class Creator : public Singleton<Creator> {
 public:
  Creator() { journal().push_back("new Creator"); }
  ~Creator() {
    // Written before Other is requested, so the journal shows "delete Creator" ahead of "new
    // Other".
    journal().push_back("delete Creator");
    Other::instance(true);
  }
};

class NeverRegisters : public Singleton<NeverRegisters> {};

class SingletonRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. Running the list may delete a Creator, whose destructor builds an Other
    // that ends up without an entry, so Other has to be cleared by hand afterwards. The journal is
    // emptied last because these deletions write to it too.
    SingletonClear::singleton_clear_funs.run();
    Other::singletonClearFunc();
    journal().clear();
  }
  void TearDown() override {
    SingletonClear::singleton_clear_funs.run();
    Other::singletonClearFunc();
    Counter::singletonClearFunc();
  }
  // Counts registered clear entries, not living objects; the two can differ in both directions.
  static size_t entries() { return SingletonClear::singleton_clear_funs.size(); }
};

TEST_F(SingletonRegistryTest, SecondRequestReturnsTheSameObjectWithoutRegisteringAgain) {
  Counter* first = Counter::instance(true);
  Counter* second = Counter::instance(true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(entries(), 1u);
  EXPECT_EQ(journal(), (std::vector<std::string>{"new Counter"}));
}

TEST_F(SingletonRegistryTest, ClearListDeletesInCreationOrderAndNextUseBuildsAFreshObject) {
  Counter::instance(true)->value = 42;
  Other::instance(true);
  ASSERT_EQ(entries(), 2u);

  // The manager is requested with false and so has no entry of its own; the list it runs here
  // cannot delete it in the middle of the call.
  UpdateResManager::instance(false)->initSingleton();
  EXPECT_EQ(entries(), 0u);
  EXPECT_EQ(journal(), (std::vector<std::string>{"new Counter", "new Other", "delete Counter", "delete Other"}));

  // Reading 0 instead of the 42 stored above shows that this is a new object and not the old one.
  EXPECT_EQ(Counter::instance(true)->value, 0);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(SingletonRegistryTest, EntryDeletesWhateverObjectIsHeldAndASecondEntryFindsNone) {
  delete Counter::instance(true);  // deleted directly: the class holds nothing now
  Counter* again = Counter::instance(true);
  ASSERT_NE(again, nullptr);
  // The direct delete left the first entry in the list, so one living object now has two. The
  // first entry to run deletes it and the second finds nothing, hence just two deletions in the
  // journal.
  EXPECT_EQ(entries(), 2u);

  SingletonClear::singleton_clear_funs.run();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"new Counter", "delete Counter", "new Counter", "delete Counter"}));
  EXPECT_EQ(entries(), 0u);
}

TEST_F(SingletonRegistryTest, SingletonCreatedDuringAClearSurvivesUnregistered) {
  Creator::instance(true);
  SingletonClear::singleton_clear_funs.run();
  EXPECT_EQ(journal(), (std::vector<std::string>{"new Creator", "delete Creator", "new Other"}));
  // Other's entry was added during the run and dropped without running.
  EXPECT_EQ(entries(), 0u);
  SingletonClear::singleton_clear_funs.run();
  // The newest journal line is still the construction, so the second run did not delete Other.
  EXPECT_EQ(journal().back(), "new Other");
  Other* survivor = Other::instance(true);
  EXPECT_NE(survivor, nullptr);
  EXPECT_EQ(entries(), 0u);  // an existing object registers nothing
}

TEST_F(SingletonRegistryTest, UnregisteredSingletonLivesThroughTheClearList) {
  NeverRegisters* object = NeverRegisters::instance(false);
  EXPECT_EQ(entries(), 0u);
  UpdateResManager* manager = UpdateResManager::instance(false);
  manager->initSingleton();
  EXPECT_EQ(NeverRegisters::instance(false), object);
  EXPECT_EQ(UpdateResManager::instance(false), manager);
}

TEST(ClearListTest, RunsInOrderOnceAndDropsEntriesAddedWhileRunning) {
  ClearList list;
  std::vector<int> calls;
  list.add([&] { calls.push_back(1); });
  list.add([&] {
    calls.push_back(2);
    // Added during the run: never called, gone afterwards.
    for (int i = 0; i < 64; ++i) list.add([&] { calls.push_back(99); });
  });
  // Registered before the run starts, so it is still called after the second callback has added
  // its 64 entries.
  list.add([&] { calls.push_back(3); });
  list.run();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(list.empty());
  list.run();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(TableClearListTest, RunsRegisteredTableClearsOnceThenEmpties) {
  UpdateResManager manager;
  std::vector<std::string> cleared;
  manager.addClearCallFun([&] { cleared.push_back("CFGUnit"); });
  manager.addClearCallFun([&] {
    cleared.push_back("CFGItem");
    // A table used again during the run registers again; that entry waits.
    manager.addClearCallFun([&] { cleared.push_back("again"); });
  });
  EXPECT_EQ(manager.tableClearCount(), 2u);
  manager.toDoClearCallFun();
  EXPECT_EQ(cleared, (std::vector<std::string>{"CFGUnit", "CFGItem"}));
  EXPECT_EQ(manager.tableClearCount(), 0u);
  // The second run changes nothing: "again" never reaches the vector and its size stays 2.
  manager.toDoClearCallFun();
  EXPECT_EQ(cleared.size(), 2u);
}

}  // namespace
