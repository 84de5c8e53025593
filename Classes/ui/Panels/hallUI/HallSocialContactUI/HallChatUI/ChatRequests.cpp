/*
 * Passes a built payload to a socket as a ProtocolRequest pointer, with the vector's byte count as
 * its length.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"

#include "network/NetManager.h"
#include "network/ProtocolRequest.h"

namespace ChatRequests {

void send(NetManager& socket, const std::vector<uint8_t>& bytes) {
  socket.send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

}  // namespace ChatRequests
