// Throughput of table parsing: a generated table of a few megabytes parsed as
// plain text and deciphered then parsed, next to a plain copy of the same
// bytes as the memory-bandwidth baseline.
#include <cstdint>
#include <cstring>
#include <string>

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
  uint32_t state = 2024;
  char line[160];
  for (int id = 1; text.size() < size; ++id) {
    state = state * 1103515245u + 12345u;
    const int length = std::snprintf(line, sizeof line, "%d,Unit %d,%u,%u.%02u,%u,\"text, with \"\"comma\"\"\"\r\n", id,
                                     id, state % 5000, (state >> 8) % 10, (state >> 12) % 100, (state >> 4) % 90000);
    text.append(line, static_cast<size_t>(length));
  }
  return text;
}

const std::string& plainTable() {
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

void BM_CopyTableBytes(benchmark::State& state) {
  const std::string& source = plainTable();
  std::string target(source.size(), '\0');
  for (auto _ : state) {
    std::memcpy(&target[0], source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_CopyTableBytes)->Unit(benchmark::kMillisecond);

void BM_ParsePlainTable(benchmark::State& state) {
  const std::string& table = plainTable();
  CSVReader reader;
  for (auto _ : state) {
    reader.readFromData(table.data(), static_cast<int>(table.size()), false);
    benchmark::DoNotOptimize(reader.rowsNum());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
  state.counters["rows"] = reader.rowsNum();
}
BENCHMARK(BM_ParsePlainTable)->Unit(benchmark::kMillisecond);

void BM_ParseEncipheredTable(benchmark::State& state) {
  const std::string& table = encipheredTable();
  CSVReader reader;
  for (auto _ : state) {
    reader.readFromData(table.data(), static_cast<int>(table.size()), true);
    benchmark::DoNotOptimize(reader.rowsNum());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
  state.counters["rows"] = reader.rowsNum();
}
BENCHMARK(BM_ParseEncipheredTable)->Unit(benchmark::kMillisecond);

// Reading typed values out of the parsed rows, as a table class's load does.
void BM_CopyItemsOfTable(benchmark::State& state) {
  const std::string& table = plainTable();
  CSVReader reader;
  reader.readFromData(table.data(), static_cast<int>(table.size()), false);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int row = 4; row < reader.rowsNum(); ++row) {
      int id = 0, gold = 0, hp = 0;
      float speed = 0.0f;
      reader.copyItem(id, row, 0);
      reader.copyItem(gold, row, 2);
      reader.copyItem(speed, row, 3);
      reader.copyItem(hp, row, 4);
      sum += id + gold + hp + static_cast<int64_t>(speed);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_CopyItemsOfTable)->Unit(benchmark::kMillisecond);

}  // namespace
