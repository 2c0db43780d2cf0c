// Constant-time median filter.
#include "processing/median_filter.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Computes a sliding-window median over 8-bit channels in three layers: ctmf checks the arguments
// and cuts the image into stripes, ctmf_helper moves the column histograms down a stripe, and
// FilterRow moves a kernel histogram along one row and writes the medians. The column histograms
// must cover rows i - r to i + r before FilterRow runs for row i, because it only reads them. The
// kernel histogram is rebuilt for every row and channel, since the columns under it have changed.
constexpr int kBins = 16;
constexpr unsigned long kBytesPerHistogram = 544;  // 16 coarse and 256 fine 16-bit counts

// The kernel histogram of one channel; luc[k] is the next column fine segment k still lacks.
struct KernelHistogram {
  uint16_t coarse[kBins];
  uint16_t fine[kBins][kBins];
  int luc[kBins];
};

void Add16(const uint16_t* from, uint16_t* to) {
  for (int i = 0; i < kBins; ++i) to[i] = static_cast<uint16_t>(to[i] + from[i]);
}
void Sub16(const uint16_t* from, uint16_t* to) {
  for (int i = 0; i < kBins; ++i) to[i] = static_cast<uint16_t>(to[i] - from[i]);
}
void MulAdd16(int times, const uint16_t* from, uint16_t* to) {
  for (int i = 0; i < kBins; ++i) to[i] = static_cast<uint16_t>(to[i] + times * from[i]);
}

// Column histograms of a stripe: coarse[(j * cn + c) * 16 + k] and fine segment k of column j at
// fine[((k * n + j) * cn + c) * 16].
class ColumnHistograms {
 public:
  ColumnHistograms(int n, int cn)
      : n_(n), cn_(cn), coarse_(static_cast<size_t>(n) * cn * kBins, 0), fine_(static_cast<size_t>(n) * cn * kBins * kBins, 0) {}

  uint16_t* Coarse(int j, int c) { return &coarse_[(static_cast<size_t>(j) * cn_ + c) * kBins]; }
  uint16_t* Fine(int k, int j, int c) {
    return &fine_[((static_cast<size_t>(k) * n_ + j) * cn_ + c) * kBins];
  }
  // Adds (+1) or removes (-1) one row of the source, `times` times.
  void CountRow(const uint8_t* row, int sign, int times) {
    for (int j = 0; j < n_; ++j) {
      for (int c = 0; c < cn_; ++c) {
        const uint8_t v = row[j * cn_ + c];
        // The high four bits choose the coarse bin and fine segment, the low four the bin within
        // it: 167 counts in coarse bin 10 and in segment 10, bin 7.
        Coarse(j, c)[v >> 4] = static_cast<uint16_t>(Coarse(j, c)[v >> 4] + sign * times);
        Fine(v >> 4, j, c)[v & 15] = static_cast<uint16_t>(Fine(v >> 4, j, c)[v & 15] + sign * times);
      }
    }
  }

 private:
  int n_, cn_;
  std::vector<uint16_t> coarse_, fine_;
};

// Brings fine segment k of the kernel histogram to the window of output column j.
void UpdateFineSegment(KernelHistogram& h, ColumnHistograms& columns, int k, int j, int n, int r, int c) {
  uint16_t* segment = h.fine[k];
  // The segment covers the 2r + 1 columns before luc[k]. If none of them is still in the window,
  // it is rebuilt: with r = 2, luc 3 and j = 5 it holds columns up to 2, but 3 to 7 are needed.
  if (h.luc[k] <= j - r) {
    std::memset(segment, 0, sizeof(h.fine[k]));
    for (h.luc[k] = j - r; h.luc[k] < std::min(j + r + 1, n); ++h.luc[k]) Add16(columns.Fine(k, h.luc[k], c), segment);
    if (h.luc[k] < j + r + 1) {
      // Columns past the right edge count as copies of the last one: n = 10, r = 2, j = 9 sums
      // columns 7 to 9 and then adds column 9 twice more.
      MulAdd16(j + r + 1 - n, columns.Fine(k, n - 1, c), segment);
      h.luc[k] = j + r + 1;
    }
  } else {
    for (; h.luc[k] < j + r + 1; ++h.luc[k]) {
      // While the windows overlap, each step drops the oldest column and takes in the next, both
      // clamped to the stripe so that edge columns repeat.
      Sub16(columns.Fine(k, std::max(h.luc[k] - 2 * r - 1, 0), c), segment);
      Add16(columns.Fine(k, std::min(h.luc[k], n - 1), c), segment);
    }
  }
}

// Filters one row of the stripe for channel c from the current column histograms.
void FilterRow(ColumnHistograms& columns, uint8_t* dstRow, int n, int r, int cn, int c, bool padLeft,
               bool padRight) {
  KernelHistogram h{};
  if (padLeft) MulAdd16(r, columns.Coarse(0, c), h.coarse);
  // Leaves the coarse counts one column short of the first window; the loop below adds column j +
  // r before each search.
  for (int j = 0; j < (padLeft ? r : 2 * r); ++j) Add16(columns.Coarse(j, c), h.coarse);
  // Matches luc = 0: a window lying wholly left of the stripe, which is 2r + 1 copies of column 0.
  for (int k = 0; k < kBins; ++k) MulAdd16(2 * r + 1, columns.Fine(k, 0, c), h.fine[k]);

  // Half of the (2r + 1)² - 1 other pixels. The median is in the first bin where the running count
  // exceeds t: for r = 1 that is the fifth of 9 values, with t = 4.
  const int t = 2 * r * r + 2 * r;
  for (int j = padLeft ? 0 : r; j < (padRight ? n : n - r); ++j) {
    Add16(columns.Coarse(std::min(j + r, n - 1), c), h.coarse);
    int sum = 0, k = 0;
    for (; k < kBins; ++k) {
      if (sum + h.coarse[k] > t) break;
      sum += h.coarse[k];
    }
    k = std::min(k, kBins - 1);
    UpdateFineSegment(h, columns, k, j, n, r, c);
    // Drops the leftmost column ready for j + 1; sum already holds the count below segment k, so
    // the fine search is unaffected.
    Sub16(columns.Coarse(std::max(j - r, 0), c), h.coarse);
    int b = 0;
    for (; b < kBins; ++b) {
      sum += h.fine[k][b];
      if (sum > t) break;
    }
    dstRow[j * cn + c] = static_cast<uint8_t>(kBins * k + std::min(b, kBins - 1));
  }
}

}  // namespace

void ctmf_helper(const uint8_t* src, uint8_t* dst, int width, int height, int srcStep, int dstStep, int r, int cn,
                 bool padLeft, bool padRight) {
  const int n = width, m = height;
  ColumnHistograms columns(n, cn);
  auto row = [&](int i) { return src + static_cast<ptrdiff_t>(i) * srcStep; };
  // Together with the loop below this sets up the window of row -1, with row 0 standing in for the
  // rows above the image, so that the first pass of the main loop can slide it like any other.
  columns.CountRow(row(0), 1, r + 1);
  for (int i = 0; i < r; ++i) columns.CountRow(row(i), 1, 1);
  for (int i = 0; i < m; ++i) {
    columns.CountRow(row(std::max(0, i - r - 1)), -1, 1);
    columns.CountRow(row(std::min(m - 1, i + r)), 1, 1);
    uint8_t* dstRow = dst + static_cast<ptrdiff_t>(i) * dstStep;
    for (int c = 0; c < cn; ++c) FilterRow(columns, dstRow, n, r, cn, c, padLeft, padRight);
  }
}

bool ctmf(const uint8_t* src, uint8_t* dst, int width, int height, int srcStep, int dstStep, int r, int cn,
          unsigned long memoryBudget) {
  if (src == nullptr || dst == nullptr || r < 0 || r > kMedianFilterMaxRadius || cn < 1) return false;
  if (width < 2 * r + 1 || height < 2 * r + 1) return false;
  const long long rowBytes = static_cast<long long>(width) * cn;
  // The absolute value admits negative steps, with which rows run backwards in memory from src or
  // dst.
  if (std::abs(static_cast<long long>(srcStep)) < rowBytes || std::abs(static_cast<long long>(dstStep)) < rowBytes) {
    return false;
  }
  // Columns per stripe that fit the budget; a budget below one window's width gives one stripe.
  const long long perStripe = static_cast<long long>(memoryBudget / kBytesPerHistogram) - 2LL * r;
  const long long stripes = perStripe > 0 ? std::max(1LL, (width - 2LL * r + perStripe - 1) / perStripe) : 1;
  // Neighbouring stripes share 2r columns, so their written parts meet without a gap. Width 100, r
  // = 2 and 24 columns per stripe give 4 stripes of size 28, starting at 0, 24, 48 and 72. The
  // advance, size - 2r, is at least 1 because width exceeds 2r.
  const long long size = (width + 2 * r * stripes - 2LL * r + stripes - 1) / stripes;
  for (long long i = 0; i < width; i += size - 2LL * r) {
    long long stripeWidth = size;
    // A remainder narrower than one window cannot form a stripe, so this one runs to the image
    // edge: in that example, only 4 columns would be left after the stripe at 72.
    const bool last = i + size - 2 * r >= width || width - (i + size - 2 * r) < 2 * r + 1;
    if (last) stripeWidth = width - i;
    ctmf_helper(src + i * cn, dst + i * cn, static_cast<int>(stripeWidth), height, srcStep, dstStep, r, cn, i == 0,
                last);
    if (last) break;
  }
  return true;
}
