// The stand-in's answers to the observation linker's fits.
#include "support/linker_answers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "reports/obs_file_reader.h"
#include "support/file_bytes.h"

namespace testsupport {

namespace {

// Builds a key from columns 16-32 of the merged file's first and last lines and copies the answer
// stored under it. Where there is none, the output files are removed, so that an earlier fit's
// result is not taken for this one's.
constexpr const char* kLinkerAnswerScript = R"SH(z="$4/zobs.txt"
k=$(printf '%s_%s' "$(head -n1 "$z" | cut -c16-32)" "$(tail -n1 "$z" | cut -c16-32)" | tr ' .:' '___')
if [ -f "$here/answers/$k.txt" ]; then cp "$here/answers/$k.txt" "$4/000_resids.txt"; else rm -f "$4/000_resids.txt"; fi
if [ -f "$here/answers/$k.el" ]; then cp "$here/answers/$k.el" "$4/elements.txt"; else rm -f "$4/elements.txt"; fi
)SH";

// Must replace the same characters as the script's tr, or the stored names are not found. "2024 05
// 10.04167 " becomes "2024_05_10_04167_".
std::string LinkerAnswerKey(const std::string& first, const std::string& last) {
  std::string key = first + "_" + last;
  std::replace_if(key.begin(), key.end(), [](char c) { return c == ' ' || c == '.' || c == ':'; }, '_');
  return key;
}

// The 17 characters of the date field as the merged file carries them.
std::string LinkerDateField(const OBS_FILE_LINE& obs) {
  // Offset 15 counted from 0 is column 16 of the script's cut, which counts from 1.
  std::string field = std::string(obs.line).substr(15, 17);
  return field;
}

}  // namespace

void InstallLinkerAnswers(FindOrbStandIn& standIn) {
  standIn.SetFitScript(kLinkerAnswerScript);
  std::filesystem::create_directories(std::filesystem::path(standIn.Folder()) / "answers");
}

// For 01:00:01 the plain fraction prints as .0416782, which is 3600.996 s and truncates to 3600;
// with the half second it prints as .0416840, 3601.498 s, and gives 3601.
std::string LinkerResidualLine(int year, int month, int day, int hour, int minute, double second,
                               const std::string& station, double raResidual, double decResidual) {
  // Half a second added so that the whole second survives the day fraction's truncation.
  const double dayValue = day + (hour * 3600.0 + minute * 60.0 + std::floor(second) + 0.5) / 86400.0;
  char text[256];
  std::snprintf(text, sizeof text, "obs\t%04i\t%02i\t%.7f\t0\t%s\tra\tdec\t%.3f\"\t%.3f\"\tx\ty\n", year, month,
                dayValue, station.c_str(), raResidual, decResidual);
  return text;
}

std::string WriteLinkerObsFile(const std::filesystem::path& path, const char* designation, int month, int day) {
  std::string text;
  for (int hour = 1; hour <= 3; ++hour) {
    char line[96];
    // The zero-padded day keeps the columns fixed: day 5 at 1 h is written 05.04167.
    std::snprintf(line, sizeof line, "%-12.12s  C2024 %02i %08.5f 10 00 00.00 +10 00 00.0          18.2 V      C51\r\n",
                  designation, month, day + hour / 24.0);
    text += line;
  }
  WriteBinaryFile(path, text);
  return path.string();
}

void AddLinkerAnswer(FindOrbStandIn& standIn, const std::string& fileA, const std::string& fileB,
                     double residualA, double residualB, const std::string& elements,
                     const std::string& stationOf) {
  ObsFileLineList a, b;
  // An unreadable or empty file leaves the pair without an answer, and no test failure is raised
  // here.
  if (!ReadObservationFile(fileA, a) || !ReadObservationFile(fileB, b) || a.empty() || b.empty()) return;
  std::string text;
  for (const auto* list : {&a, &b}) {
    // The address of the list tells the two files apart.
    const double residual = list == &a ? residualA : residualB;
    for (const auto& obs : *list) {
      text += LinkerResidualLine(obs->year, obs->month, obs->day, obs->hour, obs->minute, obs->second,
                                 stationOf.empty() ? std::string(obs->stn) : stationOf, residual, residual / 2);
    }
  }
  // The order of the pair matters: (A, B) and (B, A) have different keys.
  const std::string key = LinkerAnswerKey(LinkerDateField(*a.front()), LinkerDateField(*b.back()));
  const std::filesystem::path dir = std::filesystem::path(standIn.Folder()) / "answers";
  WriteBinaryFile(dir / (key + ".txt"), text);
  // Without this file the script removes elements.txt for the pair.
  if (!elements.empty()) WriteBinaryFile(dir / (key + ".el"), elements);
}

}  // namespace testsupport
