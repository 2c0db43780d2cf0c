#!/usr/bin/env python3
"""Lists the functions defined under src/ whose name nothing in src/ uses but a test does.

Such a function is a helper the program never reaches: either a join is missing, or it is kept for
the tests on purpose. Kept ones are named in the allowed list (tools/test_only_allowed.txt), one
"Name: reason" a line, Name as this script prints it; the check fails on any other one, and on a
listed entry that is no longer test-only, so that the list stays short.

A definition is a name in declarator position (after a type, not after ".", "->", "=", "return",
an operator, ...) followed by a parameter list and a body written in a .cpp file; a body written in
a header is an accessor or a forwarding call and is left out. A use is any other occurrence of the
name in the code of src/, comments and string literals left out. Not listed, by rule:
- constructors, destructors and operator overloads;
- names declared virtual, override or final anywhere in src/ (calls through a base class);
- names declared in a Qt slots section (reached through the meta-object system).
Arguments (all optional): the source folder, the tests folder and the allowed list.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP_BEFORE = {"return", "co_return", "co_yield", "else", "case", "new", "delete", "throw", "emit",
               "Q_EMIT", "and", "or", "not", "sizeof", "typeid", "decltype", "do", "goto"}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
                 "static_assert", "defined", "main", "noexcept", "alignas", "typeid", "assert"}
STRIP = re.compile(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                   re.S)
IDENT = re.compile(r"[A-Za-z_]\w*")
CALLABLE = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(?:\w+\s+)*?(\w+)(?:\s+final)?\s*(?::[^{;()]*)?\{")
SLOTS = re.compile(r"\b(?:public|private|protected)?\s*(?:slots|Q_SLOTS)\s*:")
ACCESS = re.compile(r"\b(?:public|private|protected|signals|Q_SIGNALS)\b\s*(?:slots|Q_SLOTS)?\s*:")
QUALIFIERS = re.compile(r"\s*(?:const|noexcept(?:\s*\([^()]*\))?|override|final|mutable|&&|&|"
                        r"->\s*[\w:<>,\s*&]+?(?=\s*[{;=]))")


def strip(text):
    """Blanks comments and string literals, keeping offsets and line breaks."""
    return STRIP.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def matching(code, at, open_c, close_c):
    depth = 0
    for k in range(at, len(code)):
        c = code[k]
        if c == open_c:
            depth += 1
        elif c == close_c:
            depth -= 1
            if depth == 0:
                return k
    return -1


def prev_nonspace(code, k):
    k -= 1
    while k >= 0 and code[k] in " \t\r\n":
        k -= 1
    return k


def word_start(code, k):
    """Start of the identifier that ends at k (k itself when code[k] is no word character)."""
    j = k
    while j >= 0 and (code[j].isalnum() or code[j] == "_"):
        j -= 1
    return j + 1


def qualifier_before(code, start):
    """"A::B" when the name at start is written A::B::name, else None."""
    parts = []
    k = prev_nonspace(code, start)
    while k >= 1 and code[k] == ":" and code[k - 1] == ":":
        k = prev_nonspace(code, k - 1)
        j = word_start(code, k)
        if j > k:
            break
        parts.append(code[j:k + 1])
        k = prev_nonspace(code, j)
    return "::".join(reversed(parts)) if parts else None


def in_declarator(code, start):
    """Whether the name at `start` stands where a declaration puts it (after a type), not in use."""
    k = prev_nonspace(code, start)
    # Walk back over a qualification "A::B::" to what stands before it.
    while k >= 1 and code[k] == ":" and code[k - 1] == ":":
        k = prev_nonspace(code, k - 1)
        if k >= 0 and code[k] == ">":
            k = matching_back(code, k)
            k = prev_nonspace(code, k)
        j = word_start(code, k)
        if j > k:
            return False
        k = prev_nonspace(code, j)
    if k < 0:
        return True
    c = code[k]
    if c in "*&>":
        # "Type* Name", "Type& Name", "vector<int> Name": the mark sits on the type; an operator
        # ("a * Name()", "a && Name()", "a > Name()", "p->Name()") stands apart from its left side.
        before = code[k - 1] if k > 0 else " "
        if c == "&" and before == "&":
            return False
        if c == ">" and before == "-":
            return False
        return before.isalnum() or before in "_>*&"
    if c == "~":
        return False
    if c.isalnum() or c == "_":
        return code[word_start(code, k):k + 1] not in SKIP_BEFORE
    return False


def matching_back(code, k):
    depth = 0
    while k >= 0:
        if code[k] == ">":
            depth += 1
        elif code[k] == "<":
            depth -= 1
            if depth == 0:
                return k
        k -= 1
    return 0


def after_params(code, close):
    """What follows a parameter list: '{' for a body, ';' for a declaration, else None; and the
    qualifier text in between."""
    k = close + 1
    quals = []
    while True:
        m = QUALIFIERS.match(code, k)
        if not m or m.end() == k:
            break
        quals.append(m.group(0))
        k = m.end()
    rest = code[k:k + 200].lstrip()
    tail = " ".join(quals)
    if rest.startswith("{"):
        return "{", tail
    if rest.startswith("try"):
        return "{", tail
    if rest.startswith(";") or re.match(r"=\s*(?:0|default|delete)\s*;", rest):
        return ";", tail
    return None, tail


class Source:
    def __init__(self, rel, code):
        self.rel = rel
        self.code = code
        self.classes = []   # (name, body start, body end)
        for m in CLASS_HEAD.finditer(code):
            end = matching(code, m.end() - 1, "{", "}")
            if end > 0:
                self.classes.append((m.group(1), m.end(), end))
        self.slot_spans = []
        for m in SLOTS.finditer(code):
            nxt = ACCESS.search(code, m.end())
            owner = [c for c in self.classes if c[1] <= m.start() < c[2]]
            end = owner[-1][2] if owner else len(code)
            self.slot_spans.append((m.end(), min(nxt.start(), end) if nxt else end))

    def class_at(self, offset):
        inner = None
        for name, start, end in self.classes:
            if start <= offset < end and (inner is None or start > inner[1]):
                inner = (name, start)
        return inner[0] if inner else None

    def line(self, offset):
        return self.code.count("\n", 0, offset) + 1


def read_tree(root, exts=(".h", ".cpp")):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for fname in sorted(filenames):
            if fname.endswith(exts):
                path = os.path.join(dirpath, fname)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, root).replace(os.sep, "/"), f.read()


def scan(src_root):
    """(definitions: name -> [(qualified, rel, line)], used names, excluded names)."""
    definitions = {}
    used = set()
    excluded = set()
    sources = [(rel, strip(text)) for rel, text in read_tree(src_root)]
    # Only names that stand before a parameter list somewhere can be functions.
    callable_names = set()
    for _, code in sources:
        callable_names.update(CALLABLE.findall(code))
    for rel, code in sources:
        src = Source(rel, code)
        for m in IDENT.finditer(code):
            name = m.group(0)
            if name not in callable_names:
                continue
            if not in_declarator(code, m.start()):
                used.add(name)
                continue
            k = m.end()
            while k < len(code) and code[k] in " \t\n":
                k += 1
            if k >= len(code) or code[k] != "(" or name in NOT_FUNCTIONS:
                continue
            close = matching(code, k, "(", ")")
            if close < 0:
                continue
            kind, quals = after_params(code, close)
            if kind is None:
                continue
            line_start = code.rfind("\n", 0, m.start()) + 1
            head = code[line_start:m.start()]
            if (re.search(r"\b(?:virtual|override|final)\b", quals + " " + head)
                    or name.startswith("operator") or head.rstrip().endswith("operator")
                    or any(s <= m.start() < e for s, e in src.slot_spans)):
                excluded.add(name)
                continue
            owner = qualifier_before(code, m.start()) or src.class_at(m.start())
            if owner and owner.split("::")[-1] == name:
                excluded.add(name)   # constructor
                continue
            if kind == "{" and rel.endswith(".cpp"):
                qualified = f"{owner}::{name}" if owner else name
                definitions.setdefault(name, []).append((qualified, rel, src.line(m.start())))
    return definitions, used, excluded


def test_names(tests_root):
    names = set()
    for _, text in read_tree(tests_root):
        names.update(IDENT.findall(strip(text)))
    return names


def read_allowed(path):
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, reason = line.partition(": ")  # "::" of a qualified name has no blank
            allowed[name.strip()] = (reason.strip(), number)
    return allowed


def main():
    src_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "src")
    tests_root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "tests")
    allowed_path = sys.argv[3] if len(sys.argv) > 3 else os.path.join(HERE, "test_only_allowed.txt")
    definitions, used, excluded = scan(src_root)
    in_tests = test_names(tests_root)
    allowed = read_allowed(allowed_path)
    found = []
    for name, defs in definitions.items():
        if name in used or name in excluded or name not in in_tests:
            continue
        for qualified, rel, line in defs:
            found.append((rel, line, qualified))
    faults = 0
    listed = set()
    for rel, line, qualified in sorted(found):
        if qualified in allowed:
            listed.add(qualified)
            reason, _ = allowed[qualified]
            if not reason:
                print(f"{rel}:{line}: {qualified} is listed without a reason")
                faults += 1
            continue
        print(f"{rel}:{line}: {qualified} is called by tests only")
        faults += 1
    for qualified, (_, number) in sorted(allowed.items(), key=lambda a: a[1][1]):
        if qualified not in listed:
            print(f"{os.path.basename(allowed_path)}:{number}: {qualified} is no longer test-only; "
                  "drop it from the list")
            faults += 1
    print(f"{faults} fault(s); {len(listed)} test-only function(s) kept by the allowed list")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
