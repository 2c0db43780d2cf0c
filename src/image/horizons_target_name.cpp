// Taking the target's designation and name from a Horizons reply and the stored-name file.
#include "image/horizons_target_name.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "platform/file_ptr.h"

namespace {

// Finds the target line in a saved reply, splits it into designation and name, and keeps the pair
// in a small text file in the app data directory. StoreTargetNameFromReply drives the parser line
// by line and writes the first match; ReadStoredCometName later takes it back. Writer and reader
// share a fixed line order: time, designation, name.
constexpr const char* kTargetMarker = "Target body name: ";
constexpr const char* kStoredNameFile = "stored_comet_name.txt";
constexpr size_t kReplyLinePiece = 4094;

std::string TrimTargetBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string StoredNamePath() { return GetAppDataDir() + "/" + kStoredNameFile; }

}  // namespace

// Without the marker just found is set, to false; designation and name keep what the caller had in
// them.
void ParseTargetBodyName(const std::string& line, bool* found, std::string* designation, std::string* name) {
  *found = false;
  const size_t marker = line.find(kTargetMarker);
  if (marker == std::string::npos) return;
  *found = true;
  std::string text = line.substr(marker + std::strlen(kTargetMarker));
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string::npos) text.resize(lineEnd);
  if (text.size() > 1023) text.resize(1023);
  // The source note is cut before trimming, so the blanks in front of it go as well.
  const size_t source = text.find("{source: ");
  if (source != std::string::npos) text.resize(source);
  text = TrimTargetBlanks(text);

  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  // One to eight digits and a P start a numbered designation: "12P/Abc" gives "12P" and "Abc", and
  // "12P-B/Abc" gives "12P-B" and "Abc", the separator being skipped.
  if (digits >= 1 && digits <= 8 && digits < text.size() && text[digits] == 'P') {
    size_t end = digits + 1;
    if (end + 1 < text.size() && text[end] == '-') end += 2;  // fragment letter
    *designation = text.substr(0, end);
    *name = end + 1 < text.size() ? text.substr(end + 1) : "";
  } else {
    const size_t open = text.find('(');
    // A slash two places after the bracket marks a designation inside it: "Abc (C/2000 A1)" gives
    // the name "Abc" and "C/2000 A1", the last character being dropped as the closing bracket.
    if (open != std::string::npos && open + 2 < text.size() && text[open + 2] == '/') {
      *name = text.substr(0, open);
      const std::string inside = text.substr(open + 1);
      *designation = inside.empty() ? "" : inside.substr(0, inside.size() - 1);
    } else {
      *designation = text;
      name->clear();
    }
  }
  *designation = TrimTargetBlanks(*designation);
  *name = TrimTargetBlanks(*name);
}

void StoreTargetNameFromReply(const std::string& replyPath) {
  std::unique_ptr<FILE, FileCloser> f(fopen(replyPath.c_str(), "r"));
  if (!f) return;
  char piece[kReplyLinePiece + 1];
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    bool found = false;
    std::string designation, name;
    ParseTargetBodyName(piece, &found, &designation, &name);
    // The stored file is opened for writing only after a match, so a reply without the marker
    // leaves the earlier name in place.
    if (found) {
      WriteStoredCometName(designation, name);
      return;
    }
  }
}

void WriteStoredCometName(const std::string& designation, const std::string& name) {
  std::unique_ptr<FILE, FileCloser> f(fopen(StoredNamePath().c_str(), "wb"));
  if (!f) return;
  fprintf(f.get(), "%i\r\n%s\r\n%s\r\n", static_cast<int>(std::time(nullptr)), designation.c_str(), name.c_str());
}

void ReadStoredCometName(bool* found, std::string* designation, std::string* name) {
  *found = false;
  designation->clear();
  name->clear();
  std::unique_ptr<FILE, FileCloser> f(fopen(StoredNamePath().c_str(), "rb"));
  if (!f) return;
  char line[3][256] = {};
  for (auto& text : line) {
    // A file that ends early gives empty text for the lines it lacks, and found still becomes
    // true; the first line, the time, is read just to step past it.
    if (fgets(text, sizeof text, f.get()) == nullptr) text[0] = '\0';
    StripLineEnd(text);
  }
  *designation = line[1];
  *name = line[2];
  *found = true;
}
