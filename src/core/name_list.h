// Recent-name histories: lists of fixed-size records that hold a NUL-terminated name field (by
// default the member `name`) and an int32 value (by default `value`), most recent first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Removes every entry whose name field equals `name` exactly (case-sensitive); the others keep
// their order.
template <class Entry, size_t N>
void RemoveNameFromList(const std::string& name, std::vector<Entry>& list, char (Entry::*field)[N]) {
  std::erase_if(list, [&](const Entry& e) {
    const char* text = e.*field;
    return name.size() < N && std::strncmp(text, name.c_str(), N) == 0;
  });
}
template <class Entry>
void RemoveNameFromList(const std::string& name, std::vector<Entry>& list) {
  RemoveNameFromList(name, list, &Entry::name);
}

// Puts a zero-filled entry with the name (cut to fit its field) and value first.
template <class Entry, size_t N>
void AddNameToList(const std::string& name, int32_t value, std::vector<Entry>& list, char (Entry::*field)[N],
                   int32_t Entry::*valueField) {
  Entry entry{};
  std::memcpy(entry.*field, name.data(), std::min(name.size(), N - 1));
  entry.*valueField = value;
  list.insert(list.begin(), entry);
}
template <class Entry>
void AddNameToList(const std::string& name, int32_t value, std::vector<Entry>& list) {
  AddNameToList(name, value, list, &Entry::name, &Entry::value);
}

// Keeps the first n entries.
template <class Entry>
void TrimNameList(std::vector<Entry>& list, size_t n) {
  if (list.size() > n) list.resize(n);
}
