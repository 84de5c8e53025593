#pragma once
// The common handling of the main server's login reply: what it stores and
// how the login goes on.
#include <string>

enum class MainLoginOutcome {
  Refused,       // not an envelope, or status flag 2
  Ignored,       // no "data" object: nothing stored, the state stays
  ForcedUpdate,  // "State" 0: the client must be replaced
  Accepted,      // stored; the game-server login follows
};

// Reads the reply leniently (missing strings "", numbers 0) and stores
// "UserFromUrl" (with "State"), "URL", "Token" (twice), "QuestionUrl",
// "RCFG", "UserId" (64-bit), "PUid" and "NetLog" in that order.
MainLoginOutcome applyMainLoginReply(const std::string& reply);
