// The COBS submission functions of host.
#include "plugin/plugin_host_cobs_submit.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <strings.h>

#include "comets/cobs_server.h"
#include "comets/settings_cobs_options.h"
#include "core/service_hosts.h"
#include "platform/dispatch.h"
#include "platform/http.h"
#include "plugin/plugin_toast_text.h"

const std::array<CobsFieldSpec, kCobsFieldCount> kCobsFields = {{
    {"obs_type", "type", CobsMemberKind::kString},
    {"observer_icq", "observer_icq", CobsMemberKind::kString},
    {"comet_name", "comet", CobsMemberKind::kString},
    {"obs_date", "obs_date", CobsMemberKind::kString},
    {"submit_mode", "validate_only", CobsMemberKind::kBoolean},
    {"obs_location", "location", CobsMemberKind::kString},
    {"obs_magnitude", "magnitude", CobsMemberKind::kNumber},
    {"obs_method", "obs_method", CobsMemberKind::kString},
    {"ref_catalog", "ref_catalog", CobsMemberKind::kString},
    {"inst_type", "instrument_type", CobsMemberKind::kString},
    {"inst_aperture", "instrument_aperture", CobsMemberKind::kNumber},
    {"inst_ratio", "instrument_focal_ratio", CobsMemberKind::kNumber},
    {"inst_power", "instrument_power", CobsMemberKind::kString},
    {"coma_diameter", "coma_diameter", CobsMemberKind::kNumber},
    {"phot_aper_shape", "photometry_aperture_shape", CobsMemberKind::kString},
    {"phot_aper_size", "photometry_aperture_size", CobsMemberKind::kNumber},
    {"phot_aper_unit", "photometry_aperture_unit", CobsMemberKind::kString},
    {"cam_type", "camera_type", CobsMemberKind::kString},
    {"chip_type", "chip_type", CobsMemberKind::kString},
    {"software", "software_type", CobsMemberKind::kString},
    {"img_corr", "image_correction", CobsMemberKind::kNumber},
    {"obs_pub", "observation_published", CobsMemberKind::kString},
    {"img_num", "image_number", CobsMemberKind::kNumber},
    {"img_coadd", "image_coadded", CobsMemberKind::kString},
    {"mag_error", "magnitude_error", CobsMemberKind::kNumber},
    {"comp_star_mag", "comparison_star_magnitude", CobsMemberKind::kNumber},
    {"pix_size_x", "pixel_size_x", CobsMemberKind::kNumber},
    {"pix_size_y", "pixel_size_y", CobsMemberKind::kNumber},
    {"pix_size_unit", "pixel_size_unit", CobsMemberKind::kString},
    {"obs_comment", "obs_comment", CobsMemberKind::kString},
    {"tail_length", "tail_length", CobsMemberKind::kNumber},
    {"tail_length_unit", "tail_length_unit", CobsMemberKind::kString},
    {"tail_pa", "tail_pa", CobsMemberKind::kNumber},
}};

namespace {

using nlohmann::json;

// The body's member order: the strings, the flag, the numbers, then the tail.
constexpr const char* kCobsStringMembers[] = {
    "type",          "observer_icq",     "comet",           "obs_date",        "location",
    "obs_method",    "ref_catalog",      "instrument_type", "instrument_power", "photometry_aperture_shape",
    "photometry_aperture_unit", "camera_type", "chip_type", "software_type",  "observation_published",
    "pixel_size_unit", "image_coadded",  "obs_comment",
};
constexpr const char* kCobsNumberMembers[] = {
    "magnitude",        "instrument_aperture", "instrument_focal_ratio", "coma_diameter",
    "photometry_aperture_size", "image_correction", "image_number", "magnitude_error",
    "comparison_star_magnitude", "pixel_size_x", "pixel_size_y",
};

const std::string& CobsMemberText(const CobsRecord& record, const char* member) {
  for (size_t i = 0; i < kCobsFieldCount; ++i) {
    if (std::strcmp(kCobsFields[i].member, member) == 0) return record[i];
  }
  throw std::logic_error(std::string("unknown COBS member ") + member);
}

void AppendCobsEscaped(std::string& out, const std::string& text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 32) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
}

void AppendCobsMember(std::string& out, const char* member, const std::string& text, bool number) {
  if (text.empty()) return;
  if (out.size() > 1) out += ',';
  out += '"';
  out += member;
  if (number && IsCobsNumberText(text)) {
    out += "\":";
    out += text;
  } else {
    out += "\":\"";
    AppendCobsEscaped(out, text);
    out += '"';
  }
}

// Converts a parsed value onto the Lua stack; null (and anything else without a Lua form) is nil.
constexpr int kJsonMaxDepth = 1000;

void PushJsonValue(lua_State* L, const json& v, int depth) {
  if (depth > kJsonMaxDepth) throw std::runtime_error("json_decode: nesting deeper than 1000 levels");
  luaL_checkstack(L, 4, "json_decode");
  switch (v.type()) {
    case json::value_t::object:
      lua_createtable(L, 0, static_cast<int>(std::min<size_t>(v.size(), 1 << 20)));
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.value().is_null()) continue;
        lua_pushlstring(L, it.key().data(), it.key().size());
        PushJsonValue(L, it.value(), depth + 1);
        if (lua_isnil(L, -1)) {
          lua_pop(L, 2);
          continue;
        }
        lua_rawset(L, -3);
      }
      return;
    case json::value_t::array: {
      lua_createtable(L, static_cast<int>(std::min<size_t>(v.size(), 1 << 20)), 0);
      lua_Integer i = 1;
      for (const json& e : v) {
        PushJsonValue(L, e, depth + 1);
        if (lua_isnil(L, -1)) {
          lua_pop(L, 1);
        } else {
          lua_rawseti(L, -2, i);
        }
        ++i;
      }
      return;
    }
    case json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      lua_pushlstring(L, s.data(), s.size());
      return;
    }
    case json::value_t::boolean:
      lua_pushboolean(L, v.get<bool>() ? 1 : 0);
      return;
    case json::value_t::number_integer:
      lua_pushinteger(L, static_cast<lua_Integer>(v.get<int64_t>()));
      return;
    case json::value_t::number_unsigned:
      // The same 64-bit pattern: values above the signed range become negative.
      lua_pushinteger(L, static_cast<lua_Integer>(v.get<uint64_t>()));
      return;
    case json::value_t::number_float:
      lua_pushnumber(L, v.get<double>());
      return;
    default:
      lua_pushnil(L);
  }
}

void SetCobsResult(lua_State* L, bool success, const std::string& message) {
  lua_createtable(L, 0, 2);
  lua_pushboolean(L, success ? 1 : 0);
  lua_setfield(L, -2, "success");
  lua_pushlstring(L, message.data(), message.size());
  lua_setfield(L, -2, "message");
}

bool CobsTokenHasControlCharacter(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  }
  return false;
}

}  // namespace

bool IsCobsNumberText(std::string_view t) {
  // JSON's number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  size_t i = 0;
  const size_t n = t.size();
  auto digit = [&](size_t at) { return at < n && std::isdigit(static_cast<unsigned char>(t[at])) != 0; };
  if (i < n && t[i] == '-') ++i;
  if (!digit(i)) return false;
  if (t[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < n && t[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == n;
}

std::string BuildCobsBody(const CobsRecord& record) {
  std::string out = "{";
  for (const char* member : kCobsStringMembers) AppendCobsMember(out, member, CobsMemberText(record, member), false);
  const std::string& mode = CobsMemberText(record, "validate_only");
  if (!mode.empty()) {
    if (out.size() > 1) out += ',';
    out += "\"validate_only\":";
    out += strcasecmp(mode.c_str(), "test") == 0 ? "true" : "false";
  }
  for (const char* member : kCobsNumberMembers) AppendCobsMember(out, member, CobsMemberText(record, member), true);
  if (!CobsMemberText(record, "tail_length").empty()) {
    AppendCobsMember(out, "tail_length", CobsMemberText(record, "tail_length"), true);
    AppendCobsMember(out, "tail_length_unit", CobsMemberText(record, "tail_length_unit"), false);
    AppendCobsMember(out, "tail_pa", CobsMemberText(record, "tail_pa"), true);
  }
  out += '}';
  return out;
}

std::string CobsToastText(const std::string& response, long status) {
  std::string text = response;
  if (text.empty()) {
    char line[64];
    std::snprintf(line, sizeof line, "Error: No response (code=[%ld])", status);
    text = line;
  }
  return PluginToastText(text);
}

CobsPostOutcome PostCobsRecord(const CobsRecord& record) {
  SETTINGS_COBS_OPTIONS options;
  LoadCOBSOptions(&options);
  const std::string url = options.url;
  const std::string token = options.useCustomToken != 0 ? std::string(options.token) : GetCobsServerDefaults().defaultToken;
  // The token goes over HTTPS only, never in a header it could break, and only when there is one.
  if (!IsHttpsEndpoint(url)) return {0, "Error: The COBS address must begin with \"https://\"; nothing was sent."};
  if (token.empty()) {
    return {0, "Error: No COBS authentication token is set (COBS Options...); nothing was sent."};
  }
  if (CobsTokenHasControlCharacter(token)) return {0, "Error: The COBS authentication token is not valid; nothing was sent."};
  platform::HttpOptions http;
  http.caFile = HttpsTrustFile();
  // The transfer ends within 5 s (3.5 s to connect), inside the submission's 8-s bound.
  http.timeoutSeconds = 5;
  http.connectTimeoutSeconds = 3.5;
  http.followRedirects = false;
  http.headers = {"Accept: application/json", "Authorization: Token " + token};
  const platform::HttpResult result =
      platform::HttpPostBody(url, BuildCobsBody(record), "application/json; charset=utf-8", http);
  // A transfer that ended without a whole answer (time-out, refused, certificate) has no status.
  if (!result.ok() && result.error.rfind("HTTP ", 0) != 0) return {0, ""};
  return {result.status, result.body};
}

void RegisterCobsSubmitFunctions(lua_State* L, int host, std::function<const PluginCobsContext&()> context) {
  host = lua_absindex(L, host);
  lua::SetFunction(L, host, "json_decode", [](lua_State* S) {
    const std::string text = lua::CheckString(S, 1);
    try {
      PushJsonValue(S, json::parse(text), 0);
    } catch (const json::exception& e) {
      throw std::runtime_error(std::string("json_decode: ") + e.what());
    }
    return 1;
  });
  lua::SetFunction(L, host, "get_cobs_defaults", [context](lua_State* S) {
    std::vector<std::pair<std::string, std::string>> fields = {{"obs_type", "C"}, {"submit_mode", "test"}};
    const PluginCobsContext& c = context();
    std::vector<std::pair<std::string, std::string>> more;
    if (c.defaults && c.defaults(&more)) fields.insert(fields.end(), more.begin(), more.end());
    lua_createtable(S, 0, static_cast<int>(fields.size()));
    for (const auto& [key, value] : fields) {
      lua_pushlstring(S, value.data(), value.size());
      lua_setfield(S, -2, key.c_str());
    }
    return 1;
  });
  lua::SetFunction(L, host, "cobs_submit", [context](lua_State* S) {
    if (!lua_istable(S, 1)) {
      SetCobsResult(S, false, "Unknown error.");
      return 1;
    }
    CobsRecord record;
    for (size_t i = 0; i < kCobsFieldCount; ++i) {
      lua_getfield(S, 1, kCobsFields[i].key);
      if (lua_type(S, -1) != LUA_TSTRING) {
        lua_pop(S, 1);
        SetCobsResult(S, false, std::string("Exception: Missing or invalid field: ") + kCobsFields[i].key);
        return 1;
      }
      size_t len = 0;
      const char* text = lua_tolstring(S, -1, &len);
      record[i].assign(text, len);
      lua_pop(S, 1);
    }
    const PluginCobsContext& c = context();
    if (!c.isSendToCobs) {
      SetCobsResult(S, false, "cobs_submit is only available to the \"Send to COBS\" plugin.");
      return 1;
    }
    auto toast = c.toast;
    platform::DispatchAsync([record, toast] {
      const CobsPostOutcome outcome = PostCobsRecord(record);
      if (toast) toast(CobsToastText(outcome.response, outcome.status));
    });
    SetCobsResult(S, true, "OK");
    return 1;
  });
}
