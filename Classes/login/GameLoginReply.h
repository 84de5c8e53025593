#pragma once
// The game server's login reply: its 31 members into the data stores, the
// tutorial progress, the update and message servers and the hall socket.
#include <string>

// False (nothing stored) for a reply without a "data" object.
bool applyGameLoginReply(const std::string& reply);
