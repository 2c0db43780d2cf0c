#!/usr/bin/env python3
"""Runs the README's command-line first steps as written and checks the files the README says they write.

The commands are the first fenced block under the heading "### On the command line"; the files are
the names in backticks before the first ": " of each item of the list after that block, up to the
next heading.
The block runs under bash (-e, -u) from the source folder, with its own temporary folder for
mktemp, and must end with status 0; its output must name every file of the list. A build folder
other than the source folder's build/ stands in for "./build/" in the commands.
Usage: check_readme_commands.py SOURCE_DIR BUILD_DIR
"""
import fnmatch
import os
import re
import subprocess
import sys
import tempfile

HEADING = "### On the command line"


def read_section(readme):
    """The command block and the names the list after it opens its items with."""
    lines = open(readme, encoding="utf-8").read().split("\n")
    try:
        at = lines.index(HEADING)
    except ValueError:
        sys.exit(f"{readme}: no heading '{HEADING}'")
    block, names = [], []
    i = at + 1
    while i < len(lines) and not lines[i].startswith("```"):
        i += 1
    i += 1
    while i < len(lines) and not lines[i].startswith("```"):
        block.append(lines[i])
        i += 1
    for line in lines[i + 1:]:
        if line.startswith("#"):
            break
        if line.startswith("- `"):
            head = line.split("`: ")[0] + "`"
            names += [name.rstrip("/") for name in re.findall(r"`([^`]+)`", head)]
    if not block:
        sys.exit(f"{readme}: no command block under '{HEADING}'")
    if not names:
        sys.exit(f"{readme}: no list of written files after the command block")
    return "\n".join(block) + "\n", names


def main():
    source, build = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    commands, names = read_section(os.path.join(source, "README.md"))
    if build != os.path.join(source, "build"):
        commands = commands.replace("./build/", build + "/")
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, TMPDIR=tmp)
        run = subprocess.run(["bash", "-eu", "-c", commands], cwd=source, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout)
    if run.returncode != 0:
        sys.exit(f"the README's commands ended with status {run.returncode}")
    listed = [line.strip() for line in run.stdout.split("\n") if line.strip() and not line.endswith(":")]
    missing = [name for name in names if not any(fnmatch.fnmatch(entry, name) for entry in listed)]
    if missing:
        sys.exit("the README names files the run did not write: " + ", ".join(missing))
    print(f"README commands: status 0, all {len(names)} named files written")


if __name__ == "__main__":
    main()
