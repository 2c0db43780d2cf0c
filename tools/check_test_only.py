#!/usr/bin/env python3
"""Lists the functions defined under src/ that the program does not reach but a test names, and
those that nothing names at all.

A test-only function is a helper the program never reaches: either a join is missing, or it is kept
for the tests on purpose. Kept ones are named in the allowed list (tools/test_only_allowed.txt), one
"Name: reason" a line, Name as this script prints it; the check fails on any other one, on a
function nothing names, and on a listed entry that is no longer test-only, so that the list stays
short.

A definition is a name in declarator position (after a type, not after ".", "->", "=", "return",
an operator, ...) followed by a parameter list and a body written in a .cpp file; a body written in
a header is an accessor or a forwarding call and is not listed, but what it uses is reached only
when the header function is. Functions are told apart by class,
name and number of arguments (a free function also by the header the using file includes): a use
reaches the class it is written on ("A::Name"), the class of the object before "." or
"->" (a local, a parameter, a member, "this", a call's declared return type, an "auto" from its
initialiser), the enclosing class and its bases for a plain call, or else a free function. A use
whose object cannot be told reaches every namesake the file can see through its includes. A name
that is not called is no member function after "." or "->" (a data member) nor where a local or
parameter of that name is in scope, and reaches no member of another class. The program reaches a
function from a use in main or outside every function body (tables, initialisers), from constructors,
overrides and slots and, from there, through the bodies it reaches; a use inside a function that
only tests reach does not count. Not listed, by rule:
- constructors, destructors and operator overloads;
- functions declared virtual, override or final in their class or a base (calls through a base
  class), Q_INVOKABLE or extern;
- functions declared in a Qt slots section (reached through the meta-object system).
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
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(?:\w+\s+)*?((?:\w+::)*\w+)(?:\s+final)?\s*(:(?!:)[^{;()]*)?\{")
SLOTS = re.compile(r"\b(?:public|private|protected)?\s*(?:slots|Q_SLOTS)\s*:")
ACCESS = re.compile(r"\b(?:public|private|protected|signals|Q_SIGNALS)\b\s*(?:slots|Q_SLOTS)?\s*:")
QUALIFIERS = re.compile(r"\s*(?:const|noexcept(?:\s*\([^()]*\))?|override|final|mutable|&&|&|"
                        r"->\s*[\w:<>,\s*&]+?(?=\s*[{;=]))")


def blank(m):
    """A comment becomes blanks; a literal keeps its quotes, so that it still counts as an argument."""
    text = m.group(0)
    if text.startswith(("//", "/*")):
        return re.sub(r"[^\n]", " ", text)
    return " " * (len(text) - len(text.lstrip("R"))) + text[0 if text[0] != "R" else 1] + \
        re.sub(r"[^\n]", " ", text[(2 if text[0] == "R" else 1):-1]) + text[-1]


DIRECTIVE = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)


def strip(text):
    """Blanks comments, string literals and preprocessor lines, keeping offsets and line breaks."""
    text = STRIP.sub(blank, text)
    return DIRECTIVE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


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


def qualified_start(code, start):
    """Where the name at start begins with its qualification "A::B::"."""
    k = prev_nonspace(code, start)
    while k >= 1 and code[k] == ":" and code[k - 1] == ":":
        k = prev_nonspace(code, k - 1)
        j = word_start(code, k)
        if j > k:
            break
        start = j
        k = prev_nonspace(code, j)
    return start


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


def body_open(code, close):
    """Offset of the '{' that opens the body after a parameter list closing at `close` (past
    qualifiers, a trailing return type or a constructor's initialiser list), or -1."""
    k = close + 1
    while True:
        m = QUALIFIERS.match(code, k)
        if not m or m.end() == k:
            break
        k = m.end()
    n = len(code)
    while k < n and code[k] in " \t\r\n":
        k += 1
    if code.startswith("try", k):
        k += 3
        while k < n and code[k] in " \t\r\n":
            k += 1
    if k < n and code[k] == "{":
        return k
    if k < n and code[k] == ":" and not code.startswith("::", k):
        # Initialiser list: "name(...)" or "name{...}", separated by commas, then the body.
        k += 1
        while k < n:
            m = re.compile(r"\s*[\w:]+(?:\s*<[^;{}]*?>)?\s*").match(code, k)
            if not m:
                return -1
            k = m.end()
            if k >= n or code[k] not in "({":
                return -1
            k = matching(code, k, code[k], ")" if code[k] == "(" else "}") + 1
            if k <= 0:
                return -1
            while k < n and code[k] in " \t\r\n":
                k += 1
            if k < n and code[k] == ",":
                k += 1
                continue
            return k if k < n and code[k] == "{" else -1
    return -1


def simple(name):
    """The last part of a qualified name, template arguments left out."""
    if not name:
        return None
    return re.sub(r"<.*", "", name).split("::")[-1].strip() or None


def base_names(clause):
    """The simple names of the bases in a class head's ": public A, private ns::B<C>"."""
    if not clause:
        return []
    text = clause[1:]
    while re.search(r"<[^<>]*>", text):
        text = re.sub(r"<[^<>]*>", " ", text)
    names = []
    for part in text.split(","):
        words = [w for w in re.findall(r"[\w:]+", part) if w not in ("public", "private", "protected", "virtual")]
        if words:
            names.append(simple(words[-1]))
    return names


SMART = {"unique_ptr", "shared_ptr", "weak_ptr", "optional", "QPointer", "reference_wrapper", "atomic"}
TYPE_WORDS = {"return", "co_return", "else", "case", "new", "delete", "throw", "goto", "typename",
              "const", "static", "constexpr", "inline", "volatile", "struct", "class", "using"}


def core_type(name, args):
    """The class a declared type stands for: the pointee of a smart pointer, else the type."""
    base = simple(name)
    if base in SMART and args:
        inner = re.search(r"[A-Za-z_][\w:]*", args[1:].replace("const ", " "))
        return simple(inner.group(0)) if inner else None
    return base


def type_before(code, start):
    """The class of the type written before the declarator starting at `start`, or None."""
    k = prev_nonspace(code, start)
    while k >= 0 and code[k] in "*&":
        k = prev_nonspace(code, k)
    if k >= 4 and code[word_start(code, k):k + 1] == "const":
        k = prev_nonspace(code, word_start(code, k))
        while k >= 0 and code[k] in "*&":
            k = prev_nonspace(code, k)
    args = None
    if k >= 0 and code[k] == ">":
        j = matching_back(code, k)
        args = code[j:k + 1]
        k = prev_nonspace(code, j)
    j = word_start(code, k)
    if j > k:
        return None
    name = code[j:k + 1]
    while j >= 2 and code[j - 1] == ":" and code[j - 2] == ":":
        i = word_start(code, j - 3)
        name = code[i:j] + name
        j = i
    if name in TYPE_WORDS or name == "auto":
        return "auto" if name == "auto" else None
    return core_type(name, args)


DECL_TAIL = r"\s*(?=[;=,){\[:])"


class Source:
    def __init__(self, rel, code):
        self.rel = rel
        self.code = code
        self.classes = []   # (name, body start, body end)
        self.bases = {}     # class name -> base names
        for m in CLASS_HEAD.finditer(code):
            end = matching(code, m.end() - 1, "{", "}")
            if end > 0:
                name = simple(m.group(1))
                self.classes.append((name, m.end(), end))
                self.bases.setdefault(name, []).extend(base_names(m.group(2)))
        self.slot_spans = []
        for m in SLOTS.finditer(code):
            nxt = ACCESS.search(code, m.end())
            owner = [c for c in self.classes if c[1] <= m.start() < c[2]]
            end = owner[-1][2] if owner else len(code)
            self.slot_spans.append((m.end(), min(nxt.start(), end) if nxt else end))
        # (parameter list start, body end, owner, (owner, name) when it is a listed definition)
        # of every function body.
        self.scopes = []

    def class_at(self, offset):
        inner = None
        for name, start, end in self.classes:
            if start <= offset < end and (inner is None or start > inner[1]):
                inner = (name, start)
        return inner[0] if inner else None

    def scope_at(self, offset):
        """(start, owner class) of the innermost function around offset; else (None, class)."""
        inner = self.innermost(offset)
        return (inner[0], inner[2]) if inner else (None, self.class_at(offset))

    def innermost(self, offset):
        inner = None
        for scope in self.scopes:
            if scope[0] <= offset < scope[1] and (inner is None or scope[0] > inner[0]):
                inner = scope
        return inner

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


class Program:
    """What the sources declare: classes and their bases, member functions and variables, return
    types; and which (class, name) each use of a name can reach."""

    def __init__(self, sources):
        self.sources = sources
        self.bases = {}
        self.members = {}       # class -> {variable: type}
        self.declared = {}      # class -> names of its member functions
        self.returns = {}       # (class or None, function) -> types it returns
        self.aliases = {}
        self.chains = {}
        self.returns_by_name = None
        self.declaring_files = {}   # (class or None, function) -> files that declare it
        self.template_params = set()
        for src in sources:
            for m in re.finditer(r"\btemplate\s*<([^<>]*)>", src.code):
                self.template_params.update(re.findall(r"\b(?:typename|class)\s+(\w+)", m.group(1)))
        for src in sources:
            for name, parents in src.bases.items():
                self.bases.setdefault(name, set()).update(parents)
            for m in re.finditer(r"\busing\s+(\w+)\s*=\s*(?:typename\s+)?([\w:]+)\s*(<[^;]*>)?\s*[*&]?\s*;",
                                 src.code):
                self.aliases[m.group(1)] = core_type(m.group(2), m.group(3))
            for name, start, end in src.classes:
                table = self.members.setdefault(name, {})
                flat = self.flatten(src.code[start:end])
                for m in re.finditer(r"\b([A-Za-z_]\w*)\s*(?=[;={\[])", flat):
                    kind = type_before(flat, m.start())
                    if kind and kind != "auto" and m.group(1) not in table:
                        table[m.group(1)] = kind

    @staticmethod
    def flatten(body):
        """The class body with the insides of nested braces blanked (inline bodies, initialisers)."""
        out = []
        depth = 0
        for c in body:
            if c == "{":
                depth += 1
                out.append(c if depth == 1 else " ")
            elif c == "}":
                out.append(c if depth == 1 else " ")
                depth -= 1
            else:
                out.append(c if depth == 0 else (c if c == "\n" else " "))
        return "".join(out)

    def canon(self, name):
        seen = 0
        while name in self.aliases and seen < 5:
            name = self.aliases[name]
            seen += 1
        return name

    def chain(self, cls):
        """The class and every base it derives from (simple names)."""
        if cls in self.chains:
            return self.chains[cls]
        out, todo = [], [cls]
        while todo:
            c = todo.pop()
            if c is None or c in out:
                continue
            out.append(c)
            todo.extend(self.bases.get(c, ()))
        self.chains[cls] = out
        return out

    def declares(self, cls, name):
        return any(name in self.declared.get(c, ()) for c in self.chain(cls))

    def member_type(self, cls, var):
        for c in self.chain(cls):
            t = self.members.get(c, {}).get(var)
            if t:
                return self.canon(t)
        return None

    def return_type(self, cls, function):
        types = set()
        for c in (self.chain(cls) if cls else [None]):
            types |= self.returns.get((c, function), set())
        if not types:
            if self.returns_by_name is None:
                self.returns_by_name = {}
                for (_, f), kinds in self.returns.items():
                    self.returns_by_name.setdefault(f, set()).update(kinds)
            types |= self.returns_by_name.get(function, set())
        types.discard(None)
        return self.canon(next(iter(types))) if len(types) == 1 else None

    # The class of the expression that ends at offset k of src (a variable, a call, "this").
    def expr_type(self, src, k, depth=0):
        code = src.code
        if k < 0 or depth > 6:
            return None
        c = code[k]
        if c == ")":
            j = matching_back_paren(code, k)
            if j < 0:
                return None
            f_end = prev_nonspace(code, j)
            if f_end >= 0 and code[f_end] == ">":
                t = matching_back(code, f_end)
                arg = re.search(r"[A-Za-z_][\w:]*", code[t + 1:f_end].replace("const ", " "))
                return self.canon(simple(arg.group(0))) if arg else None
            f_start = word_start(code, f_end)
            if f_start > f_end:
                return None
            function = code[f_start:f_end + 1]
            owner = self.owner_before(src, f_start, depth)
            if owner == "?":
                return None
            return self.return_type(owner, function)
        if c.isalnum() or c == "_":
            j = word_start(code, k)
            word = code[j:k + 1]
            if word == "this":
                return src.scope_at(k)[1]
            owner = self.owner_before(src, j, depth)
            if owner == "?":
                return None
            if owner is not None:
                return self.member_type(owner, word)
            return self.variable_type(src, j, word, depth)
        return None

    def owner_before(self, src, start, depth):
        """For a name at start: the class of what stands before its "." or "->"; None when
        nothing does; "?" when it cannot be told (a qualified name, an index, a cast)."""
        code = src.code
        k = prev_nonspace(code, start)
        if k >= 1 and code[k] == ">" and code[k - 1] == "-":
            return self.expr_type(src, prev_nonspace(code, k - 1), depth + 1) or "?"
        if k >= 0 and code[k] == ".":
            return self.expr_type(src, prev_nonspace(code, k), depth + 1) or "?"
        if k >= 1 and code[k] == ":" and code[k - 1] == ":":
            return "?"
        return None

    def variable_type(self, src, start, var, depth):
        """The class of a local, a parameter, a member of the enclosing class or a file variable."""
        code = src.code
        scope_start, owner = src.scope_at(start)
        pattern = declaration_pattern(var)
        if scope_start is not None:
            found = None
            for m in pattern.finditer(code, scope_start, start):
                kind = type_before(code, m.start())
                if kind:
                    found = (kind, m.end())
            if found:
                if found[0] == "auto":
                    return self.initializer_type(src, found[1], depth)
                return self.canon(found[0])
        if owner:
            t = self.member_type(owner, var)
            if t:
                return t
        for m in pattern.finditer(code, 0, start):
            kind = type_before(code, m.start())
            if kind and kind != "auto" and src.scope_at(m.start())[0] is None:
                return self.canon(kind)
        return None

    def initializer_type(self, src, k, depth):
        """The class an "auto" declaration's initialiser gives, from "= new T", "= f<T>(...)" or
        "= expr;"."""
        code = src.code
        m = re.compile(r"\s*=\s*").match(code, k)
        if not m:
            return None
        k = m.end()
        m = re.compile(r"new\s+([\w:]+)").match(code, k)
        if m:
            return self.canon(simple(m.group(1)))
        end = k
        depth_p = 0
        while end < len(code):
            c = code[end]
            if c in "([{":
                depth_p += 1
            elif c in ")]}":
                if depth_p == 0:
                    break
                depth_p -= 1
            elif c in ";," and depth_p == 0:
                break
            end += 1
        text = code[k:end]
        m = re.match(r"\s*(?:std::)?(?:make_unique|make_shared|dynamic_cast|static_cast|reinterpret_cast|const_cast)\s*<\s*(?:const\s+)?([\w:]+)", text)
        if m:
            return self.canon(simple(m.group(1)))
        return self.expr_type(src, prev_nonspace(code, end), depth + 1)


PATTERNS = {}


def declaration_pattern(var):
    if var not in PATTERNS:
        PATTERNS[var] = re.compile(r"\b" + re.escape(var) + DECL_TAIL)
    return PATTERNS[var]


def matching_back_paren(code, k):
    depth = 0
    while k >= 0:
        if code[k] == ")":
            depth += 1
        elif code[k] == "(":
            depth -= 1
            if depth == 0:
                return k
        k -= 1
    return -1


def split_top(text):
    """The comma-separated parts of a parameter or argument list, nested brackets kept whole."""
    parts, depth, start = [], 0, 0
    for k, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:k])
            start = k + 1
    parts.append(text[start:])
    # Blanked string literals leave blank arguments: only a list that is all blank is empty.
    return parts if any(p.strip() for p in parts) else []


def arity(params):
    """(least, most) arguments a parameter list takes."""
    parts = [p for p in split_top(re.sub(r"<[^<>()]*>", "", params)) if p.strip() != "void"]
    if any("..." in p for p in parts):
        return (len([p for p in parts if "=" not in p and "..." not in p]), 99)
    return (len([p for p in parts if "=" not in p]), len(parts))


def argument_count(code, k):
    """The number of arguments of a call whose name ends at k; None when the name is not called
    there (its address taken, a template argument list too involved)."""
    while k < len(code) and code[k] in " \t\n":
        k += 1
    if k < len(code) and code[k] == "<":
        depth = 0
        while k < len(code):
            if code[k] == "<":
                depth += 1
            elif code[k] == ">":
                depth -= 1
                if depth == 0:
                    break
            elif code[k] in ";{}":
                return None
            k += 1
        k += 1
        while k < len(code) and code[k] in " \t\n":
            k += 1
    if k >= len(code) or code[k] != "(":
        return None
    close = matching(code, k, "(", ")")
    if close < 0:
        return None
    return len(split_top(code[k + 1:close]))


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Visibility:
    """The files a file sees: itself and what it includes, directly or through other headers."""

    def __init__(self, includes):
        self.includes = includes
        self.closures = {}

    def closure(self, rel):
        if rel in self.closures:
            return self.closures[rel]
        self.closures[rel] = seen = {rel}
        folder = os.path.dirname(rel)
        for name in self.includes.get(rel, ()):
            for candidate in (name, os.path.normpath(os.path.join(folder, name)).replace(os.sep, "/")):
                if candidate in self.includes:
                    seen |= self.closure(candidate)
                    break
        return seen


def scan(src_root):
    """(definitions: [(qualified, owner class, name, rel, line)], used (class, name) pairs, names
    whose use could not be told apart, excluded (class, name) pairs)."""
    sources = []
    includes = {}
    for rel, text in read_tree(src_root):
        sources.append(Source(rel, strip(text)))
        includes[rel] = INCLUDE.findall(text)
    visible = Visibility(includes)
    # Only names that stand before a parameter list somewhere can be functions.
    callable_names = set()
    for src in sources:
        callable_names.update(CALLABLE.findall(src.code))
    program = Program(sources)
    known = set(program.bases) | set(program.members)
    definitions = []
    declared_arity = {}     # (class, name) -> (least, most) of every declaration and definition
    excluded = set()
    use_sites = []      # (src, offset, name)
    in_header = set()   # definitions written in a header: reached like the others, never listed
    for src in sources:
        code = src.code
        for m in IDENT.finditer(code):
            name = m.group(0)
            if name not in callable_names:
                continue
            if not in_declarator(code, m.start()):
                use_sites.append((src, m.start(), name))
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
            qualifier = qualifier_before(code, m.start())
            owner = qualifier or src.class_at(m.start())
            cls = simple(owner) if owner and (qualifier is None or simple(owner) in known) else None
            opening = body_open(code, close)
            scope = None
            if opening >= 0:
                end = matching(code, opening, "{", "}")
                if end > 0:
                    scope = len(src.scopes)
                    src.scopes.append((k, end, cls, None))
            if kind is None:
                if opening < 0:
                    continue
                kind = "{"
            if owner is None or cls is not None:
                program.declared.setdefault(cls, set()).add(name)
                program.declaring_files.setdefault((cls, name), set()).add(src.rel)
                declared_arity.setdefault((cls, name), []).append(arity(code[k + 1:close]))
                program.returns.setdefault((cls, name), set()).add(type_before(code, qualified_start(code, m.start())))
            line_start = code.rfind("\n", 0, m.start()) + 1
            head = code[line_start:m.start()]
            if (re.search(r"\b(?:virtual|override|final|Q_INVOKABLE|extern)\b", quals + " " + head)
                    or name.startswith("operator") or head.rstrip().endswith("operator")
                    or any(s <= m.start() < e for s, e in src.slot_spans)):
                excluded.add((cls, name))
                continue
            if owner and owner.split("::")[-1] == name:
                excluded.add((cls, name))   # constructor
                continue
            if kind == "{":
                qualified = f"{owner}::{name}" if owner else name
                index = len(definitions)
                if not src.rel.endswith(".cpp"):
                    in_header.add(index)
                definitions.append((qualified, cls, name, src.rel, src.line(m.start()), arity(code[k + 1:close])))
                if scope is not None:
                    start, end, _, _ = src.scopes[scope]
                    src.scopes[scope] = (start, end, cls, index)
    # A definition takes the default arguments its declaration gives.
    for index, (qualified, cls, name, rel, line, (least, most)) in enumerate(definitions):
        fewest = min([lo for lo, hi in declared_arity.get((cls, name), ()) if hi == most] + [least])
        definitions[index] = (qualified, cls, name, rel, line, (fewest, most))
    defined = {}
    by_pair = {}
    for index, (_, cls, name, _, _, _) in enumerate(definitions):
        defined.setdefault(name, set()).add(cls)
        by_pair.setdefault((cls, name), []).append(index)

    def overloads(src, offset, cls, name):
        """The definitions of (cls, name) a use can call: those taking its number of arguments
        and, for a free function, those whose file or header the using file sees."""
        count = argument_count(src.code, offset + len(name))
        found = [i for i in by_pair.get((cls, name), ())
                 if count is None or definitions[i][5][0] <= count <= definitions[i][5][1]]
        if cls is None and len(found) > 1:
            seen = visible.closure(src.rel)
            near = [i for i in found
                    if definitions[i][3] == src.rel or definitions[i][3].rsplit(".", 1)[0] + ".h" in seen]
            found = near or found
        return found

    # What each function's body uses, and what is used outside them (the roots: main, constructors,
    # overrides, slots, tables).
    roots = set()
    calls = {}
    named = set()
    for src, offset, name in use_sites:
        named.add(name)
        if name not in defined:
            continue
        mention = uncalled_mention(src, offset, name)
        if mention == "variable":
            continue
        reached = []
        for target in targets(program, known, defined[name], src, offset, name):
            if target == "*" and mention == "bare":
                continue    # a bare name that is not called is no member function of another class
            if target != "*":
                reached.extend(overloads(src, offset, target, name))
                continue
            # A use whose receiver cannot be told reaches the namesakes this file can see.
            seen = visible.closure(src.rel)
            for cls in defined[name]:
                if program.declaring_files.get((cls, name), set()) & seen:
                    reached.extend(overloads(src, offset, cls, name))
        scope = src.innermost(offset)
        caller = scope[3] if scope else None
        if caller is None:
            roots.update(reached)
        else:
            calls.setdefault(caller, set()).update(reached)
    # A function is used when the program reaches it from a root, not from a function only tests call.
    # Overrides and slots are reached through their base class or the meta-object system.
    for index, (_, cls, name, _, _, _) in enumerate(definitions):
        if any((c, name) in excluded for c in program.chain(cls)):
            roots.add(index)
    used = set()
    todo = list(roots)
    while todo:
        key = todo.pop()
        if key in used:
            continue
        used.add(key)
        todo.extend(calls.get(key, ()))
    return program, definitions, used, named, excluded, in_header


def targets(program, known, owners, src, offset, name):
    """The classes (None: a free function) a use of name at offset can reach; "*" for any."""
    code = src.code
    qualifier = qualifier_before(code, offset)
    k = prev_nonspace(code, offset)
    if qualifier is None and k >= 1 and code[k] == ":" and code[k - 1] == ":":
        return [None] if None in owners else ["*"]   # "::Name": the global function
    if qualifier is not None:
        cls = program.canon(simple(qualifier))
        if cls in known:
            return program.chain(cls)
        return [None] if None in owners else ["*"]
    receiver = program.owner_before(src, offset, 0)
    if receiver == "?":
        return ["*"]
    if receiver in program.template_params:
        return list(owners)   # a template's argument: any class it is instantiated with
    if receiver is not None:
        return program.chain(receiver) if program.declares(receiver, name) else ["*"]
    _, cls = src.scope_at(offset)
    if cls is not None and program.declares(cls, name):
        return program.chain(cls)
    return [None] if None in owners else ["*"]


def uncalled_mention(src, offset, name):
    """What a name that is not called stands for: "variable" when it cannot be a function (a data
    member after "." or "->", a local or parameter of the enclosing function), "bare" when it is
    an unqualified name that can only be a free function or one of the enclosing class (a function
    taken as a value, a type in a template argument), None when it is called, qualified or has its
    address taken."""
    code = src.code
    if argument_count(code, offset + len(name)) is not None or qualifier_before(code, offset) is not None:
        return None
    k = prev_nonspace(code, offset)
    # A member function is named after "." or "->" only to be called.
    if k >= 0 and (code[k] == "." or (code[k] == ">" and k >= 1 and code[k - 1] == "-")):
        return "variable"
    if k >= 1 and code[k] == ":" and code[k - 1] == ":":
        return None
    if k >= 0 and code[k] == "&" and not (k >= 1 and code[k - 1] == "&"):
        return None
    start, _ = src.scope_at(offset)
    if start is not None:
        for m in declaration_pattern(name).finditer(code, start, offset):
            if type_before(code, m.start()):
                return "variable"
    return "bare"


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
    program, definitions, used, named, excluded, in_header = scan(src_root)
    in_tests = test_names(tests_root)
    allowed = read_allowed(allowed_path)
    found = []
    lines = []
    for index, (qualified, cls, name, rel, line, _) in enumerate(definitions):
        if index in used or index in in_header:
            continue
        if any((c, name) in excluded for c in program.chain(cls)) or (cls is None and (None, name) in excluded):
            continue
        if name in in_tests:
            found.append((rel, line, qualified))
        elif name not in named:
            lines.append((rel, line, f"{qualified} is called by nothing"))
    listed = set()
    for rel, line, qualified in found:
        if qualified in allowed:
            listed.add(qualified)
            if not allowed[qualified][0]:
                lines.append((rel, line, f"{qualified} is listed without a reason"))
            continue
        lines.append((rel, line, f"{qualified} is called by tests only"))
    faults = len(lines)
    for rel, line, text in sorted(lines):
        print(f"{rel}:{line}: {text}")
    for qualified, (_, number) in sorted(allowed.items(), key=lambda a: a[1][1]):
        if qualified not in listed:
            print(f"{os.path.basename(allowed_path)}:{number}: {qualified} is no longer test-only; "
                  "drop it from the list")
            faults += 1
    print(f"{faults} fault(s); {len(listed)} test-only function(s) kept by the allowed list")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
