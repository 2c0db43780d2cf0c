// Reading, writing and editing the list of observatory profiles.
#include "core/observatory_list.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>
#include <variant>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/tagged_text.h"

namespace {

// Longest content of a top-level element (a whole profile block) and longest value of an element
// inside a block, both as the user's text (before escaping); longer ones are skipped.
constexpr size_t kMaxBlockLength = 16383;
constexpr size_t kMaxValueLength = 1023;

using Text100 = char[100];
using Text256 = char[256];
// An empty type of its own, because camera_type is an int and a plain member pointer would select
// the number handling in WriteField and ReadField.
struct CameraTypeField {};  // stored as "CCD" or "CMOS"
using FieldRef = std::variant<int OBSERVATORY_INFO::*, double OBSERVATORY_INFO::*, bool OBSERVATORY_INFO::*,
                              Text100 OBSERVATORY_INFO::*, Text256 OBSERVATORY_INFO::*, CameraTypeField>;

// One row ties an element name to its member, and both writing and reading go through the table.
// Renaming an element makes ParseProfile ignore the old name in existing files.
struct StoredField {
  const char* name;
  FieldRef field;
};

// The elements of a profile block, in the order they are written.
const StoredField kStoredFields[] = {
    {"unique_id", &OBSERVATORY_INFO::unique_id},
    {"label", &OBSERVATORY_INFO::label},
    {"name", &OBSERVATORY_INFO::name},
    {"observatory_status", &OBSERVATORY_INFO::observatory_status},
    {"mpc_code", &OBSERVATORY_INFO::mpc_code},
    {"telescope_design", &OBSERVATORY_INFO::telescope_design},
    {"telescope_focal_ratio", &OBSERVATORY_INFO::telescope_focal_ratio},
    {"telescope_aperture", &OBSERVATORY_INFO::telescope_aperture},
    {"camera_readout_noise", &OBSERVATORY_INFO::camera_readout_noise},
    {"camera_thermal_noise", &OBSERVATORY_INFO::camera_thermal_noise},
    {"camera_gain", &OBSERVATORY_INFO::camera_gain},
    {"camera_type", CameraTypeField{}},
    {"date_obs_reference", &OBSERVATORY_INFO::date_obs_reference},
    {"date_obs_precision", &OBSERVATORY_INFO::date_obs_precision},
    {"enable_date_obs_offset", &OBSERVATORY_INFO::enable_date_obs_offset},
    {"date_obs_offset", &OBSERVATORY_INFO::date_obs_offset},
    {"enable_rms_time", &OBSERVATORY_INFO::enable_rms_time},
    {"rms_time", &OBSERVATORY_INFO::rms_time},
    {"enable_unc_time", &OBSERVATORY_INFO::enable_unc_time},
    {"unc_time", &OBSERVATORY_INFO::unc_time},
    {"apply_qfactor", &OBSERVATORY_INFO::apply_qfactor},
    {"value_qfactor", &OBSERVATORY_INFO::value_qfactor},
    {"override_bscale", &OBSERVATORY_INFO::override_bscale},
    {"value_bscale", &OBSERVATORY_INFO::value_bscale},
    {"override_bzero", &OBSERVATORY_INFO::override_bzero},
    {"value_bzero", &OBSERVATORY_INFO::value_bzero},
    {"position_precision", &OBSERVATORY_INFO::position_precision},
    {"magnitude_precision", &OBSERVATORY_INFO::magnitude_precision},
    {"state_lat_north", &OBSERVATORY_INFO::state_lat_north},
    {"state_lon_east", &OBSERVATORY_INFO::state_lon_east},
    {"latitude", &OBSERVATORY_INFO::latitude},
    {"longitude", &OBSERVATORY_INFO::longitude},
    {"height_in_meters", &OBSERVATORY_INFO::height_in_meters},
};

// Joins several lambdas into one visitor by inheriting their call operators; std::visit then picks
// the lambda by the type the variant holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The int, bool and double lambdas win over the generic one, which is left with the two text
// sizes. Texts are escaped because they are free input that could contain markup of the file.
void WriteField(std::string& out, const OBSERVATORY_INFO& info, const StoredField& f) {
  std::visit(Overloaded{
                 [&](int OBSERVATORY_INFO::*m) { WriteTagInt(out, f.name, info.*m); },
                 [&](bool OBSERVATORY_INFO::*m) { WriteTagInt(out, f.name, info.*m ? 1 : 0); },
                 [&](double OBSERVATORY_INFO::*m) { WriteTagDouble(out, f.name, info.*m); },
                 [&](auto OBSERVATORY_INFO::*m) { WriteTagText(out, f.name, EscapeTagText(info.*m).c_str()); },
                 [&](CameraTypeField) {
                   // Any other camera type writes no element, and reading such a block back leaves
                   // the CCD default of InitObservatoryInfo.
                   if (info.camera_type == OBS_CAMERA_CCD) WriteTagText(out, f.name, "CCD");
                   if (info.camera_type == OBS_CAMERA_CMOS) WriteTagText(out, f.name, "CMOS");
                 },
             },
             f.field);
}

bool IsCmos(const std::string& text) {
  // The length test comes first because std::equal reads as many characters of "CMOS" as the text
  // has. The cast is needed since toupper is undefined for negative char values.
  return text.size() == 4 && std::equal(text.begin(), text.end(), "CMOS", [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// Lenient by type: a double that does not parse becomes 0, any nonzero number is true, and a
// camera text other than "CMOS" in any case means CCD.
void ReadField(OBSERVATORY_INFO& info, const StoredField& f, const std::string& value) {
  std::visit(Overloaded{
                 [&](int OBSERVATORY_INFO::*m) { info.*m = ReadTagInt(value.c_str()); },
                 [&](bool OBSERVATORY_INFO::*m) { info.*m = ReadTagInt(value.c_str()) != 0; },
                 [&](double OBSERVATORY_INFO::*m) { info.*m = std::strtod(value.c_str(), nullptr); },
                 [&](auto OBSERVATORY_INFO::*m) {
                   // The generic lambda is compiled once per array type, so sizeof yields 100 or
                   // 256 and longer text is cut to the field.
                   CopyTextBounded(info.*m, value.c_str(), static_cast<int>(sizeof(info.*m)));
                 },
                 [&](CameraTypeField) { info.camera_type = IsCmos(value) ? OBS_CAMERA_CMOS : OBS_CAMERA_CCD; },
             },
             f.field);
}

// Walks the elements of a text one after the other (see ExtractTagValue).
class ElementReader {
 public:
  // The cursor points into the caller's string, which must therefore outlive the reader and stay
  // unchanged while it is in use.
  explicit ElementReader(const std::string& text) : cursor_(text.c_str()), value_(text.size() + 1) {}

  // The next element's name and content as stored; false when no complete element follows.
  bool Next(std::string& tag, std::string& content) {
    char name[256];
    if (!ExtractTagValue(&cursor_, name, value_.data(), static_cast<int>(value_.size() - 1))) return false;
    // Copied out because name is local and the next call overwrites value_.
    tag = name;
    content = value_.data();
    return true;
  }

 private:
  const char* cursor_;
  std::vector<char> value_;  // as long as the whole text, so no element is cut
};

void ParseProfile(const std::string& block, OBSERVATORY_INFO& info) {
  // Defaults come first, so an element that is absent or too long keeps its default. Elements may
  // come in any order, unknown ones are ignored, and of a repeated one the last wins.
  InitObservatoryInfo(info);
  ElementReader reader(block);
  std::string tag;
  std::string content;
  while (reader.Next(tag, content)) {
    // Unescaped before it is measured, so the limit counts the characters the user typed and not
    // the longer escaped form.
    const std::string value = UnescapeTagText(content);
    if (value.size() > kMaxValueLength) continue;
    for (const StoredField& f : kStoredFields) {
      if (tag == f.name) ReadField(info, f, value);
    }
  }
}

}  // namespace

void ClearObservatoryList(SETTINGS_OBSERVATORY& list) {
  list.profiles.clear();
  // -1 cannot collide with an identity from AddObservatoryToList, which starts at
  // kFirstObservatoryId.
  list.active_observatory = -1;
  list.next_unique_id = kFirstObservatoryId;
}

std::string ObservatoryListPath() {
  std::string path;
  GetAppDataFilePath(kObservatoryListFileName, path);
  return path;
}

bool LoadObservatoryList(SETTINGS_OBSERVATORY& list) {
  // Cleared before the read so that a failed read leaves no old profiles; ParseObservatoryList
  // clears again for callers that hand it text directly.
  ClearObservatoryList(list);
  std::string text;
  if (!ReadTextFile(ObservatoryListPath(), text)) return false;
  return ParseObservatoryList(text, list);
}

bool SaveObservatoryList(const SETTINGS_OBSERVATORY& list) {
  // The complete text is built in memory before the file is touched, and it must live until the
  // write returns because the span only refers to it.
  const std::string text = FormatObservatoryList(list);
  return WriteFileAtomic(ObservatoryListPath(),
                         std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string FormatObservatoryList(const SETTINGS_OBSERVATORY& list) {
  std::string out;
  WriteTagInt(out, "version", kObservatoryListVersion);
  WriteTagInt(out, "active_observatory", list.active_observatory);
  WriteTagInt(out, "next_unique_id", list.next_unique_id);
  for (const auto& profile : list.profiles) WriteObservatoryProfile(out, *profile);
  return out;
}

void WriteObservatoryProfile(std::string& out, const OBSERVATORY_INFO& info) {
  out += "<observatory>\r\n";
  for (const StoredField& f : kStoredFields) WriteField(out, info, f);
  out += "</observatory>\r\n";
}

bool ParseObservatoryList(std::string_view text, SETTINGS_OBSERVATORY& list) {
  ClearObservatoryList(list);
  const std::string whole(text);  // the readers need a terminated text
  const char* cursor = whole.c_str();
  std::string version;
  // The version is searched for ahead of everything else, so a file of another version adds
  // nothing to the list.
  if (!ExtractBetween(&cursor, "<version>", "</version>", &version, false) ||
      ReadTagInt(version.c_str()) != kObservatoryListVersion) {
    return false;
  }
  // Starts again at the beginning of the text, not at cursor; the version element then comes by
  // once more and matches no branch.
  ElementReader reader(whole);
  std::string tag;
  std::string content;
  while (reader.Next(tag, content)) {
    if (content.size() > kMaxBlockLength) continue;
    if (tag == "observatory") {
      // Skips the block instead of ending the loop, so identities that follow the surplus blocks
      // are still read.
      if (list.profiles.size() >= kMaxObservatoryProfiles) continue;
      // Each profile has its own heap object, so its address stays the same when the vector grows
      // or is reordered.
      auto profile = std::make_unique<OBSERVATORY_INFO>();
      ParseProfile(content, *profile);
      list.profiles.push_back(std::move(profile));
    } else if (tag == "active_observatory") {
      list.active_observatory = ReadTagInt(content.c_str());
    } else if (tag == "next_unique_id") {
      // Taken as it stands; AddObservatoryToList raises a value that is too low when it is next
      // needed.
      list.next_unique_id = ReadTagInt(content.c_str());
    }
  }
  return true;
}

// The list keeps ownership: the result is valid until that profile is removed or the list is
// cleared.
OBSERVATORY_INFO* FindObservatoryById(SETTINGS_OBSERVATORY& list, int id) {
  for (const auto& profile : list.profiles) {
    if (profile->unique_id == id) return profile.get();
  }
  return nullptr;
}

void ClearObservatoryMarks(SETTINGS_OBSERVATORY& list) {
  for (const auto& profile : list.profiles) profile->marked = false;
}

void MoveObservatoryInList(SETTINGS_OBSERVATORY& list, const OBSERVATORY_INFO* profile, bool up) {
  auto& v = list.profiles;
  const auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == profile; });
  if (it == v.end()) return;
  if (up) {
    if (it == v.begin()) {
      // Rotating keeps the order of the others: A B C becomes B C A, where swapping the ends would
      // give C B A. With a single profile it changes nothing.
      std::rotate(v.begin(), v.begin() + 1, v.end());
    } else {
      std::iter_swap(it, it - 1);
    }
  } else {
    if (it + 1 == v.end()) {
      // The mirror case: A B C becomes C A B.
      std::rotate(v.begin(), v.end() - 1, v.end());
    } else {
      std::iter_swap(it, it + 1);
    }
  }
}

OBSERVATORY_INFO* AddObservatoryToList(SETTINGS_OBSERVATORY& list, const OBSERVATORY_INFO& info) {
  // A hand-edited file may hold a next identity that is already taken or below the first one;
  // the new profile then takes the identity after the highest in use.
  int64_t id = std::max(list.next_unique_id, kFirstObservatoryId);
  // With next identity 1002 and profiles 1000 and 1005 the new one gets 1006, and 1007 is stored
  // as next. The sum is 64-bit so that an identity of INT_MAX does not overflow.
  for (const auto& profile : list.profiles) id = std::max<int64_t>(id, int64_t{profile->unique_id} + 1);
  // INT_MAX itself is refused too, because id + 1 must still fit the int next_unique_id.
  if (id >= INT_MAX) return nullptr;
  auto profile = std::make_unique<OBSERVATORY_INFO>(info);
  profile->unique_id = static_cast<int>(id);
  list.next_unique_id = static_cast<int>(id + 1);
  list.profiles.push_back(std::move(profile));
  // Taken from the list, since the local owner is empty after the move.
  return list.profiles.back().get();
}

void RemoveMarkedObservatories(SETTINGS_OBSERVATORY& list) {
  bool activeRemoved = false;
  const OBSERVATORY_INFO* lastUnmarked = nullptr;        // the latest unmarked profile passed so far
  const OBSERVATORY_INFO* beforeLastRemoved = nullptr;   // the nearest one before the last removed
  std::vector<std::unique_ptr<OBSERVATORY_INFO>> kept;
  for (auto& profile : list.profiles) {
    if (!profile->marked) {
      // The raw pointer is taken before the move, which leaves this owner null.
      lastUnmarked = profile.get();
      kept.push_back(std::move(profile));
      continue;
    }
    if (profile->unique_id == list.active_observatory) activeRemoved = true;
    // Overwritten at each removal, so the last one decides. With B and D marked in A B C D E and B
    // active, C becomes active; with just A marked it stays null and the first one left is used.
    beforeLastRemoved = lastUnmarked;
  }
  list.profiles = std::move(kept);  // moving the owners keeps the profiles at their addresses
  // The active profile is known by identity and not by row, so deleting others needs no
  // adjustment.
  if (!activeRemoved) return;
  if (beforeLastRemoved) {
    list.active_observatory = beforeLastRemoved->unique_id;
  } else {
    list.active_observatory = list.profiles.empty() ? -1 : list.profiles.front()->unique_id;
  }
}
