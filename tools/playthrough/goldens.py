#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes every end-to-end golden in tests/e2e again, from a release build on all cores.

1. Builds lintleaf-sim and the asset pack with the release preset (build/release).
2. Sets every script line ending in `# = EXPR` from the game's facts (facts.py).
3. Runs each hand-written script (every NAME.sim but whole_*) as its test does and writes what it
   prints: NAME.trace, and NAME.err where the script has one. Its `# exit:` status must come out.
4. Writes the eight whole-game scripts and their traces with playthrough.py.

Then lists the goldens that changed: read them before committing (README.md beside this file).
Names (shell patterns such as scene_machine or 'whole_*') limit it to those scripts.
"""

import argparse
import fnmatch
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import facts
import playthrough

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "../.."))
E2E = os.path.join(ROOT, "tests", "e2e")


def build(tree, jobs):
    subprocess.run(["cmake", "--preset", "release", "-B", tree], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", tree, "-j", str(jobs), "--target", "lintleaf-sim", "assets"],
                   cwd=ROOT, check=True)


def header(text, key):
    for line in text.splitlines():
        if line.startswith(f"# {key}:"):
            return line.split(":", 1)[1].split()
    return []


def write_trace(sim, name):
    """Runs NAME.sim from its folder as run_script.sh does and writes what it printed."""
    with open(os.path.join(E2E, name + ".sim")) as f:
        text = f.read()
    want = int((header(text, "exit") or ["0"])[0])
    done = subprocess.run([sim, *header(text, "args"), name + ".sim"], cwd=E2E,
                          capture_output=True, text=True)
    if done.returncode != want:
        raise RuntimeError(f"{name}.sim: exit status {done.returncode}, its '# exit:' is {want}: "
                           f"{done.stderr.strip()}")
    trace = os.path.join(E2E, name + ".trace")
    if done.stdout or os.path.exists(trace):
        with open(trace, "w") as f:
            f.write(done.stdout)
    err = os.path.join(E2E, name + ".err")
    if os.path.exists(err):
        with open(err, "w") as f:
            f.write(done.stderr)
    return name


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("names", nargs="*", help="only these scripts (shell patterns, no .sim)")
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                    help="the release build tree (default: build/release)")
    ap.add_argument("--jobs", type=int,
                    default=int(os.environ.get("LINTLEAF_JOBS") or os.cpu_count()))
    args = ap.parse_args()
    tree = os.path.abspath(args.build)
    build(tree, args.jobs)
    sim = os.path.join(tree, "hosts", "sim", "lintleaf-sim")

    def chosen(name):
        return not args.names or any(fnmatch.fnmatchcase(name, p) for p in args.names)

    names = sorted(n[:-4] for n in os.listdir(E2E) if n.endswith(".sim"))
    written = [n for n in names if not n.startswith("whole_") and chosen(n)]

    known = facts.read_facts(sim)
    for name in written:
        path = os.path.join(E2E, name + ".sim")
        with open(path) as f:
            text = f.read()
        bound = facts.bind(text, known, name + ".sim")
        if bound != text:
            with open(path, "w") as f:
                f.write(bound)
            print(f"{name}.sim: set from the facts", flush=True)

    ok = True
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for future in [pool.submit(write_trace, sim, n) for n in written]:
            try:
                future.result()
            except RuntimeError as e:
                print(e, file=sys.stderr, flush=True)
                ok = False
    print(f"{len(written)} hand-written scripts run", flush=True)

    if any(chosen(n) for n in playthrough.WHOLE_NAMES):
        ok = playthrough.write_scripts(sim, E2E, jobs=args.jobs, only=chosen) and ok

    changed = subprocess.run(["git", "status", "--short", "--", "tests/e2e/*.sim",
                              "tests/e2e/*.trace", "tests/e2e/*.err"], cwd=ROOT,
                             capture_output=True, text=True).stdout
    print("changed goldens (read them before committing):\n" + changed if changed
          else "no golden changed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
