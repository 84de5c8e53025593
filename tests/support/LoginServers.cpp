/*
 * One responder routes each HTTP request by its exact path: first to the four scripted servers,
 * then to the files added by serveFile(), and otherwise to a 404. Each outcome appends one entry
 * to calls_, unknown paths included. The mutex guards calls_, files_ and silent_, and is held for
 * the whole of route(). scriptLogin() only fills in the answers and needs url(), which carries the
 * port, so start() has to come before it.
 */
#include "support/LoginServers.h"

#include <chrono>
#include <utility>

namespace testsupport {

bool LoginServers::start() {
  // The handler captures this. http_ is the last member, so it is destroyed, and thereby stopped,
  // before the scripts and records that the handler uses.
  http_.setResponder([this](const HttpTestServer::Request& request) { return route(request); });
  return http_.start();
}

HttpTestServer::Reply LoginServers::route(const HttpTestServer::Request& request) {
  struct Route {
    const char* path;
    const char* name;
    GameServerResponder* responder;
  };
  const Route routes[] = {{"/main", "main", &main_}, {"/game", "game", &game_},
                          {"/update", "update", &update_}, {"/msg", "msg", &message_}};
  // One request at a time, so the record's order is the order of arrival.
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Route& entry : routes) {
    if (request.path != entry.path) continue;
    HttpTestServer::Reply reply = entry.responder->responder()(request);
    // The responder has already run, so a silent route still records its call; only the answer is
    // swapped for an empty one held back until the server stops.
    if (silent_ == entry.name) {
      reply = HttpTestServer::Reply();
      reply.delay = std::chrono::hours(1);
    }
    // Reads the entry the responder has just added for this request; the lock keeps another
    // request from adding one in between.
    const GameServerResponder::Call last = entry.responder->calls().back();
    calls_.push_back({entry.name, last.func, last.param, last.key, request.body});
    return reply;
  }
  if (const auto file = files_.find(request.path); file != files_.end()) {
    calls_.push_back({"file", request.path.substr(1), "", "", request.body});
    HttpTestServer::Reply served;
    served.body = file->second;
    served.contentType = "application/octet-stream";
    return served;
  }
  calls_.push_back({"", "", "", "", request.body});
  HttpTestServer::Reply missing;
  missing.status = 404;
  return missing;
}

std::string LoginServers::gameLoginData(const std::string& hallHost, uint16_t hallPort, long long serverTime) const {
  const std::string port = std::to_string(hallPort);
  return std::string(R"({"PK":")") + kPlayerKey + R"(","Time":)" + std::to_string(serverTime) +
         R"(,"SPK":"spk-desktop","PId":"7000000001","SId":"1","CId":"1","NN":"desktop",)" +
         R"("Coin":{"1":10,"2":20,"3":30},"PP":1,"LV":3,"NNC":1,"GURL":")" + url("msg") + R"(","Source":{"host":")" + url("update") +
         R"(","passkey":")" + kUpdateKey + R"("},"Socket":{"host":")" + hallHost + ":" + port + R"(","port":)" + port +
         "}}";
}

void LoginServers::scriptLogin(const std::string& hallHost, uint16_t hallPort, long long serverTime) {
  // The pre-login notice: the device-id path offered, no notice to show.
  main_.answer("10003", R"({"DemoSign":1})");
  main_.answer("10001", R"({"URL":")" + url("game") + R"(","Token":")" + kMainToken +
                            R"(","UserId":3000000000,"PUid":"puid-desktop","NetLog":0,)"
                            R"("SDKReturn":{"openid":"wx-oid-desktop"}})");
  main_.answer("10101", "{}");
  game_.answer("10001", gameLoginData(hallHost, hallPort, serverTime));
  game_.answer("20401", "{}");
  game_.answer("20601", "{}");
  update_.answer("101001", "{}");
}

void LoginServers::serveFile(const std::string& route, std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The four fixed paths are matched before files_, so a file stored as "main" would not be
  // reached.
  files_["/" + route] = std::move(bytes);
}

void LoginServers::setSilent(const std::string& route) {
  std::lock_guard<std::mutex> lock(mutex_);
  silent_ = route;
}

std::vector<LoginServers::Call> LoginServers::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<std::string> LoginServers::order() const {
  std::vector<std::string> out;
  for (const Call& call : calls()) out.push_back(call.server + " " + call.func);
  return out;
}

}  // namespace testsupport
