// The navigator's detection and false-alarm evaluation of the current track list.
#include "core/format_text.h"
#include "core/message_box.h"
#include "image/img_data.h"
#include "review/track_navigator_dlg.h"
#include "tracking/injection_stats.h"

namespace {

void ShowError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

}  // namespace

// Runs its checks from image to mode to settings, and each refusal shows its own message and
// leaves before any statistics are computed.
void CTrackNavigatorDlg::EvaluateInjection() {
  if (ReferenceImage() == nullptr) return ShowError("EvaluateInjection: First image is unavailable");
  if (m_pHost->IsTrackFileOnly()) {
    return ShowError("EvaluateInjection: Test target analysis only available with FITS images");
  }
  TEST_TARGET_SETTINGS settings;
  if (!LoadTestTargetSettings(settings)) {
    return ShowError("Test target settings have not been configured\r\nAction->Inject Test Targets");
  }
  INJECTION_STATS stats;
  // The empty lambda discards the text that the computation passes to its callback, so the user
  // sees just the final summary built from stats.
  ComputeInjectionStats(m_pHost->GetImages(), m_pHost->GetTrackList(), settings, stats, [](const std::string&) {});
  const std::string text = FormatText(
      "high confidence=%.1f%%\r\n med confidence=%.1f%%\r\n low confidence=%.1f%%\r\n  no confidence=%.1f%%\r\n"
      "      not found=%.1f%%\r\n",
      stats.high, stats.medium, stats.low, stats.none, stats.notFound);
  MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
}

// Counts every track in the list as a false alarm, so real objects among them push the rates up;
// the figures suit a list that holds none.
void CTrackNavigatorDlg::EvaluatePfa() {
  const std::shared_ptr<const TRACKER_METADATA> metadata = m_pHost->GetTrackerMetadata();
  if (metadata == nullptr) return ShowError("EvaluatePfa: No track file metadata exists for this track file");
  if (ReferenceImage() == nullptr) return;
  if (m_pHost->IsTrackFileOnly()) return ShowError("EvaluatePfa: This feature requires the FITS images to be loaded");
  double total = 0, counts[5] = {};  // none (0 or 1), -, low, medium, high
  for (const auto& track : m_pHost->GetTrackList()) {
    total += 1;
    // Confidence 0 and 1 share slot 1 and slot 0 stays zero. A value outside 0 to 4 enters total
    // but no slot, so with 10 tracks, one of them at 7, the four shares add up to 90%.
    if (track->confidence >= 0 && track->confidence <= 4) counts[track->confidence <= 1 ? 1 : track->confidence] += 1;
  }
  // Each factor becomes a double before multiplying, because 1000 vectors over 4096 x 4096 pixels
  // already give about 1.7e10, beyond 32-bit range.
  const double pixels = static_cast<double>(metadata->motionVectorCount) * static_cast<double>(metadata->width) *
                        static_cast<double>(metadata->height);
  // Scales to one million stack pixels: 50 tracks over 1e9 give 0.05. A zero product yields 0
  // instead of a division by zero.
  const auto rate = [&](double n) { return pixels > 0 ? n / pixels * 1e6 : 0.0; };
  const auto share = [&](double n) { return total > 0 ? n / total * 100 : 0.0; };
  const std::string text = FormatText(
      "Total false=%.0f (assumes all tracks are false)\r\n"
      "False rate conf high=%.3f false per 1e6 stack-px\r\nFalse rate conf med=%.3f false per 1e6 stack-px\r\n"
      "False rate conf low=%.3f false per 1e6 stack-px\r\nFalse rate conf none=%.3f false per 1e6 stack-px\r\n"
      "Pct false conf high=%.2f%%\r\nPct false conf med=%.2f%%\r\nPct false conf low=%.2f%%\r\n"
      "Pct false conf none=%.2f%%\r\n",
      total, rate(counts[4]), rate(counts[3]), rate(counts[2]), rate(counts[1]), share(counts[4]), share(counts[3]),
      share(counts[2]), share(counts[1]));
  MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
}
