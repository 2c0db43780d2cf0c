#!/usr/bin/python3
"""Imports every module that the tests' Python reference scripts import, with Debian's python3.

Each imported name is followed down to the submodule (`from skyfield.data import mpc` imports
`skyfield.data.mpc`), so what that submodule loads in turn is loaded too. A module that cannot be
imported (also one that a package imports in turn, or only when called, as photutils does with
scipy) is named with the Debian package that provides it, and the check exits 1, so that a missing
install step of `./dev deps` shows on the developer's own machine.

Usage: check_python_modules.py [FOLDER]   scripts under FOLDER (default: the project's tests/)
"""
import ast
import importlib
import importlib.util
import os
import sys

# Debian packages of the top-level modules the references use or their packages load.
PACKAGES = {
    "astropy": "python3-astropy",
    "ccdproc": "python3-ccdproc",
    "crcmod": "python3-crcmod",
    "cv2": "python3-opencv",
    "drizzle": "python3-drizzle",
    "erfa": "python3-erfa",
    "numpy": "python3-numpy",
    "pandas": "python3-pandas",
    "photutils": "python3-photutils",
    "PIL": "python3-pil",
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


def modules_of(path):
    """The modules a script imports, anywhere in it: `import a.b` gives a.b; `from a.b import c`
    gives a.b and the candidate a.b.c, which is a module only when a.b is a package holding it."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), filename=path)
    modules, candidates = set(), set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            modules.update(alias.name for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            modules.add(node.module)
            candidates.update(f"{node.module}.{alias.name}" for alias in node.names if alias.name != "*")
    return modules, candidates


def import_candidate(name):
    """Imports name when its parent package holds a submodule of that name (else it is a class or
    function of the parent, which importing the parent already checked)."""
    parent = importlib.import_module(name.rpartition(".")[0])
    if hasattr(parent, "__path__") and importlib.util.find_spec(name) is not None:
        importlib.import_module(name)


def missing_packages(modules, candidates):
    """{Debian package: [modules that need it]} for every module or submodule that does not load."""
    missing = {}
    for name, load in [(m, importlib.import_module) for m in sorted(modules)] + \
                      [(c, import_candidate) for c in sorted(candidates - modules)]:
        try:
            load(name)
        except ModuleNotFoundError as e:
            root = (e.name or name).split(".")[0]
            needed_by = missing.setdefault(PACKAGES.get(root, f"the package providing '{root}'"), [])
            if name not in needed_by:
                needed_by.append(name)
    return missing


def check(folder, also=CALLED_AT_RUN_TIME):
    """Imports what the scripts under folder import, and the modules also; names each missing
    package on stderr and returns the exit status."""
    modules, candidates, scripts = set(also), set(), set()
    for dirpath, _, filenames in os.walk(folder):
        for name in filenames:
            if name.endswith(".py"):
                scripts.add(name[:-3])
                found, maybe = modules_of(os.path.join(dirpath, name))
                modules |= found
                candidates |= maybe
    # A reference script may import a sibling script's helpers: that is no package to install.
    local = {m for m in modules | candidates if m.split(".")[0] in scripts}
    missing = missing_packages(modules - local, candidates - local)
    for package, needed_by in sorted(missing.items()):
        print(f"dev deps --check: {package} is missing (needed by: {', '.join(needed_by)})", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "tests")))
