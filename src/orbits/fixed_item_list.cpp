// Reading and writing counted lists of 260-byte items.
#include "orbits/fixed_item_list.h"

#include <cstdint>

// Stores a list as a 32-bit count in the machine's byte order and raw items, and reads it back by
// appending to what the caller's list already holds.
bool ReadFixedItemList(FILE* file, std::vector<FixedItem>& list) {
  int32_t count = 0;
  if (fread(&count, sizeof count, 1, file) != 1) return false;
  const long here = ftell(file);
  long available = 0;
  if (here >= 0 && fseek(file, 0, SEEK_END) == 0) {
    available = ftell(file) - here;
    fseek(file, here, SEEK_SET);
  }
  // Only whole items count: 600 bytes left hold two, so a count of 1000 is cut to 2. A negative
  // count reads as an empty list.
  const long fit = available / static_cast<long>(sizeof(FixedItem));
  const long n = count < 0 ? 0 : (count < fit ? count : fit);
  for (long i = 0; i < n; ++i) {
    FixedItem item{};
    if (fread(item.data(), item.size(), 1, file) != 1) break;
    list.push_back(item);
  }
  return true;
}

bool WriteFixedItemList(FILE* file, const std::vector<FixedItem>& list) {
  const int32_t count = static_cast<int32_t>(list.size());
  if (fwrite(&count, sizeof count, 1, file) != 1) return false;
  for (const FixedItem& item : list) {
    if (fwrite(item.data(), item.size(), 1, file) != 1) return false;
  }
  return true;
}
