// The element summary of an orbit program's element text.
#include "orbits/element_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// The summary is made from a file, so the text is written to a temporary one first. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
std::string Summary(const std::string& text) {
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "elements.txt", text);
  std::string line;
  EXPECT_TRUE(SummarizeElementsFile((dir / "elements.txt").string(), &line));
  return line;
}

// The text holds traps beside the elements: an M in a comment line before the heading, the column
// titles P and Q behind the M value, and vector components behind the angles. None of them may
// reach the summary.
constexpr const char* kAsteroid =
    "# comment M 99.0\n"
    "Orbital elements: (433) = 1898 DQ\n"
    "   Perihelion 2023 Jan 1.12 TT = 2:57:46 (JD 2459945.62000)\n"
    "Epoch 2023 Feb 25.0 TT = JDT 2460000.5                  Earth MOID: 0.1500\n"
    "M 100.12345678              (2000.0)            P               Q\n"
    "n   0.55966445        Peri.  178.88123456     -0.12345678     0.12345678\n"
    "a   1.45827222        Node   304.29911111      0.12345678    -0.12345678\n"
    "e   0.2228394         Incl.   10.82841234      0.12345678     0.12345678\n"
    "P   1.76           H 10.38  G 0.46     U  0.0\n"
    "q   1.13330000    T 2459945.62    Q 1.78324444\n";

TEST(ElementSummary, AsteroidLineCarriesEveryElement) {
  // Values are printed with six decimals, so 100.12345678 becomes 100.123457.
  EXPECT_EQ(Summary(kAsteroid),
            "reg: num=[433] name=[1898 DQ] epoch_jd=[2460000.500000] peri_jd=[2459945.620000] M=[100.123457] "
            "n=[0.559664] Peri=[178.881235] a=[1.458272] Node=[304.299111] e=[0.222839] Incl=[10.828412] "
            "H=[10.380000] G=[0.460000] q=[1.133300] P=[1.760000] Q=[1.783244]");
}

// The comet form leaves out M, n, a, P and Q. A perihelion date or H that the text does not give
// is printed as 0.
TEST(ElementSummary, CometFormAndDefaults) {
  // Without a, M and n: the comet form, G at its default.
  EXPECT_EQ(Summary("Orbital elements: C/2023 A3\n"
                    "Epoch 2024 Oct 17.0 TT = JDT 2460600.55\n"
                    "Peri.  308.49 \n"
                    "e   0.9999  Node 21.56  Incl.  139.11\n"
                    "q 0.3914\n"),
            "cmt: num=[] name=[C/2023 A3] epoch_jd=[2460600.500000] peri_jd=[0.000000] Peri=[308.490000] "
            "Node=[21.560000] e=[0.999900] Incl=[139.110000] H=[0.000000] G=[0.150000] q=[0.391400]");
  // e of 0.98 chooses the comet form although a and M are there.
  const std::string highE = Summary("elements:\nK16S99K\nM 5.5  a 2.5  e 0.98\n");
  // 36 is the length of the expected start. The heading has no name behind its colon here, so the
  // name is taken from the line below.
  EXPECT_EQ(highE.substr(0, 36), "cmt: num=[] name=[K16S99K] epoch_jd=");
  EXPECT_NE(highE.find("e=[0.980000]"), std::string::npos);
}

// A number becomes a token only with a digit after its decimal point, so 23 and "12." give none,
// and neither does the time 2:57:46. "(2000.0)" is kept whole, with its parentheses.
TEST(ElementSummary, TokensOfElementLines) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      // A whole number gives no token, so P stays unset while H takes its value.
      {"P 23 H 17.9", {"P", "H", "17.9"}},
      {"n   0.55966445        Peri.  178.88   -0.123", {"n", "0.55966445", "Peri.", "178.88", "-0.123"}},
      {"M 100.12              (2000.0)   2:57:46  12.", {"M", "100.12", "(2000.0)"}},
      // A first-column label glued to its number splits in two.
      {"M0.5 x", {"M", "0.5", "x"}},
      {"0.5 H", {"0.5", "H"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementLineTokens(c.line), c.tokens) << c.line;

  // The same rules seen in the result: P finds the label H where its value should be and stays 0,
  // and the glued M0.5 still sets M.
  const std::string line = Summary("elements: K20Q04A\nP 23 H 17.9\nM0.5\n");
  EXPECT_NE(line.find("P=[0.000000]"), std::string::npos) << line;
  EXPECT_NE(line.find("H=[17.900000]"), std::string::npos) << line;
  EXPECT_NE(line.find("M=[0.500000]"), std::string::npos) << line;
}

// Text behind a number in parentheses counts as a name only after "=", so "(2024) Extra" has none.
// The epoch keeps one decimal and drops the rest: 2460000.57 gives .5, where rounding would give
// .6.
TEST(ElementSummary, NameAndEpochRules) {
  struct Case {
    const char* text;
    const char* expectedStart;
  } cases[] = {
      {"Orbital elements: (2024) Extra\nM 1.5\n", "reg: num=[2024] name=[] epoch_jd=[0.000000]"},
      {"Orbital elements: 2016 SK99\nM 1.5\n", "reg: num=[] name=[2016 SK99] epoch_jd=[0.000000]"},
      {"elements: X9\nEpoch 2023 TT = JDT 2460000.57\nM 1.5\n", "reg: num=[] name=[X9] epoch_jd=[2460000.500000]"},
      {"elements: X9\nEpoch 2023 TT = JDT 2460000.5\nM 1.5\n", "reg: num=[] name=[X9] epoch_jd=[2460000.500000]"},
  };
  for (const Case& c : cases) {
    const std::string line = Summary(c.text);
    // Only the start is compared, since the elements behind it are not what these cases vary.
    EXPECT_EQ(line.substr(0, std::string(c.expectedStart).size()), c.expectedStart) << c.text;
  }
  // Filled beforehand, so the last check shows that a failed read empties the caller's line.
  std::string line = "kept";
  EXPECT_FALSE(SummarizeElementsFile("/nonexistent/elements.txt", &line));
  EXPECT_TRUE(line.empty());
}

}  // namespace
