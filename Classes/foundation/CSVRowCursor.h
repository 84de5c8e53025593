#pragma once
// Reads the cells of one table row into typed fields, in column order:
//
//   CSVRowCursor cells(reader, row);
//   cells >> id >> name >> needId;   // columns 0, 1, 2
//
// Numbers go through CSVReader::copyItem (a missing or blank cell leaves the
// field as it is), texts through getItem (a missing cell gives "").
#include <cstddef>
#include <string>

class CSVReader;

class CSVRowCursor {
 public:
  CSVRowCursor(const CSVReader& reader, int row) : reader_(reader), row_(row) {}

  CSVRowCursor& operator>>(int& field);
  CSVRowCursor& operator>>(short& field);
  CSVRowCursor& operator>>(float& field);
  CSVRowCursor& operator>>(std::string& field);

  // A run of columns of one type read into consecutive array elements.
  template <typename T, size_t N>
  CSVRowCursor& operator>>(T (&fields)[N]) {
    for (T& field : fields) *this >> field;
    return *this;
  }

  // Index of the column the next read takes.
  int column() const { return column_; }

 private:
  const CSVReader& reader_;
  const int row_;
  int column_ = 0;
};
