#pragma once
// The game and message servers' side of the HTTP envelope, as a responder of
// HttpTestServer: it reads the "MSG=" form body (FUNC, PARAM, PK), records
// each call and answers a scripted function id with
// {"status":{"flag":0},"data":<its data>}; an unscripted one gets an empty
// "data" object. Safe to call from the server's threads.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/HttpTestServer.h"

namespace testsupport {

class GameServerResponder {
 public:
  struct Call {
    std::string func;
    std::string param;  // the PARAM member as JSON text; "" when absent
    std::string key;    // PK
  };

  // Replies to `func` with this JSON text as "data" (the latest wins).
  void answer(const std::string& func, const std::string& dataJson);
  // Replies to `func` with this whole body instead.
  void answerBody(const std::string& func, const std::string& body);
  // Once `afterFunc` has been called, replies to `func` with this JSON text
  // as "data" instead (a server whose answer changes with what the player did).
  // Of several such answers for one function, the one given last whose call
  // has come wins; another answer after the same call replaces the first.
  void answerAfterCall(const std::string& func, const std::string& afterFunc, const std::string& dataJson);
  // Replies to the calls of `func` with these whole bodies in turn, the last
  // one to every call after them (the pages of a paged list).
  void answerBodies(const std::string& func, std::vector<std::string> bodies);
  // Replies to `func` with the whole body the function makes of the call's
  // PARAM text (a server with state of its own). It runs on the server's
  // threads, one call at a time, and must not call back into the responder.
  void answerWith(const std::string& func, std::function<std::string(const std::string& param)> makeBody);
  // Holds the replies to `func` back for up to `delay` of real time
  // (HttpTestServer::releaseHeld lets them go): a reply that comes late.
  void holdAnswers(const std::string& func, std::chrono::milliseconds delay);
  // The next call of `func` gets no answer: it is held (up to 30 s of real
  // time) until `letLostAnswersGo`, and then, with `cut`, its link is closed
  // after the status line with the body announced and not sent.
  void loseNextAnswer(const std::string& func, bool cut);
  // Lets the held calls go; a lost answer whose call has not come is dropped.
  void letLostAnswersGo();
  // The calls held for `letLostAnswersGo` now.
  size_t lostCallsHeld() const;
  // The responder to hand to HttpTestServer::setResponder; this must outlive the server.
  HttpTestServer::Responder responder();

  std::vector<Call> calls() const;
  std::vector<Call> callsOf(const std::string& func) const;

 private:
  HttpTestServer::Reply reply(const HttpTestServer::Request& request);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  // func → (the call it waits for, the body after it)
  // Per function, (after which call, body) in the order they were given.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> laterBodies_;
  // func → (the bodies in turn, how many calls have had one)
  std::map<std::string, std::pair<std::vector<std::string>, size_t>> bodiesInTurn_;
  std::map<std::string, std::function<std::string(const std::string&)>> makers_;
  std::map<std::string, std::chrono::milliseconds> held_;
  // func → whether its lost answer is cut; the calls held wait for `lostLetGo_`.
  std::map<std::string, bool> lost_;
  uint64_t lostLetGo_ = 0;
  size_t lostHeld_ = 0;
  std::condition_variable lostChanged_;
  std::vector<Call> calls_;
};

}  // namespace testsupport
