#pragma once
// Four float32 lanes for the crowd's scans (compiler vector types: SSE2 on
// x86, NEON on ARM, plain code elsewhere). Each lane does exactly the IEEE
// operation one scalar would, with the build's contraction kept off, so a lane
// gives the same bits as the scalar expression it replaces.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace RVO {

constexpr uint32_t kLanes = 4;

typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

inline Float4 loadFloat4(const float* from) {
  Float4 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

inline Int4 loadInt4(const int32_t* from) {
  Int4 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

inline void storeFloat4(float* to, Float4 v) { std::memcpy(to, &v, sizeof v); }

inline Float4 splatFloat4(float value) { return Float4{value, value, value, value}; }
inline Int4 splatInt4(int32_t value) { return Int4{value, value, value, value}; }

// Per lane: `a` where the mask is set, else `b` (the bits of the one chosen).
inline Float4 selectFloat4(Int4 mask, Float4 a, Float4 b) {
  return (Float4)((mask & (Int4)a) | (~mask & (Int4)b));
}

// One bit per lane (lane 0 lowest) of a comparison's result.
inline uint32_t laneBits(Int4 mask) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(mask))));
#else
  return static_cast<uint32_t>((mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8));
#endif
}

}  // namespace RVO
