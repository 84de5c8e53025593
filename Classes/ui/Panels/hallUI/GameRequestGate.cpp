#include "ui/Panels/hallUI/GameRequestGate.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "network/Model.h"

bool GameRequestGate::send(engine::Object* target, const std::string& func, const std::string& body,
                           std::function<void(const std::string&)> onReply, std::function<void()> onEnd,
                           Server server, RequestSync::Sync sync) {
  if (*pending_) return false;
  *pending_ = true;
  const auto request = server == Server::Message ? &Model::RequestMsgServerWithCallBack : &Model::RequestWithCallBack;
  Model* model = request(
      target, func, body,
      [onReply](const std::string& reply) {
        if (onReply) onReply(reply);
      },
      sync);
  if (!model) {
    *pending_ = false;
    return false;
  }
  std::weak_ptr<bool> pending = pending_;
  model->setEndCallback([pending, onEnd](Model::eNetResult) {
    const std::shared_ptr<bool> flag = pending.lock();
    if (!flag) return;
    *flag = false;
    if (onEnd) onEnd();
  });
  return true;
}

std::string GameRequestGate::textBody(const char* key, const std::string& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key(key);
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  writer.EndObject();
  return buffer.GetString();
}
