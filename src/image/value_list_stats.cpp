// Quickselect, list levels and interquartile clipping.
#include "image/value_list_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A strict weak order with NaN after every number, so sorting and selection stay defined.
template <class T>
bool NanLastLess(T a, T b) {
  // Integer types skip the NaN tests at compile time, so for uint16_t this is a plain less-than.
  if constexpr (std::is_floating_point_v<T>) {
    // Two NaNs compare false in both directions, which makes them equivalent; std::nth_element and
    // the sorts need that consistency.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
  }
  return a < b;
}

template <class T>
T QuickSelect(T* values, int count, int k) {
  if (!values || count < 1 || k < 0 || k >= count) return T{};
  // Only position k is guaranteed to hold its sorted value; smaller or equal values end up before
  // it and larger or equal ones after it, in no particular order.
  std::nth_element(values, values + k, values + count, NanLastLess<T>);
  return values[k];
}

// Needs n of at least 1, since n - 1 would wrap for 0. With n = 10, a fraction of 0.25 gives
// position 2, and 1.0 gives 10, held to 9.
size_t PositionAt(size_t n, double fraction) {
  // Written as a negation so that a NaN fraction also lands on position 0 and never reaches the
  // cast.
  if (!(fraction > 0)) return 0;
  return std::min(n - 1, static_cast<size_t>(std::min(fraction, 1.0) * static_cast<double>(n)));
}

// Counts the places where a sorted list steps up, so equal values must be adjacent. All NaNs
// together count as one value, as do zeros of either sign.
size_t CountDistinctSorted(const ValueList& list) {
  size_t distinct = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i == 0 || NanLastLess(list[i - 1], list[i])) ++distinct;
  }
  return distinct;
}

// The list must be sorted and not empty. For 1 to 8 the quartiles are at positions 2 and 6, values
// 3 and 7, so the fences are 3 - 12 = -9 and 7 + 12 = 19.
void QuartileFencesOfSorted(const ValueList& sorted, double* low, double* high) {
  const size_t n = sorted.size();
  const double q1 = sorted[static_cast<size_t>(0.25 * static_cast<double>(n))];
  const double q3 = sorted[static_cast<size_t>(0.75 * static_cast<double>(n))];
  *low = q1 - 3 * (q3 - q1);
  *high = q3 + 3 * (q3 - q1);
}

// A list of whole numbers from 1 to 65535 (pixel values) sorted by two counting passes over the
// bytes of their 16 bits; false, the list untouched, when it holds any other value.
bool SortPixelValues(ValueList& list) {
  const size_t n = list.size();
  std::vector<uint16_t> keys(n), spare(n);
  for (size_t i = 0; i < n; ++i) {
    const double v = list[i];
    // NaN fails this test too. It has to come before the cast, because converting an out-of-range
    // double to uint16_t is undefined.
    if (!(v >= 1 && v <= 65535)) return false;
    keys[i] = static_cast<uint16_t>(v);
    // Rejects fractions: 2.5 becomes the key 2, which differs from 2.5.
    if (keys[i] != v) return false;
  }
  // Low byte first, then high byte. Each pass keeps the order of keys with equal bytes, so the
  // second pass preserves the low-byte order within each high byte.
  for (const int shift : {0, 8}) {
    std::array<size_t, 257> start{};
    // Counting byte b in slot b + 1 makes start[b], once summed, the number of keys with a smaller
    // byte, which is the first output position for b.
    for (uint16_t k : keys) ++start[((k >> shift) & 0xFF) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (uint16_t k : keys) spare[start[(k >> shift) & 0xFF]++] = k;
    keys.swap(spare);
  }
  // The list is written only here, after every value has passed the checks.
  for (size_t i = 0; i < n; ++i) list[i] = keys[i];
  return true;
}

}  // namespace

double QuickSelectDouble(double* values, int count, int k) { return QuickSelect(values, count, k); }
float QuickSelectFloat(float* values, int count, int k) { return QuickSelect(values, count, k); }
uint16_t QuickSelectUShort(uint16_t* values, int count, int k) { return QuickSelect(values, count, k); }

double SelectMedian(ValueList& list) {
  const int n = static_cast<int>(list.size());
  return QuickSelect(list.data(), n, n / 2);
}

void SortValueList(ValueList& list) {
  // Numbers that compare equal have the same bits, but for zeros of either sign and NaNs: without
  // those, any sort gives the stable sort's order, and faster sorts are used.
  if (SortPixelValues(list)) return;
  if (std::none_of(list.begin(), list.end(), [](double v) { return v == 0 || std::isnan(v); })) {
    std::sort(list.begin(), list.end());
  } else {
    std::stable_sort(list.begin(), list.end(), NanLastLess<double>);
  }
}

void ListMeanStdDev(const ValueList& list, double* mean, double* sd, bool sampleDivisor) {
  *mean = 0;
  *sd = 0;
  const size_t n = list.size();
  if (n == 0) return;
  double sum = 0;
  for (double v : list) sum += v;
  *mean = sum / static_cast<double>(n);
  double squares = 0;
  // A second pass, because the deviations need the finished mean.
  for (double v : list) squares += (v - *mean) * (v - *mean);
  // A single value falls back to the divisor n, giving a deviation of 0 instead of 0 / 0.
  const double divisor = (sampleDivisor && n > 1) ? static_cast<double>(n - 1) : static_cast<double>(n);
  *sd = std::sqrt(squares / divisor);
}

void ListMedian(ValueList& list, double* median) {
  const size_t n = list.size();
  if (n == 0) {
    *median = 0;
  } else if (n == 1) {
    *median = list[0];
  } else if (n == 2) {
    *median = (list[0] + list[1]) / 2;
  } else {
    // The caller's list is reordered only from three values up; shorter lists keep their order.
    SortValueList(list);
    *median = list[n / 2];
  }
}

void ListPercentile(const ValueList& list, double* value, double fraction) {
  const size_t n = list.size();
  if (n == 0) {
    *value = 0;
  } else if (n == 1) {
    *value = list[0];
  } else if (n == 2) {
    *value = (list[0] + list[1]) / 2;
  } else {
    std::vector<double> copy(list);
    const size_t k = PositionAt(n, fraction);
    std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(k), copy.end(),
                     NanLastLess<double>);
    *value = copy[k];
  }
}

void ListOutlierFences(ValueList& list, double* low, double* high) {
  const size_t n = list.size();
  if (n == 0) {
    *low = *high = 0;
    return;
  }
  if (n == 1) {
    *low = *high = list[0];
    return;
  }
  SortValueList(list);
  if (n == 2) {
    *low = list[0];
    *high = list[1];
    return;
  }
  QuartileFencesOfSorted(list, low, high);
}

void ClipOutliersIQR(ValueList& list) {
  if (list.size() < 5) return;
  SortValueList(list);
  // Relies on the sort just above. Repeats do not count: 1, 1, 2, 3, 4, 4 has four distinct values
  // and is cut down to 2, 3.
  const size_t distinct = CountDistinctSorted(list);
  if (distinct == 4) {
    DropExtremeValues(list);
  } else if (distinct > 4) {
    double low = 0, high = 0;
    QuartileFencesOfSorted(list, &low, &high);
    // For 1, 2, 3, 4, 5, 100 the quartiles are 2 and 5 and the fences -7 and 14, so only 100 goes.
    // NaN compares false with both fences and stays; a NaN quartile makes both fences NaN, and
    // then nothing is removed.
    std::erase_if(list, [&](double v) { return v < low || v > high; });
  }
}

void DropExtremeValues(ValueList& list) {
  if (list.empty()) return;
  // Both ends are copied because std::erase_if moves elements while the predicate still needs
  // them. A list of one repeated value comes out empty.
  const double first = list.front();
  const double last = list.back();
  // Equal in the list's order, so a NaN end removes the NaNs too.
  auto same = [](double a, double b) { return !NanLastLess(a, b) && !NanLastLess(b, a); };
  auto isExtreme = [&](double v) { return same(v, first) || same(v, last); };
  std::erase_if(list, isExtreme);
}

double ListRms(const ValueList& list) {
  if (list.empty()) return 0;
  double sum = 0;
  for (double v : list) sum += v * v;
  return std::sqrt(sum / static_cast<double>(list.size()));
}
