// The coefficients window's logic.
#include "transforms/std_coefficients_dlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/check_updates_dlg.h"
#include "core/message_box.h"

CStdCoefficientsDlg::CStdCoefficientsDlg(StdCoefficientsHost* host, StdCoefficientsView* view)
    : m_pHost(host), m_pView(view), m_clock([] { return std::time(nullptr); }) {}

void CStdCoefficientsDlg::AddCoefficient(const std::string& name, double coefficient, double error,
                                         double rSquared) {
  STD_COEFFICIENT_ENTRY entry;
  std::memset(&entry, 0, sizeof entry);
  std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
  entry.coefficient = coefficient;
  entry.error = error;
  entry.rSquared = rSquared;
  m_entries.push_back(entry);
}

void CStdCoefficientsDlg::WriteCoefficients() {
  std::string label;
  const bool defined = m_pHost->GetObservatoryLabel(&label);
  const std::string text =
      FormatStdCoefficientsText(m_entries, kRunningVersion, defined ? label : "Unspecified", m_clock());
  m_pView->SetOutputText("");
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    m_pView->AddOutputLine(text.substr(start, end - start));
    start = end + 1;
  }
}

void CStdCoefficientsDlg::SaveAsText() {
  if (const auto path = m_pView->ChooseSavePath()) SaveText(*path);
}

bool CStdCoefficientsDlg::SaveText(const std::string& path) {
  const std::string text = m_pView->GetOutputText();
  if (!WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    MessageBox("Error", "Unable to open file for writing.", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}
