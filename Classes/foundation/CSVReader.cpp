#include "foundation/CSVReader.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "foundation/SettingSource.h"
#include "foundation/TeaCipher.h"

namespace {

const char* const kTag = "CSVReader";

bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// White space as the default text stream skips it before a number.
bool isStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A deciphered table's text is not for the log: the line is named by its
// table, number and length only.
void reportQuoting(const std::string& tableName, size_t lineNumber, size_t length) {
  IV_LOGW(kTag, "malformed quoting in %s line %zu (%zu bytes)", tableName.empty() ? "table text" : tableName.c_str(),
          lineNumber, length);
}

// Skips leading white space; null when nothing but white space is left.
const char* skipSpace(const char* text) {
  while (isStreamSpace(*text)) ++text;
  return *text == '\0' ? nullptr : text;
}

// The longest decimal integer prefix of `text`, saturated to Int's range;
// 0 when the text does not begin with a number.
template <typename Int>
Int readInteger(const char* text) {
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  // Accumulate the magnitude with a ceiling just above every limit of Int.
  const int64_t ceiling = static_cast<int64_t>(std::numeric_limits<Int>::max()) + 1;
  int64_t magnitude = 0;
  while (isDigit(*text)) {
    if (magnitude < ceiling) magnitude = magnitude * 10 + (*text - '0');
    ++text;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
  if (signedValue < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
  return static_cast<Int>(signedValue);
}

// Decimal order of magnitude of a number text whose value no double holds:
// positive for huge values, negative or zero for tiny ones.
int64_t magnitudeOrder(const char* mantissa, const char* end) {
  const char* cursor = mantissa;
  int64_t integerDigits = 0;
  int64_t leadingFractionZeros = 0;
  bool significant = false;
  for (; cursor < end && isDigit(*cursor); ++cursor) {
    if (*cursor != '0') significant = true;
    if (significant) ++integerDigits;
  }
  if (cursor < end && *cursor == '.') {
    for (++cursor; cursor < end && isDigit(*cursor) && !significant; ++cursor) {
      if (*cursor == '0') ++leadingFractionZeros; else significant = true;
    }
  }
  while (cursor < end && *cursor != 'e' && *cursor != 'E') ++cursor;
  int64_t exponent = 0;
  if (cursor < end) {
    ++cursor;
    const bool negative = *cursor == '-';
    if (*cursor == '+' || *cursor == '-') ++cursor;
    for (; cursor < end; ++cursor) {
      if (exponent < 100000) exponent = exponent * 10 + (*cursor - '0');
    }
    if (negative) exponent = -exponent;
  }
  return (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
}

// The longest prefix of `text` that forms a decimal floating-point number
// (sign, digits, optional fraction, optional exponent); 0 when there is none.
// Values beyond the float range give the largest float, tiny ones 0.
float readFloat(const char* text) {
  const char* cursor = text;
  bool negative = false;
  if (*cursor == '+' || *cursor == '-') {
    negative = *cursor == '-';
    ++cursor;
  }
  const char* mantissa = cursor;
  int digits = 0;
  while (isDigit(*cursor)) ++cursor, ++digits;
  if (*cursor == '.') {
    ++cursor;
    while (isDigit(*cursor)) ++cursor, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (*cursor == 'e' || *cursor == 'E') {
    const char* exponent = cursor + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (isDigit(*exponent)) {
      cursor = exponent;
      while (isDigit(*cursor)) ++cursor;
    }
  }
  float value = 0.0f;
  const auto result = std::from_chars(mantissa, cursor, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    double wide = 0.0;
    const auto wideResult = std::from_chars(mantissa, cursor, wide, std::chars_format::general);
    const bool huge = wideResult.ec == std::errc() ? std::fabs(wide) >= 1.0 : magnitudeOrder(mantissa, cursor) > 0;
    value = huge ? FLT_MAX : 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace

CSVReader::CSVReader() = default;

CSVReader::CSVReader(const char* path) { readFromFile(path); }

int CSVReader::readFromFile(const char* path) {
  clear();
  if (path != nullptr) tableName_ = path;
  FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) return 0;
  std::string line;
  std::vector<std::string> cells;
  bool afterCarriageReturn = false;
  long position = 0;
  char buffer[16384];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    for (size_t i = 0; i < count; ++i, ++position) {
      const unsigned char byte = static_cast<unsigned char>(buffer[i]);
      if (position < 3 && (byte == 0xEF || byte == 0xBB || byte == 0xBF)) continue;
      handleChar(buffer[i], line, cells, afterCarriageReturn);
    }
  }
  std::fclose(file);
  if (!line.empty()) endRow(line, cells);
  return 1;
}

int CSVReader::readFromData(const char* data, int length, bool decrypt) {
  clear();
  if (data == nullptr || length <= 0) return 1;
  if (decrypt) {
    const std::string text = decryptCSV(data, length);
    parseBuffer(text.data(), static_cast<int>(text.size()));
  } else {
    parseBuffer(data, length);
  }
  return 1;
}

std::string CSVReader::decryptCSV(const char* data, int length) {
  if (data == nullptr || length <= 0) return std::string();
  // The key is read at every call, so a key set after start-up applies.
  const TeaKey key = SettingSource::current().getTableTeaKey();
  return Util_string_decrypt(data, length, key.data());
}

void CSVReader::parseBuffer(const char* text, int length) {
  std::string line;
  std::vector<std::string> cells;
  bool afterCarriageReturn = false;
  for (int i = 0; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (i < 3 && (byte == 0xEF || byte == 0xBB || byte == 0xBF)) continue;
    handleChar(text[i], line, cells, afterCarriageReturn);
  }
  if (!line.empty()) endRow(line, cells);
}

void CSVReader::endRow(std::string& line, std::vector<std::string>& cells) {
  parseRow(line.c_str(), cells);
  if (cells.size() > columnCount_) columnCount_ = static_cast<unsigned int>(cells.size());
  rows_.push_back(std::move(cells));
  cells.clear();
  line.clear();
}

void CSVReader::handleChar(const char& c, std::string& line, std::vector<std::string>& cells,
                           bool& afterCarriageReturn) {
  if (c == '\r') {
    afterCarriageReturn = true;
    endRow(line, cells);
  } else if (c == '\n') {
    if (afterCarriageReturn) {
      afterCarriageReturn = false;
    } else {
      endRow(line, cells);
    }
  } else {
    line.push_back(c);
    afterCarriageReturn = false;
  }
}

int CSVReader::parseRow(const char* line, std::vector<std::string>& cells) {
  const std::string text = trim(line != nullptr ? std::string(line) : std::string());
  const size_t length = text.size();
  // Where a quoting fault is reported: this line's number in the text and its length as read.
  const size_t lineNumber = rows_.size() + 1;
  const size_t lineLength = line != nullptr ? std::strlen(line) : 0;
  bool inCell = false;
  bool quoted = false;
  std::string cell;
  size_t i = 0;
  while (i < length) {
    const char c = text[i];
    const bool hasNext = i + 1 < length;
    const char next = hasNext ? text[i + 1] : '\0';
    if (c == ',' || c == '\t') {
      if (quoted) {
        cell.push_back(c);
      } else {
        cells.push_back(std::move(cell));
        cell.clear();
        inCell = false;
      }
      ++i;
    } else if (c == '"' && !inCell) {
      inCell = true;
      quoted = true;
      ++i;
    } else if (c == '"' && quoted) {
      if (!hasNext || next == ',') {
        cells.push_back(std::move(cell));
        cell.clear();
        inCell = false;
        quoted = false;
        i += 2;  // the closing quote and the comma after it
      } else if (next == '"') {
        cell.push_back('"');
        i += 2;
      } else {
        reportQuoting(tableName_, lineNumber, lineLength);
        ++i;
      }
    } else if (c == '"') {
      if (next == '"') {
        cell.push_back('"');
        i += 2;
      } else {
        reportQuoting(tableName_, lineNumber, lineLength);
        ++i;
      }
    } else {
      cell.push_back(c);
      inCell = true;
      ++i;
    }
  }
  if (inCell) {
    if (quoted) reportQuoting(tableName_, lineNumber, lineLength);
    cells.push_back(std::move(cell));
  }
  return 1;
}

const char* CSVReader::getItem(int row, int column, bool emptyWhenMissing) const {
  const unsigned int rowIndex = static_cast<unsigned int>(row);
  const unsigned int columnIndex = static_cast<unsigned int>(column);
  if (rowIndex >= rows_.size() || columnIndex >= rows_[rowIndex].size()) {
    return emptyWhenMissing ? "" : nullptr;
  }
  return rows_[rowIndex][columnIndex].c_str();
}

template <>
void CSVReader::copyItem<int>(int& value, int row, int column) const {
  const char* cell = getItem(row, column, false);
  if (cell == nullptr || (cell = skipSpace(cell)) == nullptr) return;
  value = readInteger<int>(cell);
}

template <>
void CSVReader::copyItem<short>(short& value, int row, int column) const {
  const char* cell = getItem(row, column, false);
  if (cell == nullptr || (cell = skipSpace(cell)) == nullptr) return;
  value = readInteger<short>(cell);
}

template <>
void CSVReader::copyItem<float>(float& value, int row, int column) const {
  const char* cell = getItem(row, column, false);
  if (cell == nullptr || (cell = skipSpace(cell)) == nullptr) return;
  value = readFloat(cell);
}

std::string CSVReader::lTrim(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && isTrimmed(text[first])) ++first;
  return text.substr(first);
}

std::string CSVReader::rTrim(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && isTrimmed(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string CSVReader::trim(const std::string& text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && isTrimmed(text[first])) ++first;
  while (end > first && isTrimmed(text[end - 1])) --end;
  return text.substr(first, end - first);
}

void CSVReader::clear() { rows_.clear(); }
