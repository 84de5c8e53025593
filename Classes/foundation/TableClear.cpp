#include "foundation/TableClear.h"

ClearList TableClear::table_clear_funs;
