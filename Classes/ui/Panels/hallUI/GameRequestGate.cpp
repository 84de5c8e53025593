/*
 * Passes a request to one of two static Model functions and hands the Model that comes back to
 * inFlight_, which answers pending(). send only adds the refusal while one is pending; the sending
 * itself is in sendAnew.
 */
#include "ui/Panels/hallUI/GameRequestGate.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>

#include "network/Model.h"

bool GameRequestGate::send(engine::Object* target, const std::string& func, const std::string& body,
                           std::function<void(const std::string&)> onReply, std::function<void()> onEnd,
                           Server server, RequestSync::Sync sync) {
  // A refused send drops both callbacks uncalled.
  if (pending()) return false;
  return sendAnew(target, func, body, std::move(onReply), std::move(onEnd), server, sync);
}

bool GameRequestGate::sendAnew(engine::Object* target, const std::string& func, const std::string& body,
                               std::function<void(const std::string&)> onReply, std::function<void()> onEnd,
                               Server server, RequestSync::Sync sync) {
  const auto request = server == Server::Message ? &Model::RequestMsgServerWithCallBack : &Model::RequestWithCallBack;
  Model* model = request(
      target, func, body,
      [onReply](const std::string& reply) {
        // The wrapper lets a caller pass an empty onReply.
        if (onReply) onReply(reply);
      },
      sync);
  // With no model nothing is tracked: onEnd is dropped and an earlier request stays the one waited
  // for.
  if (!model) return false;
  inFlight_.track(model, std::move(onEnd));
  return true;
}

std::string GameRequestGate::textBody(const char* key, const std::string& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key(key);
  // The writer escapes the value, so a"b under key K gives {"K":"a\"b"}; the explicit size keeps
  // zero bytes inside the value from cutting it short.
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  writer.EndObject();
  return buffer.GetString();
}
