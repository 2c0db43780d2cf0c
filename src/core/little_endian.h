// Little-endian reading and writing of fixed-width values and plain records: the one place that
// knows the byte order of the program's files. Reads are bounds-checked against their buffer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

// Stored records are the in-memory bytes of trivially copyable structs; this holds on every
// machine the program is built for.
static_assert(std::endian::native == std::endian::little, "stored records assume a little-endian host");

template <class T>
concept LEValue = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// The value stored in little-endian order at `bytes` (which holds at least sizeof(T) bytes).
template <LEValue T>
T ReadLE(const uint8_t* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

// Stores `value` in little-endian order at `bytes` (room for sizeof(T) bytes).
template <LEValue T>
void WriteLE(uint8_t* bytes, T value) {
  std::memcpy(bytes, &value, sizeof(T));
}

// A cursor over a byte buffer. Every read checks what is left and fails without moving the cursor
// or touching its output when the buffer is too short.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - pos_; }
  size_t Position() const { return pos_; }

  template <LEValue T>
  bool Read(T& out) {
    if (Remaining() < sizeof(T)) return false;
    out = ReadLE<T>(bytes_.data() + pos_);
    pos_ += sizeof(T);
    return true;
  }

  // Copies the next `size` bytes into `out`.
  bool ReadBytes(void* out, size_t size) {
    if (Remaining() < size) return false;
    if (size > 0) std::memcpy(out, bytes_.data() + pos_, size);
    pos_ += size;
    return true;
  }

  // Reads a whole trivially copyable record stored as its in-memory bytes.
  template <class Record>
  bool ReadRecord(Record& out) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return ReadBytes(&out, sizeof(Record));
  }

  bool Skip(size_t size) {
    if (Remaining() < size) return false;
    pos_ += size;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Appends little-endian values and records to a growing byte buffer.
class ByteWriter {
 public:
  template <LEValue T>
  void Write(T value) {
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    WriteLE<T>(bytes_.data() + at, value);
  }

  void WriteBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }

  template <class Record>
  void WriteRecord(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    WriteBytes(&record, sizeof(Record));
  }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// The value with its bytes in reverse order (FITS data is stored big-endian).
float SwapFloatBytes(float value);
double SwapDoubleBytes(double value);
