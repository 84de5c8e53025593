#pragma once
// One task of the download queue (KHttpRequest): a GET, a POST or a download
// of several files. The queue owns it from the moment it is added until its
// final result has been delivered; the worker only reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"

class KHttpRequest;
struct HttpResponsePacket;

// A member function of the task's target that receives a result.
using SEL_KHttpResponse = void (engine::Object::*)(KHttpRequest* queue, HttpResponsePacket* result);

struct HttpRequestPacket {
  enum Type : int32_t { kGet = 0, kPost = 1, kDownload = 2 };

  int32_t type = kGet;
  // For a download, the address (and below, the body) of the file whose
  // result was delivered last.
  std::string url;
  std::string requestData;
  // A download's addresses in order, and either no names and bodies or one per address.
  std::vector<std::string> urls;
  std::vector<std::string> fileNames;
  std::vector<std::string> bodies;
  // Kept alive while the task lives.
  engine::RefPtr<engine::Object> target;
  SEL_KHttpResponse finishCallback = nullptr;
  // Called once per file of a download that arrived.
  SEL_KHttpResponse fileCallback = nullptr;
};
