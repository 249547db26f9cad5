#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tests of facts.py: how a `# = EXPR` line is set, and that a stale one is reported and then
mended. Usage: facts_test.py SIM (the lintleaf-sim whose facts are read)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import facts

FACTS = {"A::kTicks": 15.0, "A::kTick": 1.0, "B::kStep": 2.0, "B::kSmooth": 5.0}
SIM = None


class BindLine(unittest.TestCase):
    def test_lines(self):
        for line, want in [
            # precedence, brackets, the comment kept as written
            ("wait 1  # = A::kTicks * A::kTick - 1.8", "wait 13.2  # = A::kTicks * A::kTick - 1.8"),
            ("stroke 1 2 3 4 9 #=(255 - B::kSmooth) / B::kStep + 1",
             "stroke 1 2 3 4 126 #=(255 - B::kSmooth) / B::kStep + 1"),
            ("wait 0 # = -A::kTick + 3", "wait 2 # = -A::kTick + 3"),
            ("wait 0 # = 1 / 3", "wait 0.33 # = 1 / 3"),
            # lines without a binding stay as they are
            ("wait 15.2  # the second run", "wait 15.2  # the second run"),
            ("# = A::kTicks", "# = A::kTicks"),
            ("tap 1 2", "tap 1 2"),
        ]:
            self.assertEqual(facts.bind_line(line, FACTS), want, line)

    def test_errors(self):
        for line, says in [
            ("wait 1 # = A::kTock", "no fact 'A::kTock'"),
            ("wait 1 # = (A::kTick", "ends too soon"),
            ("wait 1 # = A::kTick A::kTick", "unexpected"),
            ("wait 1 # = 1 / (A::kTick - 1)", "division by zero"),
            ("frames 1 # = A::kTicks / B::kStep", "not a whole number"),
            ("back # = 1", "no argument"),
        ]:
            with self.assertRaises(facts.FactError, msg=line) as caught:
                facts.bind_line(line, FACTS)
            self.assertIn(says, str(caught.exception), line)

    def test_bind_names_the_line(self):
        with self.assertRaises(facts.FactError) as caught:
            facts.bind("tap 1 2\nwait 1 # = A::kTock\n", FACTS, "x.sim")
        self.assertTrue(str(caught.exception).startswith("x.sim:2: "))


class CheckAndWrite(unittest.TestCase):
    """A script whose value no longer matches the game's facts fails the check, naming the line;
    written, it matches and passes."""

    def run_facts(self, *args):
        tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "facts.py")
        return subprocess.run([sys.executable, tool, "--sim", SIM, *args], capture_output=True,
                              text=True)

    def test_stale_then_written(self):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "s.sim")
            with open(script, "w") as f:
                f.write("tap 1 2\nwait 99  # = MachineView::kRunTicks * "
                        "MachineView::kWashTickSeconds + 0.2\n")
            checked = self.run_facts("--check", script)
            self.assertEqual(checked.returncode, 1)
            self.assertIn(f"{script}:2: wait 99, but the facts give wait ", checked.stderr)
            self.assertEqual(self.run_facts(script).returncode, 0)
            self.assertEqual(self.run_facts("--check", script).returncode, 0)
            with open(script) as f:
                self.assertNotIn("wait 99", f.read())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SIM = sys.argv.pop(1)
    unittest.main()
