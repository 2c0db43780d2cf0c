// Reading FITS headers block by block, sizing data units, and writing and rewriting headers.
#include "image/fits_header.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/atomic_file_writer.h"
#include "platform/file_ptr.h"

namespace {

constexpr size_t kBlock = CFITSHeader::kBlockSize;
// A larger NAXIS is refused before the axis loop starts; 999 is also the last axis number whose
// keyword, NAXIS999, still fits 8 characters.
constexpr int kMaxAxes = 999;

bool FileSizeOf(FILE* file, uint64_t* size) {
  struct stat st {};
  if (fstat(fileno(file), &st) != 0 || st.st_size < 0) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

// A short read counts as no block at all, so a partial block at the end of a file is not parsed,
// though the buffer may already be overwritten.
bool ReadBlock(FILE* file, char* block) { return fread(block, 1, kBlock, file) == kBlock; }

bool BlockHasXtension(const char* block) {
  return std::string_view(block, kBlock).find("XTENSION=") != std::string_view::npos;
}

// Copies the file's bytes [begin, end) into out; a range past the end of the file copies what
// there is.
bool CopyRange(FILE* in, uint64_t begin, uint64_t end, FILE* out) {
  // An empty range is a success, and this test also keeps the unsigned end - begin below from
  // wrapping to a huge count.
  if (begin >= end) return true;
  if (fseeko(in, static_cast<off_t>(begin), SEEK_SET) != 0) return false;
  std::vector<char> buffer(1 << 20);
  uint64_t left = end - begin;
  while (left > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
    const size_t got = fread(buffer.data(), 1, want, in);
    if (got > 0 && fwrite(buffer.data(), 1, got, out) != got) return false;
    // Fewer bytes than asked for means the end of the file or a read error, and only the error
    // fails the copy.
    if (got < want) return !ferror(in);
    left -= got;
  }
  return true;
}

}  // namespace

void CFITSHeader::Clear() {
  cards_.clear();
  extensions_.clear();
  // The swap with an empty vector releases the memory, where clear() would keep the capacity of a
  // large data unit.
  std::vector<uint8_t>().swap(data_);
  dataUnitSize_ = 0;
  headerSize_ = 0;
  fileOffset_ = 0;
  extendSeen_ = false;
}

CFITSHeader* CFITSHeader::GetHDU(int index) {
  if (index == 0) return this;
  if (index < 1 || index > static_cast<int>(extensions_.size())) return nullptr;
  return extensions_[index - 1].get();
}

// The other header must be a different object, because Clear runs before the cards are copied.
// Afterwards extendSeen_ is false and dataUnitSize_ is 0, even if the copied cards include EXTEND
// or size keywords.
void CFITSHeader::CopyFrom(const CFITSHeader& other) {
  Clear();
  cards_ = other.cards_;
  headerSize_ = other.headerSize_;
}

// Takes at most 80 characters and stops at a NUL. "NAXIS   = 2" becomes the keyword "NAXIS   " and
// the rest "= 2"; the rest is stored without padding, which Write adds later.
CFITSHeader::CardResult CFITSHeader::ParseCard(const char* card, size_t length) {
  length = std::min(length, kCardSize);
  const size_t used = strnlen(card, length);
  const std::string_view text(card, used);
  std::string keyword(text.substr(0, std::min<size_t>(8, text.size())));
  keyword.resize(8, ' ');
  // END is reported but not stored as a card, since Write puts its own after the last one.
  if (keyword == "END     ") return CardResult::kEnd;
  if (keyword == "EXTEND  ") extendSeen_ = true;
  cards_.push_back({std::move(keyword), std::string(text.size() > 8 ? text.substr(8) : std::string_view())});
  return CardResult::kMore;
}

// Cards after END in the same block are ignored. The last card may be shorter than 80 characters,
// so the remaining length is passed along.
bool CFITSHeader::ParseBlock(const char* block, size_t length) {
  for (size_t offset = 0; offset < length; offset += kCardSize) {
    if (ParseCard(block + offset, length - offset) == CardResult::kEnd) return true;
  }
  return false;
}

bool CFITSHeader::HasAxisKeys() const {
  return FindCard("NAXIS") || FindCard("NAXIS1") || FindCard("NAXIS2");
}

// The size is (product of the axes + PCOUNT) × GCOUNT × |BITPIX| / 8, then rounded up to whole
// blocks. With BITPIX 16, axes 100 and 50, PCOUNT 0 and GCOUNT 1 that is 10000 bytes, padded to 4
// blocks or 11520. On false both results stay 0.
bool CFITSHeader::ComputeDataUnitSize(uint64_t* unpadded, uint64_t* padded) const {
  *unpadded = *padded = 0;
  // GetInt leaves its target alone when the card is missing, so these initial values are the
  // defaults.
  int naxis = 0, bitpix = 0, pcount = 0, gcount = 1;
  GetInt("NAXIS", &naxis);
  if (naxis < 1) return true;
  if (naxis > kMaxAxes) return false;
  GetInt("BITPIX", &bitpix);
  GetInt("PCOUNT", &pcount);
  GetInt("GCOUNT", &gcount);
  if (pcount < 0 || gcount < 0) return false;
  // Random groups have NAXIS1 = 0 and leave the first axis out of the product.
  std::string groups;
  const bool randomGroups = GetText("GROUPS", &groups) && ParseFITSValue(groups) == "T";
  uint64_t elements = 1;
  for (int axis = 1; axis <= naxis; ++axis) {
    // Set to 0 anew for each axis, so a missing NAXISn card makes the product 0 instead of reusing
    // the previous axis length.
    int length = 0;
    GetInt("NAXIS" + std::to_string(axis), &length);
    if (length < 0) return false;
    if (axis == 1 && randomGroups && length == 0) continue;
    if (__builtin_mul_overflow(elements, static_cast<uint64_t>(length), &elements)) return false;
  }
  // Widened to 64 bits before the sign change, because negating the smallest int would overflow.
  // BITPIX -32 gives 4 bytes.
  const uint64_t bytesPerValue = static_cast<uint64_t>(bitpix < 0 ? -static_cast<int64_t>(bitpix) : bitpix) / 8;
  uint64_t bytes = 0;
  if (__builtin_add_overflow(elements, static_cast<uint64_t>(pcount), &bytes) ||
      __builtin_mul_overflow(bytes, static_cast<uint64_t>(gcount), &bytes) ||
      __builtin_mul_overflow(bytes, bytesPerValue, &bytes)) {
    return false;
  }
  uint64_t rounded = 0;
  if (__builtin_add_overflow(bytes, kBlock - 1, &rounded)) return false;
  *unpadded = bytes;
  *padded = rounded / kBlock * kBlock;
  return true;
}

// The file must stand right after this unit's header; on success it stands after the padded data,
// where the next unit's header is expected.
bool CFITSHeader::ReadDataUnit(FILE* file, uint64_t fileSize, bool readData) {
  uint64_t unpadded = 0, padded = 0;
  if (!ComputeDataUnitSize(&unpadded, &padded)) return false;
  dataUnitSize_ = padded;
  const off_t position = ftello(file);
  if (position < 0) return false;
  const uint64_t available = fileSize > static_cast<uint64_t>(position) ? fileSize - position : 0;
  if (!readData) {
    // Beyond the end of the file the next block read simply finds nothing.
    const uint64_t target = static_cast<uint64_t>(position) + std::min(padded, available + kBlock);
    // The cap keeps a huge declared size from becoming a wild seek: with 5000 bytes left and 11520
    // declared, the target is 7880 bytes on, already past the end.
    return fseeko(file, static_cast<off_t>(target), SEEK_SET) == 0;
  }
  // The size is checked against the file before anything is allocated; only the padding of
  // the last block may be missing.
  if (available < unpadded) return false;
  // Filled with zeros first, so padding that the file lacks reads as 0 and the length is still a
  // whole number of blocks.
  data_.assign(padded, 0);
  const size_t want = static_cast<size_t>(std::min(padded, available));
  if (want > 0 && fread(data_.data(), 1, want, file) < unpadded) {
    std::vector<uint8_t>().swap(data_);
    return false;
  }
  return true;
}

// A failure does not clear the object again: cards parsed before it stay, so the contents count
// only when the result is true.
bool CFITSHeader::ReadFile(const std::string& path, bool readData) {
  Clear();
  FilePtr file(fopen(path.c_str(), "rb"));
  uint64_t fileSize = 0;
  if (!file || !FileSizeOf(file.get(), &fileSize)) return false;

  std::vector<char> block(kBlock);
  for (;;) {
    // headerSize_ doubles as the block counter here, and the test comes before the read, so a
    // header of exactly kMaxHeaderBlocks blocks is still accepted.
    if (headerSize_ / kBlock >= kMaxHeaderBlocks) return false;
    if (!ReadBlock(file.get(), block.data())) return false;
    headerSize_ += kBlock;
    if (ParseBlock(block.data(), kBlock)) break;
  }
  if (!ReadDataUnit(file.get(), fileSize, readData)) return false;

  // After EXTEND the first block is tried even without XTENSION; every later unit needs XTENSION,
  // which ReadExtension checks through *more.
  if (ReadBlock(file.get(), block.data()) && (BlockHasXtension(block.data()) || extendSeen_)) {
    bool more = true;
    while (more) {
      std::unique_ptr<CFITSHeader> extension =
          ReadExtension(file.get(), fileSize, readData, block.data(), &more);
      // A damaged extension ends the list but not the read: the primary header and the extensions
      // before it are kept and the result is still true.
      if (!extension) break;
      extensions_.push_back(std::move(extension));
    }
  }
  return true;
}

std::unique_ptr<CFITSHeader> CFITSHeader::ReadExtension(FILE* file, uint64_t fileSize, bool readData,
                                                        char* block, bool* more) {
  *more = false;
  auto extension = std::make_unique<CFITSHeader>();
  const off_t afterBlock = ftello(file);
  if (afterBlock < static_cast<off_t>(kBlock)) return nullptr;
  // The caller has already read this unit's first block, so the header began one block before the
  // current position: at 14400 it started at 11520.
  extension->fileOffset_ = static_cast<uint64_t>(afterBlock) - kBlock;
  for (size_t blocks = 1;; ++blocks) {
    extension->headerSize_ = kBlock * blocks;
    if (extension->ParseBlock(block, kBlock)) break;
    // Without END, another block is read only if the cards so far name an axis keyword, which
    // stops unrelated trailing bytes from being followed as a header.
    if (!extension->HasAxisKeys() || blocks >= kMaxHeaderBlocks) return nullptr;
    if (!ReadBlock(file, block)) return nullptr;
  }
  if (!extension->ReadDataUnit(file, fileSize, readData)) return nullptr;
  *more = ReadBlock(file, block) && BlockHasXtension(block);
  return extension;
}

bool CFITSHeader::ParseFromMemory(const void* buffer, size_t length) {
  Clear();
  const char* bytes = static_cast<const char*>(buffer);
  size_t taken = 0;
  while (taken < length) {
    const size_t piece = std::min(kBlock, length - taken);
    const char* start = bytes + taken;
    taken += piece;
    // Counts what was consumed, so a 3000-byte buffer with END in its last 120 bytes gives 3000,
    // not a multiple of the block size.
    headerSize_ = taken;
    if (ParseBlock(start, piece)) return true;
  }
  return false;
}

bool CFITSHeader::Write(FILE* file) const {
  uint64_t written = 0;
  std::string card;
  for (const FITS_HDR_CARD& c : cards_) {
    // Callers can edit the cards freely through GetCards, so both parts are cut and padded here to
    // keep each card at exactly 80 characters.
    card.assign(c.keyword, 0, std::min<size_t>(c.keyword.size(), 8));
    card.resize(8, ' ');
    card.append(c.rest, 0, std::min(c.rest.size(), kRestSize));
    card.resize(kCardSize, ' ');
    if (fwrite(card.data(), 1, card.size(), file) != card.size()) return false;
    written += card.size();
  }
  if (fwrite("END", 1, 3, file) != 3) return false;
  written += 3;
  const off_t position = ftello(file);
  // Padding follows the file position, with the bytes written here as a fallback when the position
  // is unknown. Ten cards and END from position 0 make 803 bytes, so 2077 blanks follow.
  const uint64_t at = position >= 0 ? static_cast<uint64_t>(position) : written;
  const size_t pad = static_cast<size_t>((kBlock - at % kBlock) % kBlock);
  const std::string blanks(pad, ' ');
  return pad == 0 || fwrite(blanks.data(), 1, pad, file) == pad;
}

bool CFITSHeader::WriteIntoFile(const std::string& path) const {
  // The file is parsed afresh for its unit offsets and header sizes, since those held by this
  // object may come from another file or from memory.
  CFITSHeader original;
  if (!original.ReadFile(path, false)) return false;
  FilePtr in(fopen(path.c_str(), "rb"));
  uint64_t fileSize = 0;
  struct stat st {};
  if (!in || !FileSizeOf(in.get(), &fileSize) || fstat(fileno(in.get()), &st) != 0) return false;

  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  // The rename puts a new file in place of the old one, so the old permission bits are carried
  // over.
  fchmod(fileno(writer.File()), st.st_mode & 07777);

  std::vector<const CFITSHeader*> units{&original};
  for (const auto& extension : original.extensions_) units.push_back(extension.get());
  for (size_t k = 0; k < units.size(); ++k) {
    const CFITSHeader* unit = units[k];
    // Units are paired by position, not by name; extension headers here beyond the number of units
    // in the file are not written.
    const CFITSHeader* replacement =
        k == 0 ? this : (k - 1 < extensions_.size() ? extensions_[k - 1].get() : nullptr);
    // A unit's bytes run to the next unit's header, the last one's to the end of the file, so
    // nothing after the known units is lost either.
    const uint64_t end = k + 1 < units.size() ? units[k + 1]->fileOffset_ : fileSize;
    bool ok = true;
    if (replacement) {
      // The copy starts after the old header, whatever the new one's length. If a header grows
      // from 2880 to 5760 bytes, its data and all later units move 2880 bytes further on.
      ok = replacement->Write(writer.File()) &&
           CopyRange(in.get(), unit->fileOffset_ + unit->headerSize_, end, writer.File());
    } else {
      ok = CopyRange(in.get(), unit->fileOffset_, end, writer.File());
    }
    if (!ok) return false;
  }
  // This object is const here, so its GetDataOffset still gives the size from its last read, which
  // may differ from the header just written.
  return writer.Commit();
}
