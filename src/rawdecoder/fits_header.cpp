/*
 * Builds a FITS header as a list of fixed-width cards and turns it into block-padded text. The
 * typed setters format their value and meet in SetRemainder, which replaces a card already present
 * or hands a new one to Insert; SetRaw goes straight to Insert and so can add a repeated keyword.
 * Both paths pad or cut to the card widths, which keeps the text aligned at 80 characters per
 * card.
 */
#include "rawdecoder/fits_header.h"

#include <cctype>
#include <cmath>

namespace rawdecoder {
namespace {

// Cuts as well as pads: a keyword longer than 8 characters loses its end.
std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

bool SameKeyword(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string Format(const char* format, auto value) {
  // Large enough for any finite double in the fixed format used here: up to 309 digits before the
  // point and 12 after it.
  char buf[400];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The inside of a quoted FITS string value, within kMaxStringValue characters.
std::string QuoteBody(std::string text) {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  std::string body;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '\'') {
      body += "''";
      // Skips the second quote of a pair already doubled, so O'Neil and O''Neil both become
      // O''Neil.
      if (i + 1 < text.size() && text[i + 1] == '\'') ++i;
    } else {
      body += (ch >= 0x20 && ch <= 0x7e) ? static_cast<char>(ch) : '?';
    }
  }
  if (body.size() > CFITSHeader::kMaxStringValue) {
    body.resize(CFITSHeader::kMaxStringValue);
    // Never end on the first quote of a doubled pair: that would close the string early.
    size_t quotes = 0;
    while (quotes < body.size() && body[body.size() - 1 - quotes] == '\'') ++quotes;
    // Quotes enter the body in pairs, so an odd run at the end means the cut split one. Dropping
    // that quote leaves 67 characters.
    if (quotes % 2 == 1) body.pop_back();
  }
  return body;
}

}  // namespace

bool CFITSHeader::SetInt(const std::string& keyword, long long value, bool create, int index) {
  return SetRemainder(keyword, Format("= %20lli", value), create, index);
}

bool CFITSHeader::SetLogical(const std::string& keyword, bool value, bool create, int index) {
  return SetRemainder(keyword, Format("= %20s", value ? "T" : "F"), create, index);
}

bool CFITSHeader::SetDouble(const std::string& keyword, double value, bool create, int index) {
  return SetRemainder(keyword, Format("= %20.12f", std::isfinite(value) ? value : 0.0), create, index);
}

bool CFITSHeader::SetString(const std::string& keyword, const std::string& text, bool create, int index) {
  return SetRemainder(keyword, "= '" + QuoteBody(text) + "'", create, index);
}

void CFITSHeader::SetRaw(const std::string& keyword, const std::string& text, bool verbatim, int index) {
  Insert({Fit(keyword, kKeywordWidth), Fit(verbatim ? text : "= " + text, kRemainderWidth)}, index);
}

bool CFITSHeader::SetRemainder(const std::string& keyword, const std::string& remainder, bool create, int index) {
  const std::string key = Fit(keyword, kKeywordWidth);
  // Keys are compared after padding, so a short keyword matches its space-filled card. A replaced
  // card keeps its position, and index is then ignored.
  for (auto& card : cards_) {
    if (SameKeyword(card.keyword, key)) {
      card.remainder = Fit(remainder, kRemainderWidth);
      return true;
    }
  }
  if (!create) return false;
  Insert({key, Fit(remainder, kRemainderWidth)}, index);
  return true;
}

void CFITSHeader::Insert(Card card, int index) {
  if (index < 0 || static_cast<size_t>(index) >= cards_.size()) {
    cards_.push_back(std::move(card));
  } else {
    cards_.insert(cards_.begin() + index, std::move(card));
  }
}

std::string CFITSHeader::Text() const {
  std::string text;
  for (const auto& card : cards_) text += card.keyword + card.remainder;
  text += "END";
  // Rounds up to whole blocks: 16 cards and END take 1283 characters and become 2880, while 36
  // cards take 2883 and become 5760.
  text.resize((text.size() + kBlockSize - 1) / kBlockSize * kBlockSize, ' ');
  return text;
}

bool CFITSHeader::Write(std::FILE* file) const {
  const std::string text = Text();
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace rawdecoder
