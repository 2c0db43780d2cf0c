// What the animated GIF window's logic asks of its window: the controls, the recorder of the
// image viewer it records, the save panel and the desktop's file opener. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

class GifRecorder;

class AnimatedGifWindow {
 public:
  virtual ~AnimatedGifWindow() = default;
  // The recorder of the open image viewer; null while no viewer is open.
  virtual GifRecorder* GetGifRecorder() = 0;

  virtual std::string GetFilePathText() const = 0;
  virtual void SetFilePathText(const std::string& text) = 0;
  virtual std::string GetDurationText() const = 0;
  virtual void SetDurationText(const std::string& text) = 0;
  // The quality pop-up: its items with one selected, and the selected index.
  virtual void SetQualityItems(const std::vector<std::string>& items, int selected) = 0;
  virtual int GetQualityIndex() const = 0;
  // The progress text and the bar running from 0 to maximum at value.
  virtual void SetProgress(const std::string& text, double maximum, double value) = 0;
  // While recording the inputs are disabled and the button reads "Stop"; otherwise "Start".
  virtual void SetRecording(bool recording) = 0;
  // The save panel for a .gif file (proposing "animation.gif"); no value when cancelled.
  virtual std::optional<std::string> ChooseSavePath() = 0;
  // Opens the written file with the desktop's default application.
  virtual void OpenFileForViewing(const std::string& path) = 0;
};
