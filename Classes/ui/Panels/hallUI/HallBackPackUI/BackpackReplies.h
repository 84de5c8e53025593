#pragma once
// Readers of the backpack's game-server replies, apart from the screens so
// the outside bytes can be checked on their own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backpackreplies {

// One material of an inventory page: item id and the count the player holds.
struct MaterialEntry {
  int32_t id = 0;
  int32_t count = 0;
};

// The "data"."L" list of an inventory page ("10601"). False when "data" is
// not an object (the page then leaves the store as it was); a list member of
// the wrong kind is skipped, a missing or mistyped "ID" or "N" reads as 0.
bool readMaterialPage(const std::string& reply, std::vector<MaterialEntry>& out);

// The paging of the inventory: twenty entries a page; while a page comes
// back full the next one is asked for, up to kMaxInventoryPages (a server
// that always answers full pages would otherwise be asked forever).
constexpr int kInventoryPageSize = 20;
constexpr int kMaxInventoryPages = 50;
// The body of page `page` of item type `itemType`: {"IT":t,"PG":p,"PC":20}.
std::string inventoryPageBody(int itemType, int page);
// Whether page `page`, which brought `entriesOnPage` entries, calls for the next one.
bool wantsNextInventoryPage(size_t entriesOnPage, int page);

// The joined pages as the "data" object the store reads: {"L":[{"ID","N"}...]}.
std::string materialPageData(const std::vector<MaterialEntry>& entries);

// "data"."T" of a design start ("20004"); nothing when "data" is no object, 0 when "T" is missing.
std::optional<int32_t> readDesignStart(const std::string& reply);
// Whether a hasten reply ("20006") has elements in "data"."PA".
bool readHastenHasNotice(const std::string& reply);

}  // namespace backpackreplies
