// byte_order.h: little- and big-endian integers in file bytes.
#pragma once

#include <cstdint>

namespace tabrix {

// Converts 16- and 32-bit integers to and from file bytes one byte at a time, so the result
// depends neither on the machine's byte order nor on the alignment of the pointer. The caller must
// provide 2 or 4 bytes, as no length is checked.
inline uint32_t GetLE16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8;
}
inline uint32_t GetLE32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
inline uint32_t GetBE16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 8 | uint32_t(b[1]);
}
inline uint32_t GetBE32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}
// Only the low 16 bits are kept: 0x12345 is stored as 45 23.
inline void PutLE16(char* p, uint32_t v) {
  p[0] = char(v & 0xFF);
  p[1] = char(v >> 8 & 0xFF);
}
inline void PutLE32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i) & 0xFF);
}
inline void PutBE16(char* p, uint32_t v) {
  p[0] = char(v >> 8 & 0xFF);
  p[1] = char(v & 0xFF);
}
inline void PutBE32(char* p, uint32_t v) {
  // The highest byte goes first: 0x01020304 is shifted by 24, 16, 8 and 0.
  for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * (3 - i)) & 0xFF);
}

}  // namespace tabrix
