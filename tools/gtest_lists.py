#!/usr/bin/env python3
"""Lists the GoogleTest names of a build's test programs, and compares two such lists.

  gtest_lists.py list BUILD_DIR OUT_FILE   writes one "program Suite.Name" line per test, sorted
  gtest_lists.py compare BEFORE AFTER      names the tests of BEFORE missing from AFTER (exit 1 if any)
                                           and those AFTER added

A change to the build or to how tests run must not lose a test: list both builds before the change,
list them again after it, and compare.
"""
import os
import pathlib
import subprocess
import sys


def list_program(program: pathlib.Path) -> list[str]:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
    out = subprocess.run([str(program), "--gtest_list_tests"], env=env, check=True,
                         capture_output=True, text=True).stdout
    names, suite = [], None
    for line in out.splitlines():
        text = line.split("#", 1)[0].rstrip()
        if not text:
            continue
        if not line.startswith(" "):
            suite = text
        elif suite is not None:
            names.append(f"{program.name} {suite}{text.strip()}")
    return names


def list_build(build_dir: str, out_file: str) -> int:
    programs = sorted(p for p in pathlib.Path(build_dir, "tests").glob("test_*")
                      if p.is_file() and os.access(p, os.X_OK))
    if not programs:
        print(f"gtest_lists: no test programs in {build_dir}/tests", file=sys.stderr)
        return 1
    names = sorted(n for p in programs for n in list_program(p))
    pathlib.Path(out_file).write_text("".join(n + "\n" for n in names))
    print(f"gtest_lists: {len(names)} tests in {len(programs)} programs -> {out_file}")
    return 0


def compare(before_file: str, after_file: str) -> int:
    before = set(pathlib.Path(before_file).read_text().splitlines())
    after = set(pathlib.Path(after_file).read_text().splitlines())
    lost, added = sorted(before - after), sorted(after - before)
    for name in lost:
        print(f"lost:  {name}")
    for name in added:
        print(f"added: {name}")
    print(f"gtest_lists: {len(before)} before, {len(after)} after, {len(lost)} lost, {len(added)} added")
    return 1 if lost else 0


def main(argv: list[str]) -> int:
    if len(argv) == 4 and argv[1] == "list":
        return list_build(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
