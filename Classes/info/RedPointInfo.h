#pragma once
// The notification dots of the hall: for each kind of news (a point type)
// whether it is open (something new to see) or closed. The states live in a
// small database per player and server ("db/redPointList/<player id>.db"
// under the server's data folder), so dots survive a restart. The game
// server's login reply sets them, hall pushes open them, screens close them
// once the player has looked.
//
// Buttons that carry a dot bind the point types they stand for and are told
// to show or hide it whenever one of those types changes. A button is only an
// identity here: it is never followed or retained, and it unbinds itself when
// it goes.
//
// A file that cannot be opened leaves the store closed: reads answer -1,
// updates change and refresh nothing, and the first call a minute after the
// failed open tries again (LocalDatabase).
// Every write answers whether it is in the file (false for a closed file or a
// failed write, a full disk); the first write of a store that is not kept
// tells the player once that the dots are not kept on this device (an error
// toast, kNotKeptKey). Main thread only.
#include <rapidjson/fwd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "info/LocalDatabase.h"
#include "info/NotKeptNotice.h"

namespace engine {
class Object;
}

class RedPointInfo : public Singleton<RedPointInfo> {
 public:
  // A kind of news; the screens that open and close a type fix its number.
  using PointType = int32_t;
  // 0 closed, 1 open.
  using PointState = int32_t;

  static constexpr PointState kClosed = 0;
  static constexpr PointState kOpen = 1;
  static constexpr PointType kMailPoint = 5;
  static constexpr PointType kFriendListPoint = 6;
  // The login reply sets the types 0 to this one.
  static constexpr PointType kLastLoginReplyType = 100;
  // Sent after dot 6 (the friend list) was opened.
  static constexpr const char* kRefreshFriendListEvent = "event_refresh_friend_list";
  // Under the server's data folder.
  static constexpr const char* kFolder = "db/redPointList";
  // The toast of the first failed write.
  static constexpr const char* kNotKeptKey = "localStore_redPointsNotKept";

  struct RedPointLine {
    // The types the button stands for.
    std::vector<PointType> types;
    // Called with true to show the button's dot, false to hide it.
    std::function<void(bool)> callback;
  };

  // Opens the signed-in player's file.
  RedPointInfo();
  virtual ~RedPointInfo();

  // Opens the file when it is not open.
  void init();

  // The state of `type`: 0 for a type never stored (a closed row is stored
  // for it then), -1 when the file cannot be opened.
  int getInfo(PointType type);
  // Stores the state; when it changed, the buttons of `type` are refreshed.
  // True when the state is in the file.
  bool updateInfo(PointType type, PointState state);
  // Opening dot 6 also sends kRefreshFriendListEvent. As updateInfo.
  bool openRedPoint(PointType type);
  bool closeRedPoint(PointType type);

  // The login reply's "TODO" object: each type 0 to 100 named by a member
  // opens when the member's integer is not 0 and closes when it is; the other
  // types keep their state.
  void httpInfo(const rapidjson::Value& todo);
  // A hall push: "Type", and optionally "MinPhase" and "MaxPhase", the range of
  // military ranks it is meant for (both 0: everyone). A push without the
  // range opens its type, except the mail's, which the mail list checks with
  // the server (MailRedPointCheck).
  void socketInfo(const rapidjson::Value& push);

  // Binds the line to the button (replacing its earlier binding); ignored
  // without a button, types or callback. Nothing is called at once.
  void addToControl(const engine::Object* button, RedPointLine line);
  void removeControl(const engine::Object* button);

  // Tells buttons their dot, shown while any of their types is open: the
  // buttons bound to `type`, to any of `types`, or all of them.
  void refreshLine(PointType type);
  void refreshLine(const std::vector<PointType>& types);
  void refreshLine();

  // Closes the file and drops every binding.
  void clear();

 private:
  struct Binding {
    const engine::Object* button;
    RedPointLine line;
  };
  using TypeFilter = std::function<bool(const std::vector<PointType>& types)>;

  void refreshBound(const TypeFilter& matches);
  // getInfo; `stored` is false when the closed row of a new type could not be written.
  int readState(PointType type, bool& stored);
  bool kept(bool stored) { return notKept_.kept(stored); }
  Binding* findBinding(const engine::Object* button);

  LocalDatabase database_;
  // The lost write of an unreadable file was logged; cleared once it reads.
  bool unreadableLogged_ = false;
  NotKeptNotice notKept_{kNotKeptKey};
  // In the order they were first bound.
  std::vector<Binding> bindings_;
};
