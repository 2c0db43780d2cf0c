/*
 * Checks the text of a FITS header: 80-character cards, closed by END and filled with spaces to a
 * multiple of 2880 bytes. The tests build a CFITSHeader through its setters and compare slices of
 * Text(), where card n starts at offset 80 * n. The setters change a card that exists or add a new
 * one, so the order of calls decides the order of cards unless an index is given. Write is tested
 * for reporting a stream that refuses data.
 */
#include "rawdecoder/fits_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using rawdecoder::CFITSHeader;

namespace {

// The card must not be longer than 80 characters, since the unsigned subtraction would wrap.
std::string Pad(const std::string& card) { return card + std::string(80 - card.size(), ' '); }

// The first card of a header as written.
std::string FirstCard(const CFITSHeader& h) { return h.Text().substr(0, 80); }

}  // namespace

TEST(FitsHeader, CardsAreFormattedAsWritten) {
  struct Case {
    const char* what;
    std::function<void(CFITSHeader&)> set;
    std::string card;
  };
  // 68 characters is the most a string card can hold: 10 for keyword and "= ", two quotes and 68
  // of text make 80.
  const std::string a68(68, 'A');
  // Numbers end in column 30, while strings start right after "= ". In the case with 67 letters
  // and a quote, the doubled quote would need places 68 and 69, so the pair is dropped whole along
  // with the B after it. The accented letter gives two question marks because it is two bytes in
  // UTF-8.
  const Case cases[] = {
      {"integer right-aligned to column 30", [](CFITSHeader& h) { h.SetInt("BITPIX", 16); },
       "BITPIX  =                   16"},
      {"negative integer", [](CFITSHeader& h) { h.SetInt("NAXIS1", -768); }, "NAXIS1  =                 -768"},
      {"logical in column 30", [](CFITSHeader& h) { h.SetLogical("SIMPLE", true); },
       "SIMPLE  =                    T"},
      {"single precision widened", [](CFITSHeader& h) { h.SetDouble("EXPOSURE", 1.0f / 125.0f); },
       "EXPOSURE=       0.008000000380"},
      {"large double", [](CFITSHeader& h) { h.SetDouble("BZERO", 32768); }, "BZERO   =   32768.000000000000"},
      {"infinity becomes 0", [](CFITSHeader& h) { h.SetDouble("EPLTSCAL", std::numeric_limits<double>::infinity()); },
       "EPLTSCAL=       0.000000000000"},
      {"NaN becomes 0", [](CFITSHeader& h) { h.SetDouble("EPLTSCAL", std::nan("")); },
       "EPLTSCAL=       0.000000000000"},
      {"string", [](CFITSHeader& h) { h.SetString("CAMMAKER", "Kodak"); }, "CAMMAKER= 'Kodak'"},
      {"enclosing quotes dropped", [](CFITSHeader& h) { h.SetString("OBJECT", "'M 31'"); }, "OBJECT  = 'M 31'"},
      {"inner quote doubled", [](CFITSHeader& h) { h.SetString("OBSERVER", "O'Brien"); },
       "OBSERVER= 'O''Brien'"},
      {"doubled quote kept as a pair", [](CFITSHeader& h) { h.SetString("OBSERVER", "O''Brien"); },
       "OBSERVER= 'O''Brien'"},
      {"bytes outside printable ASCII", [](CFITSHeader& h) { h.SetString("INSTRUME", "Cam\xc3\xa9ra\t1"); },
       "INSTRUME= 'Cam??ra?1'"},
      {"long text keeps its closing quote", [](CFITSHeader& h) { h.SetString("INSTRUME", std::string(70, 'A')); },
       "INSTRUME= '" + a68 + "'"},
      {"cut never splits a doubled quote",
       [](CFITSHeader& h) { h.SetString("INSTRUME", std::string(67, 'A') + "'B"); },
       "INSTRUME= '" + std::string(67, 'A') + "'"},
      {"raw value after '= '", [](CFITSHeader& h) { h.SetRaw("HISTORY", "x", false); }, "HISTORY = x"},
      {"verbatim remainder", [](CFITSHeader& h) { h.SetRaw("COMMENT", "made by a test", true); },
       "COMMENT made by a test"},
      {"long keyword cut to 8", [](CFITSHeader& h) { h.SetInt("VERYLONGKEY", 1); },
       "VERYLONG=                    1"},
  };
  for (const auto& c : cases) {
    // A fresh header for each case, so the card under test is the first one.
    CFITSHeader h;
    c.set(h);
    EXPECT_EQ(FirstCard(h), Pad(c.card)) << c.what;
  }
}

TEST(FitsHeader, SettersChangeTheFirstMatchingCardWithoutRegardToCase) {
  CFITSHeader h;
  h.SetInt("NAXIS", 2);
  h.SetInt("NAXIS1", 10);
  // The false argument forbids adding a card: an existing keyword is still changed, but the
  // missing NAXIS2 below gives false and adds nothing.
  EXPECT_TRUE(h.SetInt("naxis1", 20, false));
  EXPECT_FALSE(h.SetInt("NAXIS2", 5, false));
  // Must change NAXIS and not NAXIS1, so the whole keyword is matched and not its start. The card
  // takes a string in place of its number and keeps its upper-case keyword.
  EXPECT_TRUE(h.SetString("Naxis", "two"));
  EXPECT_EQ(h.CardCount(), 2u);
  EXPECT_EQ(h.Text().substr(0, 160), Pad("NAXIS   = 'two'") + Pad("NAXIS1  =                   20"));
}

TEST(FitsHeader, CardsInsertAtAnIndexOrAppend) {
  CFITSHeader h;
  h.SetInt("BITPIX", 16);
  h.SetInt("NAXIS", 0);
  // Index 0 puts SIMPLE before the two existing cards, and -1 in the next call appends. Index 1
  // then pushes BITPIX and NAXIS down one place, which gives SIMPLE, COMMENT second, BITPIX,
  // NAXIS, COMMENT last.
  h.SetLogical("SIMPLE", true, true, 0);
  h.SetRaw("COMMENT", "last", true, -1);
  h.SetRaw("COMMENT", "second", true, 1);
  const std::string t = h.Text();
  EXPECT_EQ(t.substr(0, 8), "SIMPLE  ");
  EXPECT_EQ(t.substr(80, 14), "COMMENT second");
  EXPECT_EQ(t.substr(160, 8), "BITPIX  ");
  EXPECT_EQ(t.substr(240, 8), "NAXIS   ");
  EXPECT_EQ(t.substr(320, 12), "COMMENT last");
}

TEST(FitsHeader, EndAndSpacesFillWholeBlocks) {
  struct Case {
    int cards;
    size_t size;
  };
  // 16 cards and END take 1,283 bytes; 36 cards fill a block, so END starts a second one.
  for (const Case c : {Case{16, 2880}, Case{35, 2880}, Case{36, 5760}, Case{0, 2880}}) {
    CFITSHeader h;
    for (int i = 0; i < c.cards; ++i) h.SetInt("KEY" + std::to_string(i), i);
    const std::string t = h.Text();
    ASSERT_EQ(t.size(), c.size) << c.cards;
    const size_t end = 80 * static_cast<size_t>(c.cards);
    EXPECT_EQ(t.substr(end, 3), "END") << c.cards;
    // Nothing but spaces may follow END, so zero bytes would fail here too.
    EXPECT_EQ(t.find_first_not_of(' ', end + 3), std::string::npos) << c.cards;
  }
}

TEST(FitsHeader, WriteReportsAFailedWrite) {
  CFITSHeader h;
  h.SetLogical("SIMPLE", true);
  // On Linux, writes to this device fail as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Without buffering the error arises during Write itself and not later in fclose, where its
  // result could no longer show it.
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_FALSE(h.Write(full));
  std::fclose(full);
}
