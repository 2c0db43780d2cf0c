// The filter translation: its settings file against bytes laid out by hand, keyword parsing,
// exact matching, slot edits, header reads, and readers on loader threads during ApplySettings.
#include "transforms/filter_translator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "image/fits_header.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;
using testsupport::PutBytesAt;

// The slot table holds 40 slots of 52 bytes and ends at 2052 + 40 * 52 = 4132; the last 552 bytes
// of a hand-made file stay zero. The 2052 before it is the 4-byte version word plus 2048 bytes of
// keyword text.
constexpr size_t kFileSize = 4684;
constexpr size_t kSlotsAt = 2052;
constexpr size_t kSlotSize = 52;

// A settings file laid out by hand: version, keywords, then (value, magBand, filter) per slot.
struct HandSlot {
  // At most 39 characters: the text has the first 40 bytes of a slot, and HandFile copies it
  // without a length check or a terminator of its own.
  const char* value;
  int32_t magBand, filter;
};
// The vector starts zeroed, which terminates the copied strings and leaves every slot not listed
// inactive. Tests can therefore compare the whole file, unused bytes included.
std::vector<uint8_t> HandFile(uint32_t version, const char* keywords, const std::vector<HandSlot>& slots) {
  std::vector<uint8_t> bytes(kFileSize, 0);
  PutBytesAt(bytes, 0, version);
  std::memcpy(&bytes[4], keywords, std::strlen(keywords));
  for (size_t i = 0; i < slots.size(); ++i) {
    const size_t at = kSlotsAt + i * kSlotSize;
    std::memcpy(&bytes[at], slots[i].value, std::strlen(slots[i].value));
    // The active mark sits right after the 40 text bytes, and the two integers follow at 44 and
    // 48. For slot 2, at is 2052 + 2 * 52 = 2156, so its magBand is written at 2200.
    bytes[at + 40] = 1;
    PutBytesAt(bytes, at + 44, slots[i].magBand);
    PutBytesAt(bytes, at + 48, slots[i].filter);
  }
  return bytes;
}

// Each call overwrites the same h.fits in dir. EXPECT is needed here because a gtest ASSERT
// returns without a value and works only in void functions; after a failed read the caller still
// gets a header object.
std::unique_ptr<CFITSHeader> HeaderOf(const testsupport::ScopedAppData& dir, const std::vector<std::string>& cards) {
  const std::string path = dir.File("h.fits");
  testsupport::WriteBinaryFile(path, FitsHeaderBytes(cards));
  auto header = std::make_unique<CFITSHeader>();
  EXPECT_TRUE(header->ReadFile(path, false));
  return header;
}

TEST(FilterTranslatorSettings, FreshInstallWritesTheDefaultBytesAndTranslatesUAndV) {
  testsupport::ScopedAppData appData;
  // The constructor takes its settings from the app data folder, so the scoped folder must exist
  // first. It is empty here, which makes the translator fall back to the defaults.
  FilterTranslator translator;
  EXPECT_EQ(translator.Keywords(), (std::vector<std::string>{"FILTER", "FILTERS"}));
  const struct {
    const char* value;
    int magBand, filter;
  } cases[] = {{"V", 101, 102}, {"U", 109, 113}, {"B", 100, 101}, {"I", 103, 104},
               {"v", -1, -1},   {"Johnson V", -1, -1}, {"V ", -1, -1}, {"---", -1, -1}};
  // Matching is exact: lower case, a longer name or one trailing blank gives -1 for both bands,
  // and so does "---", the text that stands for a missing keyword.
  for (const auto& c : cases) {
    const FILTER_BANDS bands = translator.TranslateToBand(c.value);
    EXPECT_EQ(bands.catalogBand, c.magBand) << c.value;
    EXPECT_EQ(bands.filterBand, c.filter) << c.value;
  }

  ASSERT_TRUE(SaveFilterTranslatorSettings(translator.Settings()));
  const std::vector<uint8_t> expected = HandFile(
      0x1FFFF, "FILTER, FILTERS", {{"U", 109, 113}, {"B", 100, 101}, {"V", 101, 102}, {"R", 102, 103}, {"I", 103, 104}});
  // A byte-for-byte comparison, so a changed offset, slot order or non-zero filler fails here even
  // if the program could still read its own file back.
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_filter_translator.dat")), expected);
}

TEST(FilterTranslatorSettings, AValidFileGivesItsKeywordsAndTranslationsAnotherVersionTheDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_filter_translator.dat");
  testsupport::WriteBytes(path, HandFile(0x1FFFF, "FILTNAME", {{"Johnson V", 101, 102}, {"---", 108, 100}}));
  SETTINGS_FILTER_TRANSLATOR loaded;
  EXPECT_TRUE(LoadFilterTranslatorSettings(loaded));
  // Built after the file is written, because settings are read at construction. The file replaces
  // the default table and is not merged with it, so plain "V" has no translation below.
  FilterTranslator custom;
  EXPECT_EQ(custom.Keywords(), std::vector<std::string>{"FILTNAME"});
  EXPECT_EQ(custom.TranslateToBand("Johnson V").filterBand, 102);
  EXPECT_EQ(custom.TranslateToBand("V").filterBand, -1);
  // A header without any keyword reads "---", which has a translation here.
  std::string keyword = "untouched", value;
  // The card is FILTER but only FILTNAME is configured, so nothing is found. On failure the value
  // is still set, to "---", while the keyword output is left alone.
  EXPECT_FALSE(custom.ReadFilterValue(*HeaderOf(appData, {FitsCard("FILTER", "= 'V'")}), &keyword, &value));
  EXPECT_EQ(value, "---");
  EXPECT_EQ(keyword, "untouched");
  EXPECT_EQ(custom.TranslateToBand(value).catalogBand, 108);

  // The same size under another version word: the defaults.
  testsupport::WriteBytes(path, HandFile(0x20000, "FILTNAME", {{"Johnson V", 101, 102}}));
  // The failed load also resets the struct, which still held FILTNAME from the load above.
  EXPECT_FALSE(LoadFilterTranslatorSettings(loaded));
  FilterTranslator defaults;
  EXPECT_EQ(defaults.Keywords(), (std::vector<std::string>{"FILTER", "FILTERS"}));
  EXPECT_EQ(defaults.TranslateToBand("V").filterBand, 102);
  // A truncated file of the right version: the defaults, nothing read past its end.
  std::vector<uint8_t> cut = HandFile(0x1FFFF, "FILTNAME", {});
  // The cut falls inside the slot table: slot 18 starts at 2052 + 18 * 52 = 2988, so only 12 of
  // its bytes remain.
  cut.resize(3000);
  testsupport::WriteBytes(path, cut);
  EXPECT_FALSE(LoadFilterTranslatorSettings(loaded));
  EXPECT_STREQ(loaded.keywords, "FILTER, FILTERS");
}

TEST(FilterTranslatorSettings, KeywordParsing) {
  const struct {
    const char* text;
    std::vector<std::string> keywords;
  } cases[] = {
      {"FILTER, FILTERS", {"FILTER", "FILTERS"}},
      {"FILTER ,, FILTERS ,", {"FILTER", "FILTERS"}},
      {" ,FIL TER,\tFILTERS", {"FILTER", "FILTERS"}},
      {"FILTERS\nFILTER", {"FILTERS"}},
      {"FILTERS\r\nFILTER", {"FILTERS"}},
      {"", {}},
      {" , ,, ", {}},
  };
  // Blanks and tabs vanish even inside a keyword, empty items between commas are dropped, and the
  // first line break ends the list, so "FILTERS\nFILTER" gives one keyword.
  for (const auto& c : cases) EXPECT_EQ(ParseFilterKeywords(c.text), c.keywords) << c.text;
  const std::string longKeyword(300, 'K');
  // A keyword is cut to 255 characters rather than rejected.
  EXPECT_EQ(ParseFilterKeywords(longKeyword.c_str()), std::vector<std::string>{std::string(255, 'K')});
}

TEST(FilterTranslatorSettings, SlotEditsKeepTheOrderAndTheFortyFirstEntryIsDropped) {
  SETTINGS_FILTER_TRANSLATOR s;
  InitFilterTranslatorSettings(s);
  // The five defaults occupy slots 0 to 4, so these 35 additions fill slots 5 to 39 and each F
  // number equals its slot index.
  for (int i = 5; i < 40; ++i) EXPECT_TRUE(AddFilterMapping(s, "F" + std::to_string(i), 100, 100));
  EXPECT_EQ(FindFreeFilterMapping(s), -1);
  const SETTINGS_FILTER_TRANSLATOR full = s;
  EXPECT_FALSE(AddFilterMapping(s, "extra", 101, 102));
  EXPECT_EQ(std::memcmp(&s, &full, sizeof s), 0);
  EXPECT_EQ(FindFilterMapping(s, "extra"), -1);

  // Remove B and F7, then a second V added at the end: compaction keeps the order.
  EXPECT_TRUE(RemoveFilterMapping(s, "B"));
  EXPECT_TRUE(RemoveFilterMapping(s, "F7"));
  EXPECT_FALSE(RemoveFilterMapping(s, "b"));
  // Removal clears a slot in place and moves nothing: slots 1 and 7 are now holes, and the search
  // returns the lower one.
  EXPECT_EQ(FindFreeFilterMapping(s), 1);
  EXPECT_EQ(s.mappings[1].value[0], '\0');
  EXPECT_EQ(s.mappings[1].magBand, 0);
  CompactFilterMappings(s);
  const std::vector<FilterMapping> list = BuildFilterMappingList(s.mappings);
  // 40 entries less two. F8 moves up by two, from slot 8 to 6, and F39 from 39 to 37, which leaves
  // slots 38 and 39 free.
  ASSERT_EQ(list.size(), 38u);
  EXPECT_EQ(list[0].value, "U");
  EXPECT_EQ(list[1].value, "V");
  EXPECT_EQ(list[4].value, "F5");
  EXPECT_EQ(list[5].value, "F6");
  EXPECT_EQ(list[6].value, "F8");
  EXPECT_EQ(list[37].value, "F39");
  EXPECT_EQ(s.mappings[38].active, 0);
  EXPECT_EQ(s.mappings[39].active, 0);

  // Two translations of one value: the first in slot order answers.
  EXPECT_TRUE(AddFilterMapping(s, "U", 100, 100));
  FilterTranslator translator;
  translator.ApplySettings(s);
  // The new U went into slot 38, the first free one, so the default U in slot 0 still answers with
  // 109 and not 100.
  EXPECT_EQ(translator.TranslateToBand("U").catalogBand, 109);
  // A value longer than the slot holds is cut to 39 characters.
  SETTINGS_FILTER_TRANSLATOR small;
  InitFilterTranslatorSettings(small);
  EXPECT_TRUE(AddFilterMapping(small, std::string(50, 'x'), 100, 100));
  // Slot 5 is the first free slot after the defaults. The 39 characters plus the terminator fill
  // the 40 text bytes.
  EXPECT_EQ(std::string(small.mappings[5].value), std::string(39, 'x'));
}

TEST(FilterTranslatorHeader, TheFirstConfiguredKeywordPresentGivesTheValue) {
  testsupport::ScopedAppData appData;
  FilterTranslator translator;
  SETTINGS_FILTER_TRANSLATOR s;
  InitFilterTranslatorSettings(s);
  const struct {
    const char* keywords;
    std::vector<std::string> cards;
    bool found;
    const char* keyword;
    const char* value;
  } cases[] = {
      {"FILTER, FILTERS", {FitsCard("FILTERS", "= 'B'"), FitsCard("FILTER", "= 'V       ' / the wheel")}, true,
       "FILTER", "V"},
      {"FILTER, FILTERS", {FitsCard("FILTERS", "= ' Open '")}, true, "FILTERS", "Open"},
      {"filter", {FitsCard("FILTER", "= 'R'")}, true, "filter", "R"},
      {"FILTNAMEXYZ", {FitsCard("FILTNAME", "= 'Ic'")}, true, "FILTNAMEXYZ", "Ic"},
      {"FILTER", {FitsCard("OBJECT", "= 'M42'")}, false, "", "---"},
      {"", {FitsCard("FILTER", "= 'R'")}, false, "", "---"},
  };
  // The configured order decides, not the order of the cards, and blanks around the value are
  // trimmed. The keyword comes back as configured: "filter" finds the card FILTER, and FILTNAMEXYZ
  // finds FILTNAME, since FITS keywords have at most eight characters.
  for (const auto& c : cases) {
    SetFilterKeywords(s, c.keywords);
    translator.ApplySettings(s);
    std::string keyword, value;
    EXPECT_EQ(translator.ReadFilterValue(*HeaderOf(appData, c.cards), &keyword, &value), c.found) << c.keywords;
    EXPECT_EQ(keyword, c.keyword) << c.keywords;
    EXPECT_EQ(value, c.value) << c.keywords;
  }
}

// Loader threads read and translate while the main thread applies new settings: every answer
// comes whole from one of the two settings, and the sanitizer build sees no race.
TEST(FilterTranslatorThreads, ReadersDuringApplySettings) {
  testsupport::ScopedAppData appData;
  FilterTranslator translator;
  SETTINGS_FILTER_TRANSLATOR a, b;
  InitFilterTranslatorSettings(a);
  InitFilterTranslatorSettings(b);
  SetFilterKeywords(b, "FILTNAME, FILTER");
  // The default V must go first, because the earliest slot wins and a second V would never answer.
  // Settings a then give 101/102 for V, settings b 108/100.
  RemoveFilterMapping(b, "V");
  AddFilterMapping(b, "V", 108, 100);
  // Both keywords carry 'V', so a read succeeds with the same value whichever settings are in
  // force.
  const std::unique_ptr<CFITSHeader> header = HeaderOf(appData, {FitsCard("FILTER", "= 'V'"), FitsCard("FILTNAME", "= 'V'")});
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        std::string keyword, value;
        if (!translator.ReadFilterValue(*header, &keyword, &value) || value != "V") ++wrong;
        // A switch may fall between the read and this call. That is fine, as V has a translation
        // in both settings; only a mix such as 101 with 100 counts as wrong.
        const FILTER_BANDS bands = translator.TranslateToBand(value);
        const bool first = bands.catalogBand == 101 && bands.filterBand == 102;
        const bool second = bands.catalogBand == 108 && bands.filterBand == 100;
        if (!first && !second) ++wrong;
      }
    });
  }
  for (int i = 0; i < 1000; ++i) translator.ApplySettings(i % 2 == 0 ? b : a);
  // The readers loop until this is set, so it must come before the joins. A gtest ASSERT between
  // start and join would return early and destroy joinable threads, which ends the process.
  stop = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
