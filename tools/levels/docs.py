"""docs/levels.md, docs/levels.png and docs/levels-measures.svg: every level's board, its limits,
what the solver makes of it in each mode and what it asks of the player; one contact sheet of
all 120 boards as the game draws them; and the measures plotted against the level number.

    python3 tools/levels/docs.py [--build DIR] [--measure-build DIR] [--jobs N] [--threads N]
                                 [--no-sheet] [--fresh]

Every level is also explored whole (`ninecells measure N`, one level at a time: a search may hold
a few GB), and every rock, jar, switch, pad and monster that no shortest solution uses is taken
away in turn to see whether the shortest solution changes. The figures are kept in
BUILD/level-measures.json by the program and the entry they were measured on, so a rerun
measures only what changed (--fresh: measure everything again).

Solves every level in both modes with its own move limit (`ninecells solve N --both`: one search
answers both where the boards agree in play), which
proves each hard limit tight: the search is breadth-first, so where Hard moves is below Moves
and the shortest solution takes exactly Hard moves, no shorter one exists. Fails (exit 1) when a
level is not solved within a limit or a hard limit below Moves is not tight.
Python 3 standard library only.
"""
import argparse
import math
import multiprocessing
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import board  # noqa: E402
import lvl  # noqa: E402
import metrics  # noqa: E402

# The levels whose boards and limits were given, not designed here: their hard limits may leave
# room (level 50 allows 10 moves where 9 will do).
GIVEN = (1, 5, 15, 50, 62, 106)
_SOLVED = re.compile(r"solved in (\d+) moves")
_NODES = re.compile(r"nodes explored (\d+), worlds (\d+)(?: \(at most \d+ in a layer\))?, moves simulated (\d+), ([\d.]+) s")


def solve(args):
    """Both modes of a level: (number, hard, length, nodes, moves, seconds) for each; where one
    search answered both, its moves and seconds are counted once, with the normal mode."""
    exe, number = args
    cmd = [exe, "solve", str(number), "--both", "--catalogue", lvl.CATALOGUE]
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    hard_at = out.find("level %d hard: " % number)
    shared = "one search answered both modes" in out
    results = []
    for hard, part in ((False, out[:hard_at]), (True, out[hard_at:])) if hard_at >= 0 else ():
        m, n = _SOLVED.search(part), _NODES.search(part)
        counted = n and not (hard and shared)
        results.append((number, hard, int(m.group(1)) if m else None, int(n.group(1)) if n else 0,
                        int(n.group(3)) if counted else 0, float(n.group(4)) if counted else 0.0))
    return results or [(number, h, None, 0, 0, 0.0) for h in (False, True)]


def screenshot(args):
    exe, number, path = args
    with tempfile.TemporaryDirectory() as tmp:
        settings = os.path.join(tmp, "settings.txt")
        with open(settings, "w") as f:
            f.write("ninecells-settings 1\nCurrentLevel %d\n" % number)
        script = "wait 4.5\nscreenshot %s\n" % path
        subprocess.run([exe, "run", "--headless", "--size", "270x480", "--settings", settings,
                        "--catalogue", lvl.CATALOGUE, "--script", "-"], input=script, text=True,
                       capture_output=True)
    return path


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, color = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[color]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def contact_sheet(shots, path, cols=12, step=2):
    """The screenshots side by side, each shrunk by `step` (nearest pixel)."""
    tiles = []
    for p in shots:
        w, h, rows = read_png(p)
        tiles.append([row[::step] for row in rows[::step]])
    tw, th = len(tiles[0][0]), len(tiles[0])
    gap = 4
    n_rows = (len(tiles) + cols - 1) // cols
    W, H = cols * (tw + gap) + gap, n_rows * (th + gap) + gap
    sheet = [[(20, 24, 40)] * W for _ in range(H)]
    for i, t in enumerate(tiles):
        ox, oy = gap + (i % cols) * (tw + gap), gap + (i // cols) * (th + gap)
        for y, row in enumerate(t):
            sheet[oy + y][ox:ox + tw] = row
    write_png(path, W, H, sheet)


BLOCK_NAMES = ["1-15", "16-30", "31-45", "46-60", "61-75", "76-90", "91-105", "106-120"]


def nearest(entries):
    """For every level, the most alike other board as it stands: (share, level); under "pairs"
    every pair's (share, level, level), and under "turned" the pairs 60% alike only once the
    second is mirrored or turned: (share, level, level, how)."""
    nums = sorted(entries)
    best = {n: (0.0, 0) for n in nums}
    pairs, turned = [], []
    for i, x in enumerate(nums):
        for y in nums[i + 1:]:
            share, _ = metrics.similarity(entries[x].grid, entries[y].grid)
            pairs.append((share, x, y))
            if share > best[x][0]:
                best[x] = (share, y)
            if share > best[y][0]:
                best[y] = (share, x)
            if share < 0.6:
                t, how = metrics.similarity_turned(entries[x].grid, entries[y].grid)
                if t >= 0.6:
                    turned.append((t, x, y, how))
    best["pairs"] = pairs
    best["turned"] = sorted(turned, reverse=True)
    return best


def turned_pairs(near):
    return ", ".join("%d/%d %.0f%% (%d %s)" % (x, y, s * 100, y, how)
                     for s, x, y, how in near["turned"])


def classify(e, m):
    """'trivial', 'errand' (moves to spare and nothing to lose) or ''."""
    if m["shortest"] < 0:
        return ""
    if "!" not in m["decisive"] and metrics.runs(m["solution"]) <= 2:
        return "trivial"
    if m["complete"] and m["fatal"] == 0 and m["irreversible"] == 0 and e.moves > m["shortest"]:
        return "errand"
    return ""


def level_line(e, m, use, near):
    parts = []
    if m["shortest"] < 0:
        return "Measured: no solution found (%s)." % (m["error"] or "?")
    d = m["decisive"].count("!")
    parts.append("Measured: %s boards%s; shortest %d (%s), decisive steps %d `%s`" % (
        m["nodes"], "" if m["complete"] else " (partial: %s)" % m["error"], m["shortest"],
        "%d ways" % m["shortestcount"] if m["shortestcount"] != 1 else "1 way", d,
        m["decisive"]))
    parts.append("%d fatal and %d irreversible swipes from %d winnable boards" % (
        m["fatal"], m["irreversible"], m["winnable"]))
    parts.append("first moves winning %d of %d; random %.2g" % (
        m["firstmoveswin"], m["firstmoves"], m["randomwin"]))
    if use:
        counts = {}
        for kind, _, how in use:
            counts.setdefault((kind, how), 0)
            counts[(kind, how)] += 1
        parts.append("pieces: " + ", ".join(
            "%s %d %s" % (metrics.KIND_NAMES[k], c, {"show": "for show"}.get(h, h))
            for (k, h), c in sorted(counts.items())))
    parts.append("alike: level %d at %.0f%%" % (near[1], near[0] * 100))
    kind = classify(e, m)
    return "; ".join(parts) + "." + (" **%s**" % kind.capitalize() if kind else "")


def view_fill(e):
    """The share of the view's width the board takes on a 1080 x 1920 screen: its used columns and
    the wall around them over the camera's visible width (the view size is half the height)."""
    cols = [i % 9 for i, v in enumerate(e.grid[:99]) if v != 0]
    rows = [i // 9 for i, v in enumerate(e.grid[:99]) if v != 0]
    if not cols:
        return 0.0
    width = 2.0 * e.size * 1080 / 1920
    height = 2.0 * e.size
    return min(1.0, max((max(cols) - min(cols) + 3) / width, (max(rows) - min(rows) + 3) / height))


# The figures of the review that asked for this second pass, for the summary's comparison.
REVIEW = {
    "trivial": "15 (1-4, 16, 18, 22, 28, 31, 34, 38, 51, 72, 109, 116)",
    "errands": "14 (17, 19, 24, 32, 36, 46, 53, 60, 86, 87, 104, 105, 107, 119)",
    "calm": "45 of 113 explored whole",
    "decisive": "0.2, 1.3, 0.8, 1.4, 1.8, 2.0, 5.2, 1.1",
    "show": "15 levels whose shortest solution touches no rock, jar, switch or pad",
    "alike": "54 pairs (42 and 102 at 92%)",
    "rank": "shortest solution 0.02, search effort 0.23",
    "spare": "none on levels 1-14",
}


def against_review(entries, got, meas, use, near):
    nums = sorted(entries)
    partial = [n for n in nums if not meas[n]["complete"]]
    trivial = [n for n in nums if classify(entries[n], meas[n]) == "trivial"]
    errands = [n for n in nums if classify(entries[n], meas[n]) == "errand"]
    calm = [n for n in nums if meas[n]["complete"] and meas[n]["fatal"] == 0 and
            meas[n]["irreversible"] == 0]
    means = []
    for b in range(8):
        ds = [meas[n]["decisive"].count("!") for n in nums if b * 15 < n <= b * 15 + 15]
        means.append("%.1f" % (sum(ds) / float(len(ds))))
    show = [n for n in nums if any(h == "show" for _, _, h in use[n])]
    alike = [(s, x, y) for s, x, y in near["pairs"] if s >= 0.6]
    top = max(near["pairs"]) if near["pairs"] else (0, 0, 0)
    late = [n for n in nums if n >= 16 and meas[n]["shortest"] >= 0]
    spare = [entries[n].moves - meas[n]["shortest"] for n in range(3, 15)
             if n in entries and meas[n]["shortest"] >= 0]
    rows = [
        ("trivial levels", REVIEW["trivial"], "%d (%s)" % (len(trivial), ", ".join(map(str, trivial)))),
        ("errands", REVIEW["errands"], "%d (%s)" % (len(errands), ", ".join(map(str, errands)))),
        ("no fatal or irreversible swipe", REVIEW["calm"],
         "%d of %d explored whole" % (len(calm), len(nums) - len(partial))),
        ("decisive steps by block, mean", REVIEW["decisive"], ", ".join(means)),
        ("pieces for show", REVIEW["show"],
         "%d levels with a piece that nothing needs (a piece counts as used or as blocking a "
         "route, see below)" % len(show)),
        ("boards alike, 60% or more", REVIEW["alike"],
         "%d pairs (most alike: %d and %d at %.0f%%); mirrored or turned: %d pairs more" % (
             len(alike), top[1], top[2], top[0] * 100, len(near["turned"]))),
        ("rank correlation with the level number, 16-120", REVIEW["rank"],
         "shortest solution %.2f, search effort %.2f" % (
             metrics.spearman(late, [meas[n]["shortest"] for n in late]),
             metrics.spearman(late, [got[(n, False)][1] for n in late]))),
        ("spare moves in normal mode, 3-14", REVIEW["spare"],
         "%d to %d" % (min(spare), max(spare)) if spare else "?"),
    ]
    out = ["## Against the review", "",
           "The review that asked for the catalogue's second pass measured these; now:", "",
           "| figure | at the review | now |", "| --- | --- | --- |"]
    out += ["| %s | %s | %s |" % r for r in rows]
    out.append("")
    return out


def summary(entries, got, meas, use, near):
    nums = sorted(entries)
    out = ["## Summary", ""]
    partial = [n for n in nums if not meas[n]["complete"]]
    out.append("- Explored whole: %d of %d levels%s." % (
        len(nums) - len(partial), len(nums),
        (" (partial, a search's memory cap: %s)" % ", ".join(map(str, partial))) if partial else ""))
    # A tile code's first level may teach its rule alone; with no spare move a wrong swipe
    # still fails there.
    first = {}
    for n in nums:
        for v in set(entries[n].grid):
            first.setdefault(v, n)
    lessons = {n for v, n in first.items() if v > 3}
    trivial = [n for n in nums if classify(entries[n], meas[n]) == "trivial"]
    errands = [n for n in nums if classify(entries[n], meas[n]) == "errand"]
    out.append("- Trivial (the plain walk or at most two straight runs, no decisive step): %d "
               "(%s)%s." % (
                   len(trivial), ", ".join(
                       "%d%s" % (n, " a first level%s" % (
                           ", no spare move" if entries[n].moves == meas[n]["shortest"] else "")
                           if n in lessons else "") for n in trivial) or "none",
                   "; %d of them not a tile code's first level" % sum(
                       1 for n in trivial if n not in lessons)))
    # Walls, blocks, torches, pads and switches only: nothing on such a board can be lost, so
    # with moves to spare it is an errand whatever its shape (levels 3 to 9 come before the first
    # monster, rock, water or ice).
    harmless = set(range(0, 11))
    out.append("- Errands (moves to spare, no fatal or irreversible swipe anywhere, not trivial): "
               "%d (%s)." % (
        len(errands), ", ".join(
            "%d%s" % (n, " nothing on it can be lost" if set(entries[n].grid) <= harmless else "")
            for n in errands) or "none"))
    calm = [n for n in nums if meas[n]["complete"] and meas[n]["fatal"] == 0 and
            meas[n]["irreversible"] == 0]
    out.append("- No fatal or irreversible swipe at all: %d of %d levels explored whole." % (
        len(calm), len(nums) - len(partial)))
    by_block = []
    for b in range(8):
        ds = [meas[n]["decisive"].count("!") for n in nums if b * 15 < n <= b * 15 + 15]
        by_block.append((sum(ds) / float(len(ds)), max(ds)))
    out.append("- Decisive steps by block of fifteen, mean (peak): " + ", ".join(
        "%s %.1f (%d)" % (name, mean, peak) for name, (mean, peak) in zip(BLOCK_NAMES, by_block))
        + ".")
    peaks = [peak for _, peak in by_block]
    falls = [BLOCK_NAMES[b] for b in range(1, 8) if peaks[b] <= peaks[b - 1]]
    out.append("- Each block's peak above the last: %s." % (
        "yes" if not falls else "no (not above the block before: %s)" % ", ".join(falls)))
    climbs = []
    for b in range(8):
        ns = [n for n in nums if b * 15 < n <= b * 15 + 15]
        climbs.append((metrics.spearman(ns, [meas[n]["decisive"].count("!") for n in ns]),
                       metrics.spearman(ns, [got[(n, False)][1] for n in ns])))
    out.append("- The climb inside each block, rank correlation with the level number of decisive "
               "steps / search effort: " + ", ".join(
                   "%s %.2f / %.2f" % (name, d, e) for name, (d, e) in zip(BLOCK_NAMES, climbs))
               + ".")
    rests = [n for n in range(16, 121, 15) if n in entries and n - 1 in entries]
    no_rest = [n for n in rests if meas[n]["decisive"].count("!") >= meas[n - 1]["decisive"].count("!")]
    out.append("- A breather after each story level (fewer decisive steps on 15k + 1 than on 15k): "
               "%d of %d%s." % (len(rests) - len(no_rest), len(rests),
                               (" (not on %s)" % ", ".join(map(str, no_rest))) if no_rest else ""))
    show = [(n, sorted({metrics.KIND_NAMES[k] for k, _, h in use[n] if h == "show"}))
            for n in nums]
    show = [(n, kinds) for n, kinds in show if kinds]
    out.append("- Pieces for show (no shortest solution uses them and taking them away changes "
               "nothing): %d levels (%s)." % (len(show), ", ".join(
                   "%d %s%s" % (n, "/".join(k), " a given board" if n in GIVEN else "")
                   for n, k in show) or "none"))
    pairs = sorted(near["pairs"], reverse=True)
    alike = [(s, x, y) for s, x, y in pairs if s >= 0.6]
    out.append("- Boards alike (60%% or more, at the best translation): %d pairs%s. Mirrored or "
               "turned (one board of the pair mirrored, or turned a quarter or half round, its "
               "walkers and cannons facing the way that turns them): %d pairs more%s." % (
                   len(alike), (": " + ", ".join("%d/%d %.0f%%" % (x, y, s * 100)
                                                 for s, x, y in alike[:20])
                                + (" ..." if len(alike) > 20 else "")) if alike else "",
                   len(near["turned"]), (": " + turned_pairs(near)) if near["turned"] else ""))
    shapes = {}
    for n in nums:
        shapes.setdefault(metrics.shape(entries[n].grid), []).append(n)
    most = max(shapes.values(), key=len)
    out.append("- The most repeated board shape (cells used, wherever it stands): %d levels "
               "(%s)." % (len(most), ", ".join(map(str, most))))
    late = [n for n in nums if n >= 16 and meas[n]["shortest"] >= 0]
    rs = [("shortest solution", [meas[n]["shortest"] for n in late]),
          ("search effort (nodes, normal mode)", [got[(n, False)][1] for n in late]),
          ("decisive steps", [meas[n]["decisive"].count("!") for n in late]),
          ("chance of random swipes", [meas[n]["randomwin"] for n in late])]
    out.append("- Rank correlation with the level number over levels 16 to 120: " + ", ".join(
        "%s %.2f" % (name, metrics.spearman(late, v)) for name, v in rs) + ".")
    fills = {n: view_fill(entries[n]) for n in nums}
    sizes = sorted({entries[n].size for n in nums})
    out.append("- The board's share of the view's width on a 1080 x 1920 screen (its used columns "
               "and the wall around them), mean by view size: " + ", ".join(
                   "%d: %.0f%% (%d levels)" % (
                       f, 100 * sum(fills[n] for n in nums if entries[n].size == f) /
                       sum(1 for n in nums if entries[n].size == f),
                       sum(1 for n in nums if entries[n].size == f)) for f in sizes) +
               "; under half the width: %s." % (
                   ", ".join(str(n) for n in nums if fills[n] < 0.5) or "none"))
    spare = ["%d: %d" % (n, entries[n].moves - meas[n]["shortest"]) for n in range(3, 15)
             if n in entries and meas[n]["shortest"] >= 0]
    out.append("- Spare moves in normal mode, levels 3 to 14: " + ", ".join(spare) + ".")
    out.append("")
    out.append("![the measures against the level number](levels-measures.svg)")
    out.append("")
    return out


def plot(path, entries, got, meas, near):
    nums = sorted(entries)
    metrics.plot_svg(path, [
        ("decisive steps", [meas[n]["decisive"].count("!") for n in nums], False),
        ("shortest solution (moves)", [max(meas[n]["shortest"], 0) for n in nums], False),
        ("search effort (nodes of the normal-mode solve, log10)",
         [got[(n, False)][1] for n in nums], True),
        ("random swipes: -log10 of the chance to win",
         [-math.log10(meas[n]["randomwin"]) if meas[n]["randomwin"] > 0 else None
          for n in nums], False),
        ("most alike other board (share)", [near[n][0] for n in nums], False),
    ], nums)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(lvl.ROOT, "build-levels"))
    # A search may hold a few GB of worlds: a few at a time.
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--threads", type=int, default=6, help="threads of each exploration")
    ap.add_argument("--no-sheet", action="store_true")
    ap.add_argument("--fresh", action="store_true", help="measure every level again")
    ap.add_argument("--measure-build", help="the program whose cache of measures to use (a build "
                    "kept for designing levels); the solves and the contact sheet use --build's")
    a = ap.parse_args()
    exe = os.path.join(a.build, "ninecells")
    measure_build = a.measure_build or a.build
    measurer = os.path.join(measure_build, "ninecells")
    header, entries = lvl.read()
    work = [(exe, n) for n in sorted(entries)]
    # The slowest first, so that the pool ends together.
    work.sort(key=lambda t: -len(entries[t[1]].normal or []))
    with multiprocessing.Pool(a.jobs) as pool:
        results = [r for both in pool.map(solve, work) for r in both]
    got = {(n, hard): (length, nodes, moves, secs) for n, hard, length, nodes, moves, secs in results}
    bad = []
    for n in sorted(entries):
        e = entries[n]
        hl, nl = got[(n, True)][0], got[(n, False)][0]
        if hl is None or nl is None:
            bad.append("level %d: not solved within its limit" % n)
        elif e.hard < e.moves and hl != e.hard and n not in GIVEN:
            bad.append("level %d: Hard moves %d but the shortest solution takes %d" % (n, e.hard, hl))
    cache_path = os.path.join(measure_build, "level-measures.json")
    cache = metrics.Cache(None if a.fresh else cache_path, measurer)
    if a.fresh:
        cache.path = cache_path
    meas, use = {}, {}
    for n in sorted(entries):
        meas[n] = metrics.measure(measurer, entries[n], a.threads, cache)
        use[n] = metrics.element_use(measurer, entries[n], meas[n], a.threads, cache)
        print("measured level %d" % n, file=sys.stderr)
    total_moves = sum(v[2] for v in got.values())
    total_secs = sum(v[3] for v in got.values())

    docs = os.path.join(lvl.ROOT, "docs")
    if not a.no_sheet:
        with tempfile.TemporaryDirectory() as tmp:
            shots = [os.path.join(tmp, "level-%d.png" % n) for n in sorted(entries)]
            with multiprocessing.Pool(a.jobs) as pool:
                pool.map(screenshot, [(exe, n, p) for n, p in zip(sorted(entries), shots)])
            contact_sheet(shots, os.path.join(docs, "levels.png"))

    out = ["# The levels", "",
           "Generated by `python3 tools/levels/docs.py` from `assets/levels/catalogue.txt`; do not "
           "edit by hand.", "",
           "![all 120 boards](levels.png)", "",
           "Each board is drawn with one character a cell: `#` wall, `.` floor, `E` exit, "
           "`S` start, `t` dark torch, `T` lit torch, `a` `b` teleport pads, `s` floor switch, "
           "`w` switch wall, `B` block, `~` water, `o` rock, `<` `v` `>` `^` walkers, "
           "`1` `2` `3` spike traps, `c` chaser, `x` diagonal chaser, `z` blind chaser, "
           "`y` slow chaser, `g` ghost, `N` `R` `D` `L` cannons firing north, east, south, west, "
           "`n` `r` `d` `l` wall cannons, `i` `j` `k` ice of crack level 1 to 3, `J` jar, "
           "`C` chest, `*` blast switch.", "",
           "Shortest: the length of the shortest solution with the mode's own limit, whatever the "
           "chasers pick, as the solver finds it; nodes: the search nodes it explored. The 240 "
           "answers of both modes took %.0f s of searching in all, each on every core (%d moves "
           "simulated)." % (total_secs, total_moves), "",
           "The measures come from exploring every board a level can reach (`ninecells measure "
           "N`, with as many moves as it takes, whatever the chasers pick). A swipe is *fatal* "
           "when some pick has her hit or fall, *irreversible* when no number of moves wins from "
           "the board it leads to; a *decisive step* is a step of the shortest solution where "
           "another swipe is fatal or irreversible. *Random* is the chance that swipes picked at "
           "random (walls skipped) win within Moves. A piece is *used* when one of the first "
           "64 shortest solutions pushes, breaks, strikes or stands on it, *blocks* when it is "
           "not but taking it away changes the shortest solution (its length, how many there are, "
           "or how many of its steps are decisive), and is *for show* otherwise. "
           "*Alike*: at the best translation of one board over another, the share of the "
           "cells either uses that hold the same code (the summary also counts the pairs alike "
           "once one board is mirrored or turned).", ""]
    near = nearest(entries)
    out += summary(entries, got, meas, use, near)
    out += against_review(entries, got, meas, use, near)
    plot(os.path.join(docs, "levels-measures.svg"), entries, got, meas, near)
    for n in sorted(entries):
        e = entries[n]
        hl, hn = got[(n, True)][:2]
        nl, nn = got[(n, False)][:2]
        out.append("## Level %d%s" % (n, (": " + e.title) if e.title else ""))
        out.append("")
        out.append("Moves %d, Hard moves %d. Shortest: normal %s (%d nodes), hard %s (%d nodes)%s." % (
            e.moves, e.hard, nl, nn, hl, hn,
            "; the hard limit is tight" if e.hard < e.moves and hl == e.hard else
            "; a given limit" if n in GIVEN and e.hard < e.moves else ""))
        out.append("")
        out.append(level_line(e, meas[n], use[n], near[n]))
        out.append("")
        out.append("```")
        out += board.picture(e.grid)
        out.append("```")
        out.append("")
    with open(os.path.join(docs, "levels.md"), "w") as f:
        f.write("\n".join(out))
    for b in bad:
        print(b, file=sys.stderr)
    tight = sum(1 for n in entries if entries[n].hard < entries[n].moves and
                got[(n, True)][0] == entries[n].hard)
    print("docs/levels.md: %d levels, %d hard limits proven tight, %.0f s of searching for %d "
          "moves" % (len(entries), tight, total_secs, total_moves))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
