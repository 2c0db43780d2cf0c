// Row chunks of an image plane read with pread, so that threads share one open file.
#include "image/plane_row_reader.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

#include "platform/dispatch.h"

namespace {

// With rows of 10000 bytes a chunk is 262144 / 10000 = 26 rows and a block 8 * 26 = 208 rows; 1000
// rows then make 5 blocks, the last of 168 rows.
constexpr size_t kPlaneChunkBytes = size_t{256} << 10;
constexpr int kPlaneChunksPerBlock = 8;

// Reads exactly `size` bytes at `offset`; false on an error or at the end of the file.
bool ReadExactlyAt(int fd, uint8_t* to, size_t size, uint64_t offset) {
  // pread may return fewer bytes than asked, so the loop goes on from where it stopped; an
  // interrupted call is simply repeated.
  while (size > 0) {
    const ssize_t got = pread(fd, to, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace

PlaneRowReader::PlaneRowReader(int fd, uint64_t offset, size_t rowBytes, int rowBegin, int rowEnd)
    : fd_(fd), offset_(offset), rowBytes_(std::max<size_t>(rowBytes, 1)), rowBegin_(rowBegin), rowEnd_(rowEnd) {
  // An empty range keeps blocks_ at 0 and never reaches the clamp, whose upper bound must not be
  // below 1.
  if (rowBegin_ >= rowEnd_) return;
  chunkRows_ = static_cast<int>(std::clamp<size_t>(kPlaneChunkBytes / rowBytes_, 1, static_cast<size_t>(rowEnd_ - rowBegin_)));
  blockRows_ = std::min(chunkRows_ * kPlaneChunksPerBlock, rowEnd_ - rowBegin_);
  blocks_ = (rowEnd_ - rowBegin_ + blockRows_ - 1) / blockRows_;
}

bool PlaneRowReader::ForEachChunk(const ChunkBody& body, uint8_t* plane) const {
  std::atomic<bool> failed{false};
  const auto readBlocks = [&](size_t begin, size_t end) {
    // Not zeroed: every byte handed over was read.
    const std::unique_ptr<uint8_t[]> scratch(plane ? nullptr : new uint8_t[static_cast<size_t>(chunkRows_) * rowBytes_]);
    // The flag only stops further blocks from starting; blocks already running on other threads
    // carry on, so body may have seen chunks even when the result is false.
    for (size_t b = begin; b < end && !failed.load(std::memory_order_relaxed); ++b) {
      const int block = static_cast<int>(b);
      const int blockEnd = std::min(BlockFirstRow(block) + blockRows_, rowEnd_);
      for (int first = BlockFirstRow(block); first < blockEnd; first += chunkRows_) {
        const int rows = std::min(chunkRows_, blockEnd - first);
        const size_t bytes = static_cast<size_t>(rows) * rowBytes_;
        // The place in plane counts from rowBegin_, while the file offset below counts from the
        // plane's row 0. Scratch is overwritten by the next chunk, so body must not keep the
        // pointer.
        uint8_t* chunk = plane ? plane + static_cast<size_t>(first - rowBegin_) * rowBytes_ : scratch.get();
        if (!ReadExactlyAt(fd_, chunk, bytes, offset_ + static_cast<uint64_t>(first) * rowBytes_)) {
          failed = true;
          return;
        }
        body(block, chunk, first, rows);
      }
    }
  };
  platform::ParallelForOnCores(static_cast<size_t>(blocks_), 1, readBlocks);
  return !failed;
}
