/*
 * Creates requests already autoreleased, so a caller that keeps one must retain it.
 */
#include "engine/http/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

}  // namespace engine
