#!/usr/bin/python3
"""Tests of check_python_modules.py over small script trees written by each test, with a stand-in
package whose submodule loads a module that is hidden from the import system."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import textwrap
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_python_modules as checker  # noqa: E402

# A package like skyfield: its data package loads nothing, its mpc submodule loads pandas.
STAND_IN = {
    "fakesky/__init__.py": "",
    "fakesky/api.py": "",
    "fakesky/data/__init__.py": "def load_rows():\n    pass\n",
    "fakesky/data/mpc.py": "import pandas\n",
}


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


class CheckPythonModulesTest(unittest.TestCase):
    def run_check(self, scripts, hidden=("pandas",)):
        """Exit status and stderr of the check over the given scripts, with the stand-in package
        importable and the hidden modules not."""
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(os.path.join(tmp, "lib"), STAND_IN)
            write_tree(os.path.join(tmp, "tests"), scripts)
            err = io.StringIO()
            for name in hidden:
                sys.modules[name] = None
            try:
                with mock.patch.object(sys, "path", [os.path.join(tmp, "lib")] + sys.path), \
                        contextlib.redirect_stderr(err):
                    status = checker.check(os.path.join(tmp, "tests"), also=[])
            finally:
                for name in list(sys.modules):
                    if name in hidden or name.split(".")[0] == "fakesky":
                        del sys.modules[name]
        return status, err.getvalue()

    def test_cases(self):
        pandas_missing = "dev deps --check: python3-pandas is missing (needed by: fakesky.data.mpc)\n"
        cases = [
            # The submodule named by a from-import is loaded, and what it loads maps to its package.
            ("from-import of a submodule", {"ref.py": "from fakesky.data import mpc\n"}, 1, pandas_missing),
            ("inside a branch, among other names", {"a/ref.py": """\
                import sys
                if sys.argv[1] == "place":
                    from fakesky.data import load_rows, mpc as m
                """}, 1, pandas_missing),
            ("dotted import of the submodule", {"ref.py": "import fakesky.data.mpc\n"}, 1, pandas_missing),
            # A function of a package and a class of a plain module are not taken for submodules.
            ("function, class and star", {"ref.py": """\
                from fakesky.data import load_rows
                from fakesky.data import *
                from email.policy import HTTP
                import fakesky.api as api, os
                """}, 0, ""),
            # A sibling script's helpers are imported from the script itself, not from a package.
            ("sibling script", {"a/helpers.py": "import fakesky.api\n",
                                "a/ref.py": "from helpers import flux\nimport helpers\n"}, 0, ""),
            ("unknown top-level module", {"ref.py": "import norvex_no_such_module\n"}, 1,
             "dev deps --check: the package providing 'norvex_no_such_module' is missing "
             "(needed by: norvex_no_such_module)\n"),
        ]
        for name, scripts, status, stderr in cases:
            with self.subTest(name):
                self.assertEqual(self.run_check(scripts), (status, stderr))

    def test_pandas_is_found_missing_through_skyfield_itself(self):
        if importlib.util.find_spec("skyfield") is None:
            self.skipTest("python3-skyfield is not installed")
        status, err = self.run_check({"ref.py": "from skyfield.data import mpc\n"})
        self.assertEqual(status, 1)
        self.assertIn("python3-pandas is missing (needed by: skyfield.data.mpc)", err)


if __name__ == "__main__":
    unittest.main()
