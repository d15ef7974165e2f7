"""Level tooling: read and write the catalogue, and run the solver on a board.

The catalogue file (assets/levels/catalogue.txt) is the source of truth; these helpers only read
it, try boards out with `ninecells solve`, and write entries back in the file's own format.
Python 3 standard library only.
"""
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATALOGUE = os.path.join(ROOT, "assets", "levels", "catalogue.txt")
EXE = os.environ.get("NINECELLS", os.path.join(ROOT, "build-levels", "ninecells"))


class Entry:
    def __init__(self, number):
        self.number = number
        self.title = ""
        self.moves = 99
        self.hard = 66
        self.camera = (4.0, 4.0)
        self.size = 11
        self.left = False
        self.grid = []          # flat list of codes
        self.normal = None      # list of swipe letters, or None
        self.hard_solution = None

    def rows(self):
        return [self.grid[i:i + 9] for i in range(0, len(self.grid), 9)]

    def text(self):
        def num(v):
            return str(int(v)) if float(v) == int(v) else str(v)
        out = ["level %d%s" % (self.number, ("  # " + self.title) if self.title else "")]
        out.append("moves %d hard %d camera %s %s size %d facing %s" % (
            self.moves, self.hard, num(self.camera[0]), num(self.camera[1]), self.size,
            "left" if self.left else "right"))
        out.append("grid")
        for r in self.rows():
            out.append(" ".join(str(v) for v in r))
        if self.normal is not None:
            out.append("solution normal " + " ".join(self.normal))
        if self.hard_solution is not None:
            out.append("solution hard " + " ".join(self.hard_solution))
        out.append("end")
        return "\n".join(out) + "\n"


def parse(text):
    """The entries of a catalogue text, and the header (everything before the first entry)."""
    entries = {}
    header = []
    cur = None
    in_grid = False
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        comment = raw.split("#", 1)[1].strip() if "#" in raw else ""
        if cur is None:
            if line.startswith("level "):
                cur = Entry(int(line.split()[1]))
                cur.title = comment
                in_grid = False
            else:
                header.append(raw)
            continue
        if not line:
            continue
        w = line.split()
        if w[0] == "end":
            entries[cur.number] = cur
            cur = None
        elif w[0] == "grid":
            in_grid = True
        elif w[0] == "solution":
            swipes = [c for c in "".join(w[2:])]
            if w[1] == "normal":
                cur.normal = swipes
            else:
                cur.hard_solution = swipes
            in_grid = False
        elif in_grid:
            cur.grid += [int(v) for v in w]
        else:
            i = 0
            while i < len(w):
                if w[i] == "moves":
                    cur.moves = int(w[i + 1]); i += 2
                elif w[i] == "hard":
                    cur.hard = int(w[i + 1]); i += 2
                elif w[i] == "camera":
                    cur.camera = (float(w[i + 1]), float(w[i + 2])); i += 3
                elif w[i] == "size":
                    cur.size = int(float(w[i + 1])); i += 2
                elif w[i] == "facing":
                    cur.left = w[i + 1] == "left"; i += 2
                else:
                    raise ValueError("unknown word %r in level %d" % (w[i], cur.number))
    return header, entries


def read(path=CATALOGUE):
    with open(path) as f:
        return parse(f.read())


def write(header, entries, path=CATALOGUE):
    text = "\n".join(header).rstrip("\n") + "\n\n"
    text += "\n".join(entries[n].text() for n in sorted(entries))
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def board(rows, cells=99):
    """A flat grid from rows of codes (lists or strings), padded with walls to `cells`."""
    g = []
    for r in rows:
        vals = [int(v) for v in r.split()] if isinstance(r, str) else list(r)
        assert len(vals) == 9, r
        g += vals
    while len(g) < cells:
        g.append(0)
    return g[:cells]


_SOLVED = re.compile(r"solved in (\d+) moves: ([NESW ]*)")
_NODES = re.compile(r"nodes explored (\d+), worlds (\d+)(?: \(at most \d+ in a layer\))?, moves simulated (\d+), ([\d.]+) s")


def solve(entry, hard=False, moves=None, threads=1, timeout=600):
    """Runs the solver on one entry alone. Returns a dict: solution (list or None), nodes, worlds,
    moves, seconds, out (the solver's text)."""
    e = Entry(entry.number)
    e.__dict__.update({k: v for k, v in entry.__dict__.items()})
    e.normal = e.hard_solution = None
    if moves is not None:
        e.moves, e.hard = 99, 66
    fd, path = tempfile.mkstemp(suffix=".txt", prefix="level%d-" % e.number)
    with os.fdopen(fd, "w") as f:
        f.write(e.text())
    cmd = [EXE, "solve", str(e.number), "--catalogue", path, "--threads", str(threads)]
    if hard:
        cmd.append("--hard")
    if moves is not None:
        cmd += ["--moves", str(moves)]
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
        out = p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        out = "timeout"
    finally:
        os.unlink(path)
    res = {"solution": None, "out": out, "nodes": 0, "worlds": 0, "moves": 0, "seconds": 0.0}
    m = _SOLVED.search(out)
    if m:
        res["solution"] = m.group(2).split()
    m = _NODES.search(out)
    if m:
        res["nodes"], res["worlds"], res["moves"] = int(m.group(1)), int(m.group(2)), int(m.group(3))
        res["seconds"] = float(m.group(4))
    return res
