#pragma once
// The modes of an HTTP request (`Model::Sync`), the notice that a request
// stops the login progress bar and the notice of a request that timed out.
// The request's screen cover reads the modes and sends the first notice, and
// every screen hears the second, so they live in the toolkit; `Model` takes
// them over as its own names (Model::SYNC_COVER, Model::kTimeOutEvent).
#include <cstdint>

struct RequestSync {
  // Request mode flags.
  enum Sync : int32_t {
    SYNC_NONE = 0,
    SYNC_COVER = 0x01,           // cover with mask and spinner while pending
    SYNC_COVER_SECOND = 0x02,    // cover in the cover's second mode
    SYNC_QUIET_TIMEOUT = 0x04,   // on a time-out no toast: re-request (0x20) or announce it
    SYNC_ERROR_CALLBACK = 0x08,  // also call back for a reply whose status flag is 2
    SYNC_LATE_SPINNER = 0x10,    // the cover's spinner shows after 1.0 s
    SYNC_RETRY_ONCE = 0x20,      // with 0x04: send once more, in mode 7, after a time-out
    SYNC_KEEP_COVER = 0x40,      // the cover stays past the connect time-out
    SYNC_BACKGROUND = 0x80,      // not timed; re-sent after each time-out while signed in
    SYNC_RETRY = 0x07,           // the mode of an automatic retry
  };

  // Sent when a cover's mask shows and when the server refuses the account.
  static constexpr const char* kLoginProgressStopEvent = "event_login_progress_stop";
  // Sent with the response when a request in mode 0x04 times out; screens
  // answer it with the reconnection prompt.
  static constexpr const char* kTimeOutEvent = "event_network_timeOut";
};

inline RequestSync::Sync operator|(RequestSync::Sync a, RequestSync::Sync b) {
  return static_cast<RequestSync::Sync>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
