// The header of one FITS header-and-data unit as an ordered list of 80-character cards, with the
// extension units that follow it, typed look-ups, card formatting, the observation time and the
// reading and rewriting of FITS files. Values are kept as text and interpreted when asked.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One card: columns 1-8 (the keyword, blank padded to 8) and columns 9-80 (the rest: for a value
// card the equals sign, the value and an optional slash with a comment; for commentary the text).
struct FITS_HDR_CARD {
  std::string keyword;
  std::string rest;
};

// How a value is written into a card's rest.
enum class FITSValueKind : int {
  kRaw = 0,      // the text itself is the rest; no comment
  kString = 1,   // "= 'text'"
  kFloat = 2,    // "= %20.12f"
  kInteger = 3,  // "= %20i"
  kLogical = 4,  // "= %20c", F or T
};

// A value to be formatted; only the member of its kind is used.
struct FITSValue {
  FITSValueKind kind = FITSValueKind::kRaw;
  std::string text;   // raw and string kinds
  double real = 0;    // floating kind
  int32_t integer = 0;
  char logical = 'T';  // 'F' writes F, anything else T

  static FITSValue Raw(std::string t) { return {FITSValueKind::kRaw, std::move(t), 0, 0, 'T'}; }
  static FITSValue String(std::string t) { return {FITSValueKind::kString, std::move(t), 0, 0, 'T'}; }
  static FITSValue Float(double v) { return {FITSValueKind::kFloat, {}, v, 0, 'T'}; }
  static FITSValue Integer(int32_t v) { return {FITSValueKind::kInteger, {}, 0, v, 'T'}; }
  static FITSValue Logical(char c) { return {FITSValueKind::kLogical, {}, 0, 0, c}; }
};

// The value text of a card's rest: the quotes of a string removed (a doubled quote inside stays
// doubled), cut at the comment's slash (a slash inside a quoted string is kept), blanks trimmed.
std::string ParseFITSValue(std::string_view rest);

// Calendar parts of an observation time; second is whole, fraction its decimal part.
struct FITS_DATE_PARTS {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0;
};

class CFITSHeader {
 public:
  static constexpr size_t kBlockSize = 2880;
  static constexpr size_t kCardSize = 80;
  static constexpr size_t kRestSize = 72;
  // Headers longer than this many blocks are refused as foreign or damaged files.
  static constexpr size_t kMaxHeaderBlocks = 1000;

  CFITSHeader() = default;
  ~CFITSHeader() = default;
  CFITSHeader(const CFITSHeader&) = delete;
  CFITSHeader& operator=(const CFITSHeader&) = delete;

  // Deletes every card, extension header and the data; sizes 0, EXTEND seen false.
  void Clear();
  // Reads the primary header up to its END card, then the data unit (kept with readData, skipped
  // otherwise) and the XTENSION units after it. False when the file cannot be opened, ends before
  // END, has a header beyond kMaxHeaderBlocks, or (with readData) holds less data than the
  // header declares.
  bool ReadFile(const std::string& path, bool readData);
  // Parses header cards from memory up to the END card; false when the buffer holds none.
  bool ParseFromMemory(const void* buffer, size_t length);
  // Clears this header, then copies the other's cards and header size (not data or extensions).
  void CopyFrom(const CFITSHeader& other);

  int GetHDUCount() const { return 1 + static_cast<int>(extensions_.size()); }
  // 0 is this header, 1..n its extension headers; null otherwise.
  CFITSHeader* GetHDU(int index);
  std::vector<FITS_HDR_CARD>& GetCards() { return cards_; }
  const std::vector<FITS_HDR_CARD>& GetCards() const { return cards_; }
  // Size of the header as read, which is the offset of the data unit from the unit's start.
  uint64_t GetDataOffset() const { return headerSize_; }
  // The data unit read with ReadFile(path, true), padded to whole blocks; empty otherwise.
  const std::vector<uint8_t>& GetData() const { return data_; }
  uint64_t GetDataLength() const { return data_.size(); }
  // Bytes of the data unit with its padding, from the header's size keywords.
  uint64_t GetDataUnitSize() const { return dataUnitSize_; }
  bool IsExtendSeen() const { return extendSeen_; }

  // Writes the cards (each exactly 80 characters), END and blanks up to the next multiple of
  // 2880 bytes of the file position. Extensions are not written. False on a write error.
  bool Write(FILE* file) const;
  // Replaces the headers of the FITS file at path by this header and its extension headers,
  // keeping every byte of the file's data units. The new file is written beside the old one and
  // renamed into place, so a failure leaves the file as it was. Extensions of the file for which
  // this header has none keep their own headers. False when the file is not readable FITS or the
  // new file cannot be written.
  bool WriteIntoFile(const std::string& path) const;

  // Look-ups: the keyword is cut to 8 characters, blank padded and compared without regard to
  // case; the first matching card answers.
  FITS_HDR_CARD* FindCard(std::string_view keyword);
  const FITS_HDR_CARD* FindCard(std::string_view keyword) const;
  int FindCardIndex(std::string_view keyword) const;
  // The first matching card's rest (columns 9-80), or null.
  const char* GetValueText(std::string_view keyword) const;
  // Copies the rest into *out; false (out untouched) when missing.
  bool GetText(std::string_view keyword, std::string* out) const;
  // Integer value of the card; *out untouched when missing, so callers preset their default.
  bool GetInt(std::string_view keyword, int* out) const;
  // Floating value of the card; *out is 0 when missing.
  bool GetDouble(std::string_view keyword, double* out) const;

  // Rewrites the first matching card in place (position kept, comment replaced); when missing and
  // create is set, inserts a new card at index (-1 appends). Returns the card, or null. The
  // pointer is valid until the cards change.
  FITS_HDR_CARD* SetValue(std::string_view keyword, const FITSValue& value, std::string_view comment,
                          bool create, int index);
  bool SetString(std::string_view keyword, std::string_view text, bool create = true, int index = -1);
  bool SetInt(std::string_view keyword, int32_t value, bool create = true, int index = -1);
  bool SetDouble(std::string_view keyword, double value, bool create = true, int index = -1);
  // A new card before position index (appended for -1 or an index past the end).
  FITS_HDR_CARD* InsertCard(std::string_view keyword, const FITSValue& value, std::string_view comment,
                            int index);
  // Always adds a card before position index (appended for -1 or an index past the end):
  // verbatim, the rest is the text itself (cut to 72 characters); otherwise "= " and the text
  // (cut to 70), blank padded to 72.
  FITS_HDR_CARD* SetRaw(std::string_view keyword, std::string_view text, bool verbatim, int index);
  // value × factor rewritten in place as an integer or floating card (the comment is dropped).
  void ScaleInt(std::string_view keyword, int factor);
  void ScaleDouble(std::string_view keyword, double factor);
  void RemoveKey(std::string_view keyword);
  void RemoveAllKeys(std::string_view keyword);
  // Deletes the cards whose positions before the call have their flag set; cards beyond the
  // flags stay.
  void RemoveMarkedCards(const std::vector<bool>& marked);
  // Every card of the old keyword gets the new one (cut and padded to 8).
  void RenameKey(std::string_view oldKeyword, std::string_view newKeyword);

  // The rest of the first existing card among GPS_SUTC, DATE-OBS, DATE_OBS and DATE, or null.
  const char* FindDateObsText() const;
  // Observation time in UTC seconds since 1970 with its fraction; *t untouched without a date.
  bool GetObsTime(double* t) const;
  // Calendar parts of the observation time; 1970-01-01 00:00:00 without a date card.
  bool GetDateParts(FITS_DATE_PARTS* parts) const;
  // Parses a date card's rest (and, for the time, the TIME-OBS, TIME_OBS, TIME or UT card).
  void ParseDateTime(std::string_view dateRest, FITS_DATE_PARTS* parts) const;

  // Importance of a keyword (exact, unpadded) for sorting: 0 for SIMPLE up to 51 for CTYPE2,
  // 100 for any other, 200 for HISTORY and 201 for COMMENT.
  static int GetKeywordRank(std::string_view keyword);
  // A card's 72-character rest for a value and comment.
  static std::string FormatValue(const FITSValue& value, std::string_view comment);
  // The text wrapped in single quotes, quotes inside doubled (an existing pair stays).
  static std::string QuoteString(std::string_view text);
  // The keyword as cards hold it: cut to 8 characters and blank padded.
  static std::string PadKeyword(std::string_view keyword);

 private:
  enum class CardResult { kMore, kEnd };
  CardResult ParseCard(const char* card, size_t length);
  // Parses a block's cards; true when it held END.
  bool ParseBlock(const char* block, size_t length);
  bool HasAxisKeys() const;
  // Computes the data unit's size from the size keywords; false for impossible sizes.
  bool ComputeDataUnitSize(uint64_t* unpadded, uint64_t* padded) const;
  // Reads or skips this unit's data after its header; false when readData finds it short.
  bool ReadDataUnit(FILE* file, uint64_t fileSize, bool readData);
  // Reads an extension whose first block is in `block`; on success `block` holds the next unit's
  // first block when *more is set.
  static std::unique_ptr<CFITSHeader> ReadExtension(FILE* file, uint64_t fileSize, bool readData,
                                                    char* block, bool* more);

  uint64_t dataUnitSize_ = 0;
  std::vector<uint8_t> data_;
  std::vector<std::unique_ptr<CFITSHeader>> extensions_;
  bool extendSeen_ = false;
  uint64_t headerSize_ = 0;
  uint64_t fileOffset_ = 0;  // where this unit's header starts in the file it was read from
  std::vector<FITS_HDR_CARD> cards_;
};
