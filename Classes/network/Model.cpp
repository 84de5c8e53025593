#include "network/Model.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "Common/LabelStyle.h"
#include "Common/RequestResender.h"
#include "Common/component/MessageTip.h"
#include "Common/NetTouchNode.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"
#include "foundation/TextBound.h"
#include "info/PlayerInfo.h"
#include "network/LagReport.h"
#include "network/SessionNotices.h"

namespace {

constexpr const char* kTag = "Model";
constexpr float kToastSeconds = 2.0f;
constexpr const char* kBackgroundRetryKey = "backgroundRetry";

// A background request that gets no answer is sent again, but not at once: a
// server that drops every connection would otherwise be asked again within
// milliseconds, for ever. The delay doubles from 1 s to 60 s while the server
// at that address keeps failing background requests, and starts again at 1 s
// once it answers anything. One log line marks the start of each failure
// streak instead of one per attempt.
class BackgroundRetryPacing {
 public:
  static constexpr float kFirstDelaySeconds = 1.0f;
  static constexpr float kLongestDelaySeconds = 60.0f;

  // Counts a failure to reach `url`; returns the delay before the next attempt.
  float failed(const std::string& url, const std::string& messageId) {
    int& streak = failures_[url];
    ++streak;
    if (streak == 1) {
      IV_LOGW(kTag, "background request %s to %s got no answer; sending again after %.0f s, then after a delay "
              "that doubles up to %.0f s until the server answers",
              messageId.c_str(), url.c_str(), kFirstDelaySeconds, kLongestDelaySeconds);
    }
    float delay = kFirstDelaySeconds;
    for (int doubled = 1; doubled < streak && delay < kLongestDelaySeconds; ++doubled) delay *= 2.0f;
    return std::min(delay, kLongestDelaySeconds);
  }
  void answered(const std::string& url) { failures_.erase(url); }

 private:
  // Consecutive background time-outs by server address; only failing ones are kept.
  std::map<std::string, int> failures_;
};

BackgroundRetryPacing& backgroundRetryPacing() {
  static BackgroundRetryPacing pacing;
  return pacing;
}

bool has(Model::Sync sync, Model::Sync bit) { return (static_cast<int32_t>(sync) & bit) != 0; }

// How a log line names a request: its message id, or for a request without one
// the path of its address, without host, query or fragment (nothing there can
// carry a key or a password).
std::string requestName(const std::string& messageId, const std::string& url) {
  if (!messageId.empty()) return messageId;
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t pathStart = url.find('/', hostStart);
  if (pathStart == std::string::npos) return "/";
  const size_t pathEnd = url.find_first_of("?#", pathStart);
  return url.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
}

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string playerKey() { return PlayerInfo::instance(true)->getPKey(); }

void dispatch(const char* eventName, void* data = nullptr) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

// The account codes a server may answer with instead of a JSON object, and the
// box text of each.
struct AccountCode {
  const char* body;
  const char* messageKey;
  bool needsKey;
};
constexpr AccountCode kAccountCodes[] = {
    {"-101", "login_disconnect_somewhere", true},
    {"-102", "login_disconnect_maintain", false},
    {"-103", "login_disconnect_locked", false},
    {"-104", "login_disconnect_tickDown", false},
};

}  // namespace

Model::Model(Sync sync, std::string messageId, Callback callback)
    : sync_(sync), messageId_(std::move(messageId)), callback_(std::move(callback)) {}

Model::~Model() {
  if (retryScheduled_) engine::Director::getInstance()->getScheduler()->unschedule(kBackgroundRetryKey, this);
  // A handling that never ended (the request dropped, a re-login code) ends here, failed.
  removeCover(endCallback_ ? NET_FAILED : NET_SUCCESS);
}

std::string Model::buildEnvelope(const std::string& func, const std::string& param, const std::string& key) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("FUNC");
  writer.String(func.c_str(), static_cast<rapidjson::SizeType>(func.size()));
  if (!param.empty()) {
    writer.Key("PARAM");
    // The caller's JSON goes in as it is.
    writer.RawValue(param.c_str(), param.size(), rapidjson::kObjectType);
  }
  if (!key.empty()) {
    writer.Key("PK");
    writer.String(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
  }
  writer.EndObject();
  // A form body: the value is URL-encoded so '&', '+', '=' and '%' in texts survive.
  return "MSG=" + StrUtils::urlencode(std::string(text.GetString(), text.GetSize()));
}

Model* Model::RequestWithCallBack(engine::Object* target, const std::string& func, const std::string& param,
                                  const Callback& callback, Sync sync) {
  return post(target, PlayerInfo::g_serverUrl, buildEnvelope(func, param, playerKey()), func, callback, sync);
}

Model* Model::RequestMainServerWithCallBack(engine::Object* target, const std::string& func,
                                            const std::string& param, const Callback& callback, Sync sync) {
  const std::string url = PlayerInfo::instance(true)->getMainServerUrl();
  return post(target, url, buildEnvelope(func, param, playerKey()), func, callback, sync);
}

Model* Model::RequestMsgServerWithCallBack(engine::Object* target, const std::string& func,
                                           const std::string& param, const Callback& callback, Sync sync) {
  PlayerInfo* player = PlayerInfo::instance(true);
  return post(target, player->getMsgServerHost(), buildEnvelope(func, param, player->getGPKey()), func, callback,
              sync);
}

Model* Model::RequestFreeHostWithCallBack(engine::Object* target, const std::string& url, const std::string& body,
                                          const Callback& callback, Sync sync) {
  return post(target, url, body, std::string(), callback, sync);
}

Model* Model::reRequestWithCallBack(engine::Object* target, engine::HttpRequest* request, Sync sync) {
  if (!request) return nullptr;
  auto* maker = dynamic_cast<Model*>(request->getUserObject());
  if (!maker) return nullptr;
  Model* again =
      post(target, request->getUrl(), request->getRequestDataString(), maker->messageId_, maker->callback_, sync);
  // Set before any reply: replies are handled in a later frame.
  if (maker->resendEndCallback_) again->setEndCallback(maker->resendEndCallback_, true);
  return again;
}

namespace {

// The reconnection prompt's resend.
class ModelRequestResender final : public RequestResender {
 public:
  void resend(engine::Object* target, engine::HttpRequest* request, int sync) override {
    Model::resendAfterTimeOut(target, request, static_cast<Model::Sync>(sync));
  }
};

}  // namespace

Model* Model::resendAfterTimeOut(engine::Object* target, engine::HttpRequest* request, Sync sync) {
  Model* again = reRequestWithCallBack(target, request, sync);
  auto* first = dynamic_cast<Model*>(request->getUserObject());
  if (again && first) {
    again->endCallback_ = std::move(first->endCallback_);
    first->endCallback_ = nullptr;
  }
  return again;
}

void Model::installAsRequestResender() {
  static ModelRequestResender resender;
  RequestResender::install(&resender);
}

Model* Model::post(engine::Object* target, const std::string& url, const std::string& body,
                   const std::string& messageId, const Callback& callback, Sync sync) {
  auto* model = new Model(sync, messageId, callback);
  model->autorelease();
  model->transmit(model->prepare(target, url, body));
  return model;
}

engine::HttpRequest* Model::prepare(engine::Object* target, const std::string& url, const std::string& body) {
  engine::HttpClient* client = engine::HttpClient::getInstance();
  // First: the cover reads the connect time-out when it is created.
  client->setTimeoutForConnect(kConnectTimeoutSeconds);
  if (has(sync_, SYNC_COVER) || has(sync_, SYNC_COVER_SECOND)) {
    cover_ = NetTouchNode::create();
    cover_->DoClollect(sync_);
  }
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setUrl(url);
  request->setRequestData(body.data(), body.size());
  // Background requests report their failures through the retry pacing, once per streak.
  if (has(sync_, SYNC_BACKGROUND)) request->setLogsNoAnswer(false);
  // The request keeps this Model alive until its reply has been handled; the
  // pair keeps the request (a target that goes away drops it, and with it this Model).
  request->setUserObject(this);
  request->setResponseCallback(
      [this](engine::HttpClient* from, engine::HttpResponse* response) { onHttpRequestCompleted(from, response); });
  client->addTargetAndRequest(target, request);
  return request;
}

void Model::transmit(engine::HttpRequest* request) {
  engine::HttpClient* client = engine::HttpClient::getInstance();
  // Again for a delayed send: another request may have changed it meanwhile.
  client->setTimeoutForConnect(kConnectTimeoutSeconds);
  client->send(request);
  if (!playerKey().empty()) LagReport::instance(true)->addTask(request, this);
}

void Model::retryInBackground(engine::Object* target, engine::HttpRequest* request) {
  const float delay = backgroundRetryPacing().failed(request->getUrl(), messageId_);
  auto* retry = new Model(SYNC_BACKGROUND, messageId_, callback_);
  retry->autorelease();
  engine::HttpRequest* again = retry->prepare(target, request->getUrl(), request->getRequestDataString());
  // The registered pair keeps the new request, and the request its Model, until
  // the timer sends it. A target that drops its pairs meanwhile ends both, and
  // the Model's destructor takes the timer away.
  retry->retryScheduled_ = true;
  engine::Director::getInstance()->getScheduler()->schedule(
      [retry, again](float) {
        if (engine::HttpClient::getInstance()->checkTargetByRequest(again)) retry->transmit(again);
      },
      retry, delay, 0, delay, false, kBackgroundRetryKey);
}

void Model::clearCover() {
  if (!cover_) return;
  cover_->ClearCover();
  cover_ = nullptr;
}

void Model::removeCover(eNetResult result) {
  clearCover();
  if (endCallback_) {
    const EndCallback end = std::move(endCallback_);
    endCallback_ = nullptr;
    end(result);
  }
}

int Model::isErrorHttpReturn(const std::string& text) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document) || !document.IsObject()) return 1;
  const auto status = document.FindMember("status");
  if (status == document.MemberEnd() || !status->value.IsObject()) return 2;
  const auto flag = status->value.FindMember("flag");
  if (flag == status->value.MemberEnd()) return 2;
  return JsonSafeGetUtil<int>::individualityGetValue(flag->value) == 2 ? 3 : 0;
}

void Model::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
  if (!response) return;
  engine::HttpRequest* request = response->getHttpRequest();
  LagReport::instance(true)->endTask(request, this);
  const bool registered = client->checkTargetByRequest(request);

  if (response->getResponseCode() == engine::HttpResponse::kNoAnswer) {
    handleTimeOut(client, response, registered);
    return;
  }
  backgroundRetryPacing().answered(request->getUrl());
  const std::string name = requestName(messageId_, request->getUrl());
  // Everything this reply sets off reads its members within one scope, so a
  // long list of wrong kinds is told once per member.
  const JsonReadScope readScope("reply to \"" + name + "\"");
  if (!response->isSucceed()) {
    IV_LOGW(kTag, "request \"%s\" failed with HTTP status %ld", name.c_str(), response->getResponseCode());
    char text[48];
    std::snprintf(text, sizeof text, "statusCode = %ld", response->getResponseCode());
    MessageTip::addShowErrorTip(text, 1, kToastSeconds);
    removeCover(NET_FAILED);
    return;
  }
  const std::string& body = response->getResponseDataString();
  if (body.empty()) {
    IV_LOGW(kTag, "reply to \"%s\" is empty (HTTP status %ld)", name.c_str(), response->getResponseCode());
    removeCover(NET_EMPTY);
    return;
  }
  std::optional<std::string> refusal;
  if (!readReplyStatus(body, name, &refusal)) return;
  if (refusal) {
    MessageTip::addShowErrorTip(refusal->c_str(), 1, kToastSeconds);
    removeCover(NET_ERROR);
    if (has(sync_, SYNC_ERROR_CALLBACK) && callback_ && registered) callback_(body);
    return;
  }
  // The callback may have dropped the target's pairs meanwhile; ask again.
  if (callback_ && client->checkTargetByRequest(request)) callback_(body);
  removeCover(NET_SUCCESS);
}

bool Model::readReplyStatus(const std::string& body, const std::string& name, std::optional<std::string>* refusal) {
  rapidjson::Document document;
  std::string error;
  const bool parsed = engine::JsonReader::parse(body, document, &error);
  if (!parsed || !document.IsObject()) {
    if (handleBareText(body)) return false;
    if (parsed) {
      IV_LOGW(kTag, "reply to \"%s\" (%zu bytes) is not a JSON object", name.c_str(), body.size());
    } else {
      IV_LOGW(kTag, "reply to \"%s\" (%zu bytes) is not JSON: %s", name.c_str(), body.size(), error.c_str());
    }
    return false;
  }
  const auto status = document.FindMember("status");
  const rapidjson::Value* statusValue =
      status != document.MemberEnd() && status->value.IsObject() ? &status->value : nullptr;
  if (statusValue && JsonSafeGetUtil<int>::get(*statusValue, "flag") == 2) {
    *refusal = kStatusTextBound.member(*statusValue, "content");
  } else if (statusValue) {
    takePlayerFigures(statusValue);
  }
  return true;
}

void Model::handleTimeOut(engine::HttpClient* client, engine::HttpResponse* response, bool registered) {
  engine::HttpRequest* request = response->getHttpRequest();
  if (has(sync_, SYNC_BACKGROUND)) {
    if (registered && !playerKey().empty()) retryInBackground(client->getTargetByRequest(request), request);
    return;
  }
  if (has(sync_, SYNC_QUIET_TIMEOUT) && has(sync_, SYNC_RETRY_ONCE)) {
    // The retry keeps the 0x08 bit, so that a refusal of the repeated request
    // still reaches the caller that asked to hear refusals (the main login).
    const Sync retry = has(sync_, SYNC_ERROR_CALLBACK) ? SYNC_RETRY | SYNC_ERROR_CALLBACK : SYNC_RETRY;
    if (registered) reRequestWithCallBack(client->getTargetByRequest(request), request, retry);
  } else if (has(sync_, SYNC_QUIET_TIMEOUT)) {
    dispatch(kTimeOutEvent, response);
    // The prompt's resend (or, without one, this Model's release) ends the request.
    clearCover();
    return;
  } else if (has(sync_, SYNC_COVER) || has(sync_, SYNC_COVER_SECOND)) {
    // The text carries the response code, as the reconnection prompt's does.
    const std::string text =
        LanguageManager::instance(true)->getLanguage("networkTimeOut", std::to_string(response->getResponseCode()));
    MessageTip::addShowErrorTip(text.c_str(), 1, kToastSeconds);
  }
  removeCover(NET_TIMEOUT);
}

bool Model::handleBareText(const std::string& body) {
  for (const AccountCode& code : kAccountCodes) {
    if (body != code.body) continue;
    if (code.needsKey && playerKey().empty()) {
      // Signed out already: nothing to sign out of.
      removeCover(NET_ERROR);
      return true;
    }
    showAccountBox(code.messageKey);
    removeCover(NET_ERROR);
    dispatch(kLoginProgressStopEvent);
    return true;
  }
  if (body == "-201") {
    // The cover goes when this Model is released after the reply.
    SessionNotices::current().reLoginHallSocket(true);
    return true;
  }
  // Not an answer at all: the request failed.
  removeCover(NET_FAILED);
  return false;
}

void Model::showAccountBox(const char* messageKey) {
  _MsgData data;
  data.title = language("messageBoxTip");
  data.content = language(messageKey);
  data.contentStyle = createStrokeByArgs(35, engine::Color3B{194, 212, 234}, true, engine::Color3B{0, 0, 0}, false);
  data.okText = language("common_reLoginGame");
  data.okCallback = [] { SessionNotices::current().logOut(); };
  data.closable = false;
  PopUpViewManager::showMessage(data);
}

void Model::takePlayerFigures(const void* statusPointer) {
  const auto& status = *static_cast<const rapidjson::Value*>(statusPointer);
  const auto coin = status.FindMember("coin");
  if (coin == status.MemberEnd()) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  const rapidjson::Value& amounts = coin->value;
  if (amounts.IsObject()) {
    if (amounts.HasMember("1")) player->setDiamond(JsonSafeGetUtil<int>::get(amounts, "1"));
    if (amounts.HasMember("2")) player->setCrystal(JsonSafeGetUtil<int>::get(amounts, "2"));
    if (amounts.HasMember("3")) player->setGold(JsonSafeGetUtil<int>::get(amounts, "3"));
  }
  if (status.HasMember("LV")) player->setGrowUpLv(JsonSafeGetUtil<int>::get(status, "LV"));
  if (status.HasMember("LVEXP")) player->setExp(JsonSafeGetUtil<int>::get(status, "LVEXP"));
  dispatch(kPlayerInfoEvent);
}
