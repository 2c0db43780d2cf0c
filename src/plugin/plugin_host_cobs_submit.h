// The COBS submission functions of host: json_decode (JSON text to Lua values), get_cobs_defaults
// (an observation's fields from the comet photometry window, the ICQ settings, the observatory
// profile and the first image) and cobs_submit (the 33-field check, the JSON body and the HTTPS
// POST on the platform pool, whose answer comes back as a toast in the plug-in's page).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/lua_binding.h"

constexpr const char* kCobsPluginName = "Send to COBS";
constexpr int kCobsPluginId = 1001;

// What the functions of one runtime reach.
struct PluginCobsContext {
  // The fields get_cobs_defaults adds after obs_type and submit_mode, in order; false while the
  // comet photometry window is not open. Called on the script's thread; null: none.
  std::function<bool(std::vector<std::pair<std::string, std::string>>*)> defaults;
  // Any thread: hands the toast to the open pages of "Send to COBS" (1001); null drops it.
  std::function<void(const std::string&)> toast;
  // The runtime belongs to "Send to COBS" (1001): only then does cobs_submit send anything.
  bool isSendToCobs = false;
};

enum class CobsMemberKind { kString, kNumber, kBoolean };
struct CobsFieldSpec {
  const char* key;     // field of the script's table
  const char* member;  // JSON member
  CobsMemberKind kind;
};
constexpr size_t kCobsFieldCount = 33;
extern const std::array<CobsFieldSpec, kCobsFieldCount> kCobsFields;
using CobsRecord = std::array<std::string, kCobsFieldCount>;

// A whole text of the form [+-] digits-and-one-point [eE [+-] digits], with at least one digit.
bool IsCobsNumberText(std::string_view text);
// The observation as one JSON object without white space: string members, validate_only, number
// members, then the tail members when there is a tail length; empty members left out.
std::string BuildCobsBody(const CobsRecord& record);
// "<type>toast</type><msg>...</msg>" with "&", "<" and ">" escaped; an empty response becomes
// "Error: No response (code=[status])".
std::string CobsToastText(const std::string& response, long status);

struct CobsPostOutcome {
  long status = 0;       // 0 without an answer
  std::string response;  // the answer's body; or why nothing was sent
};
// Posts the record to the endpoint of the COBS options with the chosen token; blocks at most 8 s.
// Nothing is sent, and the outcome says why, for an endpoint that is not https or without a token.
CobsPostOutcome PostCobsRecord(const CobsRecord& record);

// host.json_decode, host.get_cobs_defaults and host.cobs_submit in the host table at `host`;
// `context` gives the runtime's context at each call.
void RegisterCobsSubmitFunctions(lua_State* L, int host, std::function<const PluginCobsContext&()> context);
