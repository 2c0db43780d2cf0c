// Headers against independent tools: files astropy wrote are read right, and headers this code
// writes or rewrites are read right by astropy and pass fitsverify with their data intact.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "image/fits_header.h"
#include "platform/child_process.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path FixtureScript() { return testsupport::FixtureDir() / "fits" / "astropy_fixtures.py"; }

// astropy's view of a file: per HDU its cards and the hash of its data bytes.
json Describe(const fs::path& path) {
  // The script's standard output is parsed as JSON. A failed run is recorded without stopping the
  // test, and the empty array then trips the caller's size check, such as the one expecting 4
  // units, before its elements are indexed.
  const platform::ChildResult r = testsupport::RunPythonScript(FixtureScript(), {"describe", path.string()});
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? json::parse(r.out) : json::array();
}

// The card of a keyword in astropy's description: [keyword, repr(value), comment].
json CardOf(const json& hdu, const std::string& keyword) {
  // The search stops at the first match, so a repeated keyword such as HISTORY yields only its
  // first card.
  for (const json& card : hdu["cards"]) {
    if (card[0] == keyword) return card;
  }
  return json::array({keyword, "<missing>", ""});
}

void ExpectFitsverifyOk(const fs::path& path) {
  const platform::ChildResult r = platform::ChildProcess::Run({"fitsverify", "-q", path.string()});
  EXPECT_TRUE(r.Succeeded()) << r.out << r.err << r.error;
  // The report text is required as well as a successful run, so silence does not count as a pass.
  EXPECT_NE(r.out.find("verification OK"), std::string::npos) << r.out;
}

// Every test works on its own copy of one multi-extension file that astropy wrote.
class FitsHeaderAstropy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Python runs once for the suite. The tests share this directory as a source to copy from and
    // do not write to it.
    source_ = new testsupport::TempDir;
    const platform::ChildResult r = testsupport::RunPythonScript(FixtureScript(), {"multi", source_->str()});
    made_ = r.Succeeded();
    if (!made_) ADD_FAILURE() << "astropy fixture: " << r.err << r.error;
  }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }
  void SetUp() override {
    // A failure recorded during suite setup does not keep the tests from running, so its result is
    // kept in made_ and stops each test here, before the copy.
    ASSERT_TRUE(made_);
    multi_ = tmp_ / "multi.fits";
    fs::copy_file(*source_ / "multi.fits", multi_);
  }

  static inline testsupport::TempDir* source_ = nullptr;
  static inline bool made_ = false;
  // GoogleTest builds a new fixture object for each test, so this directory starts fresh. The
  // rewriting test relies on that when it counts files.
  testsupport::TempDir tmp_;
  fs::path multi_;
};

TEST_F(FitsHeaderAstropy, ReadsEveryUnitOfAMultiExtensionFile) {
  const json reference = Describe(multi_);
  ASSERT_EQ(reference.size(), 4u);
  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(multi_.string(), true));
  ASSERT_EQ(header.GetHDUCount(), 4) << "the table's heap counts in its size, so the last image is found";
  for (int i = 0; i < 4; ++i) {
    const CFITSHeader* hdu = header.GetHDU(i);
    ASSERT_NE(hdu, nullptr);
    // Equal counts must be established first, because the loop uses the same index for both card
    // lists.
    ASSERT_EQ(hdu->GetCards().size(), reference[i]["cards"].size()) << "HDU " << i;
    for (size_t k = 0; k < hdu->GetCards().size(); ++k) {
      const json& card = reference[i]["cards"][k];
      std::string keyword = hdu->GetCards()[k].keyword;
      // Trailing blanks are cut to match astropy's keywords: "NAXIS   " has its last non-blank at
      // 4 and is erased from 5. For an all-blank keyword npos + 1 wraps to 0, leaving an empty
      // string.
      keyword.erase(keyword.find_last_not_of(' ') + 1);
      EXPECT_EQ(keyword, card[0].get<std::string>()) << "HDU " << i << " card " << k;
    }
  }
  const char* extnames[] = {nullptr, "SCI", "TABLE", "LAST"};
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(ParseFITSValue(header.GetHDU(i)->GetValueText("EXTNAME")), extnames[i]);
  }
  int pcount = 0;
  EXPECT_TRUE(header.GetHDU(2)->GetInt("PCOUNT", &pcount));
  // Values in the description are repr text, so the integer has to be parsed before comparing.
  EXPECT_EQ(pcount, std::stoi(CardOf(reference[2], "PCOUNT")[1].get<std::string>()));
  // With a heap larger than one 2880-byte block, a size computed from the table rows alone falls
  // at least a block short, and the next header would be sought inside the table's data.
  EXPECT_GT(pcount, 2880);
  EXPECT_EQ(header.GetHDU(3)->GetDataLength(), 2880u);
  EXPECT_EQ(header.GetHDU(1)->GetDataLength(), 2880u);
}

TEST_F(FitsHeaderAstropy, WrittenHeaderPassesFitsverifyAndReadsBackInAstropy) {
  CFITSHeader header;
  // FITS requires SIMPLE, BITPIX, NAXIS and then the NAXISn cards at the start in this order, so
  // the calls follow it.
  header.InsertCard("SIMPLE", FITSValue::Logical('T'), "", -1);
  header.SetInt("BITPIX", 16);
  header.SetInt("NAXIS", 2);
  header.SetInt("NAXIS1", 3);
  header.SetInt("NAXIS2", 2);
  // An offset of 32768 with scale 1 is the FITS convention for unsigned 16-bit pixels: stored
  // -32768 means 0 and stored 32767 means 65535.
  header.SetDouble("BZERO", 32768);
  header.SetDouble("BSCALE", 1);
  // FITS doubles an apostrophe inside a quoted string, so this value exercises the escaping.
  header.SetString("OBSERVER", "O'HARA");
  header.SetString("DATE-OBS", "2023-05-01T22:10:05.250");
  header.SetValue("EXPTIME", FITSValue::Float(30.5), "seconds", true, -1);
  header.SetValue("FLIPPED", FITSValue::Logical('F'), "", true, -1);
  header.SetRaw("COMMENT", "  written by the test", true, -1);
  header.SetRaw("HISTORY", "  calibrated", true, -1);
  const fs::path path = tmp_ / "written.fits";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(header.Write(f));
  // Six 2-byte values fill the 3 by 2 image with 12 bytes, padded to a whole block. They must
  // directly follow the header just written to the same stream.
  const std::string data = testsupport::PadToFitsBlock(testsupport::BigEndianInt16({-32768, 0, 1, 2, 3, 32767}));
  fwrite(data.data(), 1, data.size(), f);
  // Closing flushes the buffered bytes, which the external tools need before they open the file.
  fclose(f);

  ExpectFitsverifyOk(path);
  const json d = Describe(path);
  ASSERT_EQ(d.size(), 1u);
  // Python's repr switches to double quotes when the text holds an apostrophe.
  EXPECT_EQ(CardOf(d[0], "OBSERVER")[1], "\"O'HARA\"");
  EXPECT_EQ(CardOf(d[0], "DATE-OBS")[1], "'2023-05-01T22:10:05.250'");
  EXPECT_EQ(CardOf(d[0], "EXPTIME")[1], "30.5");
  EXPECT_EQ(CardOf(d[0], "EXPTIME")[2], "seconds");
  // The decimal point shows that astropy read a floating-point card, whereas NAXIS1 below comes
  // back as an integer.
  EXPECT_EQ(CardOf(d[0], "BZERO")[1], "32768.0");
  EXPECT_EQ(CardOf(d[0], "FLIPPED")[1], "False");
  EXPECT_EQ(CardOf(d[0], "NAXIS1")[1], "3");
}

TEST_F(FitsHeaderAstropy, RewritingHeadersKeepsEveryDataByte) {
  const json before = Describe(multi_);
  const std::string trailer = "trailing bytes after the last unit";
  {
    std::string bytes = testsupport::ReadBinaryFile(multi_);
    testsupport::WriteBinaryFile(multi_, bytes + trailer);
  }
  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(multi_.string(), false));
  header.SetString("OBJECT", "second");
  header.GetHDU(1)->SetDouble("NEWKEY", 2.5);
  // Enough cards that the table's header grows by a block.
  for (int i = 0; i < 40; ++i) header.GetHDU(2)->SetRaw("HISTORY", "  edit " + std::to_string(i), true, -1);
  // Forty cards of 80 bytes add 3200 bytes, more than one block, so the table's data and the whole
  // last unit have to move.
  ASSERT_TRUE(header.WriteIntoFile(multi_.string()));

  const std::string rewritten = testsupport::ReadBinaryFile(multi_);
  ASSERT_GE(rewritten.size(), trailer.size());
  EXPECT_EQ(rewritten.substr(rewritten.size() - trailer.size()), trailer);
  // The trailer has been compared by now and is cut off, so that both tools judge a file made only
  // of FITS units.
  testsupport::WriteBinaryFile(multi_, rewritten.substr(0, rewritten.size() - trailer.size()));
  ExpectFitsverifyOk(multi_);

  const json after = Describe(multi_);
  ASSERT_EQ(after.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i]["data_sha256"], before[i]["data_sha256"]) << "HDU " << i;
  EXPECT_EQ(CardOf(after[0], "OBJECT")[1], "'second'");
  EXPECT_EQ(CardOf(after[1], "NEWKEY")[1], "2.5");
  // The exact difference shows that repeated HISTORY cards are appended rather than replacing one
  // another.
  EXPECT_EQ(after[2]["cards"].size(), before[2]["cards"].size() + 40);
  EXPECT_EQ(after[3]["cards"], before[3]["cards"]);

  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tmp_.path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(FitsHeaderAstropy, ExtensionsWithoutAReplacementKeepTheirHeaders) {
  const json before = Describe(multi_);
  CFITSHeader primaryOnly;
  ASSERT_TRUE(primaryOnly.ReadFile(multi_.string(), false));
  CFITSHeader edited;
  edited.CopyFrom(primaryOnly);
  edited.SetString("OBJECT", "only the primary");
  // This confirms the setup: the header being written knows just the primary, so the other three
  // units can only come from the file.
  ASSERT_EQ(edited.GetHDUCount(), 1);
  ASSERT_TRUE(edited.WriteIntoFile(multi_.string()));
  ExpectFitsverifyOk(multi_);
  const json after = Describe(multi_);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(CardOf(after[0], "OBJECT")[1], "'only the primary'");
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(after[i]["cards"], before[i]["cards"]) << "HDU " << i;
    EXPECT_EQ(after[i]["data_sha256"], before[i]["data_sha256"]) << "HDU " << i;
  }
}

TEST(FitsHeaderRewrite, AFileThatIsNotFitsIsLeftAsItWas) {
  testsupport::TempDir tmp_;
  const fs::path path = tmp_ / "notes.fits";
  // The text is longer than a 2880-byte block, so the refusal is not merely due to a short file.
  const std::string text(5000, 'x');
  testsupport::WriteBinaryFile(path, text);
  CFITSHeader header;
  header.SetInt("NAXIS", 0);
  EXPECT_FALSE(header.WriteIntoFile(path.string()));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), text);
  // A missing target is a failure too, and must not be created along the way.
  EXPECT_FALSE(header.WriteIntoFile((tmp_ / "missing.fits").string()));
  EXPECT_FALSE(fs::exists(tmp_ / "missing.fits"));
}

}  // namespace
