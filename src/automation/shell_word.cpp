// Double-quoted shell words.
#include "automation/shell_word.h"

// Puts a backslash before four characters and quotes the result: a$b becomes "a\$b".
std::string DoubleQuotedShellWord(const std::string& text) {
  std::string word = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') word += '\\';
    word += c;
  }
  return word + "\"";
}
