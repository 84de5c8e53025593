#pragma once
// The head of every socket request: a packed little-endian structure whose
// first field is the int32 message id, followed by the request's own fields
// without padding. Requests derive from it and are sent with their exact size.
#include <cstdint>

#pragma pack(push, 1)
struct ProtocolRequest {
  int32_t msgId = 0;
};
#pragma pack(pop)
static_assert(sizeof(ProtocolRequest) == 4, "the request head is one int32");
