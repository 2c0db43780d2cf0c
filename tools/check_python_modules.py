#!/usr/bin/python3
"""Imports every module that the tests' Python reference scripts import, with Debian's python3.

A module that cannot be imported (also one that a package imports in turn, or only when called,
as photutils does with scipy) is named with the Debian package that provides it, and the check exits 1, so that a missing
install step of `./dev deps` shows on the developer's own machine.
"""
import importlib
import os
import re
import sys

# Debian packages of the top-level modules the references use.
PACKAGES = {
    "astropy": "python3-astropy",
    "ccdproc": "python3-ccdproc",
    "crcmod": "python3-crcmod",
    "cv2": "python3-opencv",
    "drizzle": "python3-drizzle",
    "erfa": "python3-erfa",
    "numpy": "python3-numpy",
    "photutils": "python3-photutils",
    "reproject": "python3-reproject",
    "scipy": "python3-scipy",
    "sep": "python3-sep",
    "sgp4": "python3-sgp4",
    "skimage": "python3-skimage",
    "skyfield": "python3-skyfield",
}

# Modules that the references' packages import only when a function runs (photutils' centroid fit
# and star finder call scipy), so importing the references' own modules does not reach them.
CALLED_AT_RUN_TIME = ["scipy.ndimage", "scipy.optimize"]

IMPORT = re.compile(r"^\s*(?:from\s+([\w.]+)\s+import|import\s+([\w.]+(?:\s*(?:as\s+\w+)?\s*,\s*[\w.]+)*))")


def modules_of(path):
    found = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = IMPORT.match(line)
            if not m:
                continue
            if m.group(1):
                found.add(m.group(1))
            else:
                for part in m.group(2).split(","):
                    found.add(part.split()[0])
    return found


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    modules = set(CALLED_AT_RUN_TIME)
    for dirpath, _, filenames in os.walk(os.path.join(top, "tests")):
        for name in filenames:
            if name.endswith(".py"):
                modules |= modules_of(os.path.join(dirpath, name))
    missing = {}
    for module in sorted(modules):
        try:
            importlib.import_module(module)
        except ModuleNotFoundError as e:
            root = (e.name or module).split(".")[0]
            missing.setdefault(PACKAGES.get(root, f"the package providing '{root}'"), []).append(module)
    for package, needed_by in sorted(missing.items()):
        print(f"dev deps --check: {package} is missing (needed by: {', '.join(needed_by)})", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
