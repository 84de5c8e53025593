#include "foundation/CSVReader.h"

#include <charconv>
#include <cerrno>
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

// The bytes that end or quote a cell.
bool isCellSyntax(char c) { return c == ',' || c == '\t' || c == '"'; }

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

// Cell offsets are 32-bit: a table text stays below 4 GiB.
constexpr size_t kMaxTextBytes = 0xFFFFFFFFu;

// Drops the bytes of a byte-order mark (EF, BB and BF, in any order) from the
// first three bytes of `text`; the text then begins at the offset returned.
size_t dropMarkBytes(std::string& text) {
  const size_t head = text.size() < 3 ? text.size() : 3;
  size_t begin = head;
  for (size_t i = head; i-- > 0;) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == 0xEF || byte == 0xBB || byte == 0xBF) continue;
    text[--begin] = text[i];
  }
  return begin;
}

// The first carriage return or line feed at or after `position`; `end` when
// there is none.
size_t findLineEnd(const char* text, size_t position, size_t end) {
  while (position < end && text[position] != '\n' && text[position] != '\r') ++position;
  return position;
}

// Splits the line text[begin, end) into cells in place: each cell's text is
// written over the line, unquoted, with a zero byte after it, and its offset
// is appended to `cellOffsets`. A cell's text is never longer than what it was
// read from, so writing never overtakes reading; the byte at `end` may take
// the last cell's zero. The line counts up to its first zero byte and without
// the white space around it.
void splitCells(char* text, size_t begin, size_t end, std::vector<uint32_t>& cellOffsets,
                const std::string& tableName, size_t lineNumber) {
  const void* zero = std::memchr(text + begin, '\0', end - begin);
  if (zero != nullptr) end = static_cast<size_t>(static_cast<const char*>(zero) - text);
  const size_t lineLength = end - begin;
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;

  size_t in = begin;
  size_t out = begin;
  size_t cellStart = begin;
  bool inCell = false;
  bool quoted = false;
  const auto endCell = [&] {
    text[out++] = '\0';
    cellOffsets.push_back(static_cast<uint32_t>(cellStart));
    cellStart = out;
  };
  while (in < end) {
    const char c = text[in];
    const bool hasNext = in + 1 < end;
    const char next = hasNext ? text[in + 1] : '\0';
    if (c == ',' || c == '\t') {
      if (quoted) {
        text[out++] = c;
      } else {
        endCell();
        inCell = false;
      }
      ++in;
    } else if (c == '"' && !inCell) {
      inCell = true;
      quoted = true;
      ++in;
    } else if (c == '"' && quoted) {
      if (!hasNext || next == ',') {
        endCell();
        inCell = false;
        quoted = false;
        in += 2;  // the closing quote and the comma after it
      } else if (next == '"') {
        text[out++] = '"';
        in += 2;
      } else {
        reportQuoting(tableName, lineNumber, lineLength);
        ++in;
      }
    } else if (c == '"') {
      if (next == '"') {
        text[out++] = '"';
        in += 2;
      } else {
        reportQuoting(tableName, lineNumber, lineLength);
        ++in;
      }
    } else {
      // A run of plain bytes, the common case, is copied in one go.
      do {
        text[out++] = text[in++];
      } while (in < end && !isCellSyntax(text[in]));
      inCell = true;
    }
  }
  if (inCell) {
    if (quoted) reportQuoting(tableName, lineNumber, lineLength);
    endCell();
  }
}

}  // namespace

CSVReader::CSVReader() = default;

CSVReader::CSVReader(const char* path) { readFromFile(path); }

int CSVReader::readFromFile(const char* path) {
  clear();
  if (path == nullptr) {
    IV_LOGW(kTag, "no table file named to read");
    return 0;
  }
  tableName_ = path;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    IV_LOGW(kTag, "table file %s could not be opened: %s", path, std::strerror(errno));
    return 0;
  }
  char buffer[16384];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text_.append(buffer, count);
  // A read that fails part of the way keeps what was read so far.
  if (std::ferror(file) != 0) IV_LOGW(kTag, "table file %s could not be read past byte %zu", path, text_.size());
  std::fclose(file);
  if (text_.size() >= kMaxTextBytes) {
    IV_LOGE(kTag, "table %s is too large (%zu bytes)", tableName_.c_str(), text_.size());
    clear();
    return 0;
  }
  parseText();
  return 1;
}

int CSVReader::readFromData(const char* data, int length, bool decrypt) {
  clear();
  if (data == nullptr || length <= 0) return 1;
  const size_t size = static_cast<size_t>(length);
  text_.reserve(size + 1);
  text_.assign(data, size);
  if (decrypt) {
    // The key is read at every call, so a key set after start-up applies.
    const TeaKey key = SettingSource::current().getTableTeaKey();
    teaDecryptInPlace(&text_[0], size, key.data());
  }
  parseText();
  return 1;
}

std::string CSVReader::decryptCSV(const char* data, int length) {
  if (data == nullptr || length <= 0) return std::string();
  const TeaKey key = SettingSource::current().getTableTeaKey();
  return Util_string_decrypt(data, length, key.data());
}

void CSVReader::parseText() {
  const size_t end = text_.size();
  const size_t begin = dropMarkBytes(text_);
  // One byte past the text, so that the last cell of a last line without a
  // line end has room for its terminating zero.
  text_.push_back('\0');
  char* const text = &text_[0];
  size_t position = begin;
  while (position < end) {
    const size_t lineEnd = findLineEnd(text, position, end);
    // Read before the line is split: its last cell may end on the line end.
    const bool carriageReturnLineFeed = lineEnd + 1 < end && text[lineEnd] == '\r' && text[lineEnd + 1] == '\n';
    addRow(position, lineEnd);
    if (lineEnd == end) break;
    position = lineEnd + (carriageReturnLineFeed ? 2 : 1);
  }
}

void CSVReader::addRow(size_t lineBegin, size_t lineEnd) {
  const size_t firstCell = cellOffsets_.size();
  rowCells_.push_back(static_cast<uint32_t>(firstCell));
  splitCells(&text_[0], lineBegin, lineEnd, cellOffsets_, tableName_, rowCells_.size());
  const size_t cellCount = cellOffsets_.size() - firstCell;
  if (cellCount > columnCount_) columnCount_ = static_cast<unsigned int>(cellCount);
}

void CSVReader::endRow(std::string& line, std::vector<std::string>& cells) {
  parseRow(line.c_str(), cells);
  if (cells.size() > columnCount_) columnCount_ = static_cast<unsigned int>(cells.size());
  rowCells_.push_back(static_cast<uint32_t>(cellOffsets_.size()));
  for (const std::string& cell : cells) {
    cellOffsets_.push_back(static_cast<uint32_t>(text_.size()));
    text_.append(cell.c_str(), cell.size() + 1);
  }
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
  std::string text = line != nullptr ? std::string(line) : std::string();
  const size_t length = text.size();
  text.push_back('\0');
  std::vector<uint32_t> offsets;
  splitCells(&text[0], 0, length, offsets, tableName_, rowCells_.size() + 1);
  for (const uint32_t offset : offsets) cells.emplace_back(text.data() + offset);
  return 1;
}

const char* CSVReader::getItem(int row, int column, bool emptyWhenMissing) const {
  const size_t rowIndex = static_cast<unsigned int>(row);
  const size_t columnIndex = static_cast<unsigned int>(column);
  if (rowIndex >= rowCells_.size()) return emptyWhenMissing ? "" : nullptr;
  const size_t firstCell = rowCells_[rowIndex];
  const size_t endCell = rowIndex + 1 < rowCells_.size() ? rowCells_[rowIndex + 1] : cellOffsets_.size();
  if (columnIndex >= endCell - firstCell) return emptyWhenMissing ? "" : nullptr;
  return text_.data() + cellOffsets_[firstCell + columnIndex];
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

void CSVReader::clear() {
  text_.clear();
  cellOffsets_.clear();
  rowCells_.clear();
}
