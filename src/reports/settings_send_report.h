// The submission window's settings, stored in "settings_send_report.dat" directly in the
// application-data folder (common to every observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kSendReportSettingsFileName = "settings_send_report.dat";
constexpr uint32_t kSendReportSettingsVersion = 0x20000;

constexpr int SEND_REPORT_MODE_NORMAL = 0;
constexpr int SEND_REPORT_MODE_TEST = 1;

struct SETTINGS_SEND_REPORT {
  char ack_email[1024];     // acknowledgement e-mail address, zero-terminated
  char ack_message[1024];   // acknowledgement message, zero-terminated
  int32_t target_mpc1992;   // row of the MPC 1992 target table
  int32_t target_ades;      // row of the ADES target table
  int32_t mode;             // SEND_REPORT_MODE_*
  uint8_t reserved[572];

  // Ends both texts in a NUL whatever the file held.
  void TerminateTexts() {
    ack_email[sizeof ack_email - 1] = 0;
    ack_message[sizeof ack_message - 1] = 0;
  }
};

static_assert(std::is_trivially_copyable_v<SETTINGS_SEND_REPORT>);
static_assert(sizeof(SETTINGS_SEND_REPORT) == 2632);
static_assert(offsetof(SETTINGS_SEND_REPORT, ack_message) == 1024);
static_assert(offsetof(SETTINGS_SEND_REPORT, target_mpc1992) == 2048);
static_assert(offsetof(SETTINGS_SEND_REPORT, target_ades) == 2052);
static_assert(offsetof(SETTINGS_SEND_REPORT, mode) == 2056);
static_assert(offsetof(SETTINGS_SEND_REPORT, reserved) == 2060);

// All zero, then the file when it holds the current version; false otherwise.
bool ReadSendReportSettings(SETTINGS_SEND_REPORT& settings);
// Writes the record with its reserved bytes zeroed.
bool WriteSendReportSettings(const SETTINGS_SEND_REPORT& settings);
