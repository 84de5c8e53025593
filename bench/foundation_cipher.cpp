// Throughput of the table decipher, the MD5 digest and Base64 on table-sized
// inputs.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/Base64.h"
#include "foundation/Md5.h"
#include "foundation/TeaCipher.h"

namespace {

// Fills the string from a linear congruential generator with a fixed seed, so a given size yields
// the same bytes on every run and timings stay comparable.
std::string sampleBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    // Unsigned arithmetic wraps modulo 2^32 by definition; the top byte is taken because the low
    // bits of such a generator repeat quickly, the lowest byte every 256 steps.
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

const uint32_t kKey[4] = {0x6E6F7249u, 0x656C6176u, 0x6261742Du, 0x6B2D656Cu};

void BM_StringDecrypt(benchmark::State& state) {
  // These bytes were not enciphered with kKey first, so the result is meaningless text and only
  // the work is measured.
  const std::string data = sampleBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::string plain = Util_string_decrypt(data.data(), static_cast<int>(data.size()), kKey);
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StringDecrypt)->Arg(4 << 10)->Arg(256 << 10);

void BM_StrMD5(benchmark::State& state) {
  const std::string data = sampleBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(getStrMD5(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StrMD5)->Arg(4 << 10)->Arg(256 << 10);

void BM_Base64RoundTrip(benchmark::State& state) {
  const std::string data = sampleBytes(static_cast<size_t>(state.range(0)));
  std::string text;
  // Sized for the original bytes, not the longer Base64 text.
  std::vector<unsigned char> decoded(data.size());
  for (auto _ : state) {
    Util_Base64_Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), text);
    // Passed by address, so it is set back to the buffer's full size on each pass.
    size_t length = decoded.size();
    benchmark::DoNotOptimize(Util_Base64_Decode(text, decoded.data(), &length));
  }
  // Counts the raw input once per iteration, though each one both encodes and decodes it.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64RoundTrip)->Arg(1 << 10)->Arg(64 << 10);

}  // namespace
