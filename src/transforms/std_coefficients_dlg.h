// CStdCoefficientsDlg, the logic of the coefficients window: keeps the generated coefficients in
// the order added, shows them as the text of a coefficients file and saves that text.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/std_coefficients_file.h"
#include "transforms/std_coefficients_host.h"

// The window's text view and save panel as the logic sees them.
class StdCoefficientsView {
 public:
  virtual ~StdCoefficientsView() = default;
  virtual void SetOutputText(const std::string& text) = 0;
  // Appends the line and a line feed.
  virtual void AddOutputLine(const std::string& line) = 0;
  // The whole text as UTF-8.
  virtual std::string GetOutputText() const = 0;
  // The save panel for a text file; nothing when cancelled.
  virtual std::optional<std::string> ChooseSavePath() = 0;
};

class CStdCoefficientsDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CStdCoefficientsDlg(StdCoefficientsHost* host, StdCoefficientsView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  void ClearCoefficients() { m_entries.clear(); }
  // At most 255 bytes of the name are kept.
  void AddCoefficient(const std::string& name, double coefficient, double error, double rSquared);
  // Replaces the view's text with the coefficients file of the current list, timed by the clock.
  void WriteCoefficients();
  // "File" > "Save": the view's text, byte for byte, to a chosen file.
  void SaveAsText();
  // Writes the view's text to the path; an error message when the file cannot be written.
  bool SaveText(const std::string& path);

  const std::vector<STD_COEFFICIENT_ENTRY>& Coefficients() const { return m_entries; }
  // The time of writing (UTC seconds); the current time unless a test sets it.
  void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

 private:
  StdCoefficientsHost* m_pHost;
  StdCoefficientsView* m_pView;
  std::vector<STD_COEFFICIENT_ENTRY> m_entries;
  std::function<std::time_t()> m_clock;
};
