// The raw decoder's FITS header model: 80-character cards in insertion order, written as
// one header padded with spaces to whole 2880-byte blocks.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace rawdecoder {

class CFITSHeader {
 public:
  static constexpr size_t kKeywordWidth = 8;
  static constexpr size_t kRemainderWidth = 72;
  static constexpr size_t kBlockSize = 2880;
  // Longest string value that still leaves room for its closing quote.
  static constexpr size_t kMaxStringValue = kRemainderWidth - 4;

  // Each setter changes the first card with the keyword (compared without regard to case);
  // when there is none and `create` is true it adds one (index -1 appends, else inserts there).
  // Returns whether a card was set or added.
  bool SetInt(const std::string& keyword, long long value, bool create = true, int index = -1);
  // "= %20s" of T or F: the logical value in column 30, FITS's fixed format.
  bool SetLogical(const std::string& keyword, bool value, bool create = true, int index = -1);
  // "= %20.12f"; a value that is not finite is written as 0, which FITS can hold.
  bool SetDouble(const std::string& keyword, double value, bool create = true, int index = -1);
  // A quoted string value: enclosing quotes of `text` are dropped, inner quotes doubled
  // (a pair stays a pair), characters FITS does not allow become '?', and a text too long
  // for one card is shortened so that its closing quote stays on the card.
  bool SetString(const std::string& keyword, const std::string& text, bool create = true, int index = -1);
  // Adds a card: "= " + text unless `verbatim`, in which case text is the whole remainder.
  void SetRaw(const std::string& keyword, const std::string& text, bool verbatim, int index = -1);

  size_t CardCount() const { return cards_.size(); }
  // Every card, then END, then spaces up to a multiple of 2880 bytes.
  std::string Text() const;
  // Writes Text() at the file's position; false on a write error.
  bool Write(std::FILE* file) const;

 private:
  struct Card {
    std::string keyword;    // 8 characters, space-filled
    std::string remainder;  // 72 characters, space-filled
  };
  bool SetRemainder(const std::string& keyword, const std::string& remainder, bool create, int index);
  void Insert(Card card, int index);

  std::vector<Card> cards_;
};

}  // namespace rawdecoder
