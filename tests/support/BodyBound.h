#pragma once
// The cases that show a bound on the size of an HTTP body: a body at the
// bound and one byte past it, each with its length announced and sent in
// chunks with none, as the loopback server's replies; the body's bytes vary,
// so that a body that reached its reader changed shows.
#include <cstddef>
#include <string>
#include <vector>

#include "support/HttpTestServer.h"

namespace testsupport {

struct BodyBoundCase {
  const char* name;
  size_t bytes;
  bool chunked;
  bool accepted;

  std::string body() const {
    std::string text(bytes, 'b');
    for (size_t at = 0; at < text.size(); at += 4093) text[at] = static_cast<char>('0' + at % 10);
    return text;
  }
  HttpTestServer::Reply reply() const {
    HttpTestServer::Reply answer{200, body()};
    answer.chunked = chunked;
    return answer;
  }
};

inline std::vector<BodyBoundCase> bodyBoundCases(size_t bound) {
  return {{"announced_at_the_bound", bound, false, true},
          {"announced_past_the_bound", bound + 1, false, false},
          {"chunked_at_the_bound", bound, true, true},
          {"chunked_past_the_bound", bound + 1, true, false}};
}

}  // namespace testsupport
