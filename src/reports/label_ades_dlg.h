// CLabelADESDlg, the logic of the ADES label dialog: the permanent and provisional designations
// and the track id (trkSub) of a set of observations, checked on OK, with the track-id counter in
// "designation_ades2.dat" that proposes the next id (ABC0001, ABC0002, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/wnd.h"

constexpr const char* kTrackIdCounterFileName = "designation_ades2.dat";
// The counter file: the id, zero-terminated, zero-padded to exactly this many bytes; no version word.
constexpr size_t kTrackIdCounterFileSize = 30;
// How many characters the fields take while typing, and what OK accepts after trimming.
constexpr size_t kLabelTypedMax = 45;
constexpr size_t kPermIdMax = 12;
constexpr size_t kProvIdMax = 15;
constexpr size_t kTrackIdMax = 8;
// The presets the callers hand over keep at most this many characters.
constexpr size_t kLabelPresetMax = 49;

// The last accepted track id, or empty when the file is missing or not exactly 30 bytes.
std::string ReadTrackIdCounter();
// Writes the id (at most 29 characters) as the 30-byte counter file; false when it failed.
bool WriteTrackIdCounter(const std::string& trackId);

// What the three text fields and the check box show when the dialog opens.
struct LABEL_ADES_FIELDS {
  std::string permID;
  std::string provID;
  std::string trackID;
  bool autoIncrementDisabled = false;
};

// What the dialog's logic tells its window: the fields to show on opening.
class LabelADESView {
 public:
  virtual ~LabelADESView() = default;
  virtual void ShowLabelFields(const LABEL_ADES_FIELDS& fields) = 0;
};

class CLabelADESDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
  // The window (not owned; null detaches it).
  void SetView(LabelADESView* view) { m_pView = view; }

  // The caller's designations; the provisional one is dropped unless it has a provisional form.
  void SetPresets(const char* permID, const char* provID);
  void SetPresetTrackID(const char* trackID);
  // A true flag disables the auto increment (the dialog starts with it enabled).
  void DisableAutoIncrement(bool disable);
  void ToggleAutoIncrement() { m_bAutoIncrementDisabled = !m_bAutoIncrementDisabled; }
  bool IsAutoIncrementDisabled() const { return m_bAutoIncrementDisabled; }

  // The opening: reads the counter, forgets the designations, advances the track id and returns
  // what the fields show (the presets where the caller gave them), also handing them to the view.
  LABEL_ADES_FIELDS Open();
  // OK: checks the typed texts; on failure an error box says why and false keeps the dialog open.
  // On success the trimmed texts are kept and, with the auto increment enabled, a track id ending
  // in at least 3 digits is written to the counter file.
  bool Accept(const std::string& permID, const std::string& provID, const std::string& trackID);

  const std::string& GetPermID() const { return m_permID; }
  const std::string& GetProvID() const { return m_provID; }
  const std::string& GetTrackID() const { return m_trackID; }

  // The run of decimal digits ending the text: its length in *count and value in *number (the
  // value saturates past 64 bits). Texts shorter than 3, and runs shorter than 3 or longer than
  // 100 digits, give 0 and 0.
  static void GetTrailingNumber(const std::string& text, int* count, uint64_t* number);
  // The next track id: empty becomes "ABC0001"; a trailing run of at least 3 digits counts up
  // keeping its width and wraps to zeros past all nines; anything else stays as it is.
  static void IncrementTrackID(std::string& text);

 private:
  std::string m_trackID;
  std::string m_provID;
  std::string m_permID;
  std::string m_presetPermID;
  std::string m_presetProvID;
  std::string m_presetTrackID;
  bool m_bAutoIncrementDisabled = false;
  LabelADESView* m_pView = nullptr;
};
