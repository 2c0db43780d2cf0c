/*
 * Checks how replies of the plate-solving service become identifiers, queue numbers and result
 * codes. The upload line is parsed first as a plain string and then through LoadResponseFile,
 * which reads it from a file and puts the parser's code into its message, such as 101 for a line
 * without a bracket. The queue and done checks are given the same file contents, since each draws
 * its own answer from them. Messages arrive through the status callback of the environment, where
 * a recorder collects them.
 */
#include "astrometry/solve_reply.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "astrometry/plate_solve_env.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

// Env() captures this object's address, so the recorder must stay in place for as long as the
// environment is used.
struct ReplyRecorder {
  std::vector<std::string> lines;
  PlateSolveEnv Env() {
    PlateSolveEnv env;
    env.status = [this](const std::string& t) { lines.push_back(t); };
    return env;
  }
};

TEST(SolveReply, UploadReplyLines) {
  struct Case {
    const char* line;
    int code;
    const char* id1;
    const char* id2;
  };
  // The code tells which step failed: 101 no opening bracket, 102 no dash, 103 a bad first
  // identifier, 104 no closing bracket, 105 a bad second one. A refusal is recognised before the
  // brackets are looked at, so its "[1-2]" yields no identifiers.
  const Case cases[] = {
      {"Upload OK: [123456-abcdef] thanks", kReplyOk, "123456", "abcdef"},
      {"[a_1-B_2]", kReplyOk, "a_1", "B_2"},
      {"Error: Not a valid request [1-2]", kReplyRefused, "", ""},
      {"no bracket here", 101, "", ""},
      {"[123456 abcdef]", 102, "", ""},
      {"[-abcdef]", 103, "", ""},
      {"[123456-]", 105, "", ""},
      {"[123456-abcdef", 104, "", ""},
      // Identifiers become parts of request paths: only letters, digits and "_" are taken.
      {"[../x-abc]", 103, "", ""},
      {"[abc-de/f]", 105, "", ""},
      {"[abc-d%20e]", 105, "", ""},
  };
  for (const Case& c : cases) {
    // New strings for each row, so identifiers from an earlier success cannot show up in a failing
    // one.
    std::string id1, id2;
    EXPECT_EQ(ParseUploadReplyLine(c.line, &id1, &id2), c.code) << c.line;
    EXPECT_EQ(id1, c.id1) << c.line;
    EXPECT_EQ(id2, c.id2) << c.line;
  }
  std::string id1, id2;
  // An identifier may have up to 100 characters; 101 fails with the code of its position.
  EXPECT_EQ(ParseUploadReplyLine("[" + std::string(100, 'a') + "-b]", &id1, &id2), kReplyOk);
  EXPECT_EQ(ParseUploadReplyLine("[" + std::string(101, 'a') + "-b]", &id1, &id2), 103);
  EXPECT_EQ(ParseUploadReplyLine("[a-" + std::string(101, 'b') + "]", &id1, &id2), 105);
}

TEST(SolveReply, ResponseFileMessages) {
  testsupport::TempDir dir;
  struct Case {
    const char* content;  // null: no file
    bool ok;
    const char* message;
  };
  // Only the first line counts: the last row yields 7 and k9, not the 1 and 2 of its second line.
  // A missing file and an empty one give different messages.
  const Case cases[] = {
      {nullptr, false, "LoadResponseFile: Unable to open response file"},
      {"", false, "LoadResponseFile: Unable to read response file"},
      {"Not a valid request\n", false, "LoadResponseFile: Not a valid request."},
      {"garbage\n", false, "LoadResponseFile: Unrecognized response (101)."},
      {"x [7-k9] y\r\nsecond line [1-2]\n", true, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = (dir / ("r" + std::to_string(n++))).string();
    if (c.content) testsupport::WriteBinaryFile(path, c.content);
    ReplyRecorder rec;
    std::string id1, id2;
    EXPECT_EQ(LoadResponseFile(rec.Env(), path, &id1, &id2), c.ok);
    if (c.message) {
      EXPECT_EQ(rec.lines, std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(id1, "7");
      EXPECT_EQ(id2, "k9");
    }
  }
}

TEST(SolveReply, QueueAndDoneFiles) {
  testsupport::TempDir dir;
  struct Case {
    const char* content;
    int queue;
    int done;
  };
  // The queue number may be negative and needs no line end. Other text gives 0, and a blank line
  // or empty file gives -1. The done check returns 0 for the NoSolution text and 1 for the other
  // contents.
  const Case cases[] = {
      {"0\n", 0, 1}, {"3\n", 3, 1}, {"-3", -3, 1}, {"-9\n", -9, 1}, {"busy\n", 0, 1},
      {"\n", -1, 1}, {"", -1, 1},   {"result: NoSolution found\n", 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = (dir / ("q" + std::to_string(n++))).string();
    testsupport::WriteBinaryFile(path, c.content);
    ReplyRecorder rec;
    EXPECT_EQ(CheckQueueFile(rec.Env(), path), c.queue) << c.content;
    EXPECT_EQ(CheckDoneFile(rec.Env(), path), c.done) << c.content;
  }
  ReplyRecorder rec;
  EXPECT_EQ(CheckQueueFile(rec.Env(), (dir / "missing").string()), -1);
  EXPECT_EQ(CheckDoneFile(rec.Env(), (dir / "missing").string()), -1);
  // Both calls share one recorder, so this also checks that each reports exactly one line.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"CheckQueueFile: Could not open received response file.",
                                                  "CheckDoneFile: Could not open received response file."}));
}

}  // namespace
