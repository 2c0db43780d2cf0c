/*
 * Tests the decoder from its arguments to its exit status, printed text and FITS file. Small DNG
 * files made by WriteFixture serve as input, and a TempDir per test or case keeps the files apart.
 * RunInProcess calls RunRawDecoder directly with temporary files as its output streams, while
 * other tests go through rawtest::RunDecoder. Pixel values are compared with those that LibRaw's
 * own tools produce from the same input. Several tests also list the folder afterwards, to prove
 * that failures and successes leave no extra files.
 */
#include "rawdecoder/decoder_program.h"

#include <gtest/gtest.h>
#include <libraw/libraw_const.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "rawdecoder/helpers/decoder_test_files.h"
#include "rawdecoder/helpers/dng_writer.h"
#include "rawdecoder/raw_decoder.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using rawtest::DngFixture;
using testsupport::FolderEntries;

namespace {

struct Captured {
  // Stays -1 until RunRawDecoder returns, so it cannot be mistaken for the 0 or 1 of a finished
  // run.
  int status = -1;
  std::string out, err;
};

// Rewinds first, because the stream's position is at the end of what was just written.
std::string Drain(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
  return text;
}

Captured RunInProcess(const std::vector<std::string>& args) {
  // The program name takes slot 0 as in a real command line, so argc is args.size() + 1. The
  // pointers added below belong to the strings in args, which outlive the call.
  std::vector<const char*> argv = {"norvex-raw-decoder"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose), err(std::tmpfile(), std::fclose);
  Captured c;
  c.status = rawdecoder::RunRawDecoder(static_cast<int>(argv.size()), argv.data(), out.get(), err.get());
  c.out = Drain(out.get());
  c.err = Drain(err.get());
  return c;
}

std::string WriteFixture(const testsupport::TempDir& dir, const std::string& name, const DngFixture& fixture) {
  const std::string path = (dir / name).string();
  // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void. A
  // failed write is recorded and the test goes on with the path.
  EXPECT_TRUE(rawtest::WriteDng(path, fixture));
  return path;
}

void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before any reader opens it.
  std::ofstream(path, std::ios::binary) << text;
}

// The value text of a card, without the spaces around it.
std::string CardValue(const rawtest::FitsImage& f, const std::string& keyword) {
  const std::string card = f.Card(keyword);
  // A result that is not a full 80-character card gives an empty value, so a missing keyword fails
  // the caller's comparison instead of throwing.
  if (card.size() != 80) return "";
  // The value starts at index 10, after the 8-character keyword and "= ". A NAXIS1 card of 40 thus
  // gives "40"; strings keep their quotes.
  const size_t begin = card.find_first_not_of(' ', 10);
  return begin == std::string::npos ? "" : card.substr(begin, card.find_last_not_of(' ') + 1 - begin);
}

}  // namespace

TEST(RawDecoderProgram, WrongArgumentCountPrintsUsageOnly) {
  testsupport::TempDir dir;
  const std::string out = (dir / "out.fit").string();
  // The right count is two, so zero, one and three arguments are tried.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {out}, {"in.cr2", out, "extra"}}) {
    const Captured c = RunInProcess(args);
    EXPECT_EQ(c.status, 1) << args.size();
    EXPECT_EQ(c.out, "Usage: raw-decoder <path_in> <path_out>\n");
    EXPECT_EQ(c.err, "");
  }
  // Two of the calls name an output path, yet no file may appear there.
  EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

TEST(RawDecoderProgram, InputsThatAreNotRawFailWithoutAnOutputFile) {
  testsupport::TempDir dir;
  const std::string out = (dir / "out.fit").string();
  std::string notes;
  for (int i = 0; i < 100; ++i) notes += "line " + std::to_string(i) + " of a text that is not a camera raw file\n";
  WriteText((dir / "notes.cr2").string(), notes);
  WriteText((dir / "empty.nef").string(), "");
  const std::string fixture = WriteFixture(dir, "whole.dng", DngFixture{});
  // The first 2000 bytes still hold the metadata, so this file opens and its report is printed
  // before unpacking fails. The other inputs fail on opening, before anything reaches standard
  // output.
  WriteText((dir / "cut.dng").string(), rawtest::ReadBytes(fixture).substr(0, 2000));  // image data cut off

  struct Case {
    std::string input;
    std::string err;  // start of standard error
    std::string out;  // last line of standard output, "" for none at all
  };
  // An empty out field means that standard output must be empty and standard error must start with
  // err. Otherwise the report must start and out must be its last line. The expected codes come
  // from LibRaw's constants, except for the empty file, where just the start of the message is
  // fixed.
  const Case cases[] = {
      {(dir / "missing.cr2").string(),
       "Error code=[" + std::to_string(LIBRAW_IO_ERROR) + "]; cannot open [" + (dir / "missing.cr2").string() + "]\n",
       ""},
      {(dir / "notes.cr2").string(),
       "Error code=[" + std::to_string(LIBRAW_FILE_UNSUPPORTED) + "]; cannot open [" + (dir / "notes.cr2").string() +
           "]\n",
       ""},
      {(dir / "empty.nef").string(), "Error code=[", ""},
      {(dir / "cut.dng").string(), "", "Error: iProcessor.unpack() failed\n"},
  };
  for (const auto& c : cases) {
    const auto r = rawtest::RunDecoder({c.input, out});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 1) << c.input;
    if (c.out.empty()) {
      EXPECT_EQ(r.out, "") << c.input;
      EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.input;
    } else {
      EXPECT_EQ(r.out.substr(0, 9), "Filename=") << c.input;
      // Guards the subtraction below: with a shorter output the unsigned difference would wrap and
      // substr would throw.
      ASSERT_GE(r.out.size(), c.out.size());
      EXPECT_EQ(r.out.substr(r.out.size() - c.out.size()), c.out) << c.input;
    }
    EXPECT_FALSE(fs::exists(out)) << c.input;
  }
  // missing.cr2 is absent because it was never created, and out.fit because no run may leave one.
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"cut.dng", "empty.nef", "notes.cr2", "whole.dng"}));
}

TEST(RawDecoderProgram, ReportAndHeaderOfADecodedFile) {
  testsupport::TempDir dir;
  DngFixture fixture;
  // The long make name is reported as "Nikon" in both the report and the CAMMAKER card, so this
  // test also covers the normalised name.
  fixture.make = "NIKON CORPORATION";
  fixture.cfa = "GRBG";
  const std::string input = WriteFixture(dir, "frame.nef.dng", fixture);
  const std::string output = (dir / "frame.fit").string();
  const auto r = rawtest::RunDecoder({input, output});
  ASSERT_TRUE(r.Succeeded()) << r.out << r.err;
  // Unknown sensor: 1 mm / 40 and 1 mm / 31 pixels; 25 um / 135 mm * 206.265 = 38.197"/px.
  EXPECT_EQ(r.out, "Filename=[" + input +
                       "]\n"
                       "Raw size: 40 x 31\n"
                       "Image size: 40 x 31\n"
                       "Make: Nikon\n"
                       "Model: NVX Test\n"
                       "Format: Unknown\n"
                       "Sensor size: 1.00 x 1.00\n"
                       "Pixel size: 25.00 x 32.26\n"
                       "FocalLen: 135.00mm\n"
                       "Aperture: 2.800000\n"
                       "fRatio: f/48.214287\n"
                       "Plate Scale: 38.20\n"
                       "timestamp=1697317533\n"
                       "DATE-OBS: 2023-10-14T21:05:33\n"
                       "shutter=0.008000\n"
                       "iso_speed=800.000000\n");

  const auto fits = rawtest::ReadFits16(output);
  ASSERT_TRUE(fits.has_value());
  // Numbers carry twelve decimals, which shows that shutter and aperture were held in single
  // precision: 1/125 becomes 0.008000000380 and 2.8 becomes 2.799999952316.
  const std::vector<std::pair<std::string, std::string>> cards = {
      {"SIMPLE", "T"},
      {"BITPIX", "16"},
      {"NAXIS", "2"},
      {"NAXIS1", "40"},
      {"NAXIS2", "31"},
      {"BSCALE", "1.000000000000"},
      {"BZERO", "32768.000000000000"},
      {"DATE-OBS", "'2023-10-14T21:05:33'"},
      {"EXPOSURE", "0.008000000380"},
      {"APERTURE", "2.799999952316"},
      {"FOCALLEN", "135.000000000000"},
      {"EPLTSCAL", "38.197222222222"},
      {"GAIN", "800.000000000000"},
      {"CAMMAKER", "'Nikon'"},
      {"INSTRUME", "'NVX Test'"},
      {"BAYERPAT", "'GRBG'"},
  };
  // Comparing the count first makes an extra card fail the test and keeps the index below within
  // range.
  ASSERT_EQ(fits->cards.size(), cards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    // Padding and cutting to 8 characters gives the keyword field as it stands in the card,
    // "NAXIS" followed by three spaces. Comparing by index also fixes the order.
    EXPECT_EQ(fits->cards[i].substr(0, 8), (cards[i].first + "        ").substr(0, 8));
    EXPECT_EQ(CardValue(*fits, cards[i].first), cards[i].second) << cards[i].first;
  }
  // One block for the header and one for the data: 40 * 31 * 2 = 2480 bytes, filled up to 2880.
  EXPECT_EQ(fits->fileSize, 2u * 2880);
  EXPECT_TRUE(fits->paddingIsZero);
  std::string report;
  EXPECT_TRUE(rawtest::FitsVerifyPasses(output, &report)) << report;
}

// Nikon and Sony images are written as the raw sensor values, each site its own colour.
TEST(RawDecoderProgram, NikonAndSonyMosaicsEqualLibRawsUnprocessedRaw) {
  struct Case {
    const char* make;
    const char* cfa;
  };
  // The makes vary in letter case and length, and the four cases use four different colour
  // patterns.
  for (const Case c : {Case{"NIKON CORPORATION", "GRBG"}, Case{"SONY", "RGGB"}, Case{"Sony", "BGGR"},
                       Case{"nikon", "GBRG"}}) {
    SCOPED_TRACE(std::string(c.make) + " " + c.cfa);
    testsupport::TempDir dir;
    DngFixture fixture;
    fixture.make = c.make;
    fixture.cfa = c.cfa;
    // With a non-zero black level, the decoder and the reference tool must treat it alike for the
    // values to match.
    fixture.black = 64;
    const std::string input = WriteFixture(dir, "raw.dng", fixture);
    const std::string output = (dir / "raw.fit").string();
    ASSERT_TRUE(rawtest::RunDecoder({input, output}).Succeeded());

    const auto identify = rawtest::RunInUtc({"raw-identify", "-v", input});
    ASSERT_TRUE(identify.Succeeded());
    // Leaves its result beside the input under the same name plus ".pgm", which is read back
    // below.
    ASSERT_TRUE(rawtest::RunInUtc({"unprocessed_raw", "-q", input}).Succeeded());
    const auto reference = rawtest::ReadPnm16(input + ".pgm");
    const auto fits = rawtest::ReadFits16(output);
    ASSERT_TRUE(reference.has_value());
    ASSERT_TRUE(fits.has_value());

    EXPECT_EQ(CardValue(*fits, "BAYERPAT"), "'" + rawtest::IdentifiedFilterPattern(identify.out) + "'");
    // Ties the tool's pattern to the one put into the fixture, so the check above cannot pass by
    // both programs misreading the file in the same way.
    EXPECT_EQ(rawtest::IdentifiedFilterPattern(identify.out), c.cfa);
    ASSERT_EQ(fits->width, reference->width);
    ASSERT_EQ(fits->height, reference->height);
    EXPECT_EQ(fits->values, reference->values);
    std::string report;
    EXPECT_TRUE(rawtest::FitsVerifyPasses(output, &report)) << report;
  }
}

// Other makes go through LibRaw's processing; the red, green and blue it produces are laid
// on an RGGB grid, green on both green sites.
TEST(RawDecoderProgram, ProcessedMosaicsEqualLibRawsLinearOutput) {
  struct Case {
    const char* make;
    const char* cfa;
  };
  for (const Case c : {Case{"Canon", "RGGB"}, Case{"Canon", "GBRG"}, Case{"PENTAX", "BGGR"}}) {
    SCOPED_TRACE(std::string(c.make) + " " + c.cfa);
    testsupport::TempDir dir;
    DngFixture fixture;
    fixture.make = c.make;
    fixture.cfa = c.cfa;
    const std::string input = WriteFixture(dir, "img.dng", fixture);
    const std::string output = (dir / "img.fit").string();
    ASSERT_TRUE(rawtest::RunDecoder({input, output}).Succeeded());
    // Writes LibRaw's linear 16-bit result as a .ppm beside the input, the reference for the pixel
    // comparison.
    ASSERT_TRUE(rawtest::RunInUtc({"dcraw_emu", "-4", input}).Succeeded());
    const auto reference = rawtest::ReadPnm16(input + ".ppm");
    const auto fits = rawtest::ReadFits16(output);
    ASSERT_TRUE(reference.has_value());
    ASSERT_TRUE(fits.has_value());
    ASSERT_EQ(reference->channels, 3);
    ASSERT_EQ(fits->width, reference->width);
    ASSERT_EQ(fits->height, reference->height);
    // The pattern is RGGB even for the GBRG and BGGR fixtures, because the mosaic is laid out anew
    // from full-colour pixels.
    EXPECT_EQ(CardValue(*fits, "BAYERPAT"), "'RGGB'");
    // Channel of the three-channel reference for each site, by odd or even row and column. Row 1,
    // column 0 takes channel 1, green, just as row 0, column 1 does.
    const int rggb[2][2] = {{0, 1}, {1, 2}};
    // Mismatches are counted so that a wrong layout gives one failure instead of one for every
    // differing pixel.
    int mismatches = 0;
    for (int row = 0; row < fits->height; ++row)
      for (int col = 0; col < fits->width; ++col)
        if (fits->At(row, col) != reference->At(row, col, rggb[row & 1][col & 1])) ++mismatches;
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(RawDecoderProgram, OutputIsReplacedOnlyBySuccess) {
  testsupport::TempDir dir;
  const std::string output = (dir / "frame.fit").string();
  // Gives the failing run something to destroy: the text must survive it, and the successful run
  // further down must replace it.
  WriteText(output, "previous");
  WriteText((dir / "bad.cr2").string(), "not raw");
  EXPECT_EQ(rawtest::RunDecoder({(dir / "bad.cr2").string(), output}).exitStatus, 1);
  EXPECT_EQ(rawtest::ReadBytes(output), "previous");

  const std::string input = WriteFixture(dir, "good.dng", DngFixture{});
  ASSERT_TRUE(rawtest::RunDecoder({input, output}).Succeeded());
  EXPECT_EQ(fs::file_size(output), 2u * 2880);
  // The exact listing also proves that no temporary file stays behind after either run.
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"bad.cr2", "frame.fit", "good.dng"}));
}

TEST(RawDecoderProgram, UnwritableOutputFailsAfterTheReport) {
  testsupport::TempDir dir;
  const std::string input = WriteFixture(dir, "good.dng", DngFixture{});
  // The input decodes normally; the run fails because the output's parent folder does not exist.
  // The message must therefore follow the last line of a complete report.
  const Captured c = RunInProcess({input, (dir / "no-such-folder" / "out.fit").string()});
  EXPECT_EQ(c.status, 1);
  const std::string last = "iso_speed=800.000000\nFailed to write to output file\n";
  ASSERT_GE(c.out.size(), last.size());
  EXPECT_EQ(c.out.substr(c.out.size() - last.size()), last);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"good.dng"});
}

TEST(RawDecoderProgram, ProcessingIsSkippedForNikonAndSonyMakesOnly) {
  struct Case {
    const char* make;
    bool skips;
  };
  // The name may stand anywhere in the make and in any letter case, as "OM sony x" shows, but its
  // letters must be unbroken: "SON Y" and "Nikkon" do not count.
  for (const Case c : {Case{"NIKON CORPORATION", true}, Case{"Nikon", true}, Case{"SONY", true},
                       Case{"Sony Group Corp.", true}, Case{"OM sony x", true}, Case{"Canon", false},
                       Case{"Nikkon", false}, Case{"SON Y", false}, Case{"", false}}) {
    EXPECT_EQ(rawdecoder::RawDecoder::SkipsProcessing(c.make), c.skips) << c.make;
  }
}
