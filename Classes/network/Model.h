#pragma once
// One HTTP request to the game's servers: builds the envelope, posts it with
// the engine's HTTP client, optionally covers the screen while it waits, and on
// the reply handles what concerns the whole game (time-outs, the account and
// maintenance codes, error statuses, the currency and level figures every
// reply may carry) before it hands the reply text to the caller's callback.
//
// The envelope is "MSG=" followed by the URL-encoded compact JSON object
// {"FUNC": id, "PARAM": <caller's JSON>, "PK": key}; "PARAM" is left out for
// an empty body and "PK" for an empty key.
//
// Main thread only. A Model lives until its reply has been handled; the
// request keeps it alive, so a finished request can be sent again with the
// same callback (reRequestWithCallBack).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

class NetTouchNode;

class Model : public engine::Object {
 public:
  // Request mode flags.
  enum Sync : int32_t {
    SYNC_NONE = 0,
    SYNC_COVER = 0x01,           // cover with mask and spinner while pending
    SYNC_COVER_SECOND = 0x02,    // cover in the cover's second mode
    SYNC_QUIET_TIMEOUT = 0x04,   // on a time-out no toast: re-request (0x20) or announce it
    SYNC_ERROR_CALLBACK = 0x08,  // also call back for a reply whose status flag is 2
    SYNC_LATE_SPINNER = 0x10,    // the cover's spinner shows after 1.0 s
    SYNC_RETRY_ONCE = 0x20,      // with 0x04: send once more, in mode 7, after a time-out
    SYNC_KEEP_COVER = 0x40,      // the cover stays past the connect time-out
    SYNC_BACKGROUND = 0x80,      // not timed; re-sent after each time-out while signed in
    SYNC_RETRY = 0x07,           // the mode of an automatic retry
  };
  enum eNetResult { NET_SUCCESS = 0, NET_TIMEOUT, NET_FAILED, NET_EMPTY, NET_ERROR };
  using Callback = std::function<void(std::string)>;

  static constexpr int kConnectTimeoutSeconds = 8;
  static constexpr const char* kTimeOutEvent = "event_network_timeOut";
  static constexpr const char* kLoginProgressStopEvent = "event_login_progress_stop";
  static constexpr const char* kPlayerInfoEvent = "event_hall_playerinfo";

  // Envelope request to the game server (PlayerInfo::g_serverUrl).
  static Model* RequestWithCallBack(engine::Object* target, const std::string& func, const std::string& param,
                                    const Callback& callback, Sync sync);
  // Envelope request to the main server.
  static Model* RequestMainServerWithCallBack(engine::Object* target, const std::string& func,
                                              const std::string& param, const Callback& callback, Sync sync);
  // Envelope request to the message server, keyed with the message-server key.
  static Model* RequestMsgServerWithCallBack(engine::Object* target, const std::string& func,
                                             const std::string& param, const Callback& callback, Sync sync);
  // Posts `body` unchanged to `url`.
  static Model* RequestFreeHostWithCallBack(engine::Object* target, const std::string& url, const std::string& body,
                                            const Callback& callback, Sync sync);
  // Sends a finished request again (same URL and body, the callback of the
  // Model that made it) in mode `sync`; null for a missing request or one no
  // Model made.
  static Model* reRequestWithCallBack(engine::Object* target, engine::HttpRequest* request, Sync sync);

  // 1: not a JSON object; 2: no "status" or no "status"."flag"; 3: flag 2; 0 otherwise.
  static int isErrorHttpReturn(std::string text);
  // The request body of an envelope request.
  static std::string buildEnvelope(const std::string& func, const std::string& param, const std::string& key);

  virtual Sync getSync() const { return sync_; }
  const std::string& getMessageId() const { return messageId_; }
  NetTouchNode* getCover() const { return cover_.get(); }
  // Takes the cover away if there is one; the result is not looked at.
  void removeCover(eNetResult result);

 protected:
  ~Model() override;

 private:
  Model(Sync sync, std::string messageId, Callback callback);

  static Model* post(engine::Object* target, const std::string& url, const std::string& body,
                     const std::string& messageId, const Callback& callback, Sync sync);
  // Builds the request and registers its (target, request) pair; transmit sends it.
  engine::HttpRequest* prepare(engine::Object* target, const std::string& url, const std::string& body);
  void transmit(engine::HttpRequest* request);
  // The same request again in background mode, after the paced delay.
  void retryInBackground(engine::Object* target, engine::HttpRequest* request);
  void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void handleTimeOut(engine::HttpClient* client, engine::HttpResponse* response, bool registered);
  void handleBareText(const std::string& body);
  void showAccountBox(const char* messageKey);
  void takePlayerFigures(const void* status);

  Sync sync_;
  std::string messageId_;
  Callback callback_;
  engine::RefPtr<NetTouchNode> cover_;
  bool retryScheduled_ = false;
};

inline Model::Sync operator|(Model::Sync a, Model::Sync b) {
  return static_cast<Model::Sync>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
