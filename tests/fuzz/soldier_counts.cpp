// Arbitrary text as the unit screens' count replies, the assembly's "20001"
// ({"L":[{"I","N"}]}) and the refit screen's "10603" ({"LS":[{"IId","IN"}]}):
// the reader never fails on it, leaves the counts as they were when the text
// holds no "data" object, and never keeps more counts than the text has
// elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

namespace {

void readAs(const std::string& reply, const char* list, const char* idKey, const char* countKey) {
  soldiermaterials::OwnedCounts counts{{-1, 7}};
  if (!soldiermaterials::readOwnedCounts(reply, list, idKey, countKey, counts)) {
    if (counts.size() != 1 || counts[-1] != 7) std::abort();
    return;
  }
  // Each element takes at least two characters ("{}") of the text.
  if (counts.size() > reply.size() / 2 + 1) std::abort();
  for (const auto& [id, owned] : counts) {
    soldiermaterials::OwnedCounts copy = counts;
    if (soldiermaterials::owned(copy, id) != owned) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  readAs(reply, "L", "I", "N");
  readAs(reply, "LS", "IId", "IN");
  return 0;
}
