#pragma once
// The answer to one HTTP request, handed to the request's callback on the main
// thread. A transfer that got no answer (no connection, a refused or
// unverifiable peer, a connect or read time-out) has the code -1; an answer
// with a status outside 200..299 is not succeeded but keeps its code and body.
// The body is the one the transfer received, moved in whole: a reply of many
// megabytes is held once, and read where it lies.
#include <string>
#include <utility>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/http/HttpRequest.h"

namespace engine {

class HttpResponse : public Object {
 public:
  static constexpr long kNoAnswer = -1;

  explicit HttpResponse(HttpRequest* request) : request_(request) {}

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return succeeded_; }
  long getResponseCode() const { return code_; }
  const std::string& getResponseDataString() const { return data_; }
  // Why a transfer failed, in the transport's words; empty otherwise.
  const std::string& getErrorBuffer() const { return error_; }

  void setSucceed(bool succeeded) { succeeded_ = succeeded; }
  void setResponseCode(long code) { code_ = code; }
  void setResponseData(std::string data) { data_ = std::move(data); }
  void setErrorBuffer(std::string error) { error_ = std::move(error); }

 protected:
  ~HttpResponse() override = default;

 private:
  RefPtr<HttpRequest> request_;
  bool succeeded_ = false;
  long code_ = kNoAnswer;
  std::string data_;
  std::string error_;
};

}  // namespace engine
