#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the whole-game simulator scripts: both wash paths played from a fresh start, one after
the other in the same run, the way a child plays them.

Each script is built phase by phase. Before every choice that depends on where things lie (the
seed places the soaking pile, the scrubbing pile and the clothesline's basket; the cloth on top
changes with every drag) the script so far is run by lintleaf-sim with a `snapshot` at its end,
and the next moves are read off the node lines: the cloth drawn on top is dragged to the middle of
its target, tools are rubbed over the cloth, arrows and buttons are tapped where they are drawn.
Counts, run lengths and timings come from the game's facts (`lintleaf-sim --facts`, the scenes'
own constants), so a script follows a change of them when it is written again. See README.md
beside this file.
"""

import argparse
import functools
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from facts import read_facts

NODE = re.compile(
    r"^node (?P<path>\S+) (?P<type>\S+) (?P<name>.*) pos=(?P<x>\S+),(?P<y>\S+) "
    r"scale=(?P<sx>\S+),(?P<sy>\S+) rot=\S+ alpha=(?P<alpha>\S+) visible=(?P<visible>[01]) "
    r"z=(?P<z>-?\d+) box=(?P<x0>\S+),(?P<y0>\S+),(?P<x1>\S+),(?P<y1>\S+)$")
STATE = re.compile(r"^state (.*)$")
SCENE = re.compile(r"^\d+ scene (\S+)$")

PATHS = ("machine", "hand")


FPS = 60


def command_frames(line):
    """How many frames a script line runs (the simulator's README)."""
    words = line.split("#", 1)[0].split()
    if not words:
        return 0
    op, rest = words[0], words[1:]
    if op == "wait":
        return int(float(rest[0]) * FPS + 0.5)  # rounded half up, as the simulator does
    if op == "frames":
        return int(rest[0])
    if op == "tap":
        return 2
    if op == "drag":
        return (int(rest[4]) if len(rest) > 4 else 10) + 2
    if op == "stroke":
        return int(rest[4]) if len(rest) > 4 else 10
    if op in ("snapshot", "state", "shot"):
        return 0
    return 1  # down, move, up, back, banner and the lifecycle calls


class PlayError(Exception):
    """The game did not answer a move the way a child would expect; the script stops here."""


@dataclass
class Node:
    path: str
    type: str
    name: str
    x: float
    y: float
    sx: float
    sy: float
    visible: bool
    box: tuple
    raw: str  # the whole node line

    @property
    def centre(self):
        x0, y0, x1, y1 = self.box
        return ((x0 + x1) / 2, (y0 + y1) / 2)

    @property
    def parked(self):
        return self.x > 5000 or self.y > 5000

    @property
    def shown(self):
        return self.visible and not self.parked and self.sx != 0 and self.sy != 0


@dataclass
class Look:
    """What the game shows at the end of the script so far."""
    nodes: list  # the last snapshot, in drawing order
    scene: str   # the running scene's first layer
    state: dict  # the last state line, name -> text
    trace: list  # every line printed

    def named(self, pattern):
        rx = re.compile(pattern)
        return [n for n in self.nodes if rx.fullmatch(n.name)]

    def one(self, pattern, where=lambda n: True):
        found = [n for n in self.named(pattern) if where(n)]
        if not found:
            raise PlayError(f"{self.scene}: nothing named {pattern!r} to touch")
        return found[0]

    def on_top(self, pattern, where):
        """The node drawn last (on top) of those named `pattern` that `where` accepts."""
        found = [n for n in self.named(pattern) if where(n)]
        return found[-1] if found else None


def num(v):
    """A design coordinate as the scripts write it: at most two decimals."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def pt(p):
    return f"{num(p[0])} {num(p[1])}"


def parse(output):
    lines = output.splitlines()
    last_root = max((i for i, line in enumerate(lines) if line.startswith("node 0 ")), default=None)
    nodes = []
    if last_root is not None:
        for line in lines[last_root:]:
            m = NODE.match(line)
            if not m:
                continue
            nodes.append(Node(m["path"], m["type"], m["name"], float(m["x"]), float(m["y"]),
                              float(m["sx"]), float(m["sy"]), m["visible"] == "1",
                              (float(m["x0"]), float(m["y0"]), float(m["x1"]), float(m["y1"])), line))
    scene = ""
    state = {}
    for line in lines:
        if m := SCENE.match(line):
            scene = m[1]
        elif m := STATE.match(line):
            state = dict(kv.split("=", 1) for kv in m[1].split())
    return Look(nodes, scene, state, lines)


SPELT = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
         "fifteen sixteen seventeen eighteen nineteen twenty").split()
ORDINALS = ("zeroth first second third fourth fifth sixth seventh eighth ninth tenth eleventh "
            "twelfth").split()


@functools.lru_cache(maxsize=None)
def facts_of(sim):
    return read_facts(sim)


def spelt(n):
    return SPELT[n] if 0 <= n < len(SPELT) else str(n)


def nth(n):
    return ORDINALS[n] if 0 <= n < len(ORDINALS) else f"{n}th"


class Player:
    """A script being written, and the simulator that shows where its moves led."""

    def __init__(self, sim, seed, assets=None):
        self.sim = sim
        self.seed = seed
        self.assets = assets
        self.facts = facts_of(sim)
        self.lines = []
        self.runs = 0

    def fact(self, name):
        """One of the game's facts (lintleaf-sim --facts), such as "MachineView::kRunTicks"."""
        return self.facts[name]

    def count(self, name):
        value = self.facts[name]
        if value != int(value):
            raise PlayError(f"the fact {name} = {value} is not a count")
        return int(value)

    def frames(self):
        """Frames the script so far runs, after the start-up frame."""
        return sum(command_frames(line) for line in self.lines)

    def add(self, *lines):
        self.lines.extend(lines)

    def note(self, text):
        self.lines.append(f"# {text}")

    def run(self, lines, cwd=None):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "play.sim")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            args = [self.sim, "--seed", str(self.seed)]
            if self.assets:
                args += ["--assets", self.assets]
            done = subprocess.run(args + [script], capture_output=True, text=True, cwd=cwd)
            self.runs += 1
            if done.returncode != 0:
                raise PlayError(f"lintleaf-sim failed ({done.returncode}): {done.stderr.strip()}")
            return done.stdout

    def look(self):
        return parse(self.run(self.lines + ["snapshot", "state"]))

    def expect(self, scene, what):
        look = self.look()
        if look.scene != scene:
            raise PlayError(f"after {what}: the running scene is {look.scene}, not {scene}")
        return look


# --- The front screens --------------------------------------------------------------------------

# Design points of the splash's play picture, the home screen's play button and the mode
# selection pictures where they come to rest.
SPLASH_PLAY = (538, 203)
HOME_PLAY = (828, 233)
CHOICE = {"machine": (300, 343), "hand": (750, 343)}
FIRST_SCENE = {"machine": "ClothView", "hand": "HandWashView"}


def front(p):
    p.note("A fresh start: the splash's play picture, the home screen (its opening takes 6 s), its")
    p.note("play button; mode selection draws the cloth set as it is built.")
    p.add("wait 0.5", f"tap {pt(SPLASH_PLAY)}", "wait 6.3", f"tap {pt(HOME_PLAY)}", "wait 0.8")
    p.add("wait 3.5")  # the pictures settle


LEVEL_LOOK_FRAMES = 240  # 4 s into mode selection: its banner has come to rest


def at_mode_selection(p, when):
    """The globals and every node of mode selection, the same number of frames after it started
    (so the same moment of its own animations) after the home screen and after each play-through."""
    look = p.look()
    if look.scene != "LevelScreen":
        raise PlayError(f"{when}: the running scene is {look.scene}, not mode selection")
    started = frame_of(max(t for t, scene in scene_times(look.trace) if scene == "LevelScreen"))
    still = started + LEVEL_LOOK_FRAMES - p.frames()
    if still < 0:
        raise PlayError(f"{when}: mode selection has run {-still} frames too long to compare")
    p.note(f"Mode selection {when}, 4 s after it started: the globals, and every node.")
    p.add(f"frames {still}", "state", "snapshot")
    return p.look()


def scene_times(trace):
    return [(int(line.split()[0]), line.split()[2]) for line in trace if SCENE.match(line)]


def frame_of(ms):
    """The frame whose trace time is `ms` (frame k runs at k * 1000 / FPS ms, rounded down)."""
    k = ms * FPS // 1000
    while k * 1000 // FPS < ms:
        k += 1
    return k


def choose(p, path):
    p.note(f"The {'washing machine' if path == 'machine' else 'hand-wash tub'} picture; its "
           "screen follows 0.9 s later.")
    p.add(f"tap {pt(CHOICE[path])}", "wait 1")
    return p.expect(FIRST_SCENE[path], f"choosing the {path} path")


def next_button(p, look, scene_after, delay=0.6):
    button = look.one(r"cloth_btn_next\.png", lambda n: n.type == "item")
    p.note("The next button.")
    p.add(f"tap {pt(button.centre)}", f"wait {delay}")
    return p.expect(scene_after, "the next button")


def carry(p, pick, target, drag_moves, settle, label, limit=40):
    """Drags the cloth on top (pick(look) -> node or None) to target(look, node) until none is
    left; each drag must take its cloth away from where it was."""
    look = p.look()
    done = 0
    while (cloth := pick(look)) is not None:
        if done >= limit:
            raise PlayError(f"{look.scene}: {label}: more than {limit} drags")
        to = target(look, cloth)
        p.add(f"drag {pt(cloth.centre)} {pt(to)} {drag_moves}", f"wait {settle}")
        after = p.look()
        again = pick(after)
        if again is not None and again.path == cloth.path and again.box == cloth.box:
            raise PlayError(f"{look.scene}: {label}: {cloth.name} did not go where it was dragged")
        look = after
        done += 1
    return look, done


# --- Sorting ------------------------------------------------------------------------------------

def sorting(p):
    p.note("Sorting: every cloth, the one on top of the heap first, into the middle of its basket.")

    def on_heap(n):
        return n.shown and 300 < n.x < 750

    def pick(look):
        return look.on_top(r"(color|white)_dirty_cloth\d+\.png", on_heap)

    def target(look, cloth):
        areas = sorted(look.named(r"ClothView_BasketTouch\.png"), key=lambda n: n.x)
        return (areas[0] if cloth.name.startswith("color") else areas[-1]).centre

    look, n = carry(p, pick, target, 5, 0.5, "sorting")
    count = p.count("ClothView::kColorCount") + p.count("ClothView::kWhiteCount")
    if n != count:
        raise PlayError(f"sorting: {n} clothes carried, not {count}")
    return next_button(p, look, "MachineView")


# --- The washing machine ------------------------------------------------------------------------

SOCKET = (423, 640)  # drawn on the wall picture, so no node of its own


def machine(p):
    shown = p.fact("MachineView::kClothesShowSeconds")
    p.note("The washing machine: the parts slide up, the baskets come in, the clothes, the timer")
    p.note(f"and the plug show at {num(shown)} s.")
    p.add(f"wait {num(shown + 0.7)}")
    look = p.look()
    plug = look.one(r"Machine_plug\.png")
    p.note("The plug into the socket (the door's lock comes off), then the door opens.")
    p.add(f"drag {pt(plug.centre)} {pt(SOCKET)} 6")
    door = p.look().one(r"washing_door close_Touch\.png", lambda n: not n.parked)
    p.add(f"tap {pt(door.centre)}", "wait 0.3")
    for kind in ("color", "white"):
        look = wash(p, kind)
    p.add("wait 1")
    look = p.look()
    if not look.named(r"washing_door close\.png"):
        raise PlayError("machine: the door is not shut after the last load")
    return next_button(p, look, "RopeView")


def wash(p, kind):
    words = {"color": "coloured", "white": "white"}[kind]
    basket_x = (lambda x: x < 300) if kind == "color" else (lambda x: x > 700)

    def dirty(look):
        return look.on_top(rf"{kind}_dirty_cloth\d+\.png", lambda n: n.shown and basket_x(n.x))

    def drum(look, cloth):
        return look.one(r"washing_machine_inar view_hiddenTouch\.png").centre

    p.note(f"Every {words} cloth, the one on top of the basket first, into the drum.")
    look, n = carry(p, dirty, drum, 3, 0.25, f"loading the {words} clothes")
    count = p.count("MachineView::kColorCount" if kind == "color" else "MachineView::kWhiteCount")
    if n != count:
        raise PlayError(f"machine: {n} {words} clothes loaded, not {count}")

    door = look.one(r"washing_door close_Touch\.png", lambda n: not n.parked)
    box = look.one(r"washing_boxclose\.png")
    bottle = look.one(r"colorsBottle\.png" if kind == "color" else r"whiteBottle\.png")
    p.note("The door shut, the powder box opened, the bottle over the drawer, a tap pours it; the")
    p.note("box closes after the puff.")
    p.add(f"tap {pt(door.centre)}", f"tap {pt(box.centre)}",
          f"drag {pt(bottle.centre)} {pt(box.centre)} 4")
    spot = p.look().one(r"colorsBottle\.png" if kind == "color" else r"whiteBottle\.png")
    p.add(f"tap {pt(spot.centre)}", f"wait {num(p.fact('MachineView::kPourSeconds') + 0.1)}")
    box = p.look().one(r"washing_box(open|close)\.png")
    p.add(f"tap {pt(box.centre)}")
    look = p.look()
    switch = look.one(r"washing_(on|off)\.png")
    knob = look.one(r"washing_button\d+\.png")
    ticks = p.count("MachineView::kRunTicks")
    run = ticks * p.fact("MachineView::kWashTickSeconds")
    p.note(f"First run: counts up to 0:{ticks} with the knob turned once; second run: counts down.")
    kx, ky = knob.centre
    # The knob is turned 2 s into the first run; each run is waited out with 0.2 s to spare.
    p.add(f"tap {pt(switch.centre)}", "wait 2", f"drag {pt((kx, ky + 26))} {pt((kx, ky + 36))} 2",
          f"wait {num(run - 1.8)}", f"tap {pt(switch.centre)}", f"wait {num(run + 0.2)}")
    door = p.look().one(r"washing_door close_Touch\.png", lambda n: not n.parked)
    p.note("The door opens on the clean clothes.")
    p.add(f"tap {pt(door.centre)}", "wait 0.3")

    def clean(look):
        return look.on_top(r"(colors|white)_[Cc]lean_cloth\d+\.png",
                           lambda n: n.shown and 420 < n.x < 620 and 150 < n.y < 380)

    basket = r"basket_colors1\.png" if kind == "color" else r"basket_white1\.png"

    def home(look, cloth):
        return look.one(basket).centre

    p.note(f"The clean {words} clothes, the one on top first, back into their basket.")
    look, n = carry(p, clean, home, 3, 0.6, f"unloading the {words} clothes")
    if n != count:
        raise PlayError(f"machine: {n} {words} clothes unloaded, not {count}")
    return look


# --- Soaking ------------------------------------------------------------------------------------

def soaking(p):
    count = p.count("HandWashView::kTubSlots")
    p.note(f"Soaking: the {spelt(count)} clothes, the one on top of the pile first, into the tub.")

    def pick(look):
        return look.on_top(r"hand_(color|white)_dirty_cloth\d+\.png",
                           lambda n: n.shown and n.x < 500)

    def tub(look, cloth):
        return look.one(r"HandWash_TubTouch\.png").centre

    look, n = carry(p, pick, tub, 1, 0.5, "soaking")
    if n != count:
        raise PlayError(f"soaking: {n} clothes into the tub, not {count}")
    box = look.one(r"hand_POWDER-BTN\.png")
    tub = look.one(r"HandWash_TubTouch\.png")
    pour = p.fact("HandWashView::kPourSeconds")
    p.note(f"The powder onto the tub, then a tap on it pours for {num(pour)} s.")
    p.add(f"drag {pt(box.centre)} {pt(tub.centre)} 1")
    box = p.look().one(r"hand_POWDER-BTN\.png")
    p.add(f"tap {pt(box.centre)}", f"wait {num(pour + 0.2)}")
    tap = p.look().one(r"HandWash_TapTouch\.png")
    p.note("The tap open for the full rise, then shut.")
    p.add(f"tap {pt(tap.centre)}", f"wait {num(p.fact('HandWashView::kRiseSeconds') + 0.2)}",
          f"tap {pt(tap.centre)}")
    hint = p.look().one(r"round\.png")
    if hint.parked:
        raise PlayError("soaking: no stir hint on the full tub")
    hx, hy = hint.centre
    p.note("Rubbing the water where the stir hint turns, then lifting the finger.")
    p.add(f"down {pt((hx - 4, hy - 2))}", f"stroke {pt((hx - 4, hy - 2))} {pt((hx + 26, hy + 8))} 10",
          f"up {pt((hx + 26, hy + 8))}", "wait 1")
    return next_button(p, p.look(), "HandWashView2")


# --- Scrubbing ----------------------------------------------------------------------------------

def scrubbing(p):
    clothes = 2 * p.count("HandWashView2::kClothsPerColour")
    soaping, brushing = p.count("HandWashView2::kSoapMoves"), p.count("HandWashView2::kBrushMoves")
    beats = p.count("HandWashView2::kBeats")
    rinse = p.count("HandWashView2::kRinseMoves")
    p.note("Scrubbing: each cloth from the top of the pile onto the board, then soap, brush, "
           f"{spelt(beats)}")
    p.note("beats and the hose sweeping the foam away; the clean cloth slides off.")
    for i in range(clothes):
        look = p.look()
        cloth = look.on_top(r"hand_(color|white)_dirty_cloth\d+\.png", lambda n: n.shown)
        if cloth is None:
            raise PlayError(f"scrubbing: no cloth left on the pile for cloth {i + 1}")
        board = look.one(r"powder_bod\.png")
        soap = look.one(r"hand_shope\.png")
        brush = look.one(r"hand_brush\.png")
        beater = look.one(r"hand_hit-animatrinp-button\.png")
        p.note(f"Cloth {i + 1}: {cloth.name}.")
        p.add(f"drag {pt(cloth.centre)} {pt(board.centre)} 3", "wait 0.7",
              f"down {pt(soap.centre)}", f"stroke 540 330 580 350 {soaping}", "up 580 350",
              "wait 0.4", f"down {pt(brush.centre)}", f"stroke 540 330 580 350 {brushing}",
              "up 580 350", "wait 0.4", f"tap {pt(beater.centre)}")
        stick = p.look().one(r"hit_animatrinp_animtion\d\.png", lambda n: n.shown)
        p.add(*[f"tap {pt(stick.centre)}"] * beats, "wait 0.3")
        hose = p.look().one(r"water-pipe_button\.png", lambda n: n.shown)
        # The hose across the board and back, half the rinse each way.
        p.add(f"down {pt(hose.centre)}", f"stroke 300 560 1000 560 {rinse // 2}",
              f"stroke 1000 560 300 560 {rinse - rinse // 2}", "up 300 560", "wait 0.4")
    p.add(f"wait {num(p.fact('HandWashView2::kSlideOffSeconds'))}")
    look = p.look()
    left = look.on_top(r"hand_(color|white)_dirty_cloth\d+\.png", lambda n: n.shown)
    if left is not None:
        raise PlayError(f"scrubbing: {left.name} is still on the pile")
    return next_button(p, look, "RopeView")


# --- The clothesline ----------------------------------------------------------------------------

def clothesline(p):
    p.note("The clothesline: each cloth, the one on top of the basket first, up to the first free")
    p.note("peg; the arrow then opens the ironing board.")

    def pick(look):
        return look.on_top(r"rope_(colors|white)Cloth\d+\.png", lambda n: n.shown and n.y < 450)

    def peg(look, cloth):
        free = look.one(r"ClothTouch\.png", lambda n: not n.parked)
        return free.centre

    look, n = carry(p, pick, peg, 10, 1, "the clothesline")
    pegs = p.count("RopeView::kPegs")
    if n != pegs:
        raise PlayError(f"clothesline: {n} clothes hung, not {pegs}")
    arrow = look.one(r"next_Arrow\.png")
    p.add(f"tap {pt(arrow.centre)}", "wait 0.5")
    return p.expect("PressView", "the clothesline's arrow")


# --- Ironing ------------------------------------------------------------------------------------

AT_FOLD = (575, 445)  # where the indicator points down onto the cloth to fold


def iron_strokes(p):
    """Moves of the iron until the crease overlay, fully opaque at first, is smooth: each move
    takes kOverlayStep off until kOverlaySmooth or less is left, and the move after smooths it."""
    step, smooth = p.count("PressView::kOverlayStep"), p.count("PressView::kOverlaySmooth")
    return -(-(255 - smooth) // step) + 1


def ironing(p):
    clothes = 2 * p.count("PressView::kSlots")
    hits, strokes = p.count("PressView::kSprayEnough"), iron_strokes(p)
    p.note(f"Ironing: each cloth sprayed ({hits} hits), ironed until smooth ({strokes} strokes), "
           "then tapped")
    p.note(f"while the indicator points at the cloth; after the {nth(clothes)}, mode selection "
           "1 s later.")
    for i in range(clothes):
        p.add("wait 1.2")
        look = p.look()
        spray = look.one(r"Spray_button\.png")
        iron = look.one(r"iron\.png")
        p.note(f"Cloth {i + 1}.")
        p.add(f"down {pt(spray.centre)}", f"stroke 520 175 630 175 {hits}", "up 630 175",
              f"down {pt(iron.centre)}", f"stroke 540 250 620 250 {strokes}", "up 620 250")
        taps = 0
        while True:
            arrow = p.look().one(r"indcator\.png")
            if abs(arrow.x - AT_FOLD[0]) > 15 or abs(arrow.y - AT_FOLD[1]) > 15:
                break
            if taps >= 4:
                raise PlayError(f"ironing: cloth {i + 1} not folded after {taps} taps")
            p.add("tap 575 250")
            taps += 1
        if taps == 0:
            raise PlayError(f"ironing: cloth {i + 1} was not smooth after ironing")
    p.add("wait 1.2")
    return p.expect("LevelScreen", "the sixth cloth")


# --- Whole play-throughs -------------------------------------------------------------------------------

PHASES = {
    "machine": (sorting, machine),
    "hand": (soaking, scrubbing),
}


ORDINAL = {1: "first", 2: "second"}
PAIRS = (1, 2, 3, 4)  # the cloth sets mode selection draws
WHOLE_NAMES = [f"whole_{a}_then_{b}_pair{n}" for a, b in (PATHS, PATHS[::-1]) for n in PAIRS]


def play_path(p, path, number):
    which = ORDINAL[number]
    p.note(f"=== {which.capitalize()} play-through: the {path} path ===")
    choose(p, path)
    for phase in PHASES[path]:
        phase(p)
    clothesline(p)
    ironing(p)
    after = at_mode_selection(p, f"after the {which} play-through")
    check_same_screen(p.fresh_level, after, f"after the {which} play-through")
    check_globals(after.state, p.first_state, path)


AMBIENT = re.compile(r"Machine_bubble\.png")  # the ambient bubbles drift by the random source


def check_same_screen(fresh, after, when):
    """Mode selection after a play-through is the one built after the home screen: the same nodes in the
    same order, each in the same place, size and look (the ambient bubbles only by name)."""
    def lines(look):
        return [(n.path, n.type, n.name) if AMBIENT.fullmatch(n.name) else n.raw
                for n in look.nodes]
    a, b = lines(fresh), lines(after)
    if len(a) != len(b):
        raise PlayError(f"mode selection {when}: {len(b)} nodes, {len(a)} when fresh")
    for x, y in zip(a, b):
        if x != y:
            raise PlayError(f"mode selection {when}: {y} where the fresh screen has {x}")


def check_globals(state, first, path):
    """The process-wide values at mode selection: the cloth tables as written, a new set drawn,
    the path last chosen kept, the ironing clothes its clothesline chose, sound on."""
    for k in ("clothPair1", "clothPair2", "clothPair3", "clothPair4", "status_sound",
              "ScalePixels", "IsScaleWithAnimation"):
        if state[k] != first[k]:
            raise PlayError(f"after the {path} play-through {k}={state[k]}, at the start {first[k]}")
    if state["SourceView"] != {"machine": "1", "hand": "2"}[path]:
        raise PlayError(f"after the {path} play-through SourceView={state['SourceView']}")
    if state["SelectedPair"] not in ("1", "2", "3", "4"):
        raise PlayError(f"after the {path} play-through SelectedPair={state['SelectedPair']}")
    for k in ("IronColorCloth", "IronWhiteCloth"):
        if "0" in state[k].split(","):
            raise PlayError(f"after the {path} play-through {k}={state[k]}")


def whole(sim, seed, first, pair=None, assets=None):
    p = Player(sim, seed, assets)
    second = PATHS[1] if first == PATHS[0] else PATHS[0]
    p.add(f"# args: --seed {seed}")
    front(p)
    p.fresh_level = at_mode_selection(p, "after the home screen")
    p.first_state = p.fresh_level.state
    if pair is not None and p.first_state.get("SelectedPair") != str(pair):
        raise PlayError(f"seed {seed}: cloth set {p.first_state.get('SelectedPair')}, not {pair}")
    play_path(p, first, 1)
    play_path(p, second, 2)
    return p


def first_pair(sim, seed, first, assets=None):
    p = Player(sim, seed, assets)
    front(p)
    p.add("state")
    return int(parse(p.run(p.lines)).state.get("SelectedPair", "0"))


def find_seeds(sim, first, assets=None, tries=64):
    seeds = {}
    for seed in range(1, tries + 1):
        pair = first_pair(sim, seed, first, assets)
        seeds.setdefault(pair, seed)
        if len(seeds) == 4:
            return dict(sorted(seeds.items()))
    raise PlayError(f"no seed in 1..{tries} gives every cloth set: {seeds}")


HEADER = """\
# The whole game from a fresh start in one run, written by tools/playthrough (do not edit by hand:
# regenerate). First the {first} path from the splash to mode selection, then, from there,
# the {second} path back to mode selection. With this seed the first mode selection draws
# cloth set {pair}.
"""


def write(p, out, name, first, pair):
    second = PATHS[1] if first == PATHS[0] else PATHS[0]
    script = os.path.join(out, name + ".sim")
    body = [p.lines[0]] + HEADER.format(first=first, second=second, pair=pair).splitlines()
    with open(script, "w") as f:
        f.write("\n".join(body + p.lines[1:]) + "\n")
    trace = p.run(body + p.lines[1:], cwd=out)
    with open(os.path.join(out, name + ".trace"), "w") as f:
        f.write(trace)
    return script


def write_scripts(sim, out, firsts=PATHS, pairs=None, jobs=None, assets=None, seeds_only=False,
                  only=lambda name: True):
    """Writes the whole-game scripts (those whose name `only` takes) and their traces into `out`;
    False when one failed."""
    sim = os.path.abspath(sim)  # the traces are written from the script's folder
    assets = os.path.abspath(assets) if assets else None
    todo = []
    for first in firsts:
        seeds = find_seeds(sim, first, assets)
        print(f"{first} first: seeds {seeds}", flush=True)
        for pair, seed in seeds.items():
            second = PATHS[1] if first == PATHS[0] else PATHS[0]
            if (not pairs or pair in pairs) and only(f"whole_{first}_then_{second}_pair{pair}"):
                todo.append((first, second, pair, seed))
    if seeds_only:
        return True

    def one(job):
        first, second, pair, seed = job
        name = f"whole_{first}_then_{second}_pair{pair}"
        p = whole(sim, seed, first, pair, assets)
        write(p, out, name, first, pair)
        return f"{name}: seed {seed}, {len(p.lines)} lines, {p.runs} runs"

    ok = True
    with ThreadPoolExecutor(max_workers=jobs or os.cpu_count()) as pool:
        futures = [pool.submit(one, job) for job in todo]
        for job, future in zip(todo, futures):
            try:
                print(future.result(), flush=True)
            except PlayError as e:
                print(f"{job}: {e}", file=sys.stderr, flush=True)
                ok = False
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sim", required=True, help="the lintleaf-sim to play with")
    ap.add_argument("--assets", help="asset pack folder (default: the one the sim was built with)")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "../../tests/e2e"))
    ap.add_argument("--first", choices=PATHS, action="append",
                    help="only the scripts that play this path first")
    ap.add_argument("--pair", type=int, action="append", help="only the scripts whose first mode selection draws these sets")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--seeds", action="store_true", help="only print the seeds found")
    args = ap.parse_args()
    ok = write_scripts(args.sim, args.out, args.first or PATHS, args.pair, args.jobs, args.assets,
                       args.seeds)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
