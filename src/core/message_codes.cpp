// Names of the message codes, for status lines about messages this build does not handle.
#include "core/message_codes.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a message number into its name by a binary search in a constant table. The search relies
// on ascending codes, so a new row must go in at its sorted place, or lookups of it and of other
// rows may fail. The table repeats the numbers as literals instead of using the header's
// constants, so a change to either must be made in both.
struct MessageCodeRow {
  // Codes should be unique, as the search stops at the first of equal ones.
  // MSG_VARIABLE_STARS_LOADED shares 32795 and is therefore reported as MSG_VSX_LIST.
  int code;
  // Points to a string literal, so a name that was returned stays valid for the whole run and is
  // not to be freed.
  const char* name;
};

// Ascending by code.
constexpr MessageCodeRow kMessageCodes[] = {
    {32770, "MSG_VIEW_TRACKS"},
    {32771, "MSG_PROCESSING_COMPLETE"},
    {32772, "MSG_STACKING_COMPLETE"},
    {32774, "MSG_MPCORB_LOADED"},
    {32776, "MSG_CATALOG_LOADED"},
    {32777, "MSG_TRACKS_UPDATED"},
    {32778, "MSG_CONNECTION_LOG"},
    {32780, "MSG_SHOW_VIEW_NODE"},
    {32781, "MSG_NODE_LISTING"},
    {32782, "MSG_NODE_STATUS"},
    {32783, "MSG_LOG_FILE_TEXT"},
    {32784, "MSG_CLUSTER_START"},
    {32785, "MSG_NODE_RUN_STATUS"},
    {32786, "MSG_NODE_UPLOAD_DONE"},
    {32787, "MSG_CLUSTER_JOB"},
    {32788, "MSG_NODE_COMPUTE_REPLY"},
    {32789, "MSG_DOWNLOAD_DATA"},
    {32790, "MSG_CLUSTER_RESET"},
    {32791, "MSG_FIT_PROGRESS"},
    {32792, "MSG_JOB_FINISHED"},
    {32793, "MSG_LOG_TEXT"},
    {32794, "MSG_OBS_DOWNLOADED"},
    {32795, "MSG_VSX_LIST"},
    {32796, "MSG_REFRESH_LIST"},
    {32797, "MSG_RESET_VIEW"},
    {32799, "MSG_IMG_CONVERT_FINISHED"},
    {32800, "MSG_QUALITY_NEXT"},
    {32801, "MSG_STEP_DONE"},
    {32802, "MSG_PROGRESS_GENERIC"},
    {32803, "MSG_SHOW_OBS_LIST_ADES"},
    {32804, "MSG_OBS_ADD_ENTRY"},
    {32805, "MSG_OBS_LIST_REFRESH"},
    {32806, "MSG_OBS_LIST_ADES_SAVE"},
    {32807, "MSG_OBS_LIST_ADES_GEN_REPORT"},
    {32808, "MSG_OBS_LIST_RESET"},
    {32809, "MSG_VERIFY_TRACK"},
    {32811, "MSG_PLATE_SOLVE_STATUS"},
    {32812, "MSG_LOAD_OUTPUT_DIR"},
    {32816, "MSG_CLOSE_WINDOW"},
    {32817, "MSG_IMG_STATS_RECORD"},
    {32818, "MSG_COBS_RESULT"},
    {32819, "MSG_PAGE_DOWNLOADED"},
    {32820, "MSG_DOWNLOAD_STATUS"},
    {32821, "MSG_LINKER_EVENT"},
    {32823, "MSG_TRACK_OBSERVATIONS"},
    {32824, "MSG_PERIOD_SEARCH_PROGRESS"},
    {32825, "MSG_EXPORT_RESULT"},
    {32826, "MSG_CONFIDENCE_SLOT_DONE"},
    {32827, "MSG_RESET"},
    {32828, "MSG_EVAL_THRESHOLDS_STEP"},
    {32830, "MSG_TRACK_NAV_STEP"},
    {32831, "MSG_RELOAD_CATALOG"},
    {32832, "MSG_EVAL_IMAGES_DONE"},
    {32838, "MSG_EPHEMERIS_READY"},
    {32839, "MSG_FINDORB_RESULT"},
    {32850, "MSG_FILES_ADDED"},
    {32852, "MSG_RUN_DEBAYER"},
    {32853, "MSG_RUN_CALIBRATE_RESIZE"},
    {32854, "MSG_RUN_ALIGN"},
    {32855, "MSG_RUN_INJECT_TARGETS"},
    {32856, "MSG_RUN_SHUFFLE"},
    {32857, "MSG_CLEAR_IMAGE_LIST"},
    {32859, "MSG_RUN_DRIZZLE"},
};

}  // namespace

const char* MessageCodeName(int code) {
  const auto* end = std::end(kMessageCodes);
  // Finds the first row whose code is not below the one asked for, which need not be an exact
  // match.
  const auto* it = std::lower_bound(std::begin(kMessageCodes), end, code,
                                    [](const MessageCodeRow& row, int value) { return row.code < value; });
  // A code above 32859 gives the end, which must not be dereferenced, so that test comes first.
  // The gap 32773 lands on the row of 32774 and fails the equality test, giving null.
  return it != end && it->code == code ? it->name : nullptr;
}
