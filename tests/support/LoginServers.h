#pragma once
// The game's HTTP servers behind one loopback server, routed by path: the
// main server ("/main"), the game server ("/game"), the update server
// ("/update") and the message server ("/msg"). Message ids repeat across
// servers (both logins are "10001"), so each route has its own script; every
// request is recorded in arrival order with its route for golden
// comparisons. scriptLogin() scripts a whole successful login: the main
// server's answer points at the game route, the game server's at the update
// route and at the hall socket given. Safe to call from the server's threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"

namespace testsupport {

class LoginServers {
 public:
  struct Call {
    std::string server;  // "main", "game", "update", "msg", "file"; "" for another path
    std::string func;
    std::string param;
    std::string key;
    std::string body;  // the request body as sent
  };
  // The main server's token and the update key of scriptLogin().
  static constexpr const char* kMainToken = "tk-main-7f3a";
  static constexpr const char* kPlayerKey = "pk-game-91c2";
  static constexpr const char* kUpdateKey = "up-key-55d0";

  LoginServers() = default;
  LoginServers(const LoginServers&) = delete;
  LoginServers& operator=(const LoginServers&) = delete;

  // Binds and serves; false when the port could not be bound.
  bool start();
  void stop() { http_.stop(); }
  // The route's address: "http://127.0.0.1:<port>/<route>".
  std::string url(const std::string& route) const { return http_.url("/" + route); }

  GameServerResponder& main() { return main_; }
  GameServerResponder& game() { return game_; }
  GameServerResponder& update() { return update_; }
  GameServerResponder& message() { return message_; }
  HttpTestServer& http() { return http_; }

  // The pre-login notice (no board), the main login, the game login (with
  // "Source" and "Socket"), empty answers to the step reports and nothing to
  // update.
  void scriptLogin(const std::string& hallHost, uint16_t hallPort, long long serverTime);
  // The game login's "data" of scriptLogin().
  std::string gameLoginData(const std::string& hallHost, uint16_t hallPort, long long serverTime) const;

  // Serves these bytes at "/<route>" (a download, such as a battle
  // recording); a request for it is recorded with the server "file".
  void serveFile(const std::string& route, std::string bytes);

  // Requests on the route ("main", "game", "update", "msg") are recorded
  // and held unanswered until the server stops; "" answers every route.
  void setSilent(const std::string& route);

  std::vector<Call> calls() const;
  // "<server> <func>" of each request, in order.
  std::vector<std::string> order() const;

 private:
  HttpTestServer::Reply route(const HttpTestServer::Request& request);

  GameServerResponder main_;
  GameServerResponder game_;
  GameServerResponder update_;
  GameServerResponder message_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::string silent_;
  std::map<std::string, std::string> files_;  // "/<route>" → bytes
  HttpTestServer http_;
};

}  // namespace testsupport
