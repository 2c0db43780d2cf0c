// What the image-evaluation report's logic asks of its window: reload the table, and append a
// piece of the graded text area. The Qt window implements it; main thread.
#pragma once

#include <string>

// An opaque colour, components 0..255.
struct EvalColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const EvalColour&) const = default;
};

// A piece of the text area: plain, or white on the colour when graded.
struct EvalTextRun {
  std::string text;
  bool graded = false;
  EvalColour background;
};

class EvalImagesReportView {
 public:
  virtual ~EvalImagesReportView() = default;
  virtual void ReloadTable() = 0;
  virtual void AppendOutput(const EvalTextRun& run) = 0;
};
