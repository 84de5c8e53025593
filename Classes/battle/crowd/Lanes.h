#pragma once
// Four float32 lanes for the crowd's scans. Each lane does exactly the IEEE
// operation one scalar would, with the build's contraction kept off, so a lane
// gives the same bits as the scalar expression it replaces. Compiler vector
// types only where the vector unit rounds as the scalar one does (SSE2 on
// x86, the vector unit of 64-bit ARM); elsewhere (32-bit ARM's vector unit
// flushes tiny values to zero) four plain floats, lane by lane.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__) || defined(__aarch64__)
#define IRONVALE_CROWD_VECTOR_LANES 1
#endif

namespace RVO {

constexpr uint32_t kLanes = 4;

#if defined(IRONVALE_CROWD_VECTOR_LANES)

typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

// Per lane: `a` where the mask is set, else `b` (the bits of the one chosen).
inline Float4 selectFloat4(Int4 mask, Float4 a, Float4 b) {
  return (Float4)((mask & (Int4)a) | (~mask & (Int4)b));
}

#else

// Lane by lane; comparisons give -1 (all bits) or 0 per lane, as the vector
// types do.
struct Int4 {
  int32_t v[4];
  int32_t operator[](int i) const { return v[i]; }
};
struct Float4 {
  float v[4];
  float operator[](int i) const { return v[i]; }
};

#define IRONVALE_LANES_OP(Type, Result, op)                                  \
  inline Result operator op(const Type& a, const Type& b) {                  \
    Result r;                                                                \
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] op b.v[i];                   \
    return r;                                                                \
  }
#define IRONVALE_LANES_CMP(Type, op)                                         \
  inline Int4 operator op(const Type& a, const Type& b) {                    \
    Int4 r;                                                                  \
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] op b.v[i] ? -1 : 0;          \
    return r;                                                                \
  }
IRONVALE_LANES_OP(Float4, Float4, +)
IRONVALE_LANES_OP(Float4, Float4, -)
IRONVALE_LANES_OP(Float4, Float4, *)
IRONVALE_LANES_OP(Float4, Float4, /)
IRONVALE_LANES_OP(Int4, Int4, +)
IRONVALE_LANES_OP(Int4, Int4, &)
IRONVALE_LANES_OP(Int4, Int4, |)
IRONVALE_LANES_CMP(Float4, <)
IRONVALE_LANES_CMP(Float4, >)
IRONVALE_LANES_CMP(Float4, <=)
IRONVALE_LANES_CMP(Float4, >=)
IRONVALE_LANES_CMP(Int4, <)
IRONVALE_LANES_CMP(Int4, >=)
#undef IRONVALE_LANES_OP
#undef IRONVALE_LANES_CMP

inline Int4 operator~(const Int4& a) { return Int4{~a.v[0], ~a.v[1], ~a.v[2], ~a.v[3]}; }

inline Float4 selectFloat4(Int4 mask, Float4 a, Float4 b) {
  Float4 r;
  for (int i = 0; i < 4; ++i) r.v[i] = mask.v[i] != 0 ? a.v[i] : b.v[i];
  return r;
}

#endif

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

// One bit per lane (lane 0 lowest) of a comparison's result.
inline uint32_t laneBits(Int4 mask) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(mask))));
#else
  return static_cast<uint32_t>((mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8));
#endif
}

}  // namespace RVO
