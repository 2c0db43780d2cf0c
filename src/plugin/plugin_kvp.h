// The key/value store of plug-in scripts: the pairs of one text file "kvp_<label>.txt" in the
// plug-in folder, held in memory as text and written only by Save.
#pragma once

#include <map>
#include <string>
#include <string_view>

class CPluginKVP {
 public:
  // The label of a store made without one.
  static constexpr const char* kNoLabel = "NoLabelID";

  // Sets the label, empties the values and reads the store's file; false when there is no file to
  // read. A label of other characters than A-Z, a-z, 0-9, ".", "_" and "-" gives a store without
  // a file (its Save returns false).
  bool Load(const std::string& label);
  // Parses a store file's text into the values (see the file format in the .cpp).
  void ParseText(std::string_view text);
  // The file's text: two comment lines, an empty line, then "key=value" per pair in key order.
  std::string FormatText() const;
  // Writes the file; false without a file path or when the file cannot be written.
  bool Save() const;

  std::string GetString(const std::string& key, const std::string& fallback) const;
  // The text read as a base-10 int; the fallback when absent, without digits or out of range.
  long long GetInt(const std::string& key, long long fallback) const;
  double GetDouble(const std::string& key, double fallback) const;
  bool GetBool(const std::string& key, bool fallback) const;
  void SetString(const std::string& key, const std::string& value) { values_[key] = value; }
  void SetInt(const std::string& key, long long value) { values_[key] = std::to_string(value); }
  void SetBool(const std::string& key, bool value) { values_[key] = value ? "1" : "0"; }
  // 17 significant digits in the "C" locale, the stream's general notation (0.1 gives
  // 0.10000000000000001, 2.0 gives 2).
  void SetDouble(const std::string& key, double value);

  const std::string& FilePath() const { return filePath_; }
  const std::string& Label() const { return label_; }

 private:
  std::string filePath_;
  std::string label_ = kNoLabel;
  std::map<std::string, std::string> values_;  // ordered by the keys' bytes
};

// Whether a label may name a store file.
bool IsValidPluginKvpLabel(std::string_view label);
