#pragma once
// One result of the download queue: the final result of a task, or the
// progress result of one file of a download (code KHttpRequest::kProgressCode,
// data {"data":["<index>","<count>"(,"<name>")]}). A result lives only while
// its callback runs.
#include <cstdint>
#include <string>

struct HttpRequestPacket;

struct HttpResponsePacket {
  HttpRequestPacket* request = nullptr;
  // The body (GET, POST), the failure's text, or the progress text.
  std::string responseData;
  // The HTTP status of the (last) transfer, 0 when no answer came.
  int32_t responseCode = 0;
  bool succeeded = true;
  // The file of a download the result is about (the last one tried for a
  // final result); -1 for GET and POST.
  int32_t fileIndex = -1;
};
