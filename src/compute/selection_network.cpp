// Odd-even merge sorting networks for any input count, pruned to the positions a kernel reads.
#include "compute/selection_network.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "compute/stack_chunk.h"

namespace {

// Batcher's odd-even merge sort for n inputs. Steps whose upper wire would lie past the end are
// dropped, which is the network for n padded with values above every input.
constexpr std::vector<std::pair<int, int>> OddEvenMergeSteps(int n) {
  std::vector<std::pair<int, int>> steps;
  for (int p = 1; p < n; p <<= 1) {
    for (int k = p; k >= 1; k >>= 1) {
      for (int j = k % p; j + k < n; j += 2 * k) {
        for (int i = 0; i < std::min(k, n - j - k); ++i) {
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) steps.emplace_back(i + j, i + j + k);
        }
      }
    }
  }
  return steps;
}

// The steps of OddEvenMergeSteps(inputs) that can reach one of `positions`, in network order.
// Walk backwards: a step is needed when a wire it writes is read later by a needed step or is a
// wanted position; then both of its inputs are needed.
constexpr std::vector<std::pair<int, int>> PrunedSteps(int inputs, const std::vector<int>& positions) {
  const std::vector<std::pair<int, int>> all = OddEvenMergeSteps(inputs);
  std::vector<char> needed(static_cast<size_t>(inputs), 0);
  for (int p : positions) {
    if (p >= 0 && p < inputs) needed[static_cast<size_t>(p)] = 1;
  }
  std::vector<std::pair<int, int>> kept;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const auto a = static_cast<size_t>(it->first), b = static_cast<size_t>(it->second);
    if (!needed[a] && !needed[b]) continue;
    needed[a] = needed[b] = 1;
    kept.push_back(*it);
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

// A median network that keeps about half its wires busy at a time, for more inputs than there are
// vector registers (the pruned network above mixes all wires from its first steps on; with AVX2
// its spilled values made 17 to 32 inputs 15 to 40 % slower). Each half is sorted on its own:
// A on the first ceil(n / 2) wires, B on the rest. The value at rank k = n / 2 + 1 (counted from
// 1) of both is then the least of max(A(i), B(k - i)) over the ranks i, k - i of the halves, and
// for an odd n also A's largest, A(k). The pair maxima go to B's wires, and the least of all to
// wire n / 2.
constexpr std::vector<std::pair<int, int>> HalvesMedianSteps(int n) {
  const int h = n / 2, ha = n - h;
  std::vector<std::pair<int, int>> steps = OddEvenMergeSteps(ha);
  for (const auto& [a, b] : OddEvenMergeSteps(h)) steps.emplace_back(a + ha, b + ha);
  std::vector<int> terms;  // the wires whose least is the median, wire n / 2 first
  if (n % 2 == 1) terms.push_back(h);  // A(k): A's largest, on wire n / 2
  for (int i = 1; i <= h; ++i) {
    const int b = ha + h - i;  // B(k - i), 0-based wire ha + (k - i) - 1
    steps.emplace_back(i - 1, b);
    terms.push_back(b);
  }
  std::rotate(terms.begin(), std::find(terms.begin(), terms.end(), h), terms.end());
  // The least of the terms by pairs, the first of each pair keeping it.
  while (terms.size() > 1) {
    std::vector<int> kept;
    for (size_t t = 0; t < terms.size(); t += 2) {
      if (t + 1 < terms.size()) steps.emplace_back(terms[t], terms[t + 1]);
      kept.push_back(terms[t]);
    }
    terms = kept;
  }
  return steps;
}

// The median network of N inputs (sorted position N / 2) for a machine with `Registers` vector
// registers, as a constant table, so that a kernel expanded from it addresses its wires with
// constant indices.
template <int N, int Registers>
constexpr auto kMedianSteps = [] {
  constexpr auto build = [] {
    if constexpr (N > Registers) {
      return HalvesMedianSteps(N);
    } else {
      return PrunedSteps(N, {N / 2});
    }
  };
  constexpr size_t kCount = build().size();
  std::array<std::pair<int, int>, kCount> steps{};
  const std::vector<std::pair<int, int>> built = build();
  std::copy(built.begin(), built.end(), steps.begin());
  return steps;
}();

// Median networks up to this many inputs run in vector registers, spilling the values that do
// not fit: a step is then one or two vector instructions, against two row passes through the
// cache in the step loop, which took 2 to 3 times as long for 33 to 64 inputs with AVX2.
constexpr int kMaxRegisterMedian = 64;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)

// `Lanes` pixels, one per 16-bit lane: 32 fill an AVX-512 register, 16 an AVX2 one. (Spelled out
// per width: GCC drops the vector attribute of a type that depends on a template parameter.)
using PixelLanes32 = uint16_t __attribute__((vector_size(64)));
using PixelLanes16 = uint16_t __attribute__((vector_size(32)));
template <int Lanes>
using PixelLanes = std::conditional_t<Lanes == 32, PixelLanes32, PixelLanes16>;
static_assert(sizeof(PixelLanes<32>) == 64 && sizeof(PixelLanes<16>) == 32);

// Vector registers of the machines that run `Lanes` lanes: 32 with AVX-512, 16 with AVX2.
template <int Lanes>
constexpr int kLaneRegisters = Lanes == 32 ? 32 : 16;

// lo gets the smaller and hi the larger value of each lane.
template <typename V>
[[gnu::always_inline]] inline void ExchangeLanes(V& lo, V& hi) {
  const V a = lo, b = hi;
  lo = a < b ? a : b;
  hi = a < b ? b : a;
}

// Runs the median network of N inputs on the Lanes columns from `x` with every wire in a register,
// and stores only the median row.
template <int N, int Lanes, size_t... Wire, size_t... Step>
[[gnu::always_inline]] inline void SelectMedianLanes(uint16_t* rows, size_t stride, size_t x,
                                                     std::index_sequence<Wire...>, std::index_sequence<Step...>) {
  using V = PixelLanes<Lanes>;
  V v[N];
  (std::memcpy(&v[Wire], rows + Wire * stride + x, sizeof(V)), ...);
  constexpr auto& steps = kMedianSteps<N, kLaneRegisters<Lanes>>;
  (ExchangeLanes(v[steps[Step].first], v[steps[Step].second]), ...);
  std::memcpy(rows + static_cast<size_t>(N / 2) * stride + x, &v[N / 2], sizeof(V));
}

// The median network of N inputs over the first `columns` columns: whole groups of Lanes in place;
// a shorter rest is copied into a tile of Lanes columns first (a group must not overlap one
// already done: its median row has been overwritten).
template <int N, int Lanes>
[[gnu::always_inline]] inline void SelectMedianColumns(uint16_t* rows, size_t stride, int columns) {
  constexpr auto wires = std::make_index_sequence<N>();
  constexpr auto order = std::make_index_sequence<kMedianSteps<N, kLaneRegisters<Lanes>>.size()>();
  const int whole = columns - columns % Lanes;
  for (int x = 0; x < whole; x += Lanes) {
    SelectMedianLanes<N, Lanes>(rows, stride, static_cast<size_t>(x), wires, order);
  }
  const int rest = columns - whole;
  if (rest == 0) return;
  uint16_t tile[N][Lanes] = {};
  for (int r = 0; r < N; ++r) std::copy_n(rows + static_cast<size_t>(r) * stride + whole, rest, tile[r]);
  SelectMedianLanes<N, Lanes>(&tile[0][0], Lanes, 0, wires, order);
  std::copy_n(tile[N / 2], rest, rows + static_cast<size_t>(N / 2) * stride + whole);
}

// The median network of N inputs on each register path, one function per input count: one
// function holding all of them took the compiler three times as long under the sanitizers.
template <int N>
[[gnu::target("arch=x86-64-v4"), gnu::noinline]] void SelectMedianAvx512Of(uint16_t* rows, size_t stride,
                                                                          int columns) {
  SelectMedianColumns<N, 32>(rows, stride, columns);
}

template <int N>
[[gnu::target("avx2"), gnu::noinline]] void SelectMedianAvx2Of(uint16_t* rows, size_t stride, int columns) {
  SelectMedianColumns<N, 16>(rows, stride, columns);
}

using SelectMedianOf = void (*)(uint16_t*, size_t, int);

// Those functions for inputs 1 .. sizeof...(K), by input count - 1.
template <size_t... K>
constexpr std::array<SelectMedianOf, sizeof...(K)> Avx512Medians(std::index_sequence<K...>) {
  return {&SelectMedianAvx512Of<static_cast<int>(K) + 1>...};
}
template <size_t... K>
constexpr std::array<SelectMedianOf, sizeof...(K)> Avx2Medians(std::index_sequence<K...>) {
  return {&SelectMedianAvx2Of<static_cast<int>(K) + 1>...};
}

// inputs is 1 .. kMaxRegisterMedian.
void SelectMedianAvx512(int inputs, uint16_t* rows, size_t stride, int columns) {
  static constexpr auto kMedians = Avx512Medians(std::make_index_sequence<kMaxRegisterMedian>());
  kMedians[static_cast<size_t>(inputs - 1)](rows, stride, columns);
}

void SelectMedianAvx2(int inputs, uint16_t* rows, size_t stride, int columns) {
  static constexpr auto kMedians = Avx2Medians(std::make_index_sequence<kMaxRegisterMedian>());
  kMedians[static_cast<size_t>(inputs - 1)](rows, stride, columns);
}

// The widest register path this processor runs.
SelectionNetwork::Path MachinePath() {
  static const SelectionNetwork::Path path = __builtin_cpu_supports("x86-64-v4") ? SelectionNetwork::Path::kLanes32
                                             : __builtin_cpu_supports("avx2")    ? SelectionNetwork::Path::kLanes16
                                                                                 : SelectionNetwork::Path::kStepLoop;
  return path;
}

// The median network of 1 .. kMaxRegisterMedian inputs in vector registers on `path`, or on a
// narrower one where the processor lacks it; false for the step loop.
bool SelectMedianInRegisters(SelectionNetwork::Path path, int inputs, uint16_t* rows, size_t stride, int columns) {
  path = std::min(path, MachinePath());
  if (path == SelectionNetwork::Path::kLanes32) {
    SelectMedianAvx512(inputs, rows, stride, columns);
  } else if (path == SelectionNetwork::Path::kLanes16) {
    SelectMedianAvx2(inputs, rows, stride, columns);
  }
  return path != SelectionNetwork::Path::kStepLoop;
}

#else

bool SelectMedianInRegisters(SelectionNetwork::Path, int, uint16_t*, size_t, int) { return false; }

#endif

}  // namespace

SelectionNetwork::SelectionNetwork(int inputs, const std::vector<int>& positions)
    : inputs_(std::max(inputs, 0)),
      median_(inputs_ >= 1 && inputs_ <= kMaxRegisterMedian && positions == std::vector<int>{inputs_ / 2}),
      steps_(PrunedSteps(inputs_, positions)) {}

SelectionNetwork SelectionNetwork::Sorting(int inputs) { return Prefix(inputs, inputs - 1); }

SelectionNetwork SelectionNetwork::Prefix(int inputs, int last) {
  std::vector<int> positions;
  for (int p = 0; p <= last && p < inputs; ++p) positions.push_back(p);
  return SelectionNetwork(inputs, positions);
}

void SelectionNetwork::Apply(uint16_t* rows, int stride, int columns) const {
  ApplyOn(Path::kLanes32, rows, stride, columns);
}

void SelectionNetwork::ApplyOn(Path path, uint16_t* rows, int stride, int columns) const {
  if (median_ && SelectMedianInRegisters(path, inputs_, rows, static_cast<size_t>(stride), columns)) return;
  ApplySteps(rows, stride, columns);
}

NORVEX_VECTOR_CLONES void SelectionNetwork::ApplySteps(uint16_t* rows, int stride, int columns) const {
  for (const auto& [a, b] : steps_) {
    uint16_t* __restrict lo = rows + static_cast<size_t>(a) * static_cast<size_t>(stride);
    uint16_t* __restrict hi = rows + static_cast<size_t>(b) * static_cast<size_t>(stride);
    if (columns == kStackChunk) {
      MinMaxBlock(lo, hi);
    } else {
      MinMaxRows(lo, hi, columns);
    }
  }
}
