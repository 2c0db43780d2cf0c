// The target tables of the submission window.
#include "reports/send_report_targets.h"

#include "core/format_text.h"
#include "reports/report_sources.h"

namespace {

// Holds one table of ten rows per report format and looks up the pop-up item, acknowledgement text
// and object type by row number. The three public functions go through FindSendTargetRow, which
// does the range check, and each turns a null row into its own fallback. A row's position is also
// the number kept in the settings file, so reordering a table changes what saved settings mean.
struct SendTargetRow {
  const char* item;
  const char* ack;  // empty: the dated default message
  const char* objType;
};

constexpr SendTargetRow kMpc1992Targets[kSendReportTargetCount] = {
    {"Unclassified", "", ""},
    {"NEOCP", "NEOCP", ""},
    {"PCCP", "PCCP", ""},
    {"NEW NEO (NEO CANDIDATE)", "NEO CANDIDATE", ""},
    {"NEW COMET", "NEW COMET", ""},
    {"NEW NATURAL SATELLITE", "NEW NATURAL SATELLITE", ""},
    {"NEW TNO", "NEW TNO", ""},
    {"NEW KBO", "NEW KBO", ""},
    {"NEW DISTANT", "NEW DISTANT", ""},
    {"NEW CENTAUR", "NEW CENTAUR", ""},
};

// Several rows may share an object type: row 2 (PCCP) sends "neocp" just as row 1 does.
constexpr SendTargetRow kAdesTargets[kSendReportTargetCount] = {
    {"Unclassified", "", "unclassified"},
    {"NEOCP", "NEOCP", "neocp"},
    {"PCCP", "PCCP", "neocp"},
    {"Known NEO", "Known NEO", "neo"},
    {"New NEO (not on NEOCP)", "NEO CANDIDATE", "neo candidate"},
    {"Known Comet", "Known Comet", "comet"},
    {"New Comet (not on PCCP)", "NEW COMET", "new comet"},
    {"Known TNO", "Known TNO", "tno"},
    {"Known MBA", "Known MBA", "unclassified"},
    {"New (other)", "New (other)", "unclassified"},
};

// Rows -1 and 10 both give null. Any format other than ADES gets the MPC 1992 table.
const SendTargetRow* FindSendTargetRow(int format, int row) {
  if (row < 0 || row >= kSendReportTargetCount) return nullptr;
  return format == REPORT_FORMAT_ADES ? &kAdesTargets[row] : &kMpc1992Targets[row];
}

}  // namespace

const char* SendReportTargetItem(int format, int row) {
  const SendTargetRow* target = FindSendTargetRow(format, row);
  return target ? target->item : "";
}

bool SendReportTargetMessage(int format, int row, std::time_t now, std::string& message) {
  const SendTargetRow* target = FindSendTargetRow(format, row);
  if (!target) return false;
  if (*target->ack) {
    message = target->ack;
    return true;
  }
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 print as 2024.03.05.
  message = FormatText("MPCReport file updated %i.%02i.%02i %02i:%02i:%02i", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return true;
}

const char* GetADESObjType(int row) {
  const SendTargetRow* target = FindSendTargetRow(REPORT_FORMAT_ADES, row);
  return target ? target->objType : "unclassified";
}
