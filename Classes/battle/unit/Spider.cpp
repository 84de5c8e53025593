#include "battle/unit/Spider.h"

Spider::Spider() {
  setType(unittype::kSpider);
  setResourceFolder("Spider");
  initDirections(6, 0);
}

Spider* Spider::create() { return initAutoreleased(new Spider()); }
