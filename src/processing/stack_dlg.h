// CStackDlg, the logic of the stack window: a trial motion at the start and at the end of the image
// set, given as speed and position angle or as pixel rates, converted into the other form through
// the first image's plate solution, saved, and handed to the image viewer to stack along.
#pragma once

#include <string>

#include "core/wnd.h"
#include "processing/settings_stack_motion.h"

class CImgData;
class StackDlgHost;

// The texts of the window's eight fields.
struct StackMotionTexts {
  std::string initialSpeed, initialPA, initialX, initialY;
  std::string finalSpeed, finalPA, finalX, finalY;
};

class CStackDlg : public CWnd {
 public:
  explicit CStackDlg(StackDlgHost* host = nullptr);

  void HandleMessage(int, int64_t, int64_t) override {}
  // Reads "stack_motion_conf.dat" (the defaults when it is missing, short or foreign).
  void OnInitDialog();
  // Every value as "%f".
  StackMotionTexts ShownTexts() const;

  // From speed and position angle: the rates of both ends through the first image, saved, then
  // the stack. Nothing without a loaded image (false); an image without a plate solution gets the
  // error box and nothing else (false).
  bool OnCreateFromMotion(const StackMotionTexts& fields);
  // The same from the rates to speed and position angle.
  bool OnCreateFromRates(const StackMotionTexts& fields);

  const SETTINGS_STACK_MOTION& Settings() const { return m_settings; }

 private:
  // The first image when it has a plate solution; null otherwise, with the error box `error` when
  // an image is loaded.
  const CImgData* SolvedFirstImage(const char* error) const;
  // Saves the record (an unwritable file is not reported) and asks for the stack.
  void SaveAndStack();

  StackDlgHost* m_pHost;  // not owned; may be null
  SETTINGS_STACK_MOTION m_settings;
};
