// The local orbit program's stand-in script.
#include "support/findorb_stand_in.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "orbits/settings_find_orb.h"
#include "support/file_bytes.h"

namespace testsupport {

namespace {

// The script finds its own folder through $0, so the small files the setters leave beside it steer
// the next call. The call is recorded before the sleep, so a test can read it while the program
// still runs. The block branch comes ahead of the case and exits, so a block replaces the default
// output of request kinds; with a block set, kind 400 for worker 3 copies it to "output_0003.dat".
// Kinds 500 and 600 pass it by.
constexpr const char* kFindOrbStandInScript = R"SH(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$#" "$1" "$2" "$3" "$4" "$(pwd)" > "$here/call_$2.txt"
if [ -f "$here/sleep.txt" ]; then sleep "$(cat "$here/sleep.txt")"; fi
if [ -f "$here/noise.txt" ]; then head -c "$(cat "$here/noise.txt")" /dev/zero | tr '\0' 'x'; fi
block="$here/block.dat"
if [ -f "$here/block_$1.dat" ]; then block="$here/block_$1.dat"; fi
if [ -f "$block" ] && [ "$1" != 500 ] && [ "$1" != 600 ]; then
  if [ -f "$4/toggled-indices.dat" ]; then cp "$4/toggled-indices.dat" "$here/toggled_$2.dat"; fi
  if [ -f "$4/requested-objects.dat" ]; then cp "$4/requested-objects.dat" "$here/objects_$2.dat"; fi
  cp "$block" "$4/$(printf 'output_%04d.dat' "$2")"
  if [ "$1" = 400 ]; then
    if [ -f "$here/given_elements.txt" ]; then cp "$here/given_elements.txt" "$4/elements.txt"; else printf 'elements\n' > "$4/elements.txt"; fi
    if [ -f "$here/mpc_fmt.flag" ]; then printf 'mpc lines\n' > "$4/mpc_fmt.txt"; fi
  fi
  exit 0
fi
case "$1" in
  500) exit "$(cat "$here/identifier.txt")" ;;
  600)
    if [ -f "$here/resids.txt" ]; then cp "$here/resids.txt" 000_resids.txt; fi
    if [ -f "$here/fit600.sh" ]; then . "$here/fit600.sh"; fi ;;
  400)
    printf 'orbit fit of %s' "$(cat "$4/observations.txt" 2>/dev/null)" > "$4/output_0000.dat"
    if [ -f "$here/mpc_fmt.flag" ]; then printf 'mpc lines\n' > "$4/mpc_fmt.txt"; fi
    printf 'elements\n' > "$4/elements.txt" ;;
  *) printf 'block %s of %s, kind %s' "$2" "$3" "$1" > "$4/$(printf 'output_%04d.dat' "$2")" ;;
esac
exit 0
)SH";

}  // namespace

// The script has to exist before its mode can be set, and it needs the execute bit to be started.
// The identifier is written here because kind 500 reads its file on every call.
FindOrbStandIn::FindOrbStandIn() {
  WriteBinaryFile(ProgramPath(), kFindOrbStandInScript);
  std::filesystem::permissions(ProgramPath(), std::filesystem::perms::owner_all);
  SetIdentifier(175);
}

// Kind 500 hands this number back as an exit status, which carries eight bits, so it has to stay
// within 0 to 255.
void FindOrbStandIn::SetIdentifier(int identifier) {
  WriteBinaryFile(dir_ / "identifier.txt", std::to_string(identifier));
}

void FindOrbStandIn::SetSleepSeconds(int seconds) { WriteBinaryFile(dir_ / "sleep.txt", std::to_string(seconds)); }

void FindOrbStandIn::SetOutputBytes(int bytes) { WriteBinaryFile(dir_ / "noise.txt", std::to_string(bytes)); }

void FindOrbStandIn::SetResiduals(const std::string& text) { WriteBinaryFile(dir_ / "resids.txt", text); }

// The script tests only whether the flag file exists, so clearing the flag means removing the
// file; removing one that is not there does no harm.
void FindOrbStandIn::SetWritesMpcFmt(bool writes) {
  if (writes) {
    WriteBinaryFile(dir_ / "mpc_fmt.flag", "1");
  } else {
    std::filesystem::remove(dir_ / "mpc_fmt.flag");
  }
}

// Read only in the script's block branch; without a block, kind 400 writes its fixed line instead.
void FindOrbStandIn::SetElements(const std::string& text) { WriteBinaryFile(dir_ / "given_elements.txt", text); }
// Runs after the residual text is copied, so it may replace or extend "000_resids.txt".
void FindOrbStandIn::SetFitScript(const std::string& shellText) { WriteBinaryFile(dir_ / "fit600.sh", shellText); }

// An empty string still counts as a block, because the script checks that the file exists and not
// its size.
void FindOrbStandIn::SetBlock(const std::string& bytes) { WriteBinaryFile(dir_ / "block.dat", bytes); }

// Kind 400 goes to "block_400.dat", which the script prefers to "block.dat"; it works without
// SetBlock too.
void FindOrbStandIn::SetBlockForKind(int kind, const std::string& bytes) {
  WriteBinaryFile(dir_ / ("block_" + std::to_string(kind) + ".dat"), bytes);
}

// Received("toggled", 2) reads "toggled_2.dat". Copies are made only in the block branch, so a
// block must be set first.
std::string FindOrbStandIn::Received(const std::string& name, int worker) const {
  std::ifstream in(dir_ / (name + "_" + std::to_string(worker) + ".dat"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FindOrbStandIn::Call(int worker) const {
  std::vector<std::string> lines;
  std::ifstream in(dir_ / ("call_" + std::to_string(worker) + ".txt"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StoreFindOrbSettings(int32_t mode, const std::string& path) {
  SETTINGS_FIND_ORB settings;
  SetFindOrbDefaults(&settings);
  settings.mode = mode;
  // A path longer than the field is cut to fit with its terminator.
  std::snprintf(settings.path, sizeof settings.path, "%s", path.c_str());
  return WriteFindOrbSettings(settings);
}

}  // namespace testsupport
