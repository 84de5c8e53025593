#pragma once
// What the unit assembly and the refit rows share about materials: the
// player's counts read from a reply, the "owned/needed" count of a slot (red
// when short) and where a touch on a short material leads (the backpack's
// first tab for an item of type 2, else the buy dialog for the shortfall),
// and the bonus values the refit screens print from hundredths.
#include <map>
#include <string>

#include "engine/base/Color3B.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace soldiermaterials {

// Item id → count the player owns.
using OwnedCounts = std::map<int, int>;

// The reply's "data".<list> elements {idKey: item id, countKey: count} into
// `counts` (cleared first; a later element of the same id wins). False, with
// `counts` untouched, when the reply has no "data" object.
bool readOwnedCounts(const std::string& reply, const char* list, const char* idKey, const char* countKey,
                     OwnedCounts& counts);

// The owned count of an item; an id the reply did not list counts 0 (and is
// added with 0).
int owned(OwnedCounts& counts, int itemId);

// Shows "owned/needed" at size 20, red when owned < needed, else the slots'
// blue-grey; whether the slot is enough.
bool showCount(engine::Label* label, int owned, int needed);

// A touch on a material slot: nothing when owned ≥ needed; else, by the
// item's type in the item table, back to the hall's backpack (type 2) or the
// buy dialog for the shortfall, pushed (any other type). An item missing from
// the table leads nowhere.
void jumpForMaterial(int itemId, int needed, int owned);

// A bonus kept in hundredths as a plain decimal: 150 → "1.5", 7 → "0.07".
std::string hundredths(int value);

// The language text of a key.
std::string language(const std::string& key);
// A name with one number in it ("hallSoldier/hallSoldier_%d.png").
std::string numbered(const char* pattern, int value);
// The unit screens' label look: size and fill on the game font, with a shadow
// in `shadowColour` when asked.
void styleLabel(engine::Label* label, int size, engine::Color3B fill, bool shadow = false,
                engine::Color3B shadowColour = engine::Color3B{0, 0, 0});

// Shows or hides the node's parent (the holder of a line with its picture).
void showParent(engine::Node* node, bool shown);
// Loads the numbered sheets of the large unit pictures, up to the first missing one.
void loadUnitSheets();

}  // namespace soldiermaterials
