// Reading and writing tagged text.
#include "core/tagged_text.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads and writes name-and-value elements in plain text by simple searches rather than with a
// parser. LocateBetween does the searching for both ExtractBetween forms, and ExtractTagValue uses
// one of them twice, first for the tag name and then for the text up to the matching closing tag.
// The key and value it yields suit the setters, which change their target on an exact name match.
// The Write functions append elements in the form the readers expect.
constexpr MessageBoxStyle kStyleInformation = MessageBoxStyle::kInfo;
constexpr int kMaxTagLength = 255;

void NoticeToStandardError(const char* caption, const char* text, MessageBoxStyle /*style*/) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

// Never null, since SetTaggedTextNotice puts the default in place of null, so Notify calls it
// unchecked.
std::atomic<TaggedTextNotice> g_notice{&NoticeToStandardError};

// Tells a failure naming the marker: "Could not locate [marker]" and the given ending.
void Notify(const char* marker, const char* ending) {
  const std::string message = std::string("Could not locate [") + marker + "]" + ending;
  g_notice.load()("Error", message.c_str(), kStyleInformation);
}

bool SameLetter(char a, char b) {
  // The casts matter: tolower is undefined for most negative values, and a plain char can be
  // negative for bytes above 127.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The first place of needle in text, ignoring ASCII case; null when absent.
const char* FindNoCase(const char* text, const char* needle) {
  const size_t n = std::strlen(needle);
  for (const char* p = text;; ++p) {
    size_t i = 0;
    while (i < n && p[i] && SameLetter(p[i], needle[i])) ++i;
    // Tested before the end of the text, so an empty needle matches at once, even in an empty
    // text.
    if (i == n) return p;
    if (!*p) return nullptr;
  }
}

// Finds the marked text; on success [*begin, *end) is the text and *after lies behind the end
// marker. *cursor moves behind the start marker once that is found.
bool LocateBetween(const char** cursor, const char* startMarker, const char* endMarker,
                   bool showErrors, const char** begin, const char** end) {
  const char* start = FindNoCase(*cursor, startMarker);
  if (!start) {
    if (showErrors) Notify(startMarker, "");
    return false;
  }
  *cursor = start + std::strlen(startMarker);
  const char* stop = FindNoCase(*cursor, endMarker);
  if (!stop) {
    if (showErrors) Notify(endMarker, "");
    return false;
  }
  *begin = *cursor;
  *end = stop;
  return true;
}

}  // namespace

void SetTaggedTextNotice(TaggedTextNotice notice) {
  g_notice.store(notice ? notice : &NoticeToStandardError);
}

bool ExtractBetween(const char** cursor, const char* startMarker, const char* endMarker, char* out,
                    int maxLen, bool showErrors) {
  out[0] = '\0';
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!LocateBetween(cursor, startMarker, endMarker, showErrors, &begin, &end)) return false;
  const size_t n = static_cast<size_t>(end - begin);
  // n leaves out the terminator: maxLen 5 takes five characters and needs six bytes. On refusal
  // the cursor stays behind the start marker, where LocateBetween put it.
  if (maxLen != -1 && (maxLen < 0 || n > static_cast<size_t>(maxLen))) {
    if (showErrors) Notify(startMarker, " at expected position (2)");
    return false;
  }
  std::memcpy(out, begin, n);
  out[n] = '\0';
  *cursor = end + std::strlen(endMarker);
  return true;
}

bool ExtractBetween(const char** cursor, const char* startMarker, const char* endMarker,
                    std::string* out, bool showErrors) {
  // Clearing first means that out must not be the string *cursor points into.
  out->clear();
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!LocateBetween(cursor, startMarker, endMarker, showErrors, &begin, &end)) return false;
  out->assign(begin, end);
  *cursor = end + std::strlen(endMarker);
  return true;
}

bool ExtractTagValue(const char** cursor, char* tag, char* value, int maxLen) {
  // The name is read through a copy, so *cursor does not move when no tag follows. When just the
  // closing tag is missing, the second search still moves *cursor behind the opening tag, and tag
  // keeps the name while value is empty.
  const char* probe = *cursor;
  if (!ExtractBetween(&probe, "<", ">", tag, kMaxTagLength, false)) {
    value[0] = '\0';
    return false;
  }
  const std::string opening = std::string("<") + tag + ">";
  const std::string closing = std::string("</") + tag + ">";
  return ExtractBetween(cursor, opening.c_str(), closing.c_str(), value, maxLen, false);
}

int ReadTagInt(const char* text) {
  // strtol saturates at the range of long, so even longer digit runs end up clamped; 12abc reads
  // as 12.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

void SetBoolByKey(const char* key, const char* name, const char* valueText, bool* target) {
  // A word such as true has no digits and reads as 0, so it sets false.
  if (std::strcmp(key, name) == 0) *target = ReadTagInt(valueText) != 0;
}

void SetIntByKey(const char* key, const char* name, const char* valueText, int* target) {
  if (std::strcmp(key, name) == 0) *target = ReadTagInt(valueText);
}

void SetRealByKey(const char* key, const char* name, const char* valueText, double* target) {
  // strtod and the %f in WriteTagDouble both follow the C locale's decimal mark, so reading needs
  // the same mark as writing.
  if (std::strcmp(key, name) == 0) *target = std::strtod(valueText, nullptr);
}

void SetTextByKey(const char* key, const char* name, const char* valueText, char* target,
                  int targetSize) {
  // A size of zero or less must stop here, since the cast to size_t would turn a negative one into
  // a huge limit.
  if (std::strcmp(key, name) != 0 || targetSize <= 0) return;
  std::snprintf(target, static_cast<size_t>(targetSize), "%s", valueText);
}

void SetStringByKey(const char* key, const char* name, const char* valueText,
                    std::string* target) {
  if (std::strcmp(key, name) == 0) *target = valueText;
}

void WriteTagInt(std::string& out, const char* name, int value) {
  WriteTagText(out, name, std::to_string(value).c_str());
}

void WriteTagDouble(std::string& out, const char* name, double value) {
  char number[400];  // "%f" of the largest double has 309 digits before the point
  std::snprintf(number, sizeof number, "%f", value);
  WriteTagText(out, name, number);
}

void WriteTagText(std::string& out, const char* name, const char* value) {
  out += '<';
  out += name;
  out += '>';
  out += value;
  out += "</";
  out += name;
  out += ">\r\n";
}

std::string EscapeTagText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each input character is looked at once, so the ampersands added here are not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeTagText(std::string_view text) {
  static constexpr struct {
    std::string_view entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string out;
  out.reserve(text.size());
  // Replaced text is not read again, so &amp;lt; becomes &lt; and goes no further, which undoes
  // EscapeTagText exactly.
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& e : kEntities) {
      if (text.substr(i, e.entity.size()) == e.entity) {
        out += e.c;
        i += e.entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}
