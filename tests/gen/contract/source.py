"""Reading translated source for the contract check: comments and literals blanked, brackets
matched, constant expressions evaluated, functions and their blocks found."""

import ast
import os
import re
from dataclasses import dataclass, field

ROW = re.compile(r"TAVUN_ROW(?:_SIGNED)?\(\s*(0x[0-9a-fA-F]+)\s*,\s*(\w+)\s*,\s*(0x[0-9a-fA-F]+)")
CONSTANT = re.compile(
    r"\b(?:inline\s+)?constexpr\s+(?:u32|u16|u8|s32|int|unsigned)\s+(\w+)\s*=\s*([^;{]+);")

# Comments, string and character literals, and macro line continuations.
LEXICAL = re.compile(r"//[^\n]*|/\*.*?(?:\*/|\Z)|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'|\\\n",
                     re.S)


def blank_comments_and_strings(text):
    """Replaces comments and the insides of string and character literals with spaces, keeping
    every newline, so that positions and line numbers stay as in the file."""

    def blank(m):
        s = m.group(0)
        if s[0] in "\"'":
            return s[0] + re.sub(r"[^\n]", " ", s[1:-1]) + s[-1]
        return re.sub(r"[^\n]", " ", s)

    return LEXICAL.sub(blank, text)


def match_brackets(text):
    """Maps every opening bracket's position to its closing one's, and back."""
    pairs, stack = {}, []
    for m in re.finditer(r"[(){}\[\]]", text):
        i = m.start()
        if m.group(0) in "({[":
            stack.append(i)
        elif stack:
            j = stack.pop()
            pairs[j] = i
            pairs[i] = j
    return pairs


def split_arguments(s):
    """Splits an argument list at its top-level commas."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(s):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(s[start:i].strip())
            start = i + 1
    parts.append(s[start:].strip())
    return parts


def define_constants(text, constants, start=0, end=None):
    """Adds the constants defined in text[start:end] (several per declaration too) to
    `constants`; a name whose value is unknown here hides any value it had from outside."""
    for m in CONSTANT.finditer(text, start, len(text) if end is None else end):
        for i, part in enumerate(split_arguments(m.group(2))):
            name, _, expr = part.partition("=") if i else (m.group(1), "=", part)
            name = name.strip()
            v = evaluate(expr, constants) if expr else None
            if v is None:
                constants.pop(name, None)
            else:
                constants[name] = v


def evaluate(expr, constants):
    """The value of an integer constant expression of literals and known constants, or None."""
    expr = re.sub(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\b", r"\1", expr.strip())
    try:
        tree = ast.parse(expr, mode="eval")
    except SyntaxError:
        return None

    def value(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id in constants:
            return constants[node.id]
        if isinstance(node, ast.BinOp):
            a, b = value(node.left), value(node.right)
            if a is None or b is None:
                return None
            ops = {ast.Add: lambda: a + b, ast.Sub: lambda: a - b, ast.Mult: lambda: a * b,
                   ast.BitOr: lambda: a | b, ast.BitAnd: lambda: a & b,
                   ast.LShift: lambda: a << b}
            op = ops.get(type(node.op))
            return op() & 0xFFFFFFFF if op else None
        return None

    return value(tree.body)


@dataclass(eq=False)
class Function:
    name: str
    start: int  # position of the opening brace of the body
    end: int  # position of the closing brace
    header_start: int
    is_entry: bool  # a TAVUN_FUNCTION (as opposed to a helper it calls)
    cases: dict = field(default_factory=dict)  # resume pc -> position after "case pc:"
    symbolic_cases: bool = False  # the switch has cases the check cannot evaluate
    resume_pcs: dict = field(default_factory=dict)  # every pc the dispatch accepts -> position
    has_switch: bool = False
    template_params: tuple = ()  # integral template parameters of a shared body
    constants: dict = None  # constants with a shared body's parameters bound, for one use
    rows: tuple = None  # the rows of the function a shared body is used by
    label: str = None  # the name findings give: the using function's, for a shared body

    @property
    def shown(self):
        return self.label or self.name


class SourceFile:
    def __init__(self, path, display, constants):
        self.path = path
        self.display = display
        with open(path, encoding="utf-8") as f:
            self.raw = f.read()
        self.text = blank_comments_and_strings(self.raw)
        self.pairs = match_brackets(self.text)
        self.line_starts = [0] + [m.end() for m in re.finditer(r"\n", self.text)]
        self.constants = dict(constants)
        define_constants(self.text, self.constants)
        self.functions = self.find_functions()

    def line_of(self, pos):
        lo, hi = 0, len(self.line_starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if self.line_starts[mid] <= pos:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    def find_functions(self):
        """Translated functions and the helpers that work on a frame (`Fn f` or `Fn& f`)."""
        found = []
        text = self.text
        for m in re.finditer(r"\bTAVUN_FUNCTION\s*\(\s*(\w+)\s*\)\s*\{", text):
            brace = m.end() - 1
            found.append(Function(m.group(1), brace, self.pairs.get(brace, len(text) - 1),
                                  m.start(), True))
        taken = [(fn.start, fn.end) for fn in found]
        for m in re.finditer(r"\b(\w+)\s*\(([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?\{",
                             text):
            name, params = m.group(1), m.group(2)
            if name in ("if", "for", "while", "switch", "TAVUN_FUNCTION", "catch"):
                continue
            brace = m.end() - 1
            if any(a <= brace <= b for a, b in taken):
                continue
            end = self.pairs.get(brace, len(text) - 1)
            body = text[brace:end]
            if not (re.search(r"\bFn\s*&\s*f\b", params) or re.search(r"\bFn\s+f\s*\(", body)):
                continue
            template = re.search(r"\btemplate\s*<([^<>]*)>\s*(?:static\s+|inline\s+)*[\w:]+\s*$",
                                 text[max(0, m.start() - 300):m.start()])
            params = tuple(
                p.split()[-1] if p.split()[0] in ("u32", "int", "unsigned") else None
                for p in template.group(1).split(",")) if template else ()
            found.append(Function(name, brace, end, m.start(), False, template_params=params))
            taken.append((brace, end))
        found.sort(key=lambda fn: fn.start)
        return found

    def top_level_ranges(self, start, end):
        """Sub-ranges of [start, end) not inside nested brackets."""
        ranges, i, a = [], start, start
        while i < end:
            if self.text[i] in "({[" and i in self.pairs:
                ranges.append((a, i))
                i = self.pairs[i] + 1
                a = i
            else:
                i += 1
        ranges.append((a, end))
        return ranges

    def enclosing_block(self, fn, pos):
        """The innermost brace block containing pos: (open, close)."""
        best = None
        for i in range(pos - 1, fn.start - 1, -1):
            if self.text[i] == "{" and self.pairs.get(i, -1) >= pos:
                best = i
                break
        return (best, self.pairs[best]) if best is not None else (fn.start, fn.end)

    def block_owner(self, open_brace):
        """The keyword that owns a brace block: if, else, for, while, do, switch, or None."""
        before = self.text[:open_brace].rstrip()
        if before.endswith("else"):
            return "else", None
        if before.endswith("do"):
            return "do", None
        if before.endswith(")"):
            open_paren = self.pairs.get(len(before) - 1)
            if open_paren is not None:
                m = re.search(r"\b(if|for|while|switch)\s*$", self.text[:open_paren])
                if m:
                    return m.group(1), m.start()
        return None, None

    def skip_else(self, pos):
        """After an if block's closing brace: past any else branch."""
        text = self.text
        m = re.compile(r"\s*else\b\s*").match(text, pos)
        if not m:
            return pos
        p = m.end()
        m2 = re.compile(r"if\s*\(").match(text, p)
        if m2:
            close_paren = self.pairs.get(m2.end() - 1)
            return self.skip_statement(close_paren + 1) if close_paren else p
        return self.skip_statement(p)

    def skip_statement(self, pos):
        text = self.text
        m = re.compile(r"\s*").match(text, pos)
        pos = m.end()
        if text[pos:pos + 1] == "{":
            close = self.pairs.get(pos, pos)
            return self.skip_else(close + 1)
        m = re.compile(r"if\s*\(").match(text, pos)
        if m:
            close_paren = self.pairs.get(m.end() - 1)
            return self.skip_else(self.skip_statement(close_paren + 1))
        depth = 0
        while pos < len(text):
            c = text[pos]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif c == ";" and depth == 0:
                return self.skip_else(pos + 1)
            pos += 1
        return pos

    def statement_start(self, pos):
        """Start of the statement holding pos (after the previous ; { } or label)."""
        i = pos - 1
        while i >= 0 and self.text[i] not in ";{}:":
            i -= 1
        return i + 1


def included_headers(path, root):
    """Absolute paths of the project headers `path` includes ("gen/..." and the like)."""
    with open(path, encoding="utf-8") as f:
        names = re.findall(r'^\s*#\s*include\s+"([^"]+)"', f.read(), re.M)
    return [os.path.join(root, n) for n in names]


def read_code(path):
    """A file's text with comments and literals blanked."""
    with open(path, encoding="utf-8") as f:
        return blank_comments_and_strings(f.read())


def rows_in(path):
    """(address, function, end) of each row a file lists."""
    text = read_code(path)
    return [(int(m.group(1), 16), m.group(2), int(m.group(3), 16)) for m in ROW.finditer(text)]
