// Arbitrary text as the channel SDK's login results, both kinds: the plain
// SDK's {"uid", "sdkParam"} and the platform result {"platform", "code",
// "accessToken", "openid"}. Nothing crashes, and a "sdkParam" that was read
// is JSON again, as the login body passes it on unchanged.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "login/ChannelSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  channelsdk::SimpleResult simple;
  if (channelsdk::readSimpleResult(text, &simple) && simple.hasParam) {
    rapidjson::Document again;
    if (!engine::JsonReader::parse(simple.param, again)) std::abort();
  }
  channelsdk::PlatformResult platform;
  channelsdk::readPlatformResult(text, &platform);
  return 0;
}
