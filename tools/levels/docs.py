"""docs/levels.md and docs/levels.png: every level's board, its limits, and what the solver
makes of it in each mode; and one contact sheet of all 120 boards as the game draws them.

    python3 tools/levels/docs.py [--build DIR] [--jobs N] [--no-sheet]

Solves every level in both modes with its own move limit (`ninecells solve N [--hard]`), which
proves each hard limit tight: the search is breadth-first, so where Hard moves is below Moves
and the shortest solution takes exactly Hard moves, no shorter one exists. Fails (exit 1) when a
level is not solved within a limit or a hard limit below Moves is not tight.
Python 3 standard library only.
"""
import argparse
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

# The levels whose boards and limits were given, not designed here: their hard limits may leave
# room (level 50 allows 10 moves where 9 will do).
GIVEN = (1, 5, 15, 50, 62, 106)
_SOLVED = re.compile(r"solved in (\d+) moves")
_NODES = re.compile(r"nodes explored (\d+), worlds (\d+)(?: \(at most \d+ in a layer\))?, moves simulated (\d+), ([\d.]+) s")


def solve(args):
    exe, number, hard = args
    cmd = [exe, "solve", str(number)] + (["--hard"] if hard else [])
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    m, n = _SOLVED.search(out), _NODES.search(out)
    return (number, hard, int(m.group(1)) if m else None, int(n.group(1)) if n else 0,
            int(n.group(3)) if n else 0, float(n.group(4)) if n else 0.0)


def screenshot(args):
    exe, number, path = args
    with tempfile.TemporaryDirectory() as tmp:
        settings = os.path.join(tmp, "settings.txt")
        with open(settings, "w") as f:
            f.write("ninecells-settings 1\nCurrentLevel %d\n" % number)
        script = "wait 4.5\nscreenshot %s\n" % path
        subprocess.run([exe, "run", "--headless", "--size", "270x480", "--settings", settings,
                        "--script", "-"], input=script, text=True, capture_output=True)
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(lvl.ROOT, "build-levels"))
    # A search may hold a few GB of worlds: a few at a time.
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--no-sheet", action="store_true")
    a = ap.parse_args()
    exe = os.path.join(a.build, "ninecells")
    header, entries = lvl.read()
    work = [(exe, n, hard) for n in sorted(entries) for hard in (True, False)]
    # The slowest first, so that the pool ends together.
    work.sort(key=lambda t: -len(entries[t[1]].hard_solution or []))
    with multiprocessing.Pool(a.jobs) as pool:
        results = pool.map(solve, work)
    got = {(n, hard): (length, nodes, moves, secs) for n, hard, length, nodes, moves, secs in results}
    bad = []
    for n in sorted(entries):
        e = entries[n]
        hl, nl = got[(n, True)][0], got[(n, False)][0]
        if hl is None or nl is None:
            bad.append("level %d: not solved within its limit" % n)
        elif e.hard < e.moves and hl != e.hard and n not in GIVEN:
            bad.append("level %d: Hard moves %d but the shortest solution takes %d" % (n, e.hard, hl))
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
           "searches of both modes took %.0f s in all, each on every core (%d moves "
           "simulated)." % (total_secs, total_moves), ""]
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
