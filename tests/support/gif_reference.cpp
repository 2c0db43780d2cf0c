// Pillow and gifsicle as independent readers of GIF files.
#include "support/gif_reference.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace testsupport {

namespace {

// The one script serves both readers below: given a folder it writes the decoded frames there,
// given --single it reports on a one-frame file.
std::filesystem::path DecodeScript() { return FixtureDir() / "image" / "gif_decode.py"; }

}  // namespace

// Sizes, loop and delays come back as JSON on standard output, while the pixels come through files
// in the temporary folder. That folder must therefore outlive the loop that reads them.
std::optional<DecodedGif> DecodeGifWithPillow(const std::filesystem::path& gif) {
  TempDir out;
  const platform::ChildResult r = RunPythonScript(DecodeScript(), {gif.string(), out.str()});
  if (!r.Succeeded()) {
    // ADD_FAILURE marks the test as failed but lets it go on, so callers must check for a value
    // before using it.
    ADD_FAILURE() << "Pillow could not decode " << gif << ": " << r.err << r.error;
    return std::nullopt;
  }
  const nlohmann::json j = nlohmann::json::parse(r.out);
  DecodedGif decoded;
  decoded.width = j["width"].get<int>();
  decoded.height = j["height"].get<int>();
  // A null loop leaves the optional empty, which keeps "no loop count" apart from 0.
  if (!j["loop"].is_null()) decoded.loop = j["loop"].get<int>();
  for (size_t k = 0; k < j["frames"].size(); ++k) {
    DecodedGif::Frame frame;
    const nlohmann::json& delay = j["frames"][k]["delay"];
    // -1 stands for a frame without a delay, as 0 is a delay a file can really hold.
    frame.delayMs = delay.is_null() ? -1 : delay.get<int>();
    frame.rgb = ReadBytes(out / ("frame_" + std::to_string(k) + ".rgb"));
    decoded.frames.push_back(std::move(frame));
  }
  return decoded;
}

// gifsicle first writes the chosen frame to a file of its own, so the script sees no other frame.
// Its "#" selection counts from zero: frame 0 is passed as "#0". The temporary folder holds the
// cut file until the script has read it.
std::optional<StoredFrameIndices> StoredIndicesOfFrame(const std::filesystem::path& gif, int frame) {
  TempDir out;
  const std::string single = (out / "frame.gif").string();
  const platform::ChildResult cut =
      platform::ChildProcess::Run({"gifsicle", gif.string(), "#" + std::to_string(frame), "-o", single});
  if (!cut.Succeeded()) {
    ADD_FAILURE() << "gifsicle could not cut frame " << frame << ": " << cut.err << cut.error;
    return std::nullopt;
  }
  const platform::ChildResult r = RunPythonScript(DecodeScript(), {"--single", single});
  if (!r.Succeeded()) {
    ADD_FAILURE() << "Pillow could not read the frame: " << r.err << r.error;
    return std::nullopt;
  }
  const nlohmann::json j = nlohmann::json::parse(r.out);
  StoredFrameIndices result;
  result.indices = j["indices"].get<std::vector<int>>();
  // A null transparency keeps the default of -1, which no palette index can equal.
  if (!j["transparency"].is_null()) result.transparent = j["transparency"].get<int>();
  return result;
}

std::string GifsicleInfo(const std::filesystem::path& gif) {
  const platform::ChildResult r = platform::ChildProcess::Run({"gifsicle", "--info", "--color-info", gif.string()});
  if (!r.Succeeded()) {
    ADD_FAILURE() << "gifsicle --info failed on " << gif << ": " << r.err << r.error;
    return {};
  }
  return r.out;
}

// Matches do not overlap, as each search resumes behind the last match: "aa" occurs once in "aaa".
// The needle must not be empty, or the search would never advance.
int CountOccurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

}  // namespace testsupport
