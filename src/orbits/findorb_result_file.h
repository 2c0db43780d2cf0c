// The orbit program's result file: header check, the walk over its blocks, and the pieces the
// readers share. The file is outside data: every length is checked against the declared largest
// block and against what the file still holds before anything is allocated or read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/file_ptr.h"

constexpr uint32_t kFindOrbResultVersion = 0x1FFFF;
constexpr uint32_t kFindOrbMaxBlocks = 9999;
constexpr uint32_t kFindOrbMaxBlockSize = 104857600;
constexpr uint32_t kFindOrbMaxBlockRecords = 9999999;
constexpr uint32_t kFindOrbKindOrbitFit = 400;

class FindOrbResultReader {
 public:
  // Opens the file and checks its header: version word, kind within [minKind, maxKind], 1 to
  // 9,999 blocks and a largest block of 1 byte to 100 MiB.
  bool Open(const std::string& path, uint32_t minKind, uint32_t maxKind);

  uint32_t Kind() const { return kind_; }
  uint32_t BlockCount() const { return blocks_; }

  // The next block; false when the blocks are all read, the file ends inside the block, or the
  // block is longer than the declared largest block. The span lives until the next call.
  bool NextBlock(std::span<const uint8_t>* block);
  // A u32 after the blocks; false at the end of the file.
  bool ReadU32(uint32_t* value);
  // Copies `length` bytes of the file to `out`; false when the file holds fewer.
  bool CopyBytes(uint32_t length, FILE* out);

 private:
  uint64_t Remaining() const;

  FilePtr file_;
  uint64_t size_ = 0;
  uint32_t kind_ = 0;
  uint32_t blocks_ = 0;
  uint32_t largest_ = 0;
  uint32_t read_ = 0;
  std::vector<uint8_t> buffer_;
};

// The request kind in the header of the result file; -1 when it is missing or its version word is
// wrong.
int32_t ReadResultKind(const std::string& path);
int32_t ReadResultKind();

// "received_mpc_fmt.txt" and "received_elements.txt" in the application-data folder.
std::string GetReceivedMpcFmtPath();
std::string GetReceivedElementsPath();

// Moves the block lists into `out` in turn: the first entry of each list, then the second of each,
// skipping lists that ran out, until all are empty.
template <class T>
void MergeBlockListsInTurn(std::vector<std::vector<T>>& lists, std::vector<T>* out) {
  size_t longest = 0;
  for (const auto& list : lists) longest = std::max(longest, list.size());
  for (size_t row = 0; row < longest; ++row) {
    for (auto& list : lists) {
      if (row < list.size()) out->push_back(std::move(list[row]));
    }
  }
  lists.clear();
}
