#include "battle/unit/TransportPlane.h"

TransportPlane::TransportPlane() {
  setType(unittype::kTransportPlane);
  setResourceFolder("TransportPlane");
}

TransportPlane* TransportPlane::create() { return initAutoreleased(new TransportPlane()); }
