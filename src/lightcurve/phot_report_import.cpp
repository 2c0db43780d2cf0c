// Photometry reports read back and converted into ALCDEF files.
#include "lightcurve/phot_report_import.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/time_utils.h"

namespace {

// Turns a text photometry report into a single ALCDEF block. Parsing is a three-state pass: label
// lines fill the header until a line holding the hyphen rule, title lines are skipped until a
// second one, and what follows is tried as data rows. The result is collected in one PHOT_REPORT,
// so the output is not opened before the whole report has been read. The conversion takes the
// first and last rows without checking, which is why the import turns away an empty report
// beforehand.
constexpr const char* kReportRule = "----------------------------------";  // 34 hyphens

void ReportError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Copies text into the field, cut to its size less the closing NUL.
template <size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
  // One byte stays reserved for the NUL: a 4-byte filter field keeps "Cle" of "Clear".
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// The line up to its first NUL, LF or CR.
std::string LineBody(const char* line) { return std::string(line, std::strcspn(line, "\r\n")); }

// The position of label in line with letters compared regardless of case; npos when absent.
size_t FindLabel(const std::string& line, const char* label) {
  const size_t length = std::strlen(label);
  // Adding on the left avoids an unsigned underflow: a line shorter than the label never enters
  // the loop.
  for (size_t at = 0; at + length <= line.size(); ++at) {
    if (strncasecmp(line.c_str() + at, label, length) == 0) return at;
  }
  return std::string::npos;
}

void ReadHeaderLine(const std::string& line, PHOT_REPORT* report) {
  const std::pair<const char*, char*> labels[] = {{"OBSERVER:", report->observer},
                                                  {"CONTACT:", report->contact},
                                                  {"TELESCOPE:", report->telescope},
                                                  {"EXPOSURE JD:", report->exposure},
                                                  {"OBS CODE:", report->obsCode}};
  // The loop goes on after a match, and a label seen again on a later line replaces the earlier
  // value. A label with nothing behind it stores an empty text in place of "unspecified".
  for (const auto& [label, field] : labels) {
    const size_t at = FindLabel(line, label);
    if (at == std::string::npos) continue;
    size_t start = at + std::strlen(label);
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    // At most 255 characters are taken, so the copy with its NUL fits the 256-byte header fields.
    const std::string value = line.substr(start, 255);
    std::memcpy(field, value.c_str(), value.size() + 1);
  }
}

// A data row from the blank-separated fields; false with fewer than eight.
bool ReadRowLine(const std::string& line, PHOT_REPORT_ROW* row) {
  std::vector<std::string> fields;
  size_t at = 0;
  // Runs of blanks count as one separator, a tab does not separate, and reading stops after the
  // eighth field.
  while (at < line.size() && fields.size() < 8) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    // For the last field find returns npos, which min turns into the line's end.
    const size_t end = std::min(line.find(' ', at), line.size());
    fields.push_back(line.substr(at, std::min<size_t>(end - at, 255)));  // a 256-byte field buffer
    at = end;
  }
  // Checked before *row is written, so a rejected line leaves it untouched.
  if (fields.size() < 8) return false;
  *row = PHOT_REPORT_ROW{};
  // atof yields 0 for text that is not a number, so such a field does not reject the row.
  row->jd = std::atof(fields[0].c_str());
  row->mag = std::atof(fields[1].c_str());
  CopyCut(row->magBand, fields[2]);
  CopyCut(row->filter, fields[3]);
  row->snr = std::atof(fields[4].c_str());
  row->zeroPoint = std::atof(fields[5].c_str());
  CopyCut(row->catalog, fields[6]);
  CopyCut(row->designation, fields[7]);
  return true;
}

std::string SignedThree(double value) {
  char text[64];
  // printf writes the minus itself, so only the plus is added: 0.02 becomes "+0.020", -1.5 becomes
  // "-1.500".
  std::snprintf(text, sizeof text, value >= 0 ? "+%.3f" : "%.3f", value);
  return text;
}

}  // namespace

bool ReadPhotReport(const std::string& reportPath, PHOT_REPORT* report) {
  for (char* field : {report->observer, report->obsCode, report->contact, report->telescope, report->exposure}) {
    std::strcpy(field, "unspecified");
  }
  report->rows.clear();
  FILE* file = std::fopen(reportPath.c_str(), "rb");
  if (file == nullptr) return false;
  enum class State { kHeader, kTitles, kRows } state = State::kHeader;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    const std::string line = LineBody(buffer);
    if (state == State::kHeader) {
      // The rule may stand anywhere in the line, and a line holding it is not searched for labels.
      if (line.find(kReportRule) != std::string::npos) {
        state = State::kTitles;
      } else {
        ReadHeaderLine(line, report);
      }
    } else if (state == State::kTitles) {
      if (line.find(kReportRule) != std::string::npos) state = State::kRows;
    } else {
      PHOT_REPORT_ROW row;
      // Blank lines and a closing rule have fewer than eight fields and drop out here without
      // ending the read.
      if (ReadRowLine(line, &row)) report->rows.push_back(row);
    }
  }
  std::fclose(file);
  return true;
}

bool ConvertReport(const PHOT_REPORT& report, const std::string& outputPath) {
  FILE* file = std::fopen(outputPath.c_str(), "wb");
  if (file == nullptr) {
    ReportError("ConvertReport: Unable to open output file for writing.");
    return false;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  // The session date is the midpoint between the first and last rows in file order; the rows are
  // not sorted. JDs 2459000.5 and 2459000.7 give 2459000.6.
  JDToCalendar(&year, &month, &day, &hour, &minute, &second,
               (report.rows.front().jd + report.rows.back().jd) / 2.0);
  const PHOT_REPORT_ROW& first = report.rows.front();
  std::fprintf(file,
               "STARTMETADATA\r\nREVISEDDATA=FALSE\r\nALLOWSHARING=TRUE\r\nSUBMITPDS=TRUE\r\nOBJECTNUMBER=0\r\n"
               "SESSIONDATE=%i-%02i-%02i\r\nSESSIONTIME=%02i:%02i:%02i\r\n",
               year, month, day, hour, minute, static_cast<int>(second));
  std::fprintf(file, "CONTACTNAME=%s\r\nCONTACTINFO=%s\r\nOBSERVERS=%s\r\nCOMMENT=Imported from PhotReport file\r\n",
               report.observer, report.contact, report.observer);
  std::fprintf(file, "FACILITY=unspecified\r\nMPCCODE=%s\r\nTELESCOPE=%s\r\nDETECTOR=CCD\r\n", report.obsCode,
               report.telescope);
  std::fputs("OBSLONGITUDE=unspecified\r\nOBSLATITUDE=unspecified\r\nEXPOSURE=60\r\nEXPJD=MID\r\n"
             "OBJECTRA=00:00.0\r\nOBJECTDEC=+00 00\r\nEPOCH=J2000.0\r\n",
             file);
  // The block has one filter and one band, so those of the first row stand for all rows.
  std::fprintf(file, "FILTER=%s\r\nMAGBAND=%s\r\n", first.filter, first.magBand);
  std::fputs("CICORRECTION=FALSE\r\nCIBAND=NONE\r\nDIFFERMAGS=FALSE\r\nSTANDARD=INTERNAL\r\nLTCAPP=NONE\r\n"
             "LTCTYPE=NONE\r\nREDUCEDMAGS=NONE\r\nDELIMITER=PIPE\r\nENDMETADATA\r\n",
             file);
  for (const PHOT_REPORT_ROW& row : report.rows) {
    // The uncertainty is the reciprocal of the SNR: 50 gives 0.02. An SNR of 1 or less, zero
    // included, is written as an error of 0, which also avoids dividing by zero.
    const double error = row.snr > 1.0 ? 1.0 / row.snr : 0.0;
    // The pipes must match the DELIMITER=PIPE declared in the metadata above.
    std::fprintf(file, "DATA=%f|%s|%s\r\n", row.jd, SignedThree(row.mag).c_str(), SignedThree(error).c_str());
  }
  std::fputs("ENDDATA\r\n", file);
  std::fclose(file);
  return true;
}

bool ImportPhotReport(const std::string& reportPath, std::string* outputPath) {
  *outputPath = GetAppDataDir() + "/phot_report_converted_to_alcdef.txt";
  PHOT_REPORT report{};
  if (!ReadPhotReport(reportPath, &report)) {
    ReportError("Unable to open input file for reading.");
    return false;
  }
  if (report.rows.empty()) {
    ReportError("No observations found in the specified file.");
    return false;
  }
  return ConvertReport(report, *outputPath);
}
