"""What each level asks of the player, measured on the real rules: `ninecells measure` explores
every board reachable within the search's limit, and this module reads its figures, works out
which pieces matter, how alike the boards are, and sums it all up for docs/levels.md.

Python 3 standard library only.
"""
import fcntl
import hashlib
import json
import math
import os
import subprocess
import tempfile

import lvl

ROCK, JAR, SWITCH, BLAST, PAD1, PAD2 = 12, 30, 7, 43, 5, 6
MONSTERS = set(range(13, 27)) | {41, 42, 77, 78, 79, 80}
# What stands in a piece's place when it is taken away to see whether it matters: floor, but a
# block for a cannon (it has no floor) and a wall for a wall cannon.
_INSTEAD = {21: 9, 22: 9, 23: 9, 24: 9, 77: 0, 78: 0, 79: 0, 80: 0}
KIND_NAMES = {"rock": "rock", "jar": "jar", "switch": "switch", "blast": "blast switch",
              "pads": "pads", "monster": "monster"}


def _run(cmd, timeout=3600):
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
        return p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        return "timeout"


def _entry_file(entry, grid=None):
    e = lvl.Entry(entry.number)
    e.__dict__.update({k: v for k, v in entry.__dict__.items()})
    e.normal = e.hard_solution = None
    if grid is not None:
        e.grid = list(grid)
    fd, path = tempfile.mkstemp(suffix=".txt", prefix="level%d-" % e.number)
    with os.fdopen(fd, "w") as f:
        f.write(e.text())
    return path


def parse_measure(text):
    out = {}
    for line in text.splitlines():
        key, _, value = line.partition(" ")
        out[key] = value.strip()
    m = {"complete": out.get("complete") == "1", "error": out.get("error", "")}
    for k in ("limit", "nodes", "worlds", "peakworlds", "simulated", "shortest", "firstmoves",
              "firstmoveswin", "winnable", "fatal", "irreversible", "listed"):
        m[k] = int(out.get(k, "-1") or -1)
    for k in ("seconds", "shortestcount", "randomwin"):
        m[k] = float(out.get(k, "0") or 0)
    m["solution"] = out.get("solution", "")
    m["decisive"] = out.get("decisive", "")
    m["changed"] = [int(v) for v in out.get("changed", "").split()]
    m["stood"] = [int(v) for v in out.get("stood", "").split()]
    return m


def cache_beside(exe):
    """The cache docs.py keeps for this program: boards judged while designing are not measured
    again when the docs are made."""
    return os.path.join(os.path.dirname(os.path.abspath(exe)), "level-measures.json")


class Cache:
    """Figures kept by what they were measured on (the program and the entry), so that a rerun
    measures only the levels that changed."""

    def __init__(self, path, exe):
        self.path = path
        with open(exe, "rb") as f:
            self.program = hashlib.sha1(f.read()).hexdigest()
        self.data = {}
        if path and os.path.exists(path):
            try:
                with open(path) as f:
                    self.data = json.load(f)
            except (OSError, ValueError):
                self.data = {}

    def key(self, *parts):
        return hashlib.sha1(repr((self.program,) + parts).encode()).hexdigest()

    def get(self, key):
        return self.data.get(key)

    def put(self, key, value):
        self.update({key: value})

    def update(self, values):
        """Keeps several figures at once (one lock, one write)."""
        self._write(lambda data: data.update(values))

    def copy(self, pairs):
        """Keeps every figure kept under the first key of a pair under the second key too (what
        the others wrote since included). Returns how many were copied."""
        copied = set()

        def change(data):
            for old, new in pairs:
                if old in data:
                    data[new] = data[old]
                    copied.add(new)
        self._write(change)
        return len(copied)

    def _write(self, change):
        change(self.data)
        if not self.path:
            return
        # Several runs may share one cache (one program, many boards being tried): take the
        # file's lock, read what the others wrote since, and write the union.
        with open(self.path + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if os.path.exists(self.path):
                try:
                    with open(self.path) as f:
                        theirs = json.load(f)
                    theirs.update(self.data)
                    self.data = theirs
                    change(self.data)
                except (OSError, ValueError):
                    pass
            tmp = self.path + ".tmp"
            with open(tmp, "w") as f:
                json.dump(self.data, f)
            os.replace(tmp, self.path)


# The parts each kind of figure is kept under (Cache.key); the level number is the second part
# of each, which order.py relies on when it copies a moved board's figures.
def _measure_parts(entry):
    return ("measure", entry.number, entry.moves, entry.hard, tuple(entry.grid))


def _solve_parts(entry):
    return ("solve", entry.number, entry.moves, entry.hard, tuple(entry.grid))


def _without_parts(entry, grid):
    return ("without", entry.number, entry.moves, tuple(grid))


def taken_away(grid, cells):
    """The grid with the piece on `cells` taken away (see _INSTEAD)."""
    grid = list(grid)
    for c in cells:
        grid[c] = _INSTEAD.get(grid[c], 1)
    return grid


def _with_grid(entry, grid):
    e = lvl.Entry(entry.number)
    e.__dict__.update({k: v for k, v in entry.__dict__.items()})
    e.grid = grid
    return e


def measure(exe, entry, threads, cache):
    key = cache.key(*_measure_parts(entry))
    got = cache.get(key)
    if got is None:
        path = _entry_file(entry)
        try:
            got = parse_measure(_run([exe, "measure", str(entry.number), "--catalogue", path,
                                      "--threads", str(threads)]))
        finally:
            os.unlink(path)
        cache.put(key, got)
    return got


def normal_solve(exe, entry, threads, cache):
    """The normal-mode solve of the entry with its own Moves: {"length": moves or None,
    "nodes": the search nodes it explored (the search effort docs/levels.md shows)}."""
    key = cache.key(*_solve_parts(entry))
    got = cache.get(key)
    if got is None:
        path = _entry_file(entry)
        try:
            text = _run([exe, "solve", str(entry.number), "--catalogue", path, "--threads",
                         str(threads)])
        finally:
            os.unlink(path)
        m, n = lvl._SOLVED.search(text), lvl._NODES.search(text)
        if not n:
            raise RuntimeError("level %d: the solve gave no node count: %s" % (
                entry.number, text.strip()[-200:]))
        got = {"length": len(m.group(2).split()) if m else None, "nodes": int(n.group(1))}
        cache.put(key, got)
    return got


def key_parts(entry):
    """Every key a board's figures may be kept under, as the parts Cache.key takes: its measure,
    its solve, and for every piece the board with the piece taken away (see element_use). The
    level number is the second part of each."""
    out = [_measure_parts(entry), _solve_parts(entry)]
    for _, cells in pieces(entry.grid):
        grid = taken_away(entry.grid, cells)
        out.append(_without_parts(entry, grid))
        out.append(_measure_parts(_with_grid(entry, grid)))
    return out


def shortest_without(exe, entry, grid, threads, cache):
    """The shortest solution's length on the board with a piece taken away (None: unsolved)."""
    key = cache.key(*_without_parts(entry, grid))
    got = cache.get(key)
    if got is None:
        path = _entry_file(entry, grid)
        try:
            text = _run([exe, "solve", str(entry.number), "--catalogue", path, "--threads",
                         str(threads)])
        finally:
            os.unlink(path)
        m = lvl._SOLVED.search(text)
        got = {"length": len(m.group(2).split()) if m else None}
        cache.put(key, got)
    return got["length"]


def pieces(grid):
    """(kind, cells) for every rock, jar, switch, blast switch, monster, and the pad pair."""
    out = []
    pads = []
    for i, v in enumerate(grid[:81]):
        if v == ROCK:
            out.append(("rock", [i]))
        elif v == JAR:
            out.append(("jar", [i]))
        elif v == SWITCH:
            out.append(("switch", [i]))
        elif v == BLAST:
            out.append(("blast", [i]))
        elif v in (PAD1, PAD2):
            pads.append(i)
        elif v in MONSTERS:
            out.append(("monster", [i]))
    if pads:
        out.append(("pads", pads))
    return out


def touched(kind, cells, m):
    """Whether the listed shortest solutions use the piece: push or break it, strike it (or see it
    gone), stand on it."""
    if kind in ("rock", "jar", "monster"):
        return any(c in m["changed"] for c in cells)
    return any(c in m["stood"] for c in cells)


def element_use(exe, entry, m, threads, cache):
    """For every piece: 'used' (a shortest solution uses it), 'blocks' (untouched, but taking it
    away changes the shortest solution's length, how many there are or how many of its steps are
    decisive: it closes a route or guards one), or 'show'."""
    res = []
    for kind, cells in pieces(entry.grid):
        if m["shortest"] < 0:
            res.append((kind, cells, "?"))
            continue
        if touched(kind, cells, m):
            res.append((kind, cells, "used"))
            continue
        grid = taken_away(entry.grid, cells)
        length = shortest_without(exe, entry, grid, threads, cache)
        matters = length != m["shortest"]
        if not matters and m["complete"]:
            # Same length: it may still close some of the shortest routes or make a swipe
            # beside them fatal.
            w = measure(exe, _with_grid(entry, grid), threads, cache)
            matters = (not w["complete"] or w["shortestcount"] != m["shortestcount"] or
                       w["decisive"].count("!") != m["decisive"].count("!"))
        res.append((kind, cells, "blocks" if matters else "show"))
    return res


def runs(solution):
    """How many straight runs a solution is made of (NNEE: 2)."""
    return sum(1 for i, c in enumerate(solution) if i == 0 or c != solution[i - 1])


def _cells(grid):
    return {(i // 9, i % 9): v for i, v in enumerate(grid[:81]) if v != 0}


def _mask(cells):
    # Row r, column c at bit 32 r + c: a board shifted by up to 8 rows and columns in each
    # direction (plus 8, so that every shift is to the left) stays clear of the next row.
    m = 0
    for r, c in cells:
        m |= 1 << (r * 32 + c)
    return m


def similarity(a, b):
    """The best share, over every translation of b over a, of the cells either board uses (any
    code but wall) that hold the same code in both; and the translation (rows, columns)."""
    return _similarity(_cells(a), _cells(b))


def _similarity(ua, ub):
    # Every pair of cells with one code votes for the translation that lays one on the other;
    # only translations that could beat the best so far count the cells the boards share.
    same = {}
    by_code = {}
    for p, v in ua.items():
        by_code.setdefault(v, []).append(p)
    for (r, c), v in ub.items():
        for ra, ca in by_code.get(v, ()):
            off = (ra - r, ca - c)
            same[off] = same.get(off, 0) + 1
    if not same:
        return 0.0, (0, 0)
    ma = _mask((r + 8, c + 8) for r, c in ua)
    mb = _mask(ub)
    least = max(len(ua), len(ub))
    best, at = 0.0, (0, 0)
    for off in sorted(same):
        k = same[off]
        if k / least <= best:
            continue
        dr, dc = off
        overlap = (ma & (mb << ((dr + 8) * 32 + dc + 8))).bit_count()
        share = k / (len(ua) + len(ub) - overlap)
        if share > best:
            best, at = share, off
    return best, at


# The eight symmetries of the square: where a vector (down, right) goes. A board is mirrored or
# turned with them before it is translated, so the square's size does not matter. A mirrored
# board need not play as the mirror image of its first (a walker always turns to its left), but
# the player sees the same puzzle again: for telling near-copies that is what counts.
SYMMETRIES = [
    ("as it stands", ((1, 0), (0, 1))),
    ("turned a quarter clockwise", ((0, 1), (-1, 0))),
    ("turned half round", ((-1, 0), (0, -1))),
    ("turned a quarter anticlockwise", ((0, -1), (1, 0))),
    ("mirrored left-right", ((1, 0), (0, -1))),
    ("mirrored top-bottom", ((-1, 0), (0, 1))),
    ("transposed", ((0, 1), (1, 0))),
    ("transposed the other way", ((0, -1), (-1, 0))),
]
# The codes that face a way, by kind, facing north, east, south and west: walkers (the way they
# head at the start), cannons and wall cannons (the way they fire). A (down, right) vector each.
_HEADINGS = ((-1, 0), (0, 1), (1, 0), (0, -1))
_FACING = {v: (kind, way) for kind, codes in enumerate(((16, 15, 14, 13), (21, 22, 23, 24),
                                                        (77, 78, 79, 80)))
           for v, way in zip(codes, _HEADINGS)}
_FACES = {facing: v for v, facing in _FACING.items()}


def _apply(m, r, c):
    return m[0][0] * r + m[0][1] * c, m[1][0] * r + m[1][1] * c


def turned(grid, m):
    """The board's cells {(row, column): code} under the symmetry m, each code that faces a way
    turned with it (spike traps, chasers and the rest face no way)."""
    out = {}
    for (r, c), v in _cells(grid).items():
        if v in _FACING:
            kind, way = _FACING[v]
            v = _FACES[(kind, _apply(m, *way))]
        out[_apply(m, r, c)] = v
    r0 = min(r for r, _ in out)
    c0 = min(c for _, c in out)
    return {(r - r0, c - c0): v for (r, c), v in out.items()}


def similarity_turned(a, b):
    """The best share over the seven symmetries other than the board as it stands (each with
    its best translation): (share, the symmetry's name)."""
    ua = _cells(a)
    best, name = 0.0, ""
    for sym, m in SYMMETRIES[1:]:
        share, _ = _similarity(ua, turned(b, m))
        if share > best:
            best, name = share, sym
    return best, name


def shape(grid):
    """The set of cells a board uses, moved to its top left corner."""
    cells = [(i // 9, i % 9) for i, v in enumerate(grid[:81]) if v != 0]
    r0 = min(r for r, _ in cells)
    c0 = min(c for _, c in cells)
    return tuple(sorted((r - r0, c - c0) for r, c in cells))


def ranks(v):
    """The rank of each value from 0, ties sharing the mean of their ranks."""
    order = sorted(range(len(v)), key=lambda i: v[i])
    r = [0.0] * len(v)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and v[order[j + 1]] == v[order[i]]:
            j += 1
        for k in range(i, j + 1):
            r[order[k]] = (i + j) / 2.0
        i = j + 1
    return r


def spearman(xs, ys):
    rx, ry = ranks(xs), ranks(ys)
    n = len(xs)
    mx, my = sum(rx) / n, sum(ry) / n
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    sx = math.sqrt(sum((a - mx) ** 2 for a in rx))
    sy = math.sqrt(sum((b - my) ** 2 for b in ry))
    return cov / (sx * sy) if sx and sy else 0.0


def plot_svg(path, series, levels):
    """One panel per series against the level number, blocks of fifteen marked."""
    W, H, pad, gap = 900, 170, 46, 16
    total = len(series) * (H + gap) + gap
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'font-family="sans-serif" font-size="11">' % (W, total),
           '<rect width="100%" height="100%" fill="white"/>']
    x0, x1 = pad, W - 12
    lo, hi = min(levels), max(levels)

    def sx(n):
        return x0 + (x1 - x0) * (n - lo) / float(hi - lo)
    for k, (title, values, log) in enumerate(series):
        top = gap + k * (H + gap)
        y0, y1 = top + H - 18, top + 16
        vals = [(n, v) for n, v in zip(levels, values) if v is not None]
        tv = [(math.log10(v) if v > 0 else 0.0) if log else v for _, v in vals]
        vmax = max(tv + [1e-9])

        def sy(v):
            return y0 - (y0 - y1) * (v / vmax)
        svg.append('<text x="%d" y="%d" font-weight="bold">%s</text>' % (x0, top + 10, title))
        for b in range(lo, hi + 1, 15):
            svg.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ccc"/>' % (
                sx(b), y1, sx(b), y0))
            svg.append('<text x="%.1f" y="%d" fill="#666">%d</text>' % (sx(b) + 2, y0 + 13, b))
        svg.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#333"/>' % (x0, y0, x1, y0))
        for frac in (0.5, 1.0):
            label = vmax * frac
            text = ("1e%.1f" % label) if log else ("%g" % round(label, 2))
            svg.append('<text x="2" y="%.1f" fill="#666">%s</text>' % (sy(label) + 4, text))
        pts = " ".join("%.1f,%.1f" % (sx(n), sy(v)) for (n, _), v in zip(vals, tv))
        svg.append('<polyline points="%s" fill="none" stroke="#4a6fa5" stroke-width="1"/>' % pts)
        for (n, _), v in zip(vals, tv):
            svg.append('<circle cx="%.1f" cy="%.1f" r="2" fill="#c0392b"/>' % (sx(n), sy(v)))
    svg.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(svg) + "\n")
