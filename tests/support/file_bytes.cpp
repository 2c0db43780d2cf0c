/*
 * Reads, writes and compares whole files in binary mode, so line endings are never translated. A
 * file that cannot be opened reads as empty, while the comparison reports it as different.
 */
#include "support/file_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

void WriteBinaryFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lines are split at \n only, so a file with \r\n endings keeps the \r at the end of each line.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  return lines;
}

std::string ReadBinaryFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool FilesEqual(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream inA(a, std::ios::binary);
  std::ifstream inB(b, std::ios::binary);
  // Two missing files do not count as equal.
  if (!inA || !inB) return false;
  std::vector<char> bufA(1 << 20);
  std::vector<char> bufB(bufA.size());
  for (;;) {
    inA.read(bufA.data(), static_cast<std::streamsize>(bufA.size()));
    inB.read(bufB.data(), static_cast<std::streamsize>(bufB.size()));
    // The counts must agree before the bytes are compared, because beyond gcount the buffers still
    // hold the previous round.
    if (inA.gcount() != inB.gcount()) return false;
    if (!std::equal(bufA.begin(), bufA.begin() + inA.gcount(), bufB.begin())) return false;
    // A read cut short by the end of the file clears the stream's good state and ends the loop.
    // Files of exactly 1 MiB fill the first read and need a second round, which reads 0 bytes.
    if (inA.gcount() == 0 || !inA) return !inB || inB.peek() == EOF;
  }
}

// Shifting and masking make the order independent of the machine: 0x1234 becomes 34 12.
std::string LittleEndian16(const uint16_t* pixels, size_t count) {
  std::string raw(count * 2, '\0');
  for (size_t i = 0; i < count; ++i) {
    raw[2 * i] = static_cast<char>(pixels[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(pixels[i] >> 8);
  }
  return raw;
}

}  // namespace testsupport
