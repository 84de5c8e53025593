// Arbitrary bytes as a configuration table, plain and enciphered: the reader
// never reads past its input, every cell it returns is a text inside the
// reader, typed reads of every cell (and of cells out of range) never crash,
// and the whole-text reader gives the rows that feeding the bytes one at a
// time through the line splitter gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/CSVReader.h"

namespace {

void readCell(const CSVReader& reader, int row, int column) {
  if (reader.getItem(row, column, true) == nullptr) abort();
  int asInt = 1;
  short asShort = 1;
  float asFloat = 1.0f;
  reader.copyItem(asInt, row, column);
  reader.copyItem(asShort, row, column);
  reader.copyItem(asFloat, row, column);
}

// Every cell of every row, one past each row's end and rows out of range;
// the work stays proportional to the number of cells.
void readEveryCell(const CSVReader& reader) {
  readCell(reader, -1, 0);
  readCell(reader, reader.rowsNum(), 0);
  for (int row = 0; row < reader.rowsNum(); ++row) {
    readCell(reader, row, -1);
    int column = 0;
    for (; reader.getItem(row, column, false) != nullptr; ++column) readCell(reader, row, column);
    if (static_cast<unsigned int>(column) > reader.colsNum()) abort();
    readCell(reader, row, column);
  }
}

// The rows of `bytes` built through handleChar, a byte at a time, with the
// mark bytes among the first three dropped as the text readers drop them.
void readByBytes(const char* bytes, size_t size, CSVReader& out) {
  std::string line;
  std::vector<std::string> cells;
  bool afterCarriageReturn = false;
  for (size_t i = 0; i < size; ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (i < 3 && (byte == 0xEF || byte == 0xBB || byte == 0xBF)) continue;
    out.handleChar(bytes[i], line, cells, afterCarriageReturn);
  }
  if (!line.empty()) out.handleChar('\n', line, cells, afterCarriageReturn);
}

void expectSameRows(const CSVReader& a, const CSVReader& b) {
  if (a.rowsNum() != b.rowsNum()) abort();
  for (int row = 0; row < a.rowsNum(); ++row) {
    for (int column = 0;; ++column) {
      const char* left = a.getItem(row, column, false);
      const char* right = b.getItem(row, column, false);
      if ((left == nullptr) != (right == nullptr)) abort();
      if (left == nullptr) break;
      if (std::strcmp(left, right) != 0) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const int length = static_cast<int>(size);

  CSVReader reader;
  reader.readFromData(bytes, length, false);
  readEveryCell(reader);
  CSVReader byBytes;
  readByBytes(bytes, size, byBytes);
  expectSameRows(reader, byBytes);

  // The same bytes taken as an enciphered table: deciphering keeps the length.
  if (CSVReader::decryptCSV(bytes, length).size() != size) abort();
  reader.readFromData(bytes, length, true);
  readEveryCell(reader);

  // One line through the cell splitter on its own.
  std::vector<std::string> cells;
  const std::string line(bytes, size);
  reader.parseRow(line.c_str(), cells);
  for (const std::string& cell : cells) {
    if (cell.size() > size) abort();
  }
  return 0;
}
