/*
 * Starts libcurl behind a once flag and gives each new handle its common options, before a
 * transfer adds its own.
 */
#include "engine/http/CurlSetup.h"

#include <mutex>

namespace engine {

void ensureCurlReady() {
  static std::once_flag ready;
  std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommonCurlOptions(CURL* easy, const char* url, char* errorText) {
  curl_easy_setopt(easy, CURLOPT_URL, url);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps this pointer rather than a copy, so the buffer must outlive the handle's
  // transfers.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
#if LIBCURL_VERSION_NUM >= 0x075500
  // Newer libcurl takes the list as text; older headers know only the bit mask.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Loopback never goes through a proxy the environment may name.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
}

}  // namespace engine
