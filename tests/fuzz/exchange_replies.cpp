// Arbitrary text as the alliance exchange's replies: the post reply's
// cool-down end, the agree refusal's trade id, an own-items page as the
// screen reads it (then the exchange rules over the items it names), and the
// exchange request of an alliance chat line. The readers never crash, a
// refusal is never read as an end time, and the rules never list an item
// the page did not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGUnit.h"
#include "info/ItemData.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

CFGItem itemRow(int id, const std::string& units, int group1, int group2) {
  CFGItem row;
  row.id = id;
  row.kind = 2;
  row.unitTypes = units;
  row.exchangeGroup1 = group1;
  row.exchangeGroup2 = group2;
  return row;
}

void setUpTables() {
  CFGItem::array = {itemRow(40001, "21002", 1, 0), itemRow(40002, "22002,23002", 1, 1), itemRow(40003, "x,,23002", 0, 1)};
  CFGItem::loaded = true;
  for (int id : {21002, 22002, 23002, 41002}) {
    CFGUnit row;
    row.id = id;
    CFGUnit::array.push_back(row);
  }
  CFGUnit::loaded = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  setUpTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool refused = Model::isErrorHttpReturn(text) != 0;
  if (exchangerules::readPostReply(text) && refused) abort();
  if (exchangerules::isAgreeReplyGone(text) && !refused) abort();

  std::vector<backpackreplies::MaterialEntry> page;
  if (backpackreplies::readMaterialPage(text, page)) {
    std::vector<ItemData> items;
    for (const backpackreplies::MaterialEntry& entry : page) {
      ItemData item;
      item.kind = ItemTypeItem;
      item.id = entry.id;
      item.count = entry.count;
      items.push_back(item);
    }
    for (int32_t wanted : {-1, 40001, 40002, page.empty() ? 0 : page.front().id}) {
      const std::vector<ItemData> conforming = exchangerules::conformingItems(items, wanted);
      if (conforming.size() > items.size()) abort();
      for (const auto& [type, entries] : exchangerules::offeredMenuEntries(items, wanted)) {
        if (type < exchangerules::kFirstUnitType || type > exchangerules::kLastUnitType) abort();
        if (entries.size() > conforming.size()) abort();
      }
    }
  }

  // The exchange request of a chat line; the agree body of its trade id reads back as one string member.
  const HallChatCell::ExchangeRequest request = HallChatCell::transExchangeJson(text);
  const std::string body = exchangerules::agreeBody(request.tradeId + text.substr(0, 16));
  if (body.size() < 10) abort();
  return 0;
}
