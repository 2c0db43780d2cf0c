// CConfig: a table of registered KEY=VALUE entries with defaults, filled from a text file, and the
// typed readers over it. The override file of unattended runs is read through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longest key or value an entry holds.
constexpr size_t kConfigTextMax = 255;

struct CONFIG_ENTRY {
  bool set = false;  // the file gave the key
  bool required = false;
  std::string name;
  std::string value;  // the default text until the file sets it
  int line = 0;       // the file's line that set it (from 1); 0 while it holds its default
};

class CConfig {
 public:
  void AddKey(const std::string& name, bool required, const std::string& defaultText);
  void AddBoolKey(const std::string& name, bool required, bool defaultValue);      // "TRUE" / "FALSE"
  void AddIntKey(const std::string& name, bool required, int defaultValue);        // "%i"
  void AddDoubleKey(const std::string& name, bool required, double defaultValue);  // "%f"
  // A key that files may still name: accepted and ignored.
  void AddDeprecatedKey(const std::string& name);

  // Reads the file line by line. False when it cannot be opened, a line is refused or a required
  // key stays unset; the entries are then as they were before the call, so a refused file applies
  // none of its keys, and LastError() tells why.
  bool LoadConfig(const std::string& path);
  // Why the last LoadConfig refused its file ("cannot be opened: <reason>", "line N: ...", "the
  // required key K is not given"); empty after a file was read.
  const std::string& LastError() const { return lastError_; }
  // One line: the key up to '=', the value after the last '=' before its end; both end at a NUL,
  // tab, CR, LF, blank or '#'. An empty key is ignored.
  bool ParseLine(std::string_view line);
  bool ProcessKeyVal(const std::string& key, const std::string& value);
  // False, naming the first required entry (in registration order) that the file did not set.
  bool AllParametersInitialized() const;

  // The entry's text (the file's, else the default); none, with a warning, for an unknown key.
  std::optional<std::string> GetValue(const std::string& key) const;
  // When GetValue gives a text: out := text equals "TRUE" ignoring case / its leading decimal
  // integer / its leading decimal number (0 without digits); else out stays and false.
  bool ReadBool(const std::string& key, bool& out) const;
  bool ReadInt(const std::string& key, int& out) const;
  bool ReadDouble(const std::string& key, double& out) const;

  const std::vector<CONFIG_ENTRY>& Entries() const { return entries_; }

 private:
  CONFIG_ENTRY* Find(const std::string& name);
  const CONFIG_ENTRY* Find(const std::string& name) const;

  std::vector<std::string> deprecatedKeys_;
  std::vector<CONFIG_ENTRY> entries_;
  int currentLine_ = 0;     // the line LoadConfig is at; 0 outside it
  std::string lastError_;   // see LastError
};

// "TRUE" in any case.
bool IsConfigTrueText(std::string_view text);
// The leading decimal integer of the text (as the C library reads it), clamped to int; 0 without digits.
int ConfigTextToInt(const std::string& text);
// The leading decimal number of the text; 0 without one.
double ConfigTextToDouble(const std::string& text);
// Strict forms for checking a value: the whole text, without leading blanks, is one decimal
// integer within int / one finite number as the C library reads it.
bool ParseConfigInt(const std::string& text, int* out);
bool ParseConfigNumber(const std::string& text, double* out);
