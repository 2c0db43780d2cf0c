// Card values: parsing value texts and numbers, formatting and editing cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/fits_header.h"
#include "support/fits_bytes.h"

using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;

namespace {

// A header parsed from hand-made cards.
void ParseCards(CFITSHeader& header, const std::vector<std::string>& cards) {
  // Each string becomes one card, and the helper adds the END card that the parser needs before it
  // reports success.
  const std::string bytes = FitsHeaderBytes(cards);
  // A fatal assertion in a helper leaves the helper alone: a failed parse is reported, but the
  // calling test runs on with whatever cards were read.
  ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
}

// A card has 80 characters, 8 for the keyword and 72 for the rest. Stored rests keep their full
// width, so a short expectation must be padded with blanks before it can compare equal; a longer
// one would be cut.
std::string Rest(std::string text) {
  text.resize(72, ' ');
  return text;
}

// The input is the card text behind the keyword. A leading "= " marks a value; without it the text
// is taken as it stands, up to the slash. Outer quotes and the blanks around the value go,
// including blanks just inside the quotes, so "= '  lead'" gives "lead".
TEST(FitsValueText, QuotesSlashesAndBlanks) {
  struct Case {
    const char* rest;
    const char* value;
  };
  const Case cases[] = {
      {"= 'O''HARA  '         / observer", "O''HARA"},  // a doubled quote stays doubled
      {"=                   42 / the answer", "42"},
      {"  Exposure started late / see log", "Exposure started late"},  // COMMENT text
      {"= 'a/b'", "a/b"},  // a slash inside a string belongs to it
      {"= 'a/b'  / a comment", "a/b"},
      {"= 'it''s/x' / c", "it''s/x"},
      {"= 'x' / c 'y'", "x"},  // quotes in the comment do not reopen the string
      {"= ''", ""},
      {"=                    T", "T"},
      {"= 'it''s'             ", "it''s"},
      {"= '  lead'", "lead"},
      {"=                 1.5\r\n", "1.5"},
      {"= 'x' 'y'", "x' 'y"},  // only the first and the last quote of the value delimit it
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFITSValue(c.rest), c.value) << c.rest;
}

// The getters return whether the keyword exists, not whether its value is a number. "= 'abc'"
// therefore yields true and 0, and callers cannot use the result to detect unreadable numbers.
TEST(FitsHeaderCards, NumbersFromCardsAndMissingKeywords) {
  CFITSHeader header;
  ParseCards(header, {FitsCard("INTCOM", "=                   42 / with comment"),
                      FitsCard("QUOTED", "= '17'"), FitsCard("FRACT", "=                 12.7"),
                      FitsCard("NEG", "=                   -5"), FitsCard("LOGIC", "=                    T"),
                      FitsCard("EXPO", "=               1.5E3"), FitsCard("DEXPO", "=               1.5D3"),
                      FitsCard("TEXT", "= 'abc'"), FitsCard("HUGE", "= 99999999999")});
  struct IntCase {
    const char* keyword;
    int value;
  };
  // Naming the type of the first element makes the list one of IntCase; the other braces convert
  // to it. 12.7 is cut to 12, not rounded, quotes around 17 do not matter, and 99999999999 is held
  // at the largest 32-bit integer instead of wrapping.
  for (const IntCase& c : {IntCase{"INTCOM", 42}, {"QUOTED", 17}, {"FRACT", 12}, {"NEG", -5},
                           {"LOGIC", 0}, {"TEXT", 0}, {"HUGE", 2147483647}}) {
    // No case expects -1, so a getter that returned true without writing the output would fail the
    // comparison.
    int v = -1;
    EXPECT_TRUE(header.GetInt(c.keyword, &v)) << c.keyword;
    EXPECT_EQ(v, c.value) << c.keyword;
  }
  struct DoubleCase {
    const char* keyword;
    double value;
  };
  // An E exponent is applied, giving 1500. Conversion stops at a D, so 1.5D3 reads as the 1.5 in
  // front of it.
  for (const DoubleCase& c : {DoubleCase{"EXPO", 1500.0}, {"DEXPO", 1.5}, {"FRACT", 12.7}, {"TEXT", 0.0}}) {
    double v = -1;
    EXPECT_TRUE(header.GetDouble(c.keyword, &v)) << c.keyword;
    EXPECT_DOUBLE_EQ(v, c.value) << c.keyword;
  }

  int preset = 3;
  EXPECT_FALSE(header.GetInt("NAXIS3", &preset));
  EXPECT_EQ(preset, 3) << "a missing integer leaves the caller's default";
  // The start value differs from 0 so that the check below can tell a written zero from an
  // untouched output. Unlike GetInt and GetText, GetDouble overwrites the caller's value on a
  // miss.
  double d = 7;
  EXPECT_FALSE(header.GetDouble("NAXIS3", &d));
  EXPECT_EQ(d, 0.0) << "a missing double reads as 0";
  std::string text = "kept";
  EXPECT_FALSE(header.GetText("NAXIS3", &text));
  EXPECT_EQ(text, "kept");
}

// Both sides are folded and compared over 8 characters: the first card is asked for in lower case,
// and the last card is itself stored in lower case but found as NAXIS1.
TEST(FitsHeaderCards, LookUpIgnoresCaseAndCutsLongKeywords) {
  CFITSHeader header;
  ParseCards(header, {FitsCard("DATE-OBS", "= '2020-01-01'"), FitsCard("HISTORY", "one"),
                      FitsCard("HISTORY", "two"), FitsCard("naxis1", "=                  100")});
  EXPECT_EQ(header.FindCardIndex("date-obs"), 0);
  EXPECT_EQ(header.FindCardIndex("DATE-OBSERVED"), 0) << "a long keyword matches its first 8 characters";
  EXPECT_EQ(header.FindCardIndex("DATE"), -1) << "DATE must not match DATE-OBS";
  EXPECT_EQ(header.FindCardIndex("NAXIS1"), 3);
  // The check is fatal because the next line compares the returned characters with a string, which
  // is undefined for a null pointer.
  ASSERT_NE(header.GetValueText("history"), nullptr);
  EXPECT_EQ(header.GetValueText("history"), Rest("one")) << "the first of repeated keywords answers";
  std::string rest;
  EXPECT_TRUE(header.GetText("DATE-OBS", &rest));
  // GetText hands out the card text unparsed: the "= ", the quotes and the trailing blanks are
  // still there, so ParseFITSValue has to follow when the bare value is wanted.
  EXPECT_EQ(rest, Rest("= '2020-01-01'"));
}

// Numbers and logicals are right-aligned to end at character 22 of the rest, which is column 30 of
// the card. Strings start directly after "= ", and a comment follows the value as " /comment".
TEST(FitsHeaderCards, FormattedValuesSitInTheirColumns) {
  struct Case {
    FITSValue value;
    const char* comment;
    const char* rest;
  };
  // For strings the quotes decide the result. A single inner quote is doubled, an already doubled
  // one is left alone, and text that comes wrapped in quotes gets no second pair. A lone quote
  // counts as content, so it becomes two quotes between two delimiters. A null rest marks the
  // overlong case.
  const Case cases[] = {
      {FITSValue::Float(1.5), "", "=       1.500000000000"},
      {FITSValue::Float(-32768.25), "", "=  -32768.250000000000"},
      {FITSValue::Integer(42), "", "=                   42"},
      {FITSValue::Integer(-7), "pixels", "=                   -7 /pixels"},
      {FITSValue::Logical('F'), "", "=                    F"},
      {FITSValue::Logical('x'), "", "=                    T"},
      {FITSValue::String("O'HARA"), "", "= 'O''HARA'"},
      {FITSValue::String("O''HARA"), "", "= 'O''HARA'"},
      {FITSValue::String("'wrapped'"), "", "= 'wrapped'"},
      {FITSValue::String("'"), "", "= ''''"},
      {FITSValue::String("R"), "filter", "= 'R' /filter"},
      {FITSValue::Raw("free text"), "ignored", "free text"},
      {FITSValue::String(std::string(80, 'x')), "", nullptr},
  };
  for (const Case& c : cases) {
    const std::string rest = CFITSHeader::FormatValue(c.value, c.comment);
    ASSERT_EQ(rest.size(), 72u);
    if (c.rest) {
      EXPECT_EQ(rest, Rest(c.rest)) << c.rest;
    } else {
      // "= '" takes 3 of the 72 characters, so 69 of the 80 letters fit and the closing quote is
      // lost. FormatValue does not refuse such text; ValidateFITSHeaderEdit has to do so
      // beforehand.
      EXPECT_EQ(rest, "= '" + std::string(69, 'x')) << "longer text is cut at 72 characters";
    }
  }
}

// The steps build on each other: each insertion shifts the later cards, and the indices in the
// checks follow from the order of the calls.
TEST(FitsHeaderCards, SettersRewriteInPlaceOrInsert) {
  CFITSHeader header;
  ParseCards(header, {FitsCard("SIMPLE", "=                    T"),
                      FitsCard("EXPTIME", "=                 30.0 / seconds"),
                      FitsCard("OBJECT", "= 'M31'")});

  // The lookup ignores case, but the card keeps its own spelling: the lower-case argument does not
  // replace the stored EXPTIME.
  EXPECT_TRUE(header.SetDouble("exptime", 12.25));
  EXPECT_EQ(header.GetCards()[1].rest, Rest("=      12.250000000000")) << "the old comment goes";
  EXPECT_EQ(header.GetCards()[1].keyword, "EXPTIME ");

  EXPECT_FALSE(header.SetInt("GAIN", 2, false, -1)) << "without create a missing card stays missing";
  EXPECT_EQ(header.GetCards().size(), 3u);
  // The last two arguments allow creation and give the position. Index 1 puts BITPIX between
  // SIMPLE and EXPTIME, which moves OBJECT from 2 to 3.
  EXPECT_TRUE(header.SetInt("BITPIX", 16, true, 1));
  EXPECT_EQ(header.GetCards()[1].keyword, "BITPIX  ");
  // By default a missing card is created at the end. The name is cut to 8 characters, so a later
  // lookup by OBSERVERNAME or OBSERVER reaches the same card.
  EXPECT_TRUE(header.SetString("OBSERVERNAME", "O'HARA"));
  EXPECT_EQ(header.GetCards().back().keyword, "OBSERVER");
  EXPECT_EQ(header.GetCards().back().rest, Rest("= 'O''HARA'"));

  FITS_HDR_CARD* card = header.SetValue("OBJECT", FITSValue::String("M33"), "target", false, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->rest, Rest("= 'M33' /target"));
  EXPECT_EQ(header.FindCardIndex("OBJECT"), 3) << "position kept";

  // Inserting at 0 moves every card up by one, which puts BITPIX at index 2 for the SetRaw call
  // below.
  header.InsertCard("COMMENT", FITSValue::Raw("  first"), "", 0);
  EXPECT_EQ(header.GetCards()[0].keyword, "COMMENT ");
  header.InsertCard("FILTER", FITSValue::String("V"), "", 999);
  EXPECT_EQ(header.GetCards().back().keyword, "FILTER  ") << "an index past the end appends";

  // With false as the third argument SetRaw writes "= " before the text, without right-aligning
  // it; with true the text is the whole rest. That leaves 70 or 72 characters for it, as the two
  // overlong cases show.
  header.SetRaw("BITPIX", "16", false, 2);
  EXPECT_EQ(header.GetCards()[2].rest, Rest("= 16"));
  header.SetRaw("HISTORY", std::string(100, 'h'), true, -1);
  EXPECT_EQ(header.GetCards().back().rest, std::string(72, 'h'));
  header.SetRaw("LONG", std::string(100, 'v'), false, -1);
  EXPECT_EQ(header.GetCards().back().rest, "= " + std::string(70, 'v'));
}

TEST(FitsHeaderCards, ScalingRemovingAndRenaming) {
  CFITSHeader header;
  ParseCards(header, {FitsCard("XBINNING", "=                    2 / binning"),
                      FitsCard("XPIXSZ", "=                  4.5 / microns"), FitsCard("HISTORY", "a"),
                      FitsCard("HISTORY", "b"), FitsCard("FOO", "= 1"), FitsCard("HISTORY", "c"),
                      FitsCard("BAR", "= 2")});
  header.ScaleInt("XBINNING", 3);
  EXPECT_EQ(header.GetCards()[0].rest, Rest("=                    6"));
  header.ScaleDouble("XPIXSZ", 2);
  EXPECT_EQ(header.GetCards()[1].rest, Rest("=       9.000000000000"));
  // A missing keyword is skipped rather than created, so the card count stays at 7.
  header.ScaleInt("MISSING", 3);
  EXPECT_EQ(header.GetCards().size(), 7u);

  // Every matching card is renamed, not just the first: index 5 held the third HISTORY card.
  header.RenameKey("history", "NOTE");
  EXPECT_EQ(header.FindCardIndex("HISTORY"), -1);
  EXPECT_EQ(header.GetCards()[5].keyword, "NOTE    ");
  // Removing the card at index 2 moves the next one, "b", into its place. Two NOTE cards are then
  // left among six, and RemoveAllKeys brings the count to 4.
  header.RemoveKey("NOTE");
  EXPECT_EQ(header.GetCards()[2].rest, Rest("b")) << "RemoveKey deletes the first only";
  header.RemoveAllKeys("NOTE");
  ASSERT_EQ(header.GetCards().size(), 4u);

  // The marks may be fewer than the cards; a card without a mark is kept. XBINNING and XPIXSZ go,
  // FOO and BAR remain.
  header.RemoveMarkedCards({true, true});
  ASSERT_EQ(header.GetCards().size(), 2u) << "bits 0 and 1 remove the first two; later cards stay";
  EXPECT_EQ(header.GetCards()[0].keyword, "FOO     ");

  CFITSHeader copy;
  // The card that exists before the copy shows that CopyFrom replaces the contents: two cards
  // afterwards, not three.
  copy.SetInt("OLD", 1);
  copy.CopyFrom(header);
  EXPECT_EQ(copy.GetCards().size(), 2u);
  EXPECT_EQ(copy.GetDataOffset(), header.GetDataOffset());
  // Unit 0 is the header object itself, so a copy must answer with its own address, not that of
  // its source.
  EXPECT_EQ(copy.GetHDU(0), &copy);
  EXPECT_EQ(copy.GetHDU(1), nullptr);
  EXPECT_EQ(copy.GetHDU(-1), nullptr);
}

// Unlike the card lookup, the rank needs the exact keyword: lower case or padding blanks give 100,
// the rank of unknown keywords. Callers must trim a stored keyword such as "SIMPLE  " first.
// HISTORY and COMMENT rank behind the unknown ones, which places them last in the editor's
// importance order.
TEST(FitsHeaderCards, KeywordRanks) {
  struct Case {
    const char* keyword;
    int rank;
  };
  const Case cases[] = {{"SIMPLE", 0},   {"XTENSION", 1}, {"BZERO", 15},     {"DATE-OBS", 16},
                        {"JD", 20},      {"GAIN", 27},    {"PIERSIDE", 34},  {"CRVAL2", 49},
                        {"CTYPE2", 51},  {"FOO", 100},    {"simple", 100},   {"SIMPLE  ", 100},
                        {"HISTORY", 200}, {"COMMENT", 201}};
  for (const Case& c : cases) EXPECT_EQ(CFITSHeader::GetKeywordRank(c.keyword), c.rank) << c.keyword;
}

}  // namespace
