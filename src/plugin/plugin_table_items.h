// The rows of the plug-in manager's and the plug-in download window's tables: a reference to the
// plug-in's record and the texts of the columns, whose names are also the column identifiers; and
// the sort by the text of one column.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "plugin/plugin_manifest_record.h"

// A row of the installed plug-ins: Num, Name, Version and Enabled ("Yes" or "No").
struct MyItemPluginInstalledEntry {
  static constexpr const char* kColumns[] = {"Num", "Name", "Version", "Enabled"};
  PLUGIN_MANIFEST* record = nullptr;
  std::string Num, Name, Version, Enabled;
  const std::string& Text(const std::string& column) const {
    return column == "Num" ? Num : column == "Name" ? Name : column == "Version" ? Version : Enabled;
  }
};

// A row of the offered plug-ins: Num, Name, Version and Installed (the installed version or "---").
struct MyItemPluginDownloadEntry {
  static constexpr const char* kColumns[] = {"Num", "Name", "Version", "Installed"};
  PLUGIN_MANIFEST* record = nullptr;
  std::string Num, Name, Version, Installed;
  const std::string& Text(const std::string& column) const {
    return column == "Num" ? Num : column == "Name" ? Name : column == "Version" ? Version : Installed;
  }
};

// The order of a table's rows by one column: a column sorts ascending first and the other way at
// the next sort by the same column. Texts compare as texts, so "10" comes before "2".
class PluginTableSort {
 public:
  template <class Item>
  void SortBy(std::vector<Item>& items, const std::string& column) {
    ascending_ = column == column_ ? !ascending_ : true;
    column_ = column;
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      return ascending_ ? a.Text(column) < b.Text(column) : b.Text(column) < a.Text(column);
    });
  }
  // A refilled table starts unsorted.
  void Reset() { column_.clear(); }

 private:
  std::string column_;
  bool ascending_ = true;
};
