// Reads a run of rows of an image plane from an open file in chunks small enough to stay in the
// cache while they are used. Blocks of consecutive chunks are read and handed over on the pool's
// threads at once, each block's chunks in order, so a caller can keep per-block results and join
// them in row order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class PlaneRowReader {
 public:
  // Rows [rowBegin, rowEnd) of `rowBytes` bytes each, of the plane at byte `offset` of file `fd`.
  PlaneRowReader(int fd, uint64_t offset, size_t rowBytes, int rowBegin, int rowEnd);

  int Blocks() const { return blocks_; }
  // The first row of a block.
  int BlockFirstRow(int block) const { return rowBegin_ + block * blockRows_; }

  using ChunkBody = std::function<void(int block, const uint8_t* chunk, int firstRow, int rows)>;
  // Hands every chunk to body, blocks in parallel; false when a read fails or comes short. With
  // `plane`, each chunk is read into its place there (row rowBegin at plane[0]), which then holds
  // the rows read; otherwise into a scratch chunk per thread.
  bool ForEachChunk(const ChunkBody& body, uint8_t* plane = nullptr) const;

 private:
  int fd_;
  uint64_t offset_;
  size_t rowBytes_;
  int rowBegin_, rowEnd_;
  int chunkRows_ = 1, blockRows_ = 1, blocks_ = 0;
};
