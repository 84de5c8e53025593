/*
 * Makes cells that start without an index and are handed out autoreleased.
 */
#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace engine
