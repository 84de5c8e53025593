#include "network/DataBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

DataBuffer::DataBuffer(int capacity) : capacity_(capacity), storage_(new uint8_t[capacity > 0 ? capacity : 1]) {
  assert(capacity > 0);
}

int DataBuffer::getDataLength() const {
  return static_cast<int>(writeTotal_.load(std::memory_order_acquire) - readTotal_.load(std::memory_order_acquire));
}

int DataBuffer::getFreeLength() const { return capacity_ - getDataLength(); }

int DataBuffer::write(const void* src, int len) { return write(src, len, nullptr, 0); }

int DataBuffer::write(const void* first, int firstLen, const void* second, int secondLen) {
  if (firstLen < 0 || secondLen < 0) return 0;
  const int64_t len = int64_t(firstLen) + secondLen;
  if (len < 1) return 0;
  const int64_t writeTotal = writeTotal_.load(std::memory_order_relaxed);
  const int64_t readTotal = readTotal_.load(std::memory_order_acquire);
  if (writeTotal - readTotal + len > capacity_) return 0;
  copyIn(writeTotal, first, firstLen);
  copyIn(writeTotal + firstLen, second, secondLen);
  writeTotal_.store(writeTotal + len, std::memory_order_release);
  return static_cast<int>(len);
}

void DataBuffer::copyIn(int64_t to, const void* src, int len) {
  if (len <= 0) return;
  const int offset = static_cast<int>(to % capacity_);
  const int firstPiece = std::min(len, capacity_ - offset);
  const uint8_t* bytes = static_cast<const uint8_t*>(src);
  std::memcpy(storage_.get() + offset, bytes, firstPiece);
  if (firstPiece < len) std::memcpy(storage_.get(), bytes + firstPiece, len - firstPiece);
}

void DataBuffer::clearFromWriter() {
  writerClearMark_.store(writeTotal_.load(std::memory_order_relaxed), std::memory_order_release);
}

void DataBuffer::copyOut(int64_t from, void* dst, int len) const {
  const int offset = static_cast<int>(from % capacity_);
  const int firstPiece = std::min(len, capacity_ - offset);
  uint8_t* bytes = static_cast<uint8_t*>(dst);
  std::memcpy(bytes, storage_.get() + offset, firstPiece);
  if (firstPiece < len) std::memcpy(bytes + firstPiece, storage_.get(), len - firstPiece);
}

int DataBuffer::get(void* dst, int len) const {
  if (len < 1 || len > getDataLength()) return 0;
  copyOut(readTotal_.load(std::memory_order_relaxed), dst, len);
  return len;
}

void DataBuffer::skipBytes(int n) {
  const int skipped = std::clamp(n, 0, getDataLength());
  readTotal_.store(readTotal_.load(std::memory_order_relaxed) + skipped, std::memory_order_release);
}

int DataBuffer::read(void* dst, int len) {
  const int copied = get(dst, len);
  if (copied > 0) skipBytes(copied);
  return copied;
}

void DataBuffer::applyWriterClear() {
  const int64_t mark = writerClearMark_.load(std::memory_order_acquire);
  if (mark > readTotal_.load(std::memory_order_relaxed)) readTotal_.store(mark, std::memory_order_release);
}

void DataBuffer::clear() {
  readTotal_.store(0, std::memory_order_relaxed);
  writeTotal_.store(0, std::memory_order_relaxed);
  writerClearMark_.store(0, std::memory_order_relaxed);
}
