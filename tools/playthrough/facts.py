#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game's facts in simulator scripts: a script line may end in `# = EXPR`, and its last
argument is then EXPR's value, EXPR being arithmetic (+ - * / and brackets) over numbers and the
facts `lintleaf-sim --facts` prints (the scenes' own constants, "MachineView::kRunTicks"):

    wait 15.2  # = MachineView::kRunTicks * MachineView::kWashTickSeconds + 0.2

Written in place:  facts.py --sim SIM SCRIPT...     (what goldens.py does first)
Checked:           facts.py --sim SIM --check SCRIPT...  (the test e2e.facts)
"""

import argparse
import re
import subprocess
import sys

BOUND = re.compile(r"^(?P<command>[^#]*?\S)(?P<comment>\s+#\s*=\s*(?P<expr>.+?)\s*)$")
TOKEN = re.compile(r"\s*(?:(?P<number>\d+(?:\.\d*)?|\.\d+)|(?P<name>[A-Za-z_]\w*(?:::\w+)*)|"
                   r"(?P<op>[-+*/()]))")
WHOLE = {"frames", "drag", "stroke"}  # commands whose last argument is a count


class FactError(Exception):
    pass


def read_facts(sim):
    """NAME -> value, from `SIM --facts`."""
    done = subprocess.run([sim, "--facts"], capture_output=True, text=True)
    if done.returncode != 0:
        raise FactError(f"{sim} --facts failed ({done.returncode}): {done.stderr.strip()}")
    facts = {}
    for line in done.stdout.splitlines():
        name, value = line.split()
        facts[name] = float(value)
    return facts


def evaluate(expr, facts):
    """EXPR's value: numbers, facts, + - * / and brackets, the usual precedence."""
    tokens = []
    at = 0
    text = expr.rstrip()
    while at < len(text):
        m = TOKEN.match(text, at)
        if not m or m.end() == at:
            raise FactError(f"cannot read {text[at:]!r} in {expr!r}")
        tokens.append(m)
        at = m.end()
    pos = 0

    def peek():
        return tokens[pos]["op"] if pos < len(tokens) else None

    def take():
        nonlocal pos
        if pos >= len(tokens):
            raise FactError(f"{expr!r} ends too soon")
        pos += 1
        return tokens[pos - 1]

    def sum_():
        v = product()
        while peek() in ("+", "-"):
            v = v + product() if take()["op"] == "+" else v - product()
        return v

    def product():
        v = factor()
        while peek() in ("*", "/"):
            if take()["op"] == "*":
                v *= factor()
            else:
                d = factor()
                if d == 0:
                    raise FactError(f"division by zero in {expr!r}")
                v /= d
        return v

    def factor():
        t = take()
        if t["number"]:
            return float(t["number"])
        if t["name"]:
            if t["name"] not in facts:
                raise FactError(f"no fact {t['name']!r} (lintleaf-sim --facts lists them)")
            return facts[t["name"]]
        if t["op"] == "-":
            return -factor()
        if t["op"] == "(":
            v = sum_()
            if take()["op"] != ")":
                raise FactError(f"a bracket is not closed in {expr!r}")
            return v
        raise FactError(f"unexpected {t['op']!r} in {expr!r}")

    value = sum_()
    if pos != len(tokens):
        raise FactError(f"unexpected {tokens[pos][0].strip()!r} in {expr!r}")
    return value


def number_text(v):
    """A script number: at most two decimals, as the scripts write them."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def bind_line(line, facts):
    """The line with its last argument set from its `# = EXPR`, or the line itself."""
    m = BOUND.match(line)
    if not m:
        return line
    words = m["command"].split()
    if len(words) < 2:
        raise FactError(f"{words[0]!r} has no argument to set")
    value = evaluate(m["expr"], facts)
    if words[0] in WHOLE:
        if value != int(value) or value < 0:
            raise FactError(f"{words[0]}'s count {m['expr']} = {value} is not a whole number")
        text = str(int(value))
    else:
        text = number_text(value)
    indent = m["command"][: len(m["command"]) - len(m["command"].lstrip())]
    return f"{indent}{' '.join(words[:-1] + [text])}{m['comment']}"


def bind(text, facts, name="script"):
    """The script text with every bound line set; FactError names the line that cannot be."""
    out = []
    for number, line in enumerate(text.split("\n"), 1):
        try:
            out.append(bind_line(line, facts))
        except FactError as e:
            raise FactError(f"{name}:{number}: {e}") from None
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sim", required=True, help="the lintleaf-sim whose facts are read")
    ap.add_argument("--check", action="store_true",
                    help="only report bound lines that do not match the facts (exit status 1)")
    ap.add_argument("scripts", nargs="+")
    args = ap.parse_args()
    facts = read_facts(args.sim)
    stale = 0
    for script in args.scripts:
        with open(script) as f:
            text = f.read()
        try:
            bound = bind(text, facts, script)
        except FactError as e:
            print(e, file=sys.stderr)
            stale += 1
            continue
        if bound == text:
            continue
        if args.check:
            for number, (old, new) in enumerate(zip(text.split("\n"), bound.split("\n")), 1):
                if old != new:
                    print(f"{script}:{number}: {old.split('#')[0].strip()}, but the facts give "
                          f"{new.split('#')[0].strip()}", file=sys.stderr)
                    stale += 1
        else:
            with open(script, "w") as f:
                f.write(bound)
            print(f"{script}: set from the facts")
    if args.check and stale:
        print("regenerate the goldens: tools/playthrough/goldens.py (tools/playthrough/README.md)",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
