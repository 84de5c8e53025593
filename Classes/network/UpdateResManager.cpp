#include "network/UpdateResManager.h"

#include <utility>

#include "foundation/SingletonClear.h"

void UpdateResManager::addClearCallFun(std::function<void()> function) { tableClearList_.add(std::move(function)); }

void UpdateResManager::toDoClearCallFun() { tableClearList_.run(); }

void UpdateResManager::initSingleton() { SingletonClear::singleton_clear_funs.run(); }
