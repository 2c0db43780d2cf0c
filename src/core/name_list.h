// Recent-name histories: lists of fixed-size records that begin with a NUL-terminated name field,
// most recent first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// Removes every entry whose name equals `name` exactly (case-sensitive); the others keep their order.
template <class Entry>
void RemoveNameFromList(const std::string& name, std::vector<Entry>& list) {
  std::erase_if(list, [&](const Entry& e) {
    return std::strncmp(e.name, name.c_str(), sizeof e.name) == 0 && name.size() < sizeof e.name;
  });
}

// Puts a zero-filled entry with the name (cut to fit its field) and value first.
template <class Entry>
void AddNameToList(const std::string& name, int value, std::vector<Entry>& list) {
  Entry entry{};
  std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
  entry.value = value;
  list.insert(list.begin(), entry);
}

// Keeps the first n entries.
template <class Entry>
void TrimNameList(std::vector<Entry>& list, size_t n) {
  if (list.size() > n) list.resize(n);
}
