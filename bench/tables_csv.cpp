// Throughput of table parsing: a generated table of a few megabytes parsed as
// plain text and deciphered then parsed, next to a plain copy of the same
// bytes as the memory-bandwidth baseline, and next to the reader this one
// replaced (kept here only, as the baseline of the same run).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/CSVReader.h"
#include "foundation/TeaCipher.h"
#include "info/SettingInfo.h"

namespace {

// Four header rows, then unit-like rows of ints, floats and a quoted text,
// until the text holds at least `size` bytes.
std::string generatedTable(size_t size) {
  std::string text =
      "id,name,gold,speed,hp,note\n"
      "int,string,int,float,int,string\n"
      "Id,Name,Gold,Speed,Hp,Note\n"
      "row id,text,cost,tiles per second,hit points,free text\n";
  // The seed is fixed and the unsigned arithmetic wraps modulo 2^32, so every run parses the same
  // rows and timings stay comparable.
  uint32_t state = 2024;
  char line[160];
  for (int id = 1; text.size() < size; ++id) {
    state = state * 1103515245u + 12345u;
    // For id 1 the state is 131874305, which gives the row 1,Unit 1,4305,4.95,52144 and the quoted
    // text. These rows end in \r\n and the header rows in \n, so both line endings get parsed.
    const int length = std::snprintf(line, sizeof line, "%d,Unit %d,%u,%u.%02u,%u,\"text, with \"\"comma\"\"\"\r\n", id,
                                     id, state % 5000, (state >> 8) % 10, (state >> 12) % 100, (state >> 4) % 90000);
    text.append(line, static_cast<size_t>(length));
  }
  return text;
}

const std::string& plainTable() {
  // Built on the first call and shared by every benchmark after it, so callers must leave it
  // unchanged.
  static const std::string table = generatedTable(4u << 20);
  return table;
}

const std::string& encipheredTable() {
  static const std::string table = [] {
    const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
    return Util_string_encrypt(plainTable().data(), static_cast<int>(plainTable().size()), key.data());
  }();
  return table;
}

// Deciphering as it was: one block per step.
void decipherBlockByBlock(std::string& buffer, const uint32_t* key) {
  // A tail of up to seven bytes stays as it is: 21 bytes hold two whole blocks and the last five
  // are not touched.
  const size_t wholeBlocks = buffer.size() / 8;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&buffer[0]);
  for (size_t i = 0; i < wholeBlocks; ++i) {
    unsigned char* block = bytes + i * 8;
    uint32_t words[2] = {0, 0};
    for (int i = 3; i >= 0; --i) {
      // Going down from byte 3 makes the first byte the lowest: 78 56 34 12 becomes 0x12345678.
      // The loop after the decryption writes the words back in the same order.
      words[0] = words[0] << 8 | block[i];
      words[1] = words[1] << 8 | block[4 + i];
    }
    Util_tea_decrypt(words, words, key);
    for (int i = 0; i < 4; ++i) {
      block[i] = static_cast<unsigned char>(words[0] >> (8 * i));
      block[4 + i] = static_cast<unsigned char>(words[1] >> (8 * i));
    }
  }
}

// The reader as it was: the text fed one byte at a time into a line, each line
// trimmed into a copy and split into cells appended one byte at a time, and
// the deciphering one block per step.
class BaselineTableReader {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  void readFromData(const char* data, int length, bool decrypt) {
    // Clearing first lets one reader parse again and again without piling up rows; null or empty
    // input leaves it with none.
    rows_.clear();
    if (data == nullptr || length <= 0) return;
    if (decrypt) {
      const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
      // Deciphering overwrites its buffer, so it works on a copy and the caller's bytes stay
      // enciphered for the next pass.
      std::string text(data, static_cast<size_t>(length));
      decipherBlockByBlock(text, key.data());
      parseBuffer(text.data(), static_cast<int>(text.size()));
    } else {
      parseBuffer(data, length);
    }
  }
  const Rows& rows() const { return rows_; }

 private:
  static bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  static std::string trim(const std::string& text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && isTrimmed(text[first])) ++first;
    while (end > first && isTrimmed(text[end - 1])) --end;
    return text.substr(first, end - first);
  }

  void parseBuffer(const char* text, int length) {
    std::string line;
    std::vector<std::string> cells;
    // Carried from one byte to the next so that \r\n ends one row, not two.
    bool afterCarriageReturn = false;
    for (int i = 0; i < length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[i]);
      // Drops a UTF-8 byte order mark, testing each of the first three bytes on its own rather
      // than the sequence as a whole.
      if (i < 3 && (byte == 0xEF || byte == 0xBB || byte == 0xBF)) continue;
      handleChar(text[i], line, cells, afterCarriageReturn);
    }
    // A last line without a line end still becomes a row; text that ends in a line end adds no
    // empty one.
    if (!line.empty()) endRow(line, cells);
  }

  void endRow(std::string& line, std::vector<std::string>& cells) {
    parseRow(line.c_str(), cells);
    rows_.push_back(std::move(cells));
    // A moved-from vector holds unspecified contents, so it is cleared before the next row fills
    // it.
    cells.clear();
    line.clear();
  }

  void handleChar(const char& c, std::string& line, std::vector<std::string>& cells, bool& afterCarriageReturn) {
    // The row ends at \r already, and a \n right after it is swallowed. Any other \n ends a row
    // itself, so \n\n yields a row without cells. Quotes are not looked at here: a line end inside
    // a quoted cell still splits the row.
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

  // Splits one line with two flags: inCell says the current cell has begun, quoted that it began
  // with a quote. For the generated text cell, the comma after "text" is kept because quoted is
  // set, each doubled quote adds one quote, and the last quote closes the cell, giving: text, with
  // "comma".
  void parseRow(const char* line, std::vector<std::string>& cells) {
    const std::string text = trim(std::string(line));
    const size_t length = text.size();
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
          // Pushed even when nothing was read, so a,,b gives three cells with an empty one in the
          // middle.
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
        // Tested before the doubled quote. An empty quoted cell closes here too, as its first
        // quote was already taken by the opening branch.
        if (!hasNext || next == ',') {
          cells.push_back(std::move(cell));
          cell.clear();
          inCell = false;
          quoted = false;
          // Steps over the comma as well; left in place, it would push a second, empty cell. At
          // the end of the line this moves i past length, which ends the loop.
          i += 2;
        } else if (next == '"') {
          cell.push_back('"');
          i += 2;
        } else {
          ++i;  // the old reader logged the line here; the generated table has no such line
        }
      } else if (c == '"') {
        // A quote inside a cell that did not start with one: a doubled quote adds one quote, a
        // single one is dropped.
        if (next == '"') {
          cell.push_back('"');
          i += 2;
        } else {
          ++i;
        }
      } else {
        cell.push_back(c);
        inCell = true;
        ++i;
      }
    }
    // Only a cell still open is added. One closed by its quote is already in the list, and a line
    // ending in a comma gets no empty last cell: a,b, gives two.
    if (inCell) cells.push_back(std::move(cell));
  }

  Rows rows_;
};

// The rows as the reader gives them, for checking the two readers agree.
BaselineTableReader::Rows rowsOf(const CSVReader& reader) {
  BaselineTableReader::Rows rows;
  for (int row = 0; row < reader.rowsNum(); ++row) {
    rows.emplace_back();
    // A row's width is not asked for: columns are read until getItem returns null.
    for (int column = 0; reader.getItem(row, column, false) != nullptr; ++column) {
      rows.back().emplace_back(reader.getItem(row, column, false));
    }
  }
  return rows;
}

// Both readers, plain and deciphered, must give the same rows, or the
// comparison means nothing.
bool readersAgree() {
  // The comparison runs once per process and its result is kept. The first benchmark to ask pays
  // for it before its timed loop starts.
  static const bool agree = [] {
    for (const bool decrypt : {false, true}) {
      const std::string& table = decrypt ? encipheredTable() : plainTable();
      CSVReader reader;
      reader.readFromData(table.data(), static_cast<int>(table.size()), decrypt);
      BaselineTableReader baseline;
      baseline.readFromData(table.data(), static_cast<int>(table.size()), decrypt);
      if (rowsOf(reader) != baseline.rows()) return false;
    }
    return true;
  }();
  return agree;
}

template <class Reader>
void parseTable(benchmark::State& state, bool decrypt) {
  // Also builds both tables, so neither generating nor enciphering them falls into the timed loop.
  if (!readersAgree()) {
    state.SkipWithError("the reader and its baseline give different rows");
    return;
  }
  const std::string& table = decrypt ? encipheredTable() : plainTable();
  Reader reader;
  for (auto _ : state) {
    // The reader outlives the passes, so from the second pass on the baseline's time includes
    // freeing the previous rows.
    reader.readFromData(table.data(), static_cast<int>(table.size()), decrypt);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}

void BM_ParsePlainTableBaseline(benchmark::State& state) { parseTable<BaselineTableReader>(state, false); }
BENCHMARK(BM_ParsePlainTableBaseline)->Unit(benchmark::kMillisecond);

void BM_ParseEncipheredTableBaseline(benchmark::State& state) { parseTable<BaselineTableReader>(state, true); }
BENCHMARK(BM_ParseEncipheredTableBaseline)->Unit(benchmark::kMillisecond);

void BM_CopyTableBytes(benchmark::State& state) {
  const std::string& source = plainTable();
  // Sized and filled before the loop, so the timed part is the copy without the allocation.
  std::string target(source.size(), '\0');
  for (auto _ : state) {
    std::memcpy(&target[0], source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_CopyTableBytes)->Unit(benchmark::kMillisecond);

void BM_ParsePlainTable(benchmark::State& state) { parseTable<CSVReader>(state, false); }
BENCHMARK(BM_ParsePlainTable)->Unit(benchmark::kMillisecond);

void BM_ParseEncipheredTable(benchmark::State& state) { parseTable<CSVReader>(state, true); }
BENCHMARK(BM_ParseEncipheredTable)->Unit(benchmark::kMillisecond);

// Deciphering alone, several blocks per step, against one block per step.
void BM_DecipherTable(benchmark::State& state) {
  const std::string& table = encipheredTable();
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  std::string buffer;
  for (auto _ : state) {
    // Restores the enciphered bytes that the previous pass overwrote. The copy is timed, here and
    // in the block-by-block benchmark alike, so the two remain comparable.
    buffer.assign(table);
    teaDecryptInPlace(&buffer[0], buffer.size(), key.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_DecipherTable)->Unit(benchmark::kMillisecond);

void BM_DecipherTableBlockByBlock(benchmark::State& state) {
  const std::string& table = encipheredTable();
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  std::string buffer;
  for (auto _ : state) {
    buffer.assign(table);
    decipherBlockByBlock(buffer, key.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_DecipherTableBlockByBlock)->Unit(benchmark::kMillisecond);

// Reading typed values out of the parsed rows, as a table class's load does.
void BM_CopyItemsOfTable(benchmark::State& state) {
  const std::string& table = plainTable();
  CSVReader reader;
  reader.readFromData(table.data(), static_cast<int>(table.size()), false);
  for (auto _ : state) {
    int64_t sum = 0;
    // Rows 0 to 3 are the headers. Columns 1 and 5 hold text and are left out, so only the numeric
    // cells are converted.
    for (int row = 4; row < reader.rowsNum(); ++row) {
      int id = 0, gold = 0, hp = 0;
      float speed = 0.0f;
      reader.copyItem(id, row, 0);
      reader.copyItem(gold, row, 2);
      reader.copyItem(speed, row, 3);
      reader.copyItem(hp, row, 4);
      // Every value goes into the sum, which keeps the conversions from being optimized away.
      sum += id + gold + hp + static_cast<int64_t>(speed);
    }
    benchmark::DoNotOptimize(sum);
  }
  // Counts the bytes of the whole table, though the parsing happened before the loop and the text
  // columns are not read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_CopyItemsOfTable)->Unit(benchmark::kMillisecond);

}  // namespace
