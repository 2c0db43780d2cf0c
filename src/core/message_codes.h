// The numbered messages of the program: one name space shared by the controller and every window.
// wParam and lParam are 64-bit; texts and records passed by address are allocated by the sender and
// handed over to the receiver when the message is delivered (see MessagePayload).
#pragma once

constexpr int MSG_VIEW_TRACKS = 32770;
constexpr int MSG_PROCESSING_COMPLETE = 32771;
constexpr int MSG_STACKING_COMPLETE = 32772;
constexpr int MSG_MPCORB_LOADED = 32774;
constexpr int MSG_CATALOG_LOADED = 32776;
constexpr int MSG_TRACKS_UPDATED = 32777;
constexpr int MSG_CONNECTION_LOG = 32778;          // lParam: text
constexpr int MSG_SHOW_VIEW_NODE = 32780;
constexpr int MSG_NODE_LISTING = 32781;
constexpr int MSG_NODE_STATUS = 32782;
constexpr int MSG_LOG_FILE_TEXT = 32783;           // wParam: text bytes, lParam: byte count
constexpr int MSG_CLUSTER_START = 32784;
constexpr int MSG_NODE_RUN_STATUS = 32785;
constexpr int MSG_NODE_UPLOAD_DONE = 32786;        // wParam: node name
constexpr int MSG_CLUSTER_JOB = 32787;
constexpr int MSG_NODE_COMPUTE_REPLY = 32788;
constexpr int MSG_DOWNLOAD_DATA = 32789;
constexpr int MSG_CLUSTER_RESET = 32790;
constexpr int MSG_FIT_PROGRESS = 32791;
constexpr int MSG_JOB_FINISHED = 32792;
constexpr int MSG_LOG_TEXT = 32793;                // wParam: text; lParam 0 time-stamped, 1 plain
constexpr int MSG_OBS_DOWNLOADED = 32794;
constexpr int MSG_VSX_LIST = 32795;
// The end of a variable-star load; lParam 0 successful, 1 failed.
constexpr int MSG_VARIABLE_STARS_LOADED = MSG_VSX_LIST;
constexpr int MSG_REFRESH_LIST = 32796;
constexpr int MSG_RESET_VIEW = 32797;
constexpr int MSG_IMG_CONVERT_FINISHED = 32799;
constexpr int MSG_QUALITY_NEXT = 32800;
constexpr int MSG_STEP_DONE = 32801;
constexpr int MSG_PROGRESS_GENERIC = 32802;
constexpr int MSG_SHOW_OBS_LIST_ADES = 32803;
constexpr int MSG_OBS_ADD_ENTRY = 32804;
constexpr int MSG_OBS_LIST_REFRESH = 32805;
constexpr int MSG_OBS_LIST_ADES_SAVE = 32806;
constexpr int MSG_OBS_LIST_ADES_GEN_REPORT = 32807;
constexpr int MSG_OBS_LIST_RESET = 32808;
constexpr int MSG_VERIFY_TRACK = 32809;
constexpr int MSG_PLATE_SOLVE_STATUS = 32811;      // lParam: text
constexpr int MSG_LOAD_OUTPUT_DIR = 32812;         // lParam: folder text
constexpr int MSG_CLOSE_WINDOW = 32816;
constexpr int MSG_IMG_STATS_RECORD = 32817;
constexpr int MSG_COBS_RESULT = 32818;
constexpr int MSG_PAGE_DOWNLOADED = 32819;
constexpr int MSG_DOWNLOAD_STATUS = 32820;
constexpr int MSG_LINKER_EVENT = 32821;
constexpr int MSG_TRACK_OBSERVATIONS = 32823;
constexpr int MSG_PERIOD_SEARCH_PROGRESS = 32824;
constexpr int MSG_EXPORT_RESULT = 32825;
constexpr int MSG_CONFIDENCE_SLOT_DONE = 32826;
constexpr int MSG_RESET = 32827;
constexpr int MSG_EVAL_THRESHOLDS_STEP = 32828;
constexpr int MSG_TRACK_NAV_STEP = 32830;
constexpr int MSG_RELOAD_CATALOG = 32831;
constexpr int MSG_EVAL_IMAGES_DONE = 32832;
constexpr int MSG_EPHEMERIS_READY = 32838;
constexpr int MSG_FINDORB_RESULT = 32839;
constexpr int MSG_FILES_ADDED = 32850;
constexpr int MSG_RUN_DEBAYER = 32852;
constexpr int MSG_RUN_CALIBRATE_RESIZE = 32853;
constexpr int MSG_RUN_ALIGN = 32854;
constexpr int MSG_RUN_INJECT_TARGETS = 32855;
constexpr int MSG_RUN_SHUFFLE = 32856;
constexpr int MSG_CLEAR_IMAGE_LIST = 32857;
constexpr int MSG_RUN_DRIZZLE = 32859;

// The first code of the name space; codes below it are free.
constexpr int MSG_FIRST_CODE = MSG_VIEW_TRACKS;

// "MSG_..." of a code of the table above; null for a code that no sender uses.
const char* MessageCodeName(int code);
