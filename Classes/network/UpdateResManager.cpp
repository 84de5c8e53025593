#include "network/UpdateResManager.h"

#include <utility>

#include "foundation/SingletonClear.h"
#include "foundation/TableClear.h"

void UpdateResManager::addClearCallFun(std::function<void()> function) {
  TableClear::table_clear_funs.add(std::move(function));
}

void UpdateResManager::toDoClearCallFun() { TableClear::table_clear_funs.run(); }

size_t UpdateResManager::tableClearCount() const { return TableClear::table_clear_funs.size(); }

void UpdateResManager::initSingleton() { SingletonClear::singleton_clear_funs.run(); }
