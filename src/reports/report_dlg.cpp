// The MPC 1992 report window's logic: the header rewrite.
#include "reports/report_dlg.h"

#include <cctype>
#include <vector>

namespace {

// Rewrites a report text so that one header line holds a new value. The text is cut into views
// that keep their line ends, old lines of the key are left out and the new one is put after the
// first NUM line, so setting a key again replaces it.
bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
  if (prefix.empty() || line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// A new line begins after a line feed, unless that character is itself a line end.
std::vector<std::string_view> HeaderLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    // Blank lines do not start a new piece, so they are dropped together with a key line they
    // follow.
    if (text[i - 1] == '\n' && text[i] != '\n' && text[i] != '\r') {
      lines.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::string RewriteReportHeaderLine(std::string_view text, std::string_view key, std::string_view value) {
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + 2);
  bool numSeen = false;
  for (std::string_view line : HeaderLines(text)) {
    // This test comes first, so the first NUM line is kept even when it begins with key.
    if (!numSeen && StartsWithNoCase(line, "NUM ")) {
      numSeen = true;
      out.append(line);
      out.append(key).append(value).append("\r\n");
    } else if (!StartsWithNoCase(line, key)) {
      out.append(line);
    }
  }
  return out;
}

void CReportDlg::SetHeaderLine(const char* key, const char* value) {
  SetReportText(RewriteReportHeaderLine(GetReportText(), key ? key : "", value ? value : ""));
}
