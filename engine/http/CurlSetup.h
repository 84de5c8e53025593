#pragma once
// The libcurl set-up every transfer of the engine shares: plain HTTP and HTTPS
// only, TLS peers and host names verified, redirects never followed (an
// answer is taken from the server asked), no signals (transfers run on worker
// threads), and loopback addresses reached without any proxy the environment
// names. Internal to engine/http.
#include <curl/curl.h>

namespace engine {

// Starts libcurl once per process (thread-safe).
void ensureCurlReady();

// Applies the shared options to a fresh easy handle; `errorText` (of
// CURL_ERROR_SIZE bytes) receives the transport's words on failure.
void applyCommonCurlOptions(CURL* easy, const char* url, char* errorText);

}  // namespace engine
