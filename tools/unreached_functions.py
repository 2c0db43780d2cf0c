#!/usr/bin/env python3
"""Lists the functions of src/ that the program never reaches, from what the linker keeps.

Give it a build configured to drop every unreferenced function at link time, for example
  cmake -S . -B build-gc -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
        -DNORVEX_BENCH=OFF -DCMAKE_CXX_FLAGS='-ffunction-sections -fdata-sections' \
        -DCMAKE_EXE_LINKER_FLAGS='-Wl,--gc-sections'
  cmake --build build-gc --target norvex
(-O0, so that no call is inlined away), then
  tools/unreached_functions.py build-gc
Every function body of the logic and window libraries (nm's text symbols, inline and template
bodies left out) that the norvex binary does not hold is listed: "test-only" when a test names it,
"dead" when nothing in src/ or tests/ names it, and otherwise as reached only from other unreached
functions. Constructors, destructors, thunks and lambdas are left out (a lambda
goes with the function it stands in). Exits 1 when a dead one is left or a test-only one is
missing from tools/test_only_allowed.txt.
"""
import glob
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_test_only  # noqa: E402


def text_symbols(path):
    out = subprocess.run(["nm", "-C", "--defined-only", path], capture_output=True, text=True, check=True).stdout
    symbols = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in ("T", "t"):
            symbols.add(parts[2])
    return symbols


def function_name(symbol):
    """"A::B::Name" of "A::B::Name(int) const"."""
    symbol = symbol.replace("(anonymous namespace)::", "").replace("[abi:cxx11]", "")
    depth = 0
    for k, c in enumerate(symbol):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            return symbol[:k]
    return symbol


def wanted(name):
    if "{lambda" in name or "thunk" in name or name.startswith("_GLOBAL__") or "operator" in name:
        return False
    plain = name
    while re.search(r"<[^<>]*>", plain):
        plain = re.sub(r"<[^<>]*>", "", plain)
    # A return type in front marks a template instance; std, Eigen and JSON bodies are the
    # libraries' own.
    if not plain or " " in plain.strip() or plain.startswith(("std::", "Eigen::", "nlohmann::", "__")):
        return False
    parts = plain.split("::")
    last = parts[-1]
    if last.startswith("~") or (len(parts) > 1 and parts[-2] == last):
        return False
    return True


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-gc")
    binary = os.path.join(build, "src", "app", "norvex")
    libraries = [p for p in sorted(glob.glob(os.path.join(build, "src", "**", "*.a"), recursive=True))
                 if "rawdecoder" not in os.path.basename(p)]
    kept = text_symbols(binary)
    unreached = {}
    for library in libraries:
        for symbol in text_symbols(library) - kept:
            name = function_name(symbol)
            if wanted(name):
                unreached.setdefault(name, set()).add(os.path.basename(library))
    in_tests = check_test_only.test_names(os.path.join(HERE, "..", "tests"))
    allowed = check_test_only.read_allowed(os.path.join(HERE, "test_only_allowed.txt"))
    named = check_test_only.scan(os.path.join(HERE, "..", "src"))[3]
    dead, test_only, unlisted, helpers = [], [], [], []
    for name in sorted(unreached):
        parts = name.split("::")
        listed = any("::".join(parts[k:]) in allowed for k in range(len(parts)))
        if parts[-1] in in_tests:
            test_only.append((name, listed))
            if not listed:
                unlisted.append(name)
        elif parts[-1] in named:
            helpers.append(name)
        else:
            dead.append(name)
    for name in dead:
        print(f"dead: {name}")
    for name, listed in test_only:
        print(f"test-only{'' if listed else ' (not on the allowed list)'}: {name}")
    for name in helpers:
        print(f"reached only from unreached functions: {name}")
    print(f"{len(dead) + len(test_only) + len(helpers)} unreached function(s): {len(dead)} named nowhere, "
          f"{len(test_only)} named by tests ({len(unlisted)} not on the allowed list), {len(helpers)} reached "
          "only from other unreached functions")
    return 1 if dead or unlisted else 0


if __name__ == "__main__":
    sys.exit(main())
