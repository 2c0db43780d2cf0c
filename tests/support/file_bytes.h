// Whole-file reads and writes for tests that set up or check a file byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Replaces the file with `bytes` as they are (no line-end translation).
void WriteBinaryFile(const std::filesystem::path& path, std::string_view bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadBinaryFile(const std::filesystem::path& path);

// The file's lines split at LF (a CR before it stays with the line); empty when unreadable.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path);

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Puts the bytes of `value` at `offset` of a record laid out by hand (little-endian machines).
template <class T>
void PutBytesAt(std::vector<uint8_t>& bytes, size_t offset, T value) {
  std::memcpy(&bytes[offset], &value, sizeof value);
}

// 16-bit pixels as little-endian bytes, row by row: the raw planes the Python references read.
std::string LittleEndian16(const uint16_t* pixels, size_t count);

// Whether two files hold the same bytes, read a piece at a time (for files too large to hold).
bool FilesEqual(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace testsupport
