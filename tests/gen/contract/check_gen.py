#!/usr/bin/env python3
"""Static contract check over the translated guest code in gen/.

A guest thread switch unwinds the native stack and resumes each translated function at a saved
pc, several times a frame. This script reads the source text of every translated function and
flags what would break that (the rules are in gen/README.md, "Decisions"):

  backward-goto   a goto to an earlier label with no poll between label and goto
  loop-no-poll    a C++ loop that touches guest memory or calls guest code and does not poll,
                  unless its trip count is fixed (straight-line guest code) or it is a step
                  table whose step comes from the resume pc
  pc-not-resume   a pc given to f.call / f.call_reg / f.loop_head / f.poll / f.spin that the
                  dispatch does not accept
  pc-outside-row  a resume pc outside every [address, end) row of the function
  continuation    a resume pc whose dispatch target is not where its use site continues (two
                  call sites, or a loop head and a call, sharing a pc but going on differently)
  dispatch-form   a dispatch other than the one `switch (f.at())`
  local-across    a C++ local holding guest state declared before a call or poll and read after

Usage: check_gen.py GEN_DIR [--exceptions FILE] [--jobs N]. Exit status 1 when anything is
flagged.
With --expect, the tree is a set of planted faults instead: each line marked
"// expect: <rule>" must be flagged with that rule, and nothing else may be.
"""

import argparse
import os
import sys

from rules import Checker

def read_exceptions(path):
    """Lines of `function rule detail reason...`; # starts a comment line."""
    out = {}
    if not path:
        return out
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 3)
            if len(parts) < 4:
                sys.exit(f"{path}:{number}: an exception needs function, rule, detail and reason")
            out[(parts[0], parts[1], parts[2])] = (number, parts[3])
    return out


def check_expectations(findings, expected):
    """Compares the findings with the "expect:" marks of a tree of planted faults."""
    got = {(f.path, f.line, f.rule) for f in findings}
    for path, line, rule in sorted(expected - got):
        print(f"{path}:{line}: not flagged: expected {rule}")
    for finding in findings:
        if (finding.path, finding.line, finding.rule) not in expected:
            print(f"unexpected: {finding}")
    ok = expected == got
    print(f"check_gen: {len(expected)} planted fault(s), {'all' if ok else 'not all'} flagged "
          "as expected")
    return 0 if ok else 1


def apply_exceptions(findings, exceptions, path):
    """The findings no exception covers, and one problem line per exception that covers none."""
    used, kept, seen = set(), [], set()
    for finding in findings:
        key = (finding.function, finding.rule, finding.detail)
        if key in exceptions:
            used.add(key)
        elif str(finding) not in seen:
            seen.add(str(finding))
            kept.append(finding)
    stale = [f"{path}:{number}: exception matches nothing any more: {' '.join(key)}"
             for key, (number, _) in sorted(exceptions.items(), key=lambda kv: kv[1][0])
             if key not in used]
    return kept, stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("gen_dir")
    parser.add_argument("--exceptions", help="known deliberate exceptions")
    parser.add_argument("--expect", action="store_true",
                        help="check a tree of planted faults against its expect: marks")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1),
                        help="files checked at once")
    args = parser.parse_args()
    findings, functions, files, marks = Checker(args.gen_dir).run(max(1, args.jobs))
    findings, stale = apply_exceptions(findings, read_exceptions(args.exceptions),
                                       args.exceptions)
    for line in stale:
        print(line)
    if args.expect:
        return check_expectations(findings, marks) or (1 if stale else 0)
    for finding in findings:
        print(finding)
    reported = len(findings) + len(stale)
    print(f"check_gen: {functions} functions in {files} files, {reported} problem(s)")
    return 1 if reported else 0


if __name__ == "__main__":
    sys.exit(main())
