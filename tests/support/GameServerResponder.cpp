/*
 * Scripts a game server's replies: the setters fill maps keyed by function id, and reply() records
 * each request as a call and builds its answer from those maps. One mutex guards the scripts, the
 * call record and the lost-answer counters. The body sources are laid over each other, the later
 * one winning: fixed body, body after another call, body in turn, body made from PARAM. Delay and
 * loss are then applied to whichever body won.
 */
#include "support/GameServerResponder.h"

#include <algorithm>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/HttpEnvelope.h"

namespace testsupport {

void GameServerResponder::answer(const std::string& func, const std::string& dataJson) {
  // The text is spliced in unparsed, so it must be one valid JSON value. The result shares a map
  // with answerBody, and either call replaces the other's body.
  answerBody(func, "{\"status\":{\"flag\":0},\"data\":" + dataJson + "}");
}

void GameServerResponder::answerBody(const std::string& func, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[func] = body;
}

void GameServerResponder::answerAfterCall(const std::string& func, const std::string& afterFunc,
                                          const std::string& dataJson) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& answers = laterBodies_[func];
  const std::string body = "{\"status\":{\"flag\":0},\"data\":" + dataJson + "}";
  for (auto& answer : answers) {
    if (answer.first != afterFunc) continue;
    // The replaced answer keeps its old place in the list, and reply() ranks answers by place.
    answer.second = body;
    return;
  }
  answers.emplace_back(afterFunc, body);
}

void GameServerResponder::answerBodies(const std::string& func, std::vector<std::string> bodies) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Dropping the entry keeps the size() - 1 in reply() from wrapping around on an empty list.
  if (bodies.empty()) {
    bodiesInTurn_.erase(func);
  } else {
    bodiesInTurn_[func] = {std::move(bodies), 0};
  }
}

void GameServerResponder::answerWith(const std::string& func,
                                     std::function<std::string(const std::string& param)> makeBody) {
  std::lock_guard<std::mutex> lock(mutex_);
  makers_[func] = std::move(makeBody);
}

void GameServerResponder::holdAnswers(const std::string& func, std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_[func] = delay;
}

void GameServerResponder::loseNextAnswer(const std::string& func, bool cut) {
  std::lock_guard<std::mutex> lock(mutex_);
  lost_[func] = cut;
}

void GameServerResponder::letLostAnswersGo() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lost_.clear();
    // Each held call compares this count with the value it saw on arrival, so a call lost later
    // waits for the next release and no flag needs resetting.
    ++lostLetGo_;
  }
  lostChanged_.notify_all();
}

size_t GameServerResponder::lostCallsHeld() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lostHeld_;
}

HttpTestServer::Responder GameServerResponder::responder() {
  return [this](const HttpTestServer::Request& request) { return reply(request); };
}

HttpTestServer::Reply GameServerResponder::reply(const HttpTestServer::Request& request) {
  Call call;
  rapidjson::Document envelope;
  // A body that holds no JSON object leaves the call's fields empty; it is still recorded and
  // answered.
  envelope.Parse(envelopeJson(request.body).c_str());
  if (envelope.IsObject()) {
    const auto func = envelope.FindMember("FUNC");
    if (func != envelope.MemberEnd() && func->value.IsString()) call.func = func->value.GetString();
    const auto key = envelope.FindMember("PK");
    if (key != envelope.MemberEnd() && key->value.IsString()) call.key = key->value.GetString();
    const auto param = envelope.FindMember("PARAM");
    if (param != envelope.MemberEnd()) {
      rapidjson::StringBuffer text;
      rapidjson::Writer<rapidjson::StringBuffer> writer(text);
      param->value.Accept(writer);
      call.param = text.GetString();
    }
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Recorded before the lookups, so an answer set to follow its own function applies from the
  // first call.
  calls_.push_back(call);
  HttpTestServer::Reply reply;
  const auto found = bodies_.find(call.func);
  reply.body = found != bodies_.end() ? found->second : "{\"status\":{\"flag\":0},\"data\":{}}";
  const auto later = laterBodies_.find(call.func);
  if (later != laterBodies_.end()) {
    const auto called = [this](const std::string& func) {
      return std::any_of(calls_.begin(), calls_.end(), [&func](const Call& earlier) { return earlier.func == func; });
    };
    for (auto answer = later->second.rbegin(); answer != later->second.rend(); ++answer) {
      if (!called(answer->first)) continue;
      reply.body = answer->second;
      break;
    }
  }
  const auto turn = bodiesInTurn_.find(call.func);
  if (turn != bodiesInTurn_.end()) {
    auto& [bodies, served] = turn->second;
    // With two bodies, the first three calls take indexes 0, 1 and 1.
    reply.body = bodies[std::min(served, bodies.size() - 1)];
    ++served;
  }
  const auto maker = makers_.find(call.func);
  if (maker != makers_.end() && maker->second) reply.body = maker->second(call.param);
  const auto held = held_.find(call.func);
  // Only noted here: the server waits after reply() has returned, when mutex_ is free again.
  if (held != held_.end()) reply.delay = held->second;
  reply.contentType = "application/json";
  const auto lost = lost_.find(call.func);
  if (lost != lost_.end()) {
    if (lost->second) reply.cutAfterBytes = 0;
    // Erased before the wait, so one call alone is lost; the wait releases mutex_ and other calls
    // are still answered.
    lost_.erase(lost);
    const uint64_t letGo = lostLetGo_;
    ++lostHeld_;
    lostChanged_.wait_for(lock, std::chrono::seconds(30), [this, letGo] { return lostLetGo_ != letGo; });
    --lostHeld_;
  }
  return reply;
}

std::vector<GameServerResponder::Call> GameServerResponder::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<GameServerResponder::Call> GameServerResponder::callsOf(const std::string& func) const {
  std::vector<Call> out;
  // calls() takes the lock and returns a copy, so locking mutex_ here too would deadlock.
  for (const Call& call : calls()) {
    if (call.func == func) out.push_back(call);
  }
  return out;
}

}  // namespace testsupport
