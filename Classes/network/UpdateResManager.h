#pragma once
// The resource and table update manager. It lives for the whole process (it
// performs the soft restart, so it must survive it) and does not register with
// the singleton clear list. It runs the table clear list, where every
// configuration table registers a function on its first load that empties it
// and marks it unloaded.
#include <cstddef>
#include <functional>

#include "foundation/Singleton.h"

class UpdateResManager : public Singleton<UpdateResManager> {
 public:
  UpdateResManager() = default;
  ~UpdateResManager() = default;

  // Appends a function to the table clear list.
  void addClearCallFun(std::function<void()> function);
  // Runs the table clear list, then empties it: every table loads again on its
  // next use.
  void toDoClearCallFun();
  // Runs the singleton clear list, then empties it: every registered singleton
  // is deleted and built afresh on its next use.
  void initSingleton();

  size_t tableClearCount() const;
};
