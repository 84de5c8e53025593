#include "foundation/CSVRowCursor.h"

#include "foundation/CSVReader.h"

CSVRowCursor& CSVRowCursor::operator>>(int& field) {
  reader_.copyItem(field, row_, column_++);
  return *this;
}

CSVRowCursor& CSVRowCursor::operator>>(short& field) {
  reader_.copyItem(field, row_, column_++);
  return *this;
}

CSVRowCursor& CSVRowCursor::operator>>(float& field) {
  reader_.copyItem(field, row_, column_++);
  return *this;
}

CSVRowCursor& CSVRowCursor::operator>>(std::string& field) {
  field = reader_.getItem(row_, column_++, true);
  return *this;
}
