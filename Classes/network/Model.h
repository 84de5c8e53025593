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
// The request modes (Sync) and the login-progress notice come with the
// toolkit's request cover, which reads them too.
//
// Main thread only. A Model lives until its reply has been handled; the
// request keeps it alive, so a finished request can be sent again with the
// same callback (reRequestWithCallBack).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Common/RequestSync.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

class NetTouchNode;

class Model : public engine::Object, public RequestSync {
 public:
  enum eNetResult { NET_SUCCESS = 0, NET_TIMEOUT, NET_FAILED, NET_EMPTY, NET_ERROR };
  // Gets the reply text the response holds, valid while the callback runs:
  // a reply of many megabytes is handed on where it lies, never copied.
  using Callback = std::function<void(const std::string&)>;

  static constexpr int kConnectTimeoutSeconds = 8;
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
  // As reRequestWithCallBack, for the reconnection prompt: the resend also
  // takes over the end callback of the request that timed out.
  static Model* resendAfterTimeOut(engine::Object* target, engine::HttpRequest* request, Sync sync);
  // Makes the toolkit's reconnection prompt send through resendAfterTimeOut; once, at start-up.
  static void installAsRequestResender();

  // 1: not a JSON object; 2: no "status" or no "status"."flag"; 3: flag 2; 0 otherwise.
  static int isErrorHttpReturn(const std::string& text);
  // The request body of an envelope request.
  static std::string buildEnvelope(const std::string& func, const std::string& param, const std::string& key);

  virtual Sync getSync() const { return sync_; }
  const std::string& getMessageId() const { return messageId_; }
  NetTouchNode* getCover() const { return cover_.get(); }
  // Takes the cover away if there is one and ends the request's handling:
  // the end callback, if one is set, runs once with the result.
  void removeCover(eNetResult result);
  // Called once when the reply's handling ends, whatever the reply was (also
  // after a reply that never reaches the callback: empty, failed, timed out,
  // refused without mode 8), after the callback when the callback runs. A
  // time-out announced for the reconnection prompt (mode 4 alone) does not
  // end it yet: the prompt's resend carries the request on and ends it, or,
  // when nothing is sent again, the release of this Model does (failed).
  // With `resends`, a request sent again from this one in any other way
  // (reRequestWithCallBack: the one retry after a time-out) ends through it too.
  using EndCallback = std::function<void(eNetResult)>;
  void setEndCallback(EndCallback callback, bool resends = false) {
    resendEndCallback_ = resends ? callback : nullptr;
    endCallback_ = std::move(callback);
  }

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
  // Reads the status of a reply body before the caller's callback: the
  // figures are taken, and `refusal` gets the text of a refused reply (flag
  // 2). Its document is gone once this returns, so it is never held beside
  // the caller's. False for a body that is no JSON object (handled here).
  bool readReplyStatus(const std::string& body, const std::string& name, std::optional<std::string>* refusal);
  void handleTimeOut(engine::HttpClient* client, engine::HttpResponse* response, bool registered);
  // Takes the cover away without ending the request's handling.
  void clearCover();
  // The account and hall re-login codes a server may answer with instead of
  // a JSON object; false (the cover removed) for any other text.
  bool handleBareText(const std::string& body);
  void showAccountBox(const char* messageKey);
  void takePlayerFigures(const void* status);

  Sync sync_;
  std::string messageId_;
  Callback callback_;
  engine::RefPtr<NetTouchNode> cover_;
  EndCallback endCallback_;
  // Handed on to the requests sent again from this one; empty for none.
  EndCallback resendEndCallback_;
  bool retryScheduled_ = false;
};
