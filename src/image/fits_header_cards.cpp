// Card look-ups, value text parsing and formatting, and the card setters of CFITSHeader.
#include "image/fits_header.h"

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Finds, reads, formats and rewrites header cards, each a keyword of 8 characters plus the rest of
// the card. Look-ups end in FindCardIndex, which takes the first card whose keyword matches
// regardless of ASCII case. Readers hand out the rest as stored or reduce it to number text first;
// setters turn a value into a rest with FormatValue, then overwrite the card found or insert one
// through SetRaw. Everything works on cards_, so a card pointer handed out is good only until a
// card is inserted or removed.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares a card's keyword with an 8-character padded keyword; characters the card lacks count
// as blanks.
bool KeywordEquals(const std::string& cardKeyword, const std::string& padded) {
  // The padded keyword must hold at least 8 characters, which PadKeyword ensures; whatever a
  // card's keyword has beyond the eighth is not compared.
  for (size_t i = 0; i < 8; ++i) {
    const char c = i < cardKeyword.size() ? cardKeyword[i] : ' ';
    if (UpperAscii(c) != UpperAscii(padded[i])) return false;
  }
  return true;
}

// The characters of the rest that make up a number: everything but blanks, single quotes and
// '=' up to the first '/'.
std::string NumberText(std::string_view rest) {
  // "= '12' / s" gives "12": the '=', blanks and quotes drop out and the slash ends the number
  // before the comment.
  std::string out;
  for (char c : rest) {
    if (c == '/' || c == '\0') break;
    if (c != ' ' && c != '\'' && c != '=') out.push_back(c);
  }
  return out;
}

// Leading decimal digits with an optional sign, as C's atoi but saturated to the int range.
int LeadingInt(const std::string& text) {
  // strtoll saturates at its own range, so digits too long even for 64 bits still clamp to the int
  // limits. Text without leading digits gives 0, and "3.7" gives 3.
  const long long v = strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// As C's atof, always with the decimal point whatever the locale.
double LeadingDouble(const std::string& text) {
  // Created on the first call and kept for the life of the process. With a locale that uses a
  // decimal comma, plain strtod would stop "1.5" at the point and return 1.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text.c_str(), nullptr, cLocale);
}

std::string FormatNumber(const char* format, auto value) {
  // The first pass only measures the length; the second writes, with one byte more than size()
  // because the final NUL lands on the string's own terminator.
  const int n = snprintf(nullptr, 0, format, value);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) snprintf(out.data(), out.size() + 1, format, value);
  return out;
}

std::string FitToRest(std::string text) {
  // Resizing works both ways: short text gets blanks, long text loses its tail, so a formatted
  // rest has the same length whatever the value.
  text.resize(CFITSHeader::kRestSize, ' ');
  return text;
}

bool IsBlankOrCrLf(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

namespace {

// Where a card's value ends: at the comment's slash or a NUL. A slash inside a quoted string
// belongs to the string (each quote, a doubled one twice, toggles inside and outside).
size_t ValueEnd(std::string_view rest) {
  const size_t nul = std::min(rest.find('\0'), rest.size());
  const size_t first = rest.find_first_not_of(" =");
  // The bounds test comes first because a blank rest gives npos, which must not be used as an
  // index. A value that doesn't open with a quote ends at the first slash.
  if (first >= nul || rest[first] != '\'') return std::min(rest.find('/'), nul);
  bool inside = false;
  // In "= 'a/b' / c" the slash at 4 lies inside the string, so the result is 8, the slash of the
  // comment. A string that is never closed runs to the NUL or the end.
  for (size_t i = first; i < nul; ++i) {
    if (rest[i] == '\'') inside = !inside;
    if (rest[i] == '/' && !inside) return i;
  }
  return nul;
}

}  // namespace

std::string ParseFITSValue(std::string_view rest) {
  const std::string_view value = rest.substr(0, ValueEnd(rest));
  // Counted in advance so that the loop can tell the closing quote, the last one, from quotes
  // within the text. "= 'O''Neil ' / x" has four: the first and fourth are dropped, the middle
  // pair stays, and the result is "O''Neil".
  const auto totalQuotes = std::count(value.begin(), value.end(), '\'');

  std::string out;
  bool onlyBlanksSoFar = true;
  bool quoted = false;
  long quotesSeen = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (i == 0 && c == '=') continue;
    if (c == '\'') {
      ++quotesSeen;
      if (!quoted && onlyBlanksSoFar) {
        quoted = true;
        onlyBlanksSoFar = false;
        continue;
      }
      if (quoted && quotesSeen == totalQuotes) {
        quoted = false;
        continue;
      }
    }
    if (c != ' ' && c != '=') onlyBlanksSoFar = false;
    out.push_back(c);
  }
  size_t first = 0;
  while (first < out.size() && out[first] == ' ') ++first;
  // Trailing CR and LF go too, while at the front only blanks are removed.
  size_t last = out.size();
  while (last > first && IsBlankOrCrLf(out[last - 1])) --last;
  return out.substr(first, last - first);
}

std::string CFITSHeader::PadKeyword(std::string_view keyword) {
  // Longer keywords are cut, so "EXPOSURETIME" becomes "EXPOSURE"; letters keep their case, since
  // matching ignores it.
  std::string padded(keyword.substr(0, std::min<size_t>(8, keyword.size())));
  padded.resize(8, ' ');
  return padded;
}

std::string CFITSHeader::QuoteString(std::string_view text) {
  // Quotes already around the text are taken off first, so 'M31' isn't quoted twice. A lone quote
  // fails the length test and counts as content.
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    text = text.substr(1, text.size() - 2);
  }
  std::string out = "'";
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] != '\'') continue;
    const bool before = i > 0 && text[i - 1] == '\'';
    const bool after = i + 1 < text.size() && text[i + 1] == '\'';
    // Only a quote without a neighbouring quote is doubled: O'Neil and O''Neil both become
    // 'O''Neil', so text from ParseFITSValue, which keeps pairs, can be written back unchanged.
    if (!before && !after) out.push_back('\'');
  }
  out.push_back('\'');
  return out;
}

std::string CFITSHeader::FormatValue(const FITSValue& value, std::string_view comment) {
  std::string text;
  switch (value.kind) {
    case FITSValueKind::kRaw:
      // Raw text brings its own "= " and comment if it needs them, so the comment argument is not
      // used here.
      return FitToRest(value.text);
    case FITSValueKind::kString:
      text = "= " + QuoteString(value.text);
      break;
    case FITSValueKind::kFloat:
      // The two characters of "= " plus a field of 20 put the last digit in column 30 of the card,
      // as FITS fixed format expects.
      text = FormatNumber("= %20.12f", value.real);
      break;
    case FITSValueKind::kInteger:
      text = FormatNumber("= %20i", static_cast<int>(value.integer));
      break;
    case FITSValueKind::kLogical:
      text = FormatNumber("= %20c", value.logical == 'F' ? 'F' : 'T');
      break;
  }
  if (!comment.empty()) {
    // The comment goes last, so when the card is too short its tail is cut before the value is.
    text += " /";
    text += comment;
  }
  return FitToRest(std::move(text));
}

FITS_HDR_CARD* CFITSHeader::FindCard(std::string_view keyword) {
  const int index = FindCardIndex(keyword);
  return index < 0 ? nullptr : &cards_[index];
}

const FITS_HDR_CARD* CFITSHeader::FindCard(std::string_view keyword) const {
  const int index = FindCardIndex(keyword);
  return index < 0 ? nullptr : &cards_[index];
}

int CFITSHeader::FindCardIndex(std::string_view keyword) const {
  // The padding blanks take part in the comparison, so "DATE" doesn't match "DATE-OBS". Of several
  // cards with one keyword the first wins.
  const std::string padded = PadKeyword(keyword);
  for (size_t i = 0; i < cards_.size(); ++i) {
    if (KeywordEquals(cards_[i].keyword, padded)) return static_cast<int>(i);
  }
  return -1;
}

const char* CFITSHeader::GetValueText(std::string_view keyword) const {
  const FITS_HDR_CARD* card = FindCard(keyword);
  // Points into the card's own string, so it goes stale once that card is rewritten or removed;
  // null tells a missing card from a blank one.
  return card ? card->rest.c_str() : nullptr;
}

bool CFITSHeader::GetText(std::string_view keyword, std::string* out) const {
  const FITS_HDR_CARD* card = FindCard(keyword);
  if (!card) return false;
  *out = card->rest;
  return true;
}

bool CFITSHeader::GetInt(std::string_view keyword, int* out) const {
  const FITS_HDR_CARD* card = FindCard(keyword);
  // Without the card *out keeps its old value, unlike GetDouble, which sets it to 0.0.
  if (!card) return false;
  *out = LeadingInt(NumberText(card->rest));
  return true;
}

bool CFITSHeader::GetDouble(std::string_view keyword, double* out) const {
  const FITS_HDR_CARD* card = FindCard(keyword);
  *out = card ? LeadingDouble(NumberText(card->rest)) : 0.0;
  return card != nullptr;
}

FITS_HDR_CARD* CFITSHeader::SetValue(std::string_view keyword, const FITSValue& value,
                                     std::string_view comment, bool create, int index) {
  // An existing card keeps its position and index is ignored. Its old comment is replaced even by
  // an empty one, so SetString, SetInt and SetDouble drop it.
  if (FITS_HDR_CARD* card = FindCard(keyword)) {
    card->rest = FormatValue(value, comment);
    return card;
  }
  return create ? InsertCard(keyword, value, comment, index) : nullptr;
}

bool CFITSHeader::SetString(std::string_view keyword, std::string_view text, bool create, int index) {
  return SetValue(keyword, FITSValue::String(std::string(text)), "", create, index) != nullptr;
}

bool CFITSHeader::SetInt(std::string_view keyword, int32_t value, bool create, int index) {
  return SetValue(keyword, FITSValue::Integer(value), "", create, index) != nullptr;
}

bool CFITSHeader::SetDouble(std::string_view keyword, double value, bool create, int index) {
  return SetValue(keyword, FITSValue::Float(value), "", create, index) != nullptr;
}

FITS_HDR_CARD* CFITSHeader::InsertCard(std::string_view keyword, const FITSValue& value,
                                       std::string_view comment, int index) {
  // Verbatim, because FormatValue has already added the "= " where it belongs and filled the rest
  // to full length. No look-up is made, so a keyword can occur twice.
  return SetRaw(keyword, FormatValue(value, comment), true, index);
}

FITS_HDR_CARD* CFITSHeader::SetRaw(std::string_view keyword, std::string_view text, bool verbatim, int index) {
  std::string rest;
  if (verbatim) {
    rest.assign(text.substr(0, std::min(text.size(), kRestSize)));
  } else {
    rest = "= ";
    // Two characters fewer than the full rest, to leave room for the "= " already there.
    rest.append(text.substr(0, std::min<size_t>(text.size(), kRestSize - 2)));
    rest.resize(kRestSize, ' ');
  }
  FITS_HDR_CARD card{PadKeyword(keyword), std::move(rest)};
  // A negative index, or one at or past the end, appends. The negative test must come first, as
  // the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= cards_.size()) {
    cards_.push_back(std::move(card));
    return &cards_.back();
  }
  return &*cards_.insert(cards_.begin() + index, std::move(card));
}

void CFITSHeader::ScaleInt(std::string_view keyword, int factor) {
  FITS_HDR_CARD* card = FindCard(keyword);
  if (!card) return;
  // The product of two ints fits in 64 bits, so clamping afterwards is enough: 2000000000 times 2
  // is stored as 2147483647.
  const long long scaled = static_cast<long long>(LeadingInt(NumberText(card->rest))) * factor;
  const auto value = static_cast<int32_t>(std::clamp<long long>(scaled, INT32_MIN, INT32_MAX));
  card->rest = FormatValue(FITSValue::Integer(value), "");
}

void CFITSHeader::ScaleDouble(std::string_view keyword, double factor) {
  FITS_HDR_CARD* card = FindCard(keyword);
  if (!card) return;
  card->rest = FormatValue(FITSValue::Float(LeadingDouble(NumberText(card->rest)) * factor), "");
}

void CFITSHeader::RemoveKey(std::string_view keyword) {
  const int index = FindCardIndex(keyword);
  // Removes the first match only; a later card with the same keyword is then the one look-ups
  // find.
  if (index >= 0) cards_.erase(cards_.begin() + index);
}

void CFITSHeader::RemoveAllKeys(std::string_view keyword) {
  const std::string padded = PadKeyword(keyword);
  std::erase_if(cards_, [&](const FITS_HDR_CARD& c) { return KeywordEquals(c.keyword, padded); });
}

void CFITSHeader::RemoveMarkedCards(const std::vector<bool>& marked) {
  std::vector<FITS_HDR_CARD> kept;
  kept.reserve(cards_.size());
  for (size_t i = 0; i < cards_.size(); ++i) {
    // Marks refer to positions before any removal, which is why the list is rebuilt instead of
    // erased card by card. Cards beyond the end of marked stay: {false, true} on four cards drops
    // only card 1.
    if (i >= marked.size() || !marked[i]) kept.push_back(std::move(cards_[i]));
  }
  cards_ = std::move(kept);
}

void CFITSHeader::RenameKey(std::string_view oldKeyword, std::string_view newKeyword) {
  const std::string oldPadded = PadKeyword(oldKeyword);
  const std::string newPadded = PadKeyword(newKeyword);
  for (FITS_HDR_CARD& card : cards_) {
    // Applies to every matching card and leaves its rest and position alone.
    if (KeywordEquals(card.keyword, oldPadded)) card.keyword = newPadded;
  }
}
