// The site sheet's field checks.
#include "core/observatory_site_check.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/telescope_text.h"
#include "core/text_values.h"

namespace {

// A field's length in bytes checked against min ... max; the text is copied, cut to the field,
// into dst first. False (after the alert) when the length is outside the range.
bool CheckSiteFieldLength(const std::string& text, char* dst, int dstSize, int minBytes, int maxBytes,
                          const char* label) {
  // The copy comes before the length test, so a text that fails has already replaced the old value
  // in the record.
  if (dst) CopyTextBounded(dst, text.c_str(), dstSize);
  // The length is that of the typed text up to its first zero byte, not of the cut copy; otherwise
  // an overlong text could pass. An accented letter in UTF-8 counts as two or more.
  const size_t length = std::strlen(text.c_str());
  std::string message;
  if (length > static_cast<size_t>(maxBytes)) {
    message = FormatText("Field '%s' must be no more than %i character(s) in length", label, maxBytes);
  } else if (length < static_cast<size_t>(minBytes)) {
    message = FormatText("Field '%s' must have at least %i character(s)", label, minBytes);
  } else {
    return true;
  }
  MessageBox("Error", message.c_str(), MessageBoxStyle::kCritical);
  return false;
}

// The number in a field; one that is not finite counts as no number, 0.
double SiteFieldNumber(const std::string& text) {
  const double value = TextDoubleValue(text);
  // A NaN would slip through the range checks of the caller, since every comparison with it is
  // false; 0 is a value they can judge.
  return std::isfinite(value) ? value : 0.0;
}

bool SiteFail(const char* message) {
  MessageBox("Error", message, MessageBoxStyle::kCritical);
  return false;
}

// Whether the user means a code that starts with a lower-case letter.
bool ConfirmLowerCaseCode(const char* code) {
  const char first = code[0];
  // Only a to z lead to the question: "g96" asks, showing 'g' and 'G', while "G96" and "247" pass
  // at once.
  if (first < 'a' || first > 'z') return true;
  MessageBoxRequest request;
  request.caption = FormatText(
      "The MPC code you entered ('%s') starts with a lower-case letter ('%c') rather than upper-case ('%c')\r\n"
      "Is this the intent?",
      code, first, static_cast<char>(std::toupper(static_cast<unsigned char>(first))));
  request.text = "Warning";
  request.style = MessageBoxStyle::kWarning;
  request.kind = AlertKind::kWarning;
  request.buttons = {"Yes", "No"};
  // Answer 0 is "Yes", the first entry of buttons, so changing their order would change the
  // meaning of this test.
  return RunAlertRequest(request) == 0;
}

}  // namespace

bool ValidateObservatorySite(const ObservatorySiteTexts& texts, OBSERVATORY_INFO& info) {
  char scratch[64];
  if (!CheckSiteFieldLength(texts.code, info.mpc_code, sizeof info.mpc_code, 1, 5, "MPC (Observatory) Code")) {
    return false;
  }
  // This needs the code already copied into info and known not to be empty, which the length check
  // before it ensures.
  if (!ConfirmLowerCaseCode(info.mpc_code)) return false;
  if (!CheckSiteFieldLength(texts.name, info.name, sizeof info.name, 1, 48, "Observatory Name")) return false;
  // The three number fields are only measured here, and scratch is never read; their values come
  // from the full texts below. An empty height is thus reported before a longitude out of range.
  if (!CheckSiteFieldLength(texts.longitude, scratch, sizeof scratch, 1, 48, "Longitude")) return false;
  if (!CheckSiteFieldLength(texts.latitude, scratch, sizeof scratch, 1, 48, "Latitude")) return false;
  if (!CheckSiteFieldLength(texts.height, scratch, sizeof scratch, 1, 48, "Height")) return false;

  // Longitude and latitude are magnitudes, and the hemisphere is not set here. Both ends of the
  // range are accepted: 0 and 180 pass, -0.5 and 180.5 fail.
  info.longitude = SiteFieldNumber(texts.longitude);
  if (info.longitude < 0) {
    return SiteFail("Longitude must be >= '0'\r\nIf you wish to specify a negative longitude, choose 'WEST'");
  }
  if (info.longitude > 180) return SiteFail("Longitude must be < 180.0");
  info.latitude = SiteFieldNumber(texts.latitude);
  if (info.latitude < 0) {
    return SiteFail("Latitude must be >= '0'\r\nIf you wish to specify a negative latitude, choose 'SOUTH'");
  }
  if (info.latitude > 90) return SiteFail("Latitude must be < 90.0");
  info.height_in_meters = SiteFieldNumber(texts.height);
  if (info.height_in_meters < 0) return SiteFail("Height must be >= '0'");
  if (info.height_in_meters > 999999) return SiteFail("Please specify a realistic height, in meters");

  if (!CheckSiteFieldLength(texts.design, info.telescope_design, sizeof info.telescope_design, 1, 58, "Design")) {
    return false;
  }
  // The 58-byte limit was applied to the text as typed, so a whole telescope description longer
  // than that fails even if its bare design is short.
  ExtractTelescopeDesign(info.telescope_design);
  info.telescope_aperture = SiteFieldNumber(texts.aperture);
  // The aperture has no length check of its own; a field without a number counts as 0 and is
  // stopped by this lower bound.
  if (info.telescope_aperture < 0.01) return SiteFail("Please specify telescope aperture");
  if (info.telescope_aperture > 999) return SiteFail("Please specify a realistic aperture, in meters");
  // The focal ratio stays text and only its length is tested: "2.2" has the required three bytes,
  // "f2" does not.
  if (!CheckSiteFieldLength(texts.focalRatio, info.telescope_focal_ratio, sizeof info.telescope_focal_ratio, 3, 7,
                            "Focal Ratio")) {
    return false;
  }
  return CheckSiteFieldLength(texts.label, info.label, sizeof info.label, 1, 100, "Label");
}

std::string ObservatoryCodeFieldText(const OBSERVATORY_INFO& info) {
  // Only status 0 shows the stored code; the other texts are fixed, and mpc_code is left as it is.
  switch (info.observatory_status) {
    case 0:
      return info.mpc_code;
    case 1:
    case 2:
      return "XXX";
    case 3:
      return "247";
    default:
      return "???";
  }
}

bool ObservatoryCodeFieldEnabled(const OBSERVATORY_INFO& info) { return info.observatory_status == 0; }
