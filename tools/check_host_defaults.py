#!/usr/bin/env python3
"""Lists the host-interface calls that keep a default body and that the program does not answer.

A host interface is a class declared in a src/**/*_host.h file. Each of its virtual calls with a
body (inline or in a .cpp) is a default. The program answers a call when a class of src/controller/
that derives from the interface, directly or through other classes, overrides it; an interface
that no controller class implements is answered by its implementers elsewhere under src/. A default
that stays unanswered must say why in the comment just above it, starting a line with the marker
"default-by-design:" (for example "nothing happens without a viewer"). Prints each unanswered
call, marks the marked ones as kept, and exits 1 when an unmarked one is left. The source folder
may be given as the argument (default: the project's src/).
"""
import os
import re
import sys

MARKER = "default-by-design:"
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*([^{;]*))?\{")


def strip_comments(text):
    """Blanks out comments and string literals, keeping every offset and line break."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] == '"' or text[i] == "'":
            quote = text[i]
            j = i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(quote + " " * (min(j, n) - i - 1) + (quote if j < n else ""))
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def matching_brace(code, open_at):
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == "{":
            depth += 1
        elif code[k] == "}":
            depth -= 1
            if depth == 0:
                return k
    return len(code)


def classes_of(code):
    """(name, bases, body start, body end) of every class defined in the code."""
    found = []
    for m in CLASS_HEAD.finditer(code):
        bases = []
        if m.group(2):
            for base in m.group(2).split(","):
                words = re.findall(r"[\w:]+", base)
                if words:
                    bases.append(words[-1].split("::")[-1])
        open_at = m.end() - 1
        found.append((m.group(1), bases, open_at + 1, matching_brace(code, open_at)))
    return found


def virtual_calls(code, start, end):
    """(name, kind, offset) of each virtual call of a class body; kind 'pure', 'default' or 'override'."""
    calls = []
    for m in re.finditer(r"\bvirtual\b", code[start:end]):
        k = start + m.end()
        paren = angle = 0
        name = None
        while k < end:
            c = code[k]
            if c == "<":
                angle += 1
            elif c == ">" and angle > 0:
                angle -= 1
            elif c == "(" and angle == 0:
                if paren == 0 and name is None:
                    words = re.findall(r"~?\w+", code[start + m.end():k])
                    name = words[-1] if words else None
                paren += 1
            elif c == ")" and angle == 0:
                paren -= 1
            elif paren == 0 and angle == 0 and c in ";{":
                break
            k += 1
        tail = code[start + m.end():k]
        if name is None or name.startswith("~"):
            continue
        after_params = tail[tail.rfind(")") + 1:]
        if re.search(r"=\s*0\s*$", after_params):
            kind = "pure"
        elif re.search(r"=\s*delete\s*$", after_params):
            continue
        else:
            kind = "default"
        calls.append((name, kind, start + m.start()))
    return calls


def overrides(code, start, end):
    names = set()
    for m in re.finditer(r"(\w+)\s*\([^;{]*?\)[^;{()]*\boverride\b", code[start:end], re.S):
        names.add(m.group(1))
    return names


def comment_above(text, offset):
    """The comment lines right above the line holding offset."""
    lines = text[:offset].split("\n")
    block = []
    for line in reversed(lines[:-1]):
        stripped = line.strip()
        if not stripped.startswith("//"):
            break
        block.append(stripped[2:].strip())
    return list(reversed(block))


def scan(src_root):
    interfaces = {}   # name -> (path, text, [(call, kind, offset)])
    classes = {}      # name -> [(path, bases, override names)]
    for dirpath, _, filenames in os.walk(src_root):
        for fname in sorted(filenames):
            if not fname.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, fname)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            code = strip_comments(text)
            for name, bases, start, end in classes_of(code):
                classes.setdefault(name, []).append((rel, bases, overrides(code, start, end)))
                if fname.endswith("_host.h"):
                    calls = virtual_calls(code, start, end)
                    if calls:
                        interfaces[name] = (rel, text, calls)
    return interfaces, classes


def implementers(interface, classes):
    """Every class deriving from the interface, directly or through others: (name, path, overrides)."""
    found, frontier = [], {interface}
    seen = set()
    while frontier:
        nxt = set()
        for name, defs in classes.items():
            for rel, bases, names in defs:
                if any(b in frontier for b in bases) and (name, rel) not in seen:
                    seen.add((name, rel))
                    found.append((name, rel, names))
                    nxt.add(name)
        frontier = nxt
    return found


def check(src_root):
    interfaces, classes = scan(src_root)
    unanswered = []
    for interface, (rel, text, calls) in sorted(interfaces.items()):
        impls = implementers(interface, classes)
        program = [i for i in impls if i[1].startswith("controller/")] or impls
        answered = set().union(*(names for _, _, names in program)) if program else set()
        for call, kind, offset in calls:
            if kind != "default" or call in answered:
                continue
            line = text.count("\n", 0, offset) + 1
            marked = any(c.startswith(MARKER) for c in comment_above(text, offset))
            unanswered.append((rel, line, interface, call, marked))
    return unanswered


def main():
    src_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                   "..", "src")
    unanswered = check(src_root)
    faults = 0
    for rel, line, interface, call, marked in unanswered:
        if marked:
            print(f"{rel}:{line}: {interface}::{call} keeps its default by design")
        else:
            print(f"{rel}:{line}: {interface}::{call} has a default body the program does not override")
            faults += 1
    kept = len(unanswered) - faults
    print(f"{faults} unanswered host call(s), {kept} kept by design")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
