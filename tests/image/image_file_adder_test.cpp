/*
 * Takes files all the way into an image list, and also through the converter alone. The fixture
 * hands paths to AddFiles, which converts compressed and cube files, reads the results into
 * entries and then sends one message; the main loop has to run for that message to arrive. Other
 * tests call the converter directly, some with small shell scripts in place of the real tools to
 * force a given failure. Results are judged by the returned paths, the files on disk and the lines
 * in the status sink.
 */
#include "image/image_file_adder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/settings_img_dir.h"
#include "core/wnd.h"
#include "image/fits_header.h"
#include "image/image_list_host.h"
#include "image/image_list_files.h"
#include "image/image_manager_dlg.h"
#include "platform/child_process.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using imagelisttest::Frame;

namespace {

// The tests only check that this number comes back: as wParam of the message to a window, or as
// the posted code when the host is told instead.
constexpr int kFollowUp = 11;

// Keeps every message in arrival order. AddAndWait watches the length of the list to know when an
// add has finished.
class NotifiedWnd : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    messages.push_back({code, wParam, lParam});
  }
  struct Message {
    int code;
    int64_t wParam, lParam;
  };
  std::vector<Message> messages;
};

// The owner's side of a list: records what the list tells it; no loaded images, no viewer.
class RecordingListHost : public ImageListHost {
 public:
  ImageContext* GetImageContext() override { return nullptr; }
  void SetAnyImageIsStack(bool anyImageIsStack) override { stackFlags.push_back(anyImageIsStack); }
  void SetProgressText(const std::string& text) override { progressTexts.push_back(text); }
  void PostFilesAdded(int msgCode) override { posted.push_back(msgCode); }
  bool IsUnattended() const override { return false; }
  bool GetViewerCenter(int*, int*) override { return false; }
  void DatasetEphemerisGenerated() override {}
  void DatasetEphemerisChanged() override {}
  void ShowFrameInViewer(int, const double*, const double*) override {}
  void ShowStackInViewer(const std::vector<int>&) override {}
  bool StackViewerAlongEphemeris() override { return false; }
  void StopTrackAnimation() override {}
  std::vector<bool> stackFlags;
  std::vector<std::string> progressTexts;
  std::vector<int> posted;
};

Frame FrameAt(const std::string& dateObs, int planes = 1) {
  Frame frame;
  frame.dateObs = dateObs;
  frame.planes = planes;
  return frame;
}

// fpack, the independent compressor, makes the tile-compressed file; the plain file is removed.
std::string Fpack(const fs::path& plain) {
  // -D deletes the input after packing, and -Y suppresses the question that -D would otherwise
  // ask, which would hold up the run.
  const platform::ChildResult result = platform::ChildProcess::Run({"fpack", "-D", "-Y", plain.string()});
  EXPECT_TRUE(result.Succeeded()) << result.err;
  return plain.string() + ".fz";
}

std::string WriteScript(const fs::path& path, const std::string& body) {
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before it is made executable and started.
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
  return path.string();
}

bool HasLine(const testsupport::RecordingStatusSink& sink, const std::string& text) {
  const auto lines = sink.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
}

int CountLinesStartingWith(const testsupport::RecordingStatusSink& sink, const std::string& prefix) {
  const auto lines = sink.Lines();
  // rfind with start 0 can match only at the first character, which makes it a prefix test.
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text.rfind(prefix, 0) == 0; }));
}

class ImageFileAdderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // The loop outlives a single test, so callbacks still waiting on it are run off before this
    // test starts counting messages.
    loop().ProcessPending();
    SetConversionTools({"funpack", "norvex-raw-decoder"});
  }
  // The tools set in SetUp stay in force beyond the fixture, so they are put back here for
  // whatever runs next.
  void TearDown() override { SetConversionTools(DefaultConversionTools()); }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  // Adds the paths without waiting and runs the main loop until the notify window has its message.
  void AddAndWait(std::vector<std::string> paths) {
    // Counting from the present length lets a test add twice: the second wait needs a new message
    // and is not satisfied by the first one.
    const size_t before = wnd.messages.size();
    list.AddFiles(&wnd, kFollowUp, std::move(paths), false);
    ASSERT_TRUE(loop().RunUntil([&] { return wnd.messages.size() > before; }, 60));
  }
  std::vector<std::string> ListPaths() const {
    std::vector<std::string> paths;
    for (const auto& e : list.GetEntries()) paths.push_back(e->path);
    return paths;
  }

  testsupport::ScopedAppData appData;  // the default output policy: next to the sources
  testsupport::RecordingStatusSink status;
  testsupport::TempDir dir;
  CImageManagerDlg list;
  NotifiedWnd wnd;
};

// The paths go in out of order and come out by observation time: 06:00, 06:05, 06:10, then the
// cube at 06:20. Its three planes share one time and stay in the order red, green, blue. The text
// file is dropped despite its upper-case extension, and the cube is replaced by its planes.
TEST_F(ImageFileAdderTest, FitsCompressedAndCubeFilesEnterTheListInTimeOrder) {
  imagelisttest::WriteFrame(dir / "t2.fit", FrameAt("2024-03-05T06:10:00"));
  imagelisttest::WriteFrame(dir / "t0.fit", FrameAt("2024-03-05T06:00:00"));
  const Frame packed = FrameAt("2024-03-05T06:05:00");
  imagelisttest::WriteFrame(dir / "t1.fits", packed);
  const std::string fz = Fpack(dir / "t1.fits");
  const Frame cube = FrameAt("2024-03-05T06:20:00", 3);
  imagelisttest::WriteFrame(dir / "cube.fits", cube);
  std::ofstream(dir / "notes.TXT") << "seeing 2 arcsec\n";

  AddAndWait({(dir / "t2.fit").string(), fz, (dir / "notes.TXT").string(), (dir / "cube.fits").string(),
              (dir / "t0.fit").string()});

  const std::vector<std::string> expected = {(dir / "t0.fit").string(),     (dir / "t1.fits").string(),
                                             (dir / "t2.fit").string(),     (dir / "cube_r.fit").string(),
                                             (dir / "cube_g.fit").string(), (dir / "cube_b.fit").string()};
  EXPECT_EQ(ListPaths(), expected);
  ASSERT_EQ(wnd.messages.size(), 1u);
  EXPECT_EQ(wnd.messages[0].code, MSG_FILES_ADDED);
  EXPECT_EQ(wnd.messages[0].wParam, kFollowUp);
  EXPECT_EQ(wnd.messages[0].lParam, 0);
  EXPECT_TRUE(HasLine(status, "[ OK ] Extracted " + fz));
  EXPECT_TRUE(HasLine(status, "[ OK ] Extracted " + (dir / "cube.fits").string()));
  EXPECT_EQ(CountLinesStartingWith(status, "[ OK ] Added file "), 6);
  EXPECT_TRUE(fs::exists(dir / "cube.fits")) << "the cube stays on disk";

  // The expanded file holds the original pixels.
  const std::string expanded = testsupport::ReadBinaryFile(dir / "t1.fits");
  EXPECT_NE(expanded.find(imagelisttest::PlaneBytes(packed, 0)), std::string::npos);

  // Each plane file: the cube's header as two axes with its FILTER, then its plane padded.
  const char* filters[] = {"R", "G", "B"};
  const char* names[] = {"cube_r.fit", "cube_g.fit", "cube_b.fit"};
  for (int p = 0; p < 3; ++p) {
    CFITSHeader header;
    ASSERT_TRUE(header.ReadFile((dir / names[p]).string(), true)) << names[p];
    int naxis = 0, naxis3 = 0;
    std::string filter;
    EXPECT_TRUE(header.GetInt("NAXIS", &naxis));
    EXPECT_EQ(naxis, 2);
    EXPECT_FALSE(header.GetInt("NAXIS3", &naxis3));
    ASSERT_TRUE(header.GetText("FILTER", &filter));
    EXPECT_EQ(ParseFITSValue(filter), filters[p]);
    const std::string file = testsupport::ReadBinaryFile(dir / names[p]);
    EXPECT_EQ(file.size() % 2880, 0u);
    // Comparing everything after the header also proves that no bytes of the other planes follow.
    EXPECT_EQ(file.substr(header.GetDataOffset()), testsupport::PadToFitsBlock(imagelisttest::PlaneBytes(cube, p)));
    EXPECT_EQ(list.GetEntry(3 + p)->filter, filters[p]);
  }

  // A second add reuses every converted file without converting again.
  const size_t extracted = CountLinesStartingWith(status, "[ OK ] Extracted");
  AddAndWait({fz, (dir / "cube.fits").string()});
  EXPECT_EQ(static_cast<size_t>(CountLinesStartingWith(status, "[ OK ] Extracted")), extracted);
  // Six entries from the first add, one for the expanded file and three for the cube planes.
  EXPECT_EQ(list.GetCount(), 10) << "files already in the list are added again";
}

// The message marks the end of an add, so a caller that waits for it would wait in vain on an
// empty selection if nothing were sent.
TEST_F(ImageFileAdderTest, EmptyAddStillPostsItsMessage) {
  AddAndWait({});
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_EQ(wnd.messages.size(), 1u);
  EXPECT_EQ(wnd.messages[0].wParam, kFollowUp);
}

TEST_F(ImageFileAdderTest, FunpackFailureIsReportedWithTheFileNameAndTheRestIsAdded) {
  const std::string corrupt = (dir / "bad.fits.fz").string();
  // A header with the single card SIMPLE and 100 bytes of text holds no compressed image for
  // funpack to expand.
  testsupport::WriteBinaryFile(corrupt, testsupport::FitsHeaderBytes({testsupport::FitsValueCard("SIMPLE", "T")}) +
                                            std::string(100, 'x'));
  imagelisttest::WriteFrame(dir / "good.fit", FrameAt("2024-03-05T06:00:00"));
  AddAndWait({corrupt, (dir / "good.fit").string()});
  EXPECT_TRUE(HasLine(status, "Unable to extract " + corrupt));
  EXPECT_EQ(ListPaths(), std::vector<std::string>{(dir / "good.fit").string()});
  EXPECT_EQ(wnd.messages.size(), 1u);
}

TEST_F(ImageFileAdderTest, FunpackTextOnItsOutputCountsAsFailureEvenWithAnOutputFile) {
  // A stand-in that writes the expanded file and a warning, as funpack does for damaged tiles.
  const std::string tool = WriteScript(dir / "funpack-warns", "cp \"$1\" \"${1%.fz}\"\necho 'WARNING: tile 3'");
  // The script only copies its input, so an ordinary frame under a .fz name will do. It ends with
  // status 0 and leaves w.fits behind, which means the printed text alone has to turn the result
  // into a failure.
  imagelisttest::WriteFrame(dir / "w.fits.fz", FrameAt("2024-03-05T06:00:00"));
  const ImageFileConverter converter({tool, "norvex-raw-decoder"}, "");
  std::vector<std::string> out;
  EXPECT_FALSE(converter.FunpackFile((dir / "w.fits.fz").string(), out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(HasLine(status, "Unable to extract " + (dir / "w.fits.fz").string()));
}

TEST_F(ImageFileAdderTest, CompressedFileCutShortFailsWithoutRunningFunpack) {
  // funpack, like cfitsio, would fill the missing bytes with zeros and report no problem.
  const std::string tool = WriteScript(dir / "funpack-marks", "cp \"$1\" \"${1%.fz}\"\ntouch \"$1.ran\"");
  imagelisttest::WriteFrame(dir / "cut.fits", FrameAt("2024-03-05T06:00:00"));
  const std::string fz = Fpack(dir / "cut.fits");
  std::string bytes = testsupport::ReadBinaryFile(fz);
  // A packed file needs at least three 2880-byte blocks: primary header, table header and table
  // data. Dropping the last one shortens the data and leaves the headers whole.
  ASSERT_GE(bytes.size(), 3 * 2880u);
  bytes.resize(bytes.size() - 2880);
  testsupport::WriteBinaryFile(fz, bytes);
  const ImageFileConverter converter({tool, "norvex-raw-decoder"}, "");
  std::vector<std::string> out;
  EXPECT_FALSE(converter.FunpackFile(fz, out));
  EXPECT_TRUE(out.empty());
  // The script would have left this mark beside its input, so its absence proves that the file was
  // refused before the tool was started.
  EXPECT_FALSE(fs::exists(fz + ".ran"));
  EXPECT_FALSE(fs::exists(dir / "cut.fits"));
  EXPECT_TRUE(HasLine(status, "Unable to extract " + fz));
}

TEST_F(ImageFileAdderTest, BatchRulesSkipTextAndAddOtherFilesUnchanged) {
  struct Case {
    std::string name;
    Frame frame;
    std::vector<std::string> out;  // names of the files handed on
  };
  // Two and four planes are passed on whole; only a count of three is split into colours.
  Frame twoPlanes = FrameAt("2024-03-05T06:00:00", 2);
  Frame fourPlanes = FrameAt("2024-03-05T06:00:00", 4);
  Frame shortCube = FrameAt("2024-03-05T06:00:00", 3);
  // The header announces three planes while the data holds two.
  shortCube.dataPlanes = 2;
  const Case cases[] = {{"notes.TXT", FrameAt("2024-03-05T06:00:00"), {}},
                        {"image.FZ", FrameAt("2024-03-05T06:00:00"), {"image.FZ"}},
                        {"two.fits", twoPlanes, {"two.fits"}},
                        {"four.fits", fourPlanes, {"four.fits"}},
                        {"short.fits", shortCube, {}}};
  const ImageFileConverter converter(GetConversionTools(), "");
  for (const Case& c : cases) {
    // Every case writes a frame, even notes.TXT and image.FZ, so the outcome of those two rests on
    // the name: the text file is skipped, and the upper-case .FZ is handed on without being
    // expanded.
    imagelisttest::WriteFrame(dir / c.name, c.frame);
    std::vector<std::string> expected;
    for (const std::string& name : c.out) expected.push_back((dir / name).string());
    EXPECT_EQ(converter.ConvertBatch({(dir / c.name).string()}), expected) << c.name;
  }
  // A cube shorter than three planes is an error: no plane file is left behind.
  for (const char* suffix : {"_r.fit", "_g.fit", "_b.fit"}) EXPECT_FALSE(fs::exists(dir / (std::string("short") + suffix)));
  EXPECT_TRUE(HasLine(status, "Unable to extract " + (dir / "short.fits").string()));
}

TEST_F(ImageFileAdderTest, CustomOutputFolderReceivesTheExpandedFileAndTheCopyGoes) {
  const fs::path night = dir / "data" / "night1";
  fs::create_directories(night);
  imagelisttest::WriteFrame(night / "x.fits", FrameAt("2024-03-05T06:00:00"));
  const std::string fz = Fpack(night / "x.fits");
  // The expanded file goes to a subfolder named after the source's own folder:
  // data/night1/x.fits.fz gives C/night1/x.fits. The test does not create C itself.
  const fs::path custom = dir / "C";
  SETTINGS_IMG_DIR settings{};
  settings.policy = IMG_DIR_CUSTOM;
  std::snprintf(settings.customDir, sizeof settings.customDir, "%s", custom.c_str());
  ASSERT_TRUE(WriteImgDirSettings(settings));

  EXPECT_EQ(ConvertAddedFiles({fz}, GetConversionTools()), std::vector<std::string>{(custom / "night1" / "x.fits").string()});
  EXPECT_TRUE(fs::exists(custom / "night1" / "x.fits"));
  EXPECT_FALSE(fs::exists(custom / "night1" / "x.fits.fz")) << "the copy is deleted after success";
  EXPECT_TRUE(fs::exists(fz));
  EXPECT_FALSE(fs::exists(night / "x.fits"));
}

// A tool would take an argument such as -x.fits.fz for options. Putting ./ in front prevents that,
// and only a path whose very first character is a dash needs it.
TEST_F(ImageFileAdderTest, PathsBeginningWithADashReachTheToolsAsPaths) {
  EXPECT_EQ(AsPathArgument("-x.fits.fz"), "./-x.fits.fz");
  EXPECT_EQ(AsPathArgument("/d/-x.fits.fz"), "/d/-x.fits.fz");
  EXPECT_EQ(AsPathArgument("x-.fz"), "x-.fz");

  imagelisttest::WriteFrame(dir / "-x.fits", FrameAt("2024-03-05T06:00:00"));
  Fpack(dir / "-x.fits");
  // The relative name can be found only from inside the folder. The working directory belongs to
  // the whole process, so it is put back before the checks.
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  const std::vector<std::string> out = ConvertAddedFiles({"-x.fits.fz"}, GetConversionTools());
  fs::current_path(previous);
  // The ./ is for the tool alone and does not show in the returned path.
  EXPECT_EQ(out, std::vector<std::string>{"-x.fits"});
  EXPECT_TRUE(fs::exists(dir / "-x.fits"));
}

TEST_F(ImageFileAdderTest, RawDecoderThatFailsLeavesNoOutputToReuse) {
  // A stand-in decoder that writes part of its output and then fails.
  const std::string tool = WriteScript(dir / "decoder-fails", "echo partial > \"$2\"\nexit 3");
  std::ofstream(dir / "IMG_0001.CR2") << "raw";
  const ImageFileConverter converter({"funpack", tool}, "");
  std::vector<std::string> out;
  EXPECT_FALSE(converter.ExtractRawFile((dir / "IMG_0001.CR2").string(), out));
  EXPECT_TRUE(out.empty());
  // A converted file that exists is reused by later adds, so a partial IMG_0001.fit left here
  // would be taken for a finished one.
  EXPECT_FALSE(fs::exists(dir / "IMG_0001.fit"));
  EXPECT_TRUE(HasLine(status, "Extracting " + (dir / "IMG_0001.CR2").string()));
  EXPECT_TRUE(HasLine(status, "Unable to extract " + (dir / "IMG_0001.CR2").string()));
}

TEST_F(ImageFileAdderTest, WithoutAWindowToNotifyTheHostIsTold) {
  RecordingListHost host;
  list.SetHost(&host);
  imagelisttest::WriteFrame(dir / "a.fit", FrameAt("2024-03-05T06:00:00"));
  list.AddFiles(nullptr, kFollowUp, {(dir / "a.fit").string()}, false);
  ASSERT_TRUE(loop().RunUntil([&] { return !host.posted.empty(); }, 60));
  EXPECT_EQ(ListPaths(), std::vector<std::string>{(dir / "a.fit").string()});
  // The host gets the follow-up number itself as the code, where a window gets MSG_FILES_ADDED
  // with that number as wParam.
  EXPECT_EQ(host.posted, std::vector<int>{kFollowUp});
  EXPECT_EQ(host.progressTexts, std::vector<std::string>{"Ready"});
  // Cleared before the entries are read, then set by the refresh from the (unstacked) file.
  ASSERT_FALSE(host.stackFlags.empty());
  EXPECT_EQ(std::count(host.stackFlags.begin(), host.stackFlags.end(), true), 0);
  EXPECT_TRUE(wnd.messages.empty());
}

}  // namespace
