// Lists of fixed 260-byte items in a file: a 32-bit count, then the items. The callers write and
// check their own version word before the list.
#pragma once

#include <array>
#include <cstdio>
#include <vector>

using FixedItem = std::array<char, 260>;

// Appends the file's items to list in file order. The count is bounded by the bytes that follow
// it, so a damaged count reads what is there. False when the count cannot be read.
bool ReadFixedItemList(FILE* file, std::vector<FixedItem>& list);
// Writes the list's size and then its items in list order; false when a write fails.
bool WriteFixedItemList(FILE* file, const std::vector<FixedItem>& list);
