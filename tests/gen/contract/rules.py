"""The contract rules over translated source: polls on guest loops, resume pcs, continuations,
the dispatch form and C++ locals across calls (see check_gen.py)."""

import dataclasses
import functools
import multiprocessing
import os
import re
from dataclasses import dataclass

from source import (CONSTANT, SourceFile, define_constants, evaluate, included_headers,
                    read_code, rows_in, split_arguments)

POLL_OPS = ("loop_head", "poll", "spin")
# Operations of the frame that read or write guest memory or leave the function.
GUEST_OP = re.compile(
    r"\bf\s*\.\s*(?:ld\w*|st\w*|push\w*|pop|stack_word|fld|fst\w*|call\w*|jump\w*|table_jump|"
    r"trapa|rte|m\s*\.)")
SYNC_OP = re.compile(r"\bf\s*\.\s*(call_reg|call|loop_head|poll|spin)\s*\(")
POLL_OP = re.compile(r"\bf\s*\.\s*(loop_head|poll|spin)\s*\(")
LABEL = re.compile(r"^[ \t]*([A-Za-z_]\w*)[ \t]*:(?!:)", re.M)
GOTO = re.compile(r"\bgoto\s+(\w+)\s*;")
LOOP_KEYWORD = re.compile(r"\b(for|while|do)\b")
TYPES = r"(?:u8|u16|u32|u64|s8|s16|s32|s64|int|unsigned|bool|auto|float|double|size_t)"
DECLARATION = re.compile(
    r"(?<![\w:.])((?:static\s+)?(?:constexpr\s+)?(?:const\s+)?)" + TYPES + r"\s+(\w+)\s*(=|;|\{|\()")
GUEST_STATE = re.compile(r"\br\s*\[|\bctx\s*\.|\bc\s*\.|\bmem\s*\.|\bf\s*\.\s*(?!at\b)\w")
# A call pc that moves on with a guest register: one call site per pass of unrolled steps.
STEP_PC = re.compile(r"^\s*\w+\s*\+\s*\d+\s*\*\s*r\s*\[\s*\d+\s*\]\s*$")
ASSIGNMENT = re.compile(r"\b(\w+)\s*=(?!=)\s*([^;]*)")
SWITCH_AT = re.compile(r"\bswitch\s*\(\s*f\s*\.\s*at\s*\(\s*\)\s*\)\s*\{")
STEP_AT = re.compile(r"\bstep_at\s*\(\s*f\s*\.\s*at\s*\(\s*\)\s*,\s*([^,()]+?)\s*,\s*([^,()]+?)\s*"
                     r"(?:,\s*([^,()]+?)\s*)?\)")
NOT_LABELS = {"default", "public", "private", "protected", "case"}


def describe_rows(rows):
    return "the row(s) " + ", ".join(f"[0x{a:08x}, 0x{e:08x})" for a, e in rows)


@dataclass
class Finding:
    path: str
    line: int
    function: str
    rule: str
    detail: str  # the key an exception names: a pc, a label, a variable or "-"
    message: str

    def __str__(self):
        return f"{self.path}:{self.line}: {self.function}: {self.rule}: {self.message}"


# The most passes a C++ loop standing for unrolled guest code may make (32 DIV1 steps).
MAX_UNROLLED = 32


def trip_count(header, constants):
    """Passes of `for (T v = A; v < B; v += S)` and its kin when all three are constants."""
    m = re.fullmatch(r"\s*\w+\s+(\w+)\s*=\s*([^;]+);\s*(\w+)\s*(<=|<|>=|>|!=)\s*([^;]+);\s*"
                     r"(?:(\+\+|--)\s*(\w+)|(\w+)\s*(\+\+|--)|(\w+)\s*([-+])=\s*(.+?))\s*", header)
    if not m or m.group(1) != m.group(3):
        return None
    a, b = evaluate(m.group(2), constants), evaluate(m.group(5), constants)
    if m.group(6) or m.group(9):
        step = 1 if (m.group(6) or m.group(9)) == "++" else -1
    else:
        step = evaluate(m.group(12), constants)
        step = None if step is None else (step if m.group(11) == "+" else -step)
    if a is None or b is None or not step:
        return None
    if m.group(4) in ("<=", ">="):
        b += 1 if step > 0 else -1
    return max(0, -(-(b - a) // step)) if step > 0 else max(0, -(-(a - b) // -step))


class Checker:
    def __init__(self, gen_dir):
        self.gen_dir = gen_dir
        self.findings = []
        self.rows = {}  # function name -> [(address, end)]
        self.derived_cache = {}

    # --- reading ---------------------------------------------------------------------------

    def load(self, mapper):
        """The files to check, the constants of the headers and every file's rows."""
        paths = []
        for root, dirs, files in os.walk(self.gen_dir):
            dirs.sort()
            paths += [os.path.join(root, name) for name in sorted(files)
                      if name.endswith((".cpp", ".h"))]
        # Each header's own constants and the headers it includes, so that a file sees only the
        # constants of the headers it includes (directly or through others).
        root = os.path.dirname(os.path.abspath(self.gen_dir))
        self.header_constants, self.header_includes = {}, {}
        for p in paths:
            if p.endswith(".h"):
                key = os.path.abspath(p)
                self.header_includes[key] = included_headers(p, root)
                self.header_constants[key] = {}
                define_constants(read_code(p), self.header_constants[key])
        self.paths = [p for p in paths if p.endswith(".cpp")]
        self.rows = {}
        for rows in mapper(rows_in, self.paths):
            for address, name, end in rows:
                self.rows.setdefault(name, []).append((address, end))

    def constants_seen_by(self, path):
        """The constants of every gen header `path` includes, directly or through others."""
        root = os.path.dirname(os.path.abspath(self.gen_dir))
        seen, order = set(), []
        todo = included_headers(path, root)
        while todo:
            h = todo.pop(0)
            if h in seen or h not in self.header_constants:
                continue
            seen.add(h)
            order.append(h)
            todo += self.header_includes[h]
        constants = {}
        for h in order:
            for name, v in self.header_constants[h].items():
                constants.setdefault(name, v)
        return constants

    @staticmethod
    def constants_of(sf, fn):
        """The constants a function sees: its own (a shared body's with its parameters bound),
        then the file's and the included headers'."""
        if fn.constants:
            return fn.constants
        constants = dict(sf.constants)
        define_constants(sf.text, constants, fn.start, fn.end)
        return constants

    # --- helpers ---------------------------------------------------------------------------

    def flag(self, sf, pos, fn, rule, detail, message):
        self.findings.append(Finding(sf.display, sf.line_of(pos), fn.shown, rule, detail, message))

    @staticmethod
    @functools.lru_cache(maxsize=None)
    def sync_calls(sf, fn):
        """(op, position, statement end, pc expression) of each call, poll, loop head and spin."""
        out = []
        for m in SYNC_OP.finditer(sf.text, fn.start, fn.end):
            op = m.group(1)
            open_paren = m.end() - 1
            close = sf.pairs.get(open_paren)
            if close is None:
                continue
            args = split_arguments(sf.text[open_paren + 1:close])
            index = {"call": 2, "call_reg": 1}.get(op, 0)
            pc = args[index] if index < len(args) else ""
            semicolon = sf.text.find(";", close)
            out.append((op, m.start(), semicolon + 1, pc))
        return out

    @functools.lru_cache(maxsize=None)
    def labels(self, sf, fn):
        out = {}
        for m in LABEL.finditer(sf.text, fn.start + 1, fn.end):
            if m.group(1) not in NOT_LABELS:
                out[m.group(1)] = m.start(1)
        return out

    # --- dispatch --------------------------------------------------------------------------

    def read_dispatch(self, sf, fn, check_form=True):
        text = sf.text
        consts = self.constants_of(sf, fn)
        body = text[fn.start:fn.end]
        switches = list(SWITCH_AT.finditer(body))
        at_uses = [m.start() + fn.start for m in re.finditer(r"\bf\s*\.\s*at\s*\(", body)]
        if switches:
            fn.has_switch = True
            sw = switches[0]
            open_brace = fn.start + sw.end() - 1
            close = sf.pairs.get(open_brace, fn.end)
            depth_zero = sf.top_level_ranges(open_brace + 1, close)
            for m in re.finditer(r"\bcase\s+([^:]+?)\s*:(?!:)", text[open_brace:close]):
                pos = open_brace + m.start()
                if not any(a <= pos < b for a, b in depth_zero):
                    continue
                expr = m.group(1)
                if "..." in expr:
                    lo, hi = (evaluate(e, consts) for e in expr.split("..."))
                    if lo is None or hi is None:
                        fn.symbolic_cases = True
                        continue
                    for pc in range(lo, hi + 1, 2):
                        fn.cases[pc] = open_brace + m.end()
                        fn.resume_pcs[pc] = pos
                    continue
                pc = evaluate(expr, consts)
                if pc is None:
                    fn.symbolic_cases = True
                    continue
                fn.cases[pc] = open_brace + m.end()
                fn.resume_pcs[pc] = pos
            # The default branch may accept a run of steps through step_at.
            default = re.compile(r"\bdefault\s*:").search(text, open_brace, close)
            if default:
                rest = text[default.end():close]
                for m in STEP_AT.finditer(rest):
                    first, count = evaluate(m.group(1), consts), evaluate(m.group(2), consts)
                    stride = evaluate(m.group(3), consts) if m.group(3) else 4
                    if None in (first, count, stride):
                        fn.symbolic_cases = True
                        continue
                    fn.resume_pcs.update((first + stride * k, default.end() + m.start())
                                         for k in range(count))
                if len(re.findall(r"\bf\s*\.\s*at\s*\(", rest)) > len(STEP_AT.findall(rest)):
                    fn.symbolic_cases = True
        inside = (fn.start + switches[0].start(),
                  sf.pairs.get(fn.start + switches[0].end() - 1, fn.end)) if switches else (-1, -1)
        other_at = [p for p in at_uses if not inside[0] <= p <= inside[1]]
        if not check_form:
            return
        if len(switches) != 1 or other_at:
            uses_frame = re.search(r"\bFn\s+f\s*\(", body)
            if not switches and not at_uses and self.hands_frame_to_switch(sf, fn):
                return  # a shared body holds the switch
            if uses_frame or switches or at_uses:
                where = other_at[0] if other_at else fn.start
                kind = ("several switches on f.at()" if len(switches) > 1 else
                        "f.at() used outside the switch" if other_at else "no switch on f.at()")
                self.flag(sf, where, fn, "dispatch-form", "-",
                          f"dispatch is not the one `switch (f.at())` ({kind})")
            # Resume pcs of the older forms, so that the other checks still see them.
            for m in re.finditer(r"\b(?:f\s*\.\s*at\s*\(\s*\)|at)\s*(?:==|!=)\s*(0x[0-9a-fA-F]+|k\w+)",
                                 body):
                pc = evaluate(m.group(1), consts)
                if pc is not None:
                    fn.resume_pcs.setdefault(pc, None)  # accepted, but not checked against rows
            if re.search(r"\bf\s*\.\s*at\s*\(\s*\)\s*-|\bat\s*-|\bat\s*>=|\bat\s*<|self|step", body):
                fn.symbolic_cases = True

    def hands_frame_to_switch(self, sf, fn):
        """True when the function passes its frame to a shared body that switches on f.at()."""
        for m in re.compile(r"\b(\w+)\s*(?:<[^<>;]*>)?\s*\(\s*f\s*[,)]").finditer(
                sf.text, fn.start, fn.end):
            for g in sf.functions:
                if g.name == m.group(1) and g is not fn and SWITCH_AT.search(sf.text, g.start, g.end):
                    return True
        return False

    # --- where a resumed run goes on -------------------------------------------------------

    def continuation(self, sf, fn, labels, pos, seen=None):
        """Where control goes from pos when nothing more runs: a canonical position."""
        text = sf.text
        seen = seen or set()
        for _ in range(200):
            if pos in seen:
                return ("cycle", pos)
            seen.add(pos)
            m = re.compile(r"\s*").match(text, pos)
            pos = m.end()
            if pos >= fn.end:
                return ("end", fn.end)
            m = LABEL.match(text, pos) or re.compile(r"([A-Za-z_]\w*)\s*:(?!:)").match(text, pos)
            if m and m.group(1) not in NOT_LABELS and m.group(1) in labels:
                pos = m.end()
                continue
            m = re.compile(r"(?:case\s+[^:;]+|default)\s*:(?!:)").match(text, pos)
            if m:
                pos = m.end()
                continue
            if re.compile(r"else\b").match(text, pos):
                pos = sf.skip_else(pos)  # the end of an if's branch: past the else
                continue
            m = re.compile(r"goto\s+(\w+)\s*;").match(text, pos)
            if m and m.group(1) in labels:
                pos = labels[m.group(1)]
                continue
            if text.startswith("break", pos) and re.match(r"break\s*;", text[pos:]):
                open_brace, close = sf.enclosing_block(fn, pos)
                owner = None
                while open_brace is not None and open_brace > fn.start:
                    owner, _ = sf.block_owner(open_brace)
                    if owner in ("switch", "for", "while", "do"):
                        break
                    open_brace, close = sf.enclosing_block(fn, open_brace)
                if owner == "do":
                    close = text.find(";", close)
                pos = close + 1
                continue
            if text[pos] == "}":
                open_brace = sf.pairs.get(pos)
                if open_brace is None or open_brace <= fn.start:
                    return ("end", fn.end)
                owner, owner_pos = sf.block_owner(open_brace)
                if owner in ("while",):
                    return ("loop", owner_pos)
                if owner == "for":
                    return ("for-step", owner_pos)
                if owner == "do":
                    return ("do-test", pos)
                pos += 1
                if owner in ("if", "else"):
                    pos = sf.skip_else(pos)
                continue
            return ("at", pos)
        return ("cycle", pos)

    # --- the checks ------------------------------------------------------------------------

    def check_function(self, sf, fn, dispatch_of):
        text = sf.text
        labels = self.labels(sf, fn)
        syncs = self.sync_calls(sf, fn)
        polls = [p for op, p, _, _ in syncs if op in POLL_OPS]
        polling = self.polling_helpers.get(sf.path)
        if polling:
            polls += [m.start() for m in polling.finditer(sf.text, fn.start, fn.end)]

        # Backward gotos without a poll between label and goto.
        for m in GOTO.finditer(text, fn.start, fn.end):
            target = labels.get(m.group(1))
            if target is None or target > m.start():
                continue
            if any(target <= p <= m.start() for p in polls):
                continue
            if self.leaves_before(sf, labels, target, m.start()):
                continue  # an exit block placed before its jump, not a loop
            if any(target <= p <= m.start() and STEP_PC.search(pc)
                   for _, p, _, pc in syncs):
                continue  # unrolled steps: each pass calls from its own site
            self.flag(sf, m.start(), fn, "backward-goto", m.group(1),
                      f"backward jump to `{m.group(1)}` (line {sf.line_of(target)}) with no "
                      "poll between label and goto")

        self.check_loops(sf, fn, syncs)
        self.check_resume_pcs(sf, fn, dispatch_of(fn), self.rows_of(sf, fn))

    def check_resume_pcs(self, sf, fn, dispatch, rows):
        """Resume pcs: accepted by the dispatch, inside a row, going on where their use does."""
        labels = self.labels(sf, fn)
        syncs = self.sync_calls(sf, fn)
        consts = self.constants_of(sf, fn)
        if rows:
            flagged = set()
            for pc, pos in fn.resume_pcs.items():
                if pos is not None and pos not in flagged and not any(a <= pc < e for a, e in rows):
                    flagged.add(pos)
                    self.flag(sf, pos, fn, "pc-outside-row", f"0x{pc:08x}",
                              f"resume point 0x{pc:08x} lies outside {describe_rows(rows)}")
        uses = {}
        for op, pos, stmt_end, pc_expr in syncs:
            pc = evaluate(pc_expr, consts)
            if pc is None:
                continue
            uses.setdefault(pc, []).append((op, pos, stmt_end))
            accepted = any(pc in g.resume_pcs for g in dispatch)
            symbolic = any(g.symbolic_cases for g in dispatch)
            if dispatch and not accepted and not symbolic:
                self.flag(sf, pos, fn, "pc-not-resume", f"0x{pc:08x}",
                          f"f.{op} pc 0x{pc:08x} is not a resume point of the dispatch "
                          "(a switch there resumes into f.miss())")
            if rows and not any(a <= pc < e for a, e in rows):
                self.flag(sf, pos, fn, "pc-outside-row", f"0x{pc:08x}",
                          f"f.{op} pc 0x{pc:08x} lies outside {describe_rows(rows)}")
        if fn.has_switch:
            self.check_continuations(sf, fn, labels, uses)

    def check_continuations(self, sf, fn, labels, uses):
        """Each use of a resume pc goes on where the dispatch sends that pc, and sites sharing a
        pc the dispatch does not list go on alike."""
        for pc, sites in uses.items():
            where = []
            for op, pos, stmt_end in sites:
                after = self.continuation(sf, fn, labels, stmt_end)
                accepted = [after]
                if op in ("poll", "spin"):
                    accepted.append(self.continuation(sf, fn, labels,
                                                      sf.statement_start(pos)))
                where.append((op, pos, accepted))
            target = fn.cases.get(pc)
            if target is not None:
                resumed = self.continuation(sf, fn, labels, target)
                for op, pos, accepted in where:
                    if resumed not in accepted:
                        self.flag(sf, pos, fn, "continuation", f"0x{pc:08x}",
                                  f"resume pc 0x{pc:08x} goes on at line "
                                  f"{sf.line_of(resumed[1])}, but this f.{op} goes on at line "
                                  f"{sf.line_of(accepted[0][1])}")
            elif len(where) > 1:
                firsts = {w[2][0] for w in where}
                if len(firsts) > 1:
                    op, pos, _ = where[1]
                    self.flag(sf, pos, fn, "continuation", f"0x{pc:08x}",
                              f"pc 0x{pc:08x} is shared by sites that go on differently (lines "
                              + ", ".join(str(sf.line_of(w[1])) for w in where) + ")")

    def leaves_before(self, sf, labels, label_pos, goto_pos):
        """True when the code at a label leaves unconditionally (return, or a goto past the
        region) before it reaches the backward goto, so the jump forms no loop."""
        text = sf.text
        depth = 0
        i = label_pos
        while i < goto_pos:
            c = text[i]
            if c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
                if depth < 0:
                    return False
            elif depth == 0 and c in "rg" and (i == 0 or not (text[i - 1].isalnum() or
                                                              text[i - 1] == "_")):
                m = re.compile(r"(?:return\b[^;]*|goto\s+(\w+)\s*);").match(text, i)
                if m and text[sf.statement_start(i):i].strip() == "":
                    target = labels.get(m.group(1)) if m.group(1) else None
                    if m.group(1) is None or target is None or not label_pos <= target <= goto_pos:
                        return True
            i += 1
        return False

    @functools.lru_cache(maxsize=None)
    def rows_of(self, sf, fn, visiting=()):
        """The rows a function runs for: its own, or those of the functions calling the helper."""
        if fn.rows is not None:
            return fn.rows
        if fn.name in self.rows:
            return tuple(self.rows[fn.name])
        call = re.compile(rf"\b{re.escape(fn.name)}\s*\(")
        return tuple(row for g in sf.functions if g is not fn and g not in visiting and
                     call.search(sf.text, g.start, g.end)
                     for row in self.rows_of(sf, g, visiting + (fn,)))

    def loop_spans(self, sf, fn):
        """(keyword position, header text, body start, body end) of each C++ loop."""
        text = sf.text
        out = []
        for m in LOOP_KEYWORD.finditer(text, fn.start, fn.end):
            kw = m.group(1)
            if kw == "while":
                before = text[:m.start()].rstrip()
                if before.endswith("}") and sf.block_owner(sf.pairs.get(len(before) - 1, 0))[0] == "do":
                    continue  # the test of a do loop
            if kw == "do":
                body = re.compile(r"\s*\{").match(text, m.end())
                if not body:
                    continue
                open_brace = body.end() - 1
                close = sf.pairs.get(open_brace, fn.end)
                test = re.compile(r"\s*while\s*\(").match(text, close + 1)
                header = text[test.end():sf.pairs.get(test.end() - 1, test.end())] if test else ""
                out.append((m.start(), kw, header, open_brace, close))
                continue
            paren = re.compile(r"\s*\(").match(text, m.end())
            if not paren:
                continue
            open_paren = paren.end() - 1
            close_paren = sf.pairs.get(open_paren)
            if close_paren is None:
                continue
            header = text[open_paren + 1:close_paren]
            body = re.compile(r"\s*").match(text, close_paren + 1).end()
            if text[body:body + 1] == "{":
                end = sf.pairs.get(body, fn.end)
            else:
                end = sf.skip_statement(body)
            out.append((m.start(), kw, header, body, end))
        return out

    def derived_from_resume_pc(self, sf, fn):
        """Locals whose value comes from the resume pc (a step table's step)."""
        key = (sf.path, fn.start)
        if key in self.derived_cache:
            return self.derived_cache[key]
        assignments = [(m.group(1), m.group(2)) for m in
                       ASSIGNMENT.finditer(sf.text, fn.start, fn.end)]
        derived = {"at", "resume_pc"}
        for _ in range(3):
            names = re.compile(r"\bf\s*\.\s*at\s*\(|\b(?:" +
                               "|".join(map(re.escape, sorted(derived))) + r")\b")
            derived |= {name for name, rhs in assignments if names.search(rhs)}
        self.derived_cache[key] = derived
        return derived

    def check_loops(self, sf, fn, syncs):
        text = sf.text
        derived = None
        syncing_helpers = self.syncing_helpers.get(sf.path, set())
        for kw_pos, kw, header, start, end in self.loop_spans(sf, fn):
            body = text[start:end] + " " + header
            polling = self.polling_helpers.get(sf.path)
            if POLL_OP.search(body) or (polling and polling.search(body)):
                continue
            helper_calls = [h for h in re.findall(r"\b(\w+)\s*\(\s*f\b", body)]
            calls_guest = bool(re.search(r"\bf\s*\.\s*call", body)) or any(
                h in syncing_helpers for h in helper_calls)
            touches = calls_guest or GUEST_OP.search(body) or helper_calls
            if not touches:
                continue
            if derived is None:
                derived = self.derived_from_resume_pc(sf, fn)
            variables = set(re.findall(r"\b([A-Za-z_]\w*)\b", header))
            step_table = kw == "for" and any(v in derived for v in variables)
            fixed = (kw == "for" and not GUEST_STATE.search(header) and not calls_guest and
                     (trip_count(header, self.constants_of(sf, fn)) or 0) <= MAX_UNROLLED)
            if step_table or fixed:
                continue
            what = "calls guest code" if calls_guest else "touches guest memory"
            self.flag(sf, kw_pos, fn, "loop-no-poll", re.sub(r"\s+", "", text[kw_pos:start]),
                      f"C++ {kw} loop that {what} and does not poll (a guest loop needs a label, "
                      "f.loop_head and goto; only a fixed trip count or a step table may loop "
                      "in C++)")

    def check_locals(self, sf, fn, syncs):
        """Locals holding guest state declared before a call or poll and read after it."""
        text = sf.text
        derived = self.derived_from_resume_pc(sf, fn)
        sync_positions = [p for _, p, _, _ in syncs]
        if not sync_positions:
            return
        loops = [(s, e) for _, _, _, s, e in self.loop_spans(sf, fn)]
        labels = self.labels(sf, fn)
        for m in GOTO.finditer(text, fn.start, fn.end):
            target = labels.get(m.group(1))
            if target is not None and target < m.start():
                loops.append((target, m.end()))
        for m in DECLARATION.finditer(text, fn.start, fn.end):
            qualifiers, name = m.group(1), m.group(2)
            if "constexpr" in qualifiers or "static" in qualifiers or name in derived:
                continue
            if m.group(3) == "(" or re.compile(r"\s*\[").match(text, m.end()):
                continue  # a function declaration, a call or a lambda
            decl = m.start(2)
            open_brace, scope_end = sf.enclosing_block(fn, decl)
            ident = re.compile(rf"(?<![\w.]){re.escape(name)}\b")
            assigns = [(a.start(), text[a.end():text.find(";", a.end())]) for a in
                       re.compile(rf"(?<![\w.]){re.escape(name)}\s*(?:[-+*/|&^]|<<|>>)?=(?!=)")
                       .finditer(text, decl, scope_end)]
            init = text[m.end():text.find(";", m.end())] if m.group(3) in "={" else ""
            values = [init] + [v for _, v in assigns]
            if not any(GUEST_STATE.search(v) for v in values):
                continue  # holds no guest state
            plain_assigns = [a.start() for a in re.finditer(rf"(?<![\w.]){re.escape(name)}\s*=(?!=)",
                                                            text[decl:scope_end])]
            plain_assigns = [decl + a for a in plain_assigns]
            for r in ident.finditer(text, m.end(), scope_end):
                read = r.start()
                if read in plain_assigns:
                    continue
                before = [s for s in sync_positions if decl < s < read]
                if before and not any(max(before) < a < read for a in plain_assigns):
                    self.flag(sf, read, fn, "local-across", name,
                              f"local `{name}` (line {sf.line_of(decl)}) holds guest state across "
                              f"the call or poll at line {sf.line_of(max(before))} and is read "
                              "after it")
                    break
                carried = [s for a, b in loops if a <= read <= b and decl < a and
                           not any(a <= x < read for x in plain_assigns)
                           for s in sync_positions if a <= s <= b]
                if carried:
                    self.flag(sf, read, fn, "local-across", name,
                              f"local `{name}` (line {sf.line_of(decl)}) holds guest state across "
                              f"the call or poll at line {sf.line_of(carried[0])} in its loop")
                    break

    def template_uses(self, sf, fn):
        """A shared body once per function using it, its parameters bound to that use's values."""
        if not any(fn.template_params):
            return
        use = re.compile(rf"\b{re.escape(fn.name)}\s*<([^<>;]*)>\s*\(")
        for g in sf.functions:
            if g is fn:
                continue
            for m in use.finditer(sf.text, g.start, g.end):
                values = [evaluate(a, sf.constants) for a in split_arguments(m.group(1))]
                bound = {p: v for p, v in zip(fn.template_params, values)
                         if p is not None and v is not None}
                constants = {**sf.constants, **bound}
                define_constants(sf.text, constants, fn.start, fn.end)
                constants.update(bound)
                yield dataclasses.replace(fn, cases={}, resume_pcs={}, symbolic_cases=False,
                                          has_switch=False, constants=constants,
                                          rows=self.rows_of(sf, g), label=g.name)

    def check_file(self, path):
        """Findings, translated functions and "expect:" marks of one file."""
        display = os.path.relpath(path, os.path.dirname(os.path.abspath(self.gen_dir)))
        sf = SourceFile(path, display, self.constants_seen_by(path))
        self.findings = []
        # Helpers (taking the frame) that call or poll count as calling or polling where used.
        helpers = [fn for fn in sf.functions if not fn.is_entry]
        self.syncing_helpers = {sf.path: {
            fn.name for fn in helpers if SYNC_OP.search(sf.text, fn.start, fn.end)}}
        polling = sorted(fn.name for fn in helpers if POLL_OP.search(sf.text, fn.start, fn.end))
        self.polling_helpers = {sf.path: re.compile(
            r"\b(?:" + "|".join(map(re.escape, polling)) + r")\s*\(\s*f\b")} if polling else {}
        for fn in sf.functions:
            self.read_dispatch(sf, fn)

        def dispatch_of(fn, visiting=()):
            """The functions whose dispatch accepts this function's pcs: its own, or those of
            the functions that call a helper working on their frame."""
            if fn.has_switch or re.compile(r"\bFn\s+f\s*\(").search(sf.text, fn.start, fn.end):
                return [fn]
            call = re.compile(rf"\b{re.escape(fn.name)}\s*\(")
            return [d for g in sf.functions if g is not fn and g not in visiting and
                    call.search(sf.text, g.start, g.end)
                    for d in dispatch_of(g, visiting + (fn,))]

        for fn in sf.functions:
            self.check_function(sf, fn, dispatch_of)
            self.check_locals(sf, fn, self.sync_calls(sf, fn))
            for use in self.template_uses(sf, fn):
                self.read_dispatch(sf, use, check_form=False)
                self.check_resume_pcs(sf, use, [use] if use.has_switch else dispatch_of(fn),
                                      self.rows_of(sf, use))
        marks = [(sf.display, number, rule)
                 for number, line in enumerate(sf.raw.splitlines(), 1)
                 for rule in re.findall(r"//\s*expect:\s*([\w-]+)", line)]
        entries = sum(1 for fn in sf.functions if fn.is_entry)
        return self.findings, entries, marks

    def run(self, jobs):
        """Checks every file, `jobs` at a time: (findings, functions, files, expect: marks)."""
        global _checker
        _checker = self
        results = None
        if jobs > 1:
            try:
                fork = multiprocessing.get_context("fork")
                with fork.Pool(jobs) as pool:
                    self.load(functools.partial(pool.map, chunksize=16))
                with fork.Pool(jobs) as pool:  # forked after loading: the workers share it
                    results = pool.map(check_path, self.paths, chunksize=4)
            except OSError:
                results = None  # no process pool here: one file at a time
        if results is None:
            self.load(map)
            results = [check_path(p) for p in self.paths]
        findings = [f for found, _, _ in results for f in found]
        marks = {m for _, _, found in results for m in found}
        return findings, sum(n for _, n, _ in results), len(self.paths), marks


_checker = None  # the checker the worker processes share


def check_path(path):
    return _checker.check_file(path)
