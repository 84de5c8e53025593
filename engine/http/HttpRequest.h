#pragma once
// One HTTP request as game code builds it: method, URL, body, headers and the
// function that receives its response on the main thread. The client keeps the
// request (and so everything its callback holds) alive until that call.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Object {
 public:
  enum class Type { Get, Post };
  using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

  // An autoreleased request: GET, no URL, no body.
  static HttpRequest* create();
  HttpRequest() = default;

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestData(const char* data, size_t length) { data_.assign(data, data + length); }
  const std::vector<char>& getRequestData() const { return data_; }
  std::string getRequestDataString() const { return std::string(data_.begin(), data_.end()); }
  // Extra header lines ("Name: value").
  void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }
  // Drops the callback (and what it captured).
  void clearResponseCallback() { callback_ = nullptr; }
  // An object that made the request, kept alive (retained) as long as it.
  void setUserObject(Object* object) { userObject_ = object; }
  Object* getUserObject() const { return userObject_.get(); }
  // Whether the client logs a transfer that ends without an answer (code -1);
  // off for a caller that reports such failures itself.
  void setLogsNoAnswer(bool logs) { logsNoAnswer_ = logs; }
  bool logsNoAnswer() const { return logsNoAnswer_; }

 protected:
  ~HttpRequest() override = default;

 private:
  Type type_ = Type::Get;
  std::string url_;
  std::vector<char> data_;
  std::vector<std::string> headers_;
  std::string tag_;
  Callback callback_;
  RefPtr<Object> userObject_;
  bool logsNoAnswer_ = true;
};

}  // namespace engine
