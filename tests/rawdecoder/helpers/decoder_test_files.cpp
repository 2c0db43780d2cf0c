/*
 * Runs outside programs with the time zone forced to UTC and turns their image files and text
 * output into values that tests can compare. RunDecoder goes through RunInUtc, which first sets
 * the zone in the calling process. Both image readers load the whole file with ReadBytes, check
 * header and size, then decode words stored high byte first; a file that fails a check gives
 * nullopt. ReadFits16 looks up its dimensions in the cards it has just collected, so the card scan
 * must come first.
 */
#include "rawdecoder/helpers/decoder_test_files.h"
#include "support/test_paths.h"

#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace rawtest {

platform::ChildResult RunInUtc(const std::vector<std::string>& args) {
  UseUtc();  // children inherit the environment
  return platform::ChildProcess::Run(args);
}

platform::ChildResult RunDecoder(const std::vector<std::string>& args) {
  std::vector<std::string> all = {testsupport::RawDecoderPath()};
  all.insert(all.end(), args.begin(), args.end());
  return RunInUtc(all);
}

void UseUtc() {
  setenv("TZ", "UTC", 1);
  // Without tzset, local-time calls in this process could go on using the zone read earlier.
  tzset();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, which both image readers then reject.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Pnm> ReadPnm16(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  Pnm p;
  in >> magic >> p.width >> p.height >> maxval;
  // A maxval of 65535 means two bytes per sample. A comment in the header makes the number
  // extraction fail, so such a file is rejected too.
  if (!in || (magic != "P5" && magic != "P6") || maxval != 65535 || p.width <= 0 || p.height <= 0) return std::nullopt;
  p.channels = magic == "P5" ? 1 : 3;
  // For "P5\n768 512\n65535\n" the stream stops at offset 16, after the last digit, and the
  // samples start at 17.
  const size_t start = static_cast<size_t>(in.tellg()) + 1;  // one whitespace byte ends the header
  const size_t count = static_cast<size_t>(p.width) * p.height * p.channels;
  if (bytes.size() < start + 2 * count) return std::nullopt;
  p.values.resize(count);
  for (size_t i = 0; i < count; ++i)
    p.values[i] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[start + 2 * i]) << 8 |
                                        static_cast<unsigned char>(bytes[start + 2 * i + 1]));
  return p;
}

std::string FitsImage::Card(const std::string& keyword) const {
  std::string key = keyword;
  // Padding to the full eight columns keeps GAIN from matching a longer keyword that begins with
  // the same letters.
  key.resize(8, ' ');
  for (const auto& c : cards)
    if (c.compare(0, 8, key) == 0) return c;
  return "";
}

namespace {

int CardInt(const FitsImage& f, const std::string& keyword) {
  const std::string card = f.Card(keyword);
  // The value starts in column 10, after the keyword and "= ". A missing card gives -1, which the
  // checks in ReadFits16 refuse.
  return card.size() == 80 ? std::atoi(card.c_str() + 10) : -1;
}

}  // namespace

std::optional<FitsImage> ReadFits16(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  FitsImage f;
  f.fileSize = bytes.size();
  size_t pos = 0;
  bool ended = false;
  // The step still runs after END is seen, so pos finishes just past the END card.
  for (; pos + 80 <= bytes.size() && !ended; pos += 80) {
    const std::string card = bytes.substr(pos, 80);
    if (card.compare(0, 8, "END     ") == 0) {
      ended = true;
    } else {
      f.cards.push_back(card);
    }
  }
  if (!ended) return std::nullopt;
  // Data begin on the next 2880-byte boundary: a header ending at 2000 gives 2880, and one ending
  // at exactly 2880 stays there.
  const size_t dataStart = (pos + 2879) / 2880 * 2880;
  f.width = CardInt(f, "NAXIS1");
  f.height = CardInt(f, "NAXIS2");
  if (CardInt(f, "BITPIX") != 16 || f.width <= 0 || f.height <= 0) return std::nullopt;
  const size_t count = static_cast<size_t>(f.width) * f.height;
  if (bytes.size() < dataStart + 2 * count) return std::nullopt;
  f.values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const auto word = static_cast<uint16_t>(static_cast<unsigned char>(bytes[dataStart + 2 * i]) << 8 |
                                            static_cast<unsigned char>(bytes[dataStart + 2 * i + 1]));
    // The word 0x8000 is -32768 and becomes 0; 0x7FFF becomes 65535.
    f.values[i] = static_cast<uint16_t>(static_cast<int16_t>(word) + 32768);
  }
  // Also true when nothing follows the data, so the file length needs its own check.
  f.paddingIsZero = bytes.find_first_not_of('\0', dataStart + 2 * count) == std::string::npos;
  return f;
}

bool FitsVerifyPasses(const std::string& path, std::string* report) {
  const auto r = platform::ChildProcess::Run({"fitsverify", "-q", path});
  if (report) *report = r.out + r.err;
  // With -q a warning alone already makes it report FAILED and exit non-zero.
  return r.Succeeded() && r.out.find("verification OK") != std::string::npos;
}

std::string LineValue(const std::string& text, const std::string& label) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find_first_not_of(" \t");
    // Including the colon in the comparison keeps a label from matching a longer one that starts
    // the same way.
    if (start != std::string::npos && line.compare(start, label.size() + 1, label + ":") == 0) {
      const size_t value = line.find_first_not_of(" \t", start + label.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

std::string IdentifiedFilterPattern(const std::string& rawIdentifyOutput) {
  return LineValue(rawIdentifyOutput, "Filter pattern").substr(0, 4);
}

}  // namespace rawtest
