// Reading headers block by block, sizing data units, extensions, writing and rewriting files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/fits_header.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;
using testsupport::FitsValueCard;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

namespace {

// The mandatory cards of a plain two-axis image, in the order the standard requires. END is not
// among them; FitsHeaderBytes adds it.
std::vector<std::string> PlainImageCards(int bitpix, int width, int height) {
  return {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", std::to_string(bitpix)),
          FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
          FitsValueCard("NAXIS2", std::to_string(height))};
}

TEST(FitsHeaderFile, HeaderContinuesIntoTheNextBlockUntilEnd) {
  testsupport::TempDir tmp;
  std::vector<std::string> cards = PlainImageCards(16, 0, 0);
  // NAXIS is replaced while NAXIS1 and NAXIS2 stay in the header. The reader must go by the count
  // of axes.
  cards[2] = FitsValueCard("NAXIS", "0");
  while (cards.size() < 36) cards.push_back(FitsCard("HISTORY", "card " + std::to_string(cards.size())));
  const std::string full = FitsHeaderBytes(cards);
  // A block is 2880 bytes, or 36 cards of 80.
  ASSERT_EQ(full.size(), 5760u) << "36 cards fill the first block, END opens the second";
  WriteBinaryFile(tmp / "two.fits", full);

  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile((tmp / "two.fits").string(), false));
  EXPECT_EQ(header.GetCards().size(), 36u);
  EXPECT_EQ(header.GetDataOffset(), 5760u);
  EXPECT_EQ(header.GetDataUnitSize(), 0u) << "NAXIS = 0 has no data";

  // The first block is complete and readable but has no END, so the reader looks for a second one
  // and fails. The next file is shorter than one block, and the last does not exist.
  WriteBinaryFile(tmp / "cut.fits", full.substr(0, 2880));
  EXPECT_FALSE(header.ReadFile((tmp / "cut.fits").string(), false)) << "no END before the end of the file";
  WriteBinaryFile(tmp / "short.fits", full.substr(0, 2000));
  EXPECT_FALSE(header.ReadFile((tmp / "short.fits").string(), false));
  EXPECT_FALSE(header.ReadFile((tmp / "missing.fits").string(), false));
}

TEST(FitsHeaderFile, DataUnitReadOrSkipped) {
  testsupport::TempDir tmp;
  std::vector<float> values(100 * 100);
  // Rising values let the comparison below notice data that is shifted or read from the wrong
  // offset.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) * 0.5f;
  const std::string data = testsupport::BigEndianFloat32(values);
  const std::string file = FitsHeaderBytes(PlainImageCards(-32, 100, 100)) + testsupport::PadToFitsBlock(data);
  WriteBinaryFile(tmp / "f.fits", file);

  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile((tmp / "f.fits").string(), false));
  // The size of the data unit comes from the header, so it is known even when the data is skipped.
  // GetDataLength counts the bytes really loaded, hence 0 here.
  EXPECT_EQ(header.GetDataUnitSize(), 40320u) << "40000 bytes take 14 blocks";
  EXPECT_EQ(header.GetDataLength(), 0u);
  ASSERT_TRUE(header.ReadFile((tmp / "f.fits").string(), true));
  ASSERT_EQ(header.GetDataLength(), 40320u);
  // The loaded data is kept in the byte order of the file; no conversion to the machine's order
  // takes place in the reader.
  EXPECT_EQ(std::string(header.GetData().begin(), header.GetData().begin() + 40000), data);

  // The padding of the last block may be missing; the data itself may not.
  WriteBinaryFile(tmp / "unpadded.fits", file.substr(0, 2880 + 40000));
  EXPECT_TRUE(header.ReadFile((tmp / "unpadded.fits").string(), true));
  WriteBinaryFile(tmp / "truncated.fits", file.substr(0, 2880 + 39999));
  EXPECT_FALSE(header.ReadFile((tmp / "truncated.fits").string(), true));
  EXPECT_TRUE(header.ReadFile((tmp / "truncated.fits").string(), false)) << "the header alone is whole";
}

// The declared data size counts every axis, PCOUNT and GCOUNT (and random groups leave NAXIS1
// out); a file holding one byte less than that is refused when its data is read.
TEST(FitsHeaderFile, DeclaredDataSizeUsesTheFullFormula) {
  struct Case {
    const char* what;
    std::vector<std::string> cards;
    size_t bytes;
  };
  // The size is |BITPIX| / 8 * GCOUNT * (PCOUNT + product of the axes). The cube gives 2 * 10 * 20
  // * 3 = 1200 and the heap 8 * 3 + 5000 = 5024. With random groups NAXIS1 is 0 and would make the
  // product 0, so it is left out: 4 * 300 * (4 + 3 * 2) = 12000.
  const Case cases[] = {
      {"cube", {FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "3"), FitsValueCard("NAXIS1", "10"),
                FitsValueCard("NAXIS2", "20"), FitsValueCard("NAXIS3", "3")}, 1200},
      {"four axes", {FitsValueCard("BITPIX", "8"), FitsValueCard("NAXIS", "4"), FitsValueCard("NAXIS1", "7"),
                     FitsValueCard("NAXIS2", "5"), FitsValueCard("NAXIS3", "3"), FitsValueCard("NAXIS4", "40")},
       4200},
      {"heap", {FitsValueCard("BITPIX", "8"), FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "8"),
                FitsValueCard("NAXIS2", "3"), FitsValueCard("PCOUNT", "5000"), FitsValueCard("GCOUNT", "1")},
       5024},
      {"random groups", {FitsValueCard("BITPIX", "-32"), FitsValueCard("NAXIS", "3"),
                         FitsValueCard("NAXIS1", "0"), FitsValueCard("NAXIS2", "3"), FitsValueCard("NAXIS3", "2"),
                         FitsValueCard("GROUPS", "T"), FitsValueCard("PCOUNT", "4"), FitsValueCard("GCOUNT", "300")},
       4 * 300 * (4 + 6)},
  };
  testsupport::TempDir tmp;
  for (const Case& c : cases) {
    std::vector<std::string> cards{FitsValueCard("SIMPLE", "T")};
    cards.insert(cards.end(), c.cards.begin(), c.cards.end());
    const std::string header = FitsHeaderBytes(cards);
    CFITSHeader h;
    // The data is written without padding, so the file ends exactly with the last declared byte.
    WriteBinaryFile(tmp / "exact.fits", header + std::string(c.bytes, '\x01'));
    EXPECT_TRUE(h.ReadFile((tmp / "exact.fits").string(), true)) << c.what;
    // Rounds up to whole blocks: 1200 becomes 2880 and 5024 becomes 5760.
    EXPECT_EQ(h.GetDataUnitSize(), (c.bytes + 2879) / 2880 * 2880) << c.what;
    WriteBinaryFile(tmp / "less.fits", header + std::string(c.bytes - 1, '\x01'));
    EXPECT_FALSE(h.ReadFile((tmp / "less.fits").string(), true)) << c.what;
  }
}

TEST(FitsHeaderFile, ImpossibleSizesAndEndlessHeadersAreRefused) {
  testsupport::TempDir tmp;
  CFITSHeader header;
  // Claims 16 exabytes: its data is refused before anything is allocated.
  WriteBinaryFile(tmp / "huge.fits", FitsHeaderBytes(PlainImageCards(-64, 2000000000, 1000000000)) +
                                         std::string(2880, '\0'));
  // 8 * 2000000000 * 1000000000 is 1.6e19, just below the 64-bit limit of about 1.8e19. The size
  // can be expressed, so the header alone is still readable below.
  EXPECT_FALSE(header.ReadFile((tmp / "huge.fits").string(), true));
  EXPECT_TRUE(header.ReadFile((tmp / "huge.fits").string(), false));
  // A size beyond 64 bits cannot describe any file.
  WriteBinaryFile(tmp / "overflow.fits", FitsHeaderBytes(PlainImageCards(-64, 2000000000, 2000000000)));
  // Twice that, 3.2e19, no longer fits. The product must be checked before it wraps to a small,
  // plausible size, and the file is refused even without reading data.
  EXPECT_FALSE(header.ReadFile((tmp / "overflow.fits").string(), false));

  // A negative axis must be refused before it enters the product, where it could turn into a huge
  // unsigned size.
  std::vector<std::string> cards = PlainImageCards(16, -5, 10);
  WriteBinaryFile(tmp / "negative.fits", FitsHeaderBytes(cards));
  EXPECT_FALSE(header.ReadFile((tmp / "negative.fits").string(), false));

  const std::string block = FitsHeaderBytes({FitsCard("HISTORY", "no end in sight")}, false);
  std::string endless;
  // One block more than the limit, followed by a block with END. The header does end, so the
  // refusal comes from the limit and not from a missing END.
  for (size_t i = 0; i <= CFITSHeader::kMaxHeaderBlocks; ++i) endless += block;
  endless += FitsHeaderBytes({}, true);
  WriteBinaryFile(tmp / "endless.fits", endless);
  EXPECT_FALSE(header.ReadFile((tmp / "endless.fits").string(), false));
  EXPECT_LE(header.GetCards().size(), 36 * CFITSHeader::kMaxHeaderBlocks);
}

TEST(FitsHeaderFile, ParseFromMemoryStopsAtEndOrBufferEnd) {
  const std::string bytes = FitsHeaderBytes(PlainImageCards(16, 4, 4));
  CFITSHeader header;
  ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(header.GetCards().size(), 5u);
  EXPECT_EQ(header.GetDataOffset(), 2880u);
  // The buffer holds the five cards but stops before END. The result is false, yet the cards read
  // so far stay available.
  EXPECT_FALSE(header.ParseFromMemory(bytes.data(), 5 * 80)) << "no END card in the buffer";
  EXPECT_EQ(header.GetCards().size(), 5u);
  // 130 bytes are one card and 50 bytes of the next. The incomplete card counts as the second one,
  // and reading must stop at the given size.
  EXPECT_FALSE(header.ParseFromMemory(bytes.data(), 130)) << "a partial card is read within the buffer";
  EXPECT_EQ(header.GetCards().size(), 2u);
}

TEST(FitsHeaderFile, WriteEndsWithEndAndBlankPadding) {
  testsupport::TempDir tmp;
  struct Case {
    size_t cards;
    size_t bytes;
  };
  // END needs a card of its own: 35 cards and END fill one block, 36 push END into a second, and
  // an empty header still writes a block.
  for (const Case& c : {Case{35, 2880}, Case{36, 5760}, Case{0, 2880}}) {
    CFITSHeader header;
    // With true SetRaw adds a new card even when the keyword exists, so the loop ends with as many
    // HISTORY cards as the case asks for.
    for (size_t i = 0; i < c.cards; ++i) header.SetRaw("HISTORY", "line " + std::to_string(i), true, -1);
    const fs::path path = tmp / "w.fits";
    // The cases share one path; mode "wb" empties the file, so a shorter result is not followed by
    // bytes of a longer one.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(header.Write(f));
    // Write leaves the stream open. It has to be closed before the file is read back, or buffered
    // bytes could be missing.
    fclose(f);
    const std::string written = ReadBinaryFile(path);
    ASSERT_EQ(written.size(), c.bytes) << c.cards;
    EXPECT_EQ(written.substr(0, 8), c.cards ? "HISTORY " : "END     ");
    EXPECT_EQ(written.substr(c.cards * 80), "END" + std::string(c.bytes - c.cards * 80 - 3, ' '));
  }
}

TEST(FitsHeaderFile, ShortOrOverlongCardsAreWrittenAsWholeCards) {
  testsupport::TempDir tmp;
  CFITSHeader header;
  header.SetRaw("A", "short", true, -1);
  // Added directly to the list, past the setters, which would have cut both parts. Write therefore
  // has to bring each card to 8 and 72 characters itself.
  header.GetCards().push_back({"TOOLONGKEYWORD", std::string(90, 'r')});
  FILE* f = fopen((tmp / "c.fits").c_str(), "wb");
  ASSERT_TRUE(header.Write(f));
  fclose(f);
  const std::string written = ReadBinaryFile(tmp / "c.fits");
  ASSERT_EQ(written.size(), 2880u);
  EXPECT_EQ(written.substr(0, 80), FitsCard("A", "short"));
  EXPECT_EQ(written.substr(80, 80), "TOOLONGK" + std::string(72, 'r'));
  // END at byte 160 shows that both cards took exactly 80 bytes; a card of any other length would
  // shift all that follow.
  EXPECT_EQ(written.substr(160, 3), "END");
}

}  // namespace
