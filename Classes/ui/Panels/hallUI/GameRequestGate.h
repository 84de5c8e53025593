#pragma once
// One request of a screen at a time, to the game server or to the message
// server: a second send while one is on its way sends nothing, whatever ends
// the first (reply, refusal, time-out, cut link). A screen that starts over
// (a list asked for from its first page again) may send anew over the one on
// its way: the gate then waits for the newest, and the end of the one before
// opens nothing. The screen owns the gate; an end that comes after the screen
// has gone touches nothing.
#include <functional>
#include <string>

#include "Common/RequestSync.h"
#include "ui/Panels/hallUI/RequestInFlight.h"

namespace engine {
class Object;
}  // namespace engine

class GameRequestGate {
 public:
  enum class Server { Game, Message };
  // Sends `func` with `body` in mode `sync` (0, no cover, unless asked)
  // unless one is pending; `onReply` hears the replies `Model` passes on and
  // `onEnd` every end. False when nothing was sent.
  bool send(engine::Object* target, const std::string& func, const std::string& body,
            std::function<void(const std::string&)> onReply, std::function<void()> onEnd = nullptr,
            Server server = Server::Game, RequestSync::Sync sync = RequestSync::SYNC_NONE);
  // As `send`, also while one is pending; `onEnd` hears the end of this
  // request only while no newer one has been sent.
  bool sendAnew(engine::Object* target, const std::string& func, const std::string& body,
                std::function<void(const std::string&)> onReply, std::function<void()> onEnd = nullptr,
                Server server = Server::Game, RequestSync::Sync sync = RequestSync::SYNC_NONE);
  bool pending() const { return inFlight_.pending(); }
  // The body {"<key>": "<value>"} with the value written as a JSON string.
  static std::string textBody(const char* key, const std::string& value);

 private:
  RequestInFlight inFlight_;
};
