#!/usr/bin/env python3
"""Checks that every source folder includes only its own floor and the floors below it.

The folders stand on each other in the order of FLOORS: a file in src/<folder>/ may include
headers of its own folder and of every folder listed before it, never of one listed after it.
Logic code (outside windows/ folders) includes no window header and no Qt header, and nothing
below the controller names the controller. Inside the controller, the answers to each subsystem sit
in a folder named after that subsystem (controller/viewer/, controller/review/, ...) beside
CAppCore's own files (controller/app_core/) and its windows: a host folder includes no other host
folder's files, since hosts talk through CAppCore or the subsystem's own interface. Prints every offending line and exits 1 when there
is one. The source folder may be given as the argument (default: the project's src/).
"""
import os
import re
import sys

# From the ground up; within a floor, the order the code needs.
FLOORS = [
    "platform",
    "core",
    "compute",
    "image",
    # the engines
    "ui", "astrometry", "processing", "photometry", "orbits", "satellites", "calculators",
    "tracking",
    # what combines engines
    "reports", "viewer", "review", "transforms", "lightcurve", "comets",
    # unattended runs, worker nodes, plug-ins
    "automation", "cluster", "plugin",
    "controller",
    "app",
]
# Folders built as programs of their own: they include only themselves.
STANDALONE = {"rawdecoder"}
# The controller's folders that are not host folders: CAppCore's own files and its windows.
CONTROLLER_CORE = {"app_core", "windows"}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]')
CONTROLLER_NAMES = re.compile(r'\bg_pAppCore\b|\bCAppCore\b')


def folder_of(path):
    parts = path.split("/")
    return parts[0] if len(parts) > 1 else None


def host_folder_of(path):
    """The host folder of a controller path (controller/<folder>/<file>), else None."""
    parts = path.split("/")
    if len(parts) > 2 and parts[0] == "controller" and parts[1] not in CONTROLLER_CORE:
        return parts[1]
    return None


def is_window_path(path):
    return "/windows/" in path or path.startswith(("platform/qt/", "app/"))


def check(src_root):
    rank = {name: i for i, name in enumerate(FLOORS)}
    faults = []
    unnamed = set()
    for dirpath, _, filenames in os.walk(src_root):
        for name in sorted(filenames):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src_root).replace(os.sep, "/")
            here = folder_of(rel)
            if here is None:
                continue
            window_code = is_window_path(rel)
            host_folder = host_folder_of(rel)
            if host_folder is not None and host_folder not in rank and host_folder not in unnamed:
                unnamed.add(host_folder)
                faults.append(f"src/controller/{host_folder}/: a host folder named after no subsystem")
            with open(full, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                where = f"src/{rel}:{number}"
                m = INCLUDE.match(line)
                if m:
                    quote, target = m.groups()
                    if quote == "<":
                        if not window_code and re.match(r"Q[A-Za-z]*(/|$)", target):
                            faults.append(f"{where}: logic code includes Qt header <{target}>")
                        continue
                    there = folder_of(target)
                    other_host = host_folder_of(target)
                    if host_folder is not None and other_host is not None and other_host != host_folder:
                        faults.append(f"{where}: controller/{host_folder}/ includes {target} of another host folder")
                        continue
                    if there is None or there == here:
                        if there == here and is_window_path(target) and not window_code:
                            faults.append(f"{where}: logic code includes window header {target}")
                        continue
                    if here in STANDALONE or there in STANDALONE:
                        faults.append(f"{where}: {here}/ and {there}/ are separate programs")
                        continue
                    if here not in rank or there not in rank:
                        faults.append(f"{where}: folder without a floor ({here} -> {there})")
                        continue
                    if rank[there] > rank[here]:
                        faults.append(f"{where}: {here}/ includes {target}, a floor above it")
                    elif is_window_path(target) and not window_code:
                        faults.append(f"{where}: logic code includes window header {target}")
                    continue
                if here not in ("controller", "app") and CONTROLLER_NAMES.search(line):
                    code = line.split("//", 1)[0]
                    if CONTROLLER_NAMES.search(code):
                        faults.append(f"{where}: {here}/ names the controller")
    return faults


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "src")
    faults = sorted(check(src_root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} floor fault(s); the order is: {' -> '.join(FLOORS)}", file=sys.stderr)
        return 1
    print("floors: every include stands on its own floor or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
