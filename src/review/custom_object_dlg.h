// CCustomObjectDlg, the logic of the modal sky-position entry ("custom_obj_conf.dat"): the last
// confirmed position, the texts the window shows, and the two OK paths (sexagesimal and decimal),
// each of which saves the entry. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/wnd.h"
#include "review/sky_position_entry.h"

constexpr const char* kCustomObjectSettingsFile = "custom_obj_conf.dat";
constexpr uint32_t kCustomObjectSettingsVersion = 0x20001;

#pragma pack(push, 1)
struct SETTINGS_CUSTOM_OBJECT {
  double ra, dec;  // degrees
  double raHours, raMinutes, raSeconds;
  double decDegrees;  // without its sign, which decNegative holds
  double decMinutes, decSeconds;
  uint8_t decNegative;
};
#pragma pack(pop)
static_assert(std::is_trivially_copyable_v<SETTINGS_CUSTOM_OBJECT>);
static_assert(sizeof(SETTINGS_CUSTOM_OBJECT) == 65);
static_assert(offsetof(SETTINGS_CUSTOM_OBJECT, raHours) == 16);
static_assert(offsetof(SETTINGS_CUSTOM_OBJECT, decSeconds) == 56);
static_assert(offsetof(SETTINGS_CUSTOM_OBJECT, decNegative) == 64);

class CCustomObjectDlg : public CWnd {
 public:
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the settings file (another version word leaves the entry at zero).
  void OnLoad();
  SKY_POSITION_TEXTS ControlTexts() const;
  void OnOKSexagesimal(const SKY_POSITION_TEXTS& texts);
  void OnOKDecimal(const SKY_POSITION_TEXTS& texts);

  const SETTINGS_CUSTOM_OBJECT& GetSettings() const { return m_settings; }

 private:
  SETTINGS_CUSTOM_OBJECT m_settings{};
};
