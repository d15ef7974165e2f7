"""Drawing boards as pictures, and putting them into the catalogue with their solutions.

    python3 tools/levels/board.py show LEVEL...          the boards as pictures
    python3 tools/levels/board.py put FILE [--jobs N]    boards from a file of pictures, each
                                                          solved and written into the catalogue
    python3 tools/levels/board.py try FILE [--jobs N]    the same, solved but not written
    python3 tools/levels/board.py judge FILE             the same, measured as docs/levels.md
                                                          measures (one board at a time)

A picture file holds blocks like this one (rows 0 to 8 of the board; columns 0 to 8):

    level 12 slack 3 left  # A title for the entry
    #########
    ###.E.###
    ###.#.###
    ###..<###
    ###.S.###
    #########

`slack N` gives normal mode N moves more than the shortest solution, which becomes Hard moves
(slack 0: both modes the same). `left` starts the heroine facing left. `cells 102` stores 102
cells instead of 99. `moves M` fixes Moves instead. `search N` looks no deeper than N moves (66). The camera numbers of an entry already in
the catalogue are kept; a new entry gets the middle of the board.
Python 3 standard library only.
"""
import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lvl  # noqa: E402
import metrics  # noqa: E402

CHARS = {
    "#": 0, ".": 1, "E": 2, "S": 3, "t": 4, "a": 5, "b": 6, "s": 7, "T": 8, "B": 9, "w": 10,
    "~": 11, "o": 12, "<": 13, "v": 14, ">": 15, "^": 16, "1": 17, "2": 18, "3": 19, "c": 20,
    "N": 21, "R": 22, "D": 23, "L": 24, "x": 25, "z": 26, "i": 27, "j": 28, "k": 29, "J": 30,
    "g": 41, "y": 42, "*": 43, "n": 77, "r": 78, "d": 79, "l": 80,
}
CODES = {v: k for k, v in CHARS.items()}


def picture(grid):
    rows = []
    for r in range(9):
        row = ""
        for c in range(9):
            v = grid[r * 9 + c]
            row += "C" if 31 <= v <= 38 else CODES.get(v, "?")
        rows.append(row)
    return rows


def parse_pictures(text):
    blocks = []
    cur = None
    for raw in text.splitlines():
        line = raw.split("  #")[0].rstrip() if not raw.startswith("level") else raw
        if raw.startswith("level"):
            head, _, title = raw.partition("#")
            w = head.split()
            cur = {"level": int(w[1]), "slack": 0, "left": False, "cells": 99, "rows": [],
                   "moves": None, "title": title.strip()}
            i = 2
            while i < len(w):
                if w[i] == "slack":
                    cur["slack"] = int(w[i + 1]); i += 2
                elif w[i] == "moves":
                    cur["moves"] = int(w[i + 1]); i += 2
                elif w[i] == "search":
                    cur["search"] = int(w[i + 1]); i += 2
                elif w[i] == "cells":
                    cur["cells"] = int(w[i + 1]); i += 2
                elif w[i] == "left":
                    cur["left"] = True; i += 1
                else:
                    raise SystemExit("unknown word %r on %r" % (w[i], raw))
            blocks.append(cur)
        elif cur is not None and line.strip() and not line.lstrip().startswith("#!"):
            if len(cur["rows"]) < 9 and len(line) >= 9 and set(line[:9]) <= set(CHARS) | {"C"}:
                cur["rows"].append(line[:9])
    return blocks


def grid_of(block):
    g = []
    for row in block["rows"]:
        for ch in row:
            g.append(30 + block["level"] // 15 if ch == "C" else CHARS[ch])
    assert len(g) == 81, "level %d: %d rows" % (block["level"], len(block["rows"]))
    return g + [0] * (block["cells"] - 81)


def solve_block(block):
    e = lvl.Entry(block["level"])
    e.grid = grid_of(block)
    r = lvl.solve(e, moves=block.get("search", 40), threads=2, timeout=900)
    return block, e, r


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("show")
    s.add_argument("levels", type=int, nargs="*")
    t = sub.add_parser("try")
    t.add_argument("file")
    t.add_argument("--jobs", type=int, default=6)
    j = sub.add_parser("judge")
    j.add_argument("file")
    j.add_argument("--threads", type=int, default=6)
    p = sub.add_parser("put")
    p.add_argument("file")
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--only", type=int, nargs="*")
    a = ap.parse_args()
    header, entries = lvl.read()
    if a.cmd == "show":
        for n in a.levels or sorted(entries):
            e = entries[n]
            print("level %d moves %d hard %d  # %s" % (n, e.moves, e.hard, e.title))
            print("\n".join(picture(e.grid)))
            print()
        return
    with open(a.file) as f:
        blocks = parse_pictures(f.read())
    if a.cmd == "judge":
        cache = metrics.Cache(metrics.cache_beside(lvl.EXE), lvl.EXE)
        for block in blocks:
            e = lvl.Entry(block["level"])
            e.grid = grid_of(block)
            e.moves = block["moves"] or 99
            e.hard = min(e.moves, 66)
            m = metrics.measure(lvl.EXE, e, a.threads, cache)
            use = metrics.element_use(lvl.EXE, e, m, a.threads, cache)
            shows = sorted({k for k, _, h in use if h == "show"})
            print("level %d: shortest %d %s (%d ways), decisive %d %s, fatal %d irreversible %d, "
                  "first %d/%d, %d boards%s%s%s" % (
                      e.number, m["shortest"], m["solution"], m["shortestcount"],
                      m["decisive"].count("!"), m["decisive"], m["fatal"], m["irreversible"],
                      m["firstmoveswin"], m["firstmoves"], m["nodes"],
                      "" if m["complete"] else " PARTIAL", " runs %d" % metrics.runs(m["solution"]),
                      (" FOR SHOW: " + " ".join(shows)) if shows else ""), flush=True)
        return
    if a.cmd == "try":
        with multiprocessing.Pool(a.jobs) as pool:
            for block, e, r in pool.imap_unordered(solve_block, blocks):
                sol = r["solution"]
                print("level %d: %s, %d nodes, %.1f s" % (
                    block["level"], ("%d moves %s" % (len(sol), "".join(sol))) if sol else
                    "NOT SOLVED", r["nodes"], r["seconds"]), flush=True)
        return
    if a.only:
        blocks = [b for b in blocks if b["level"] in a.only]
    with multiprocessing.Pool(a.jobs) as pool:
        results = list(pool.imap_unordered(solve_block, blocks))
    results.sort(key=lambda t: t[0]["level"])
    header, entries = lvl.read()  # again: the file may have changed meanwhile
    for block, e, r in results:
        n = block["level"]
        sol = r["solution"]
        if not sol:
            print("level %d: NOT SOLVED %s" % (n, r["out"].strip().replace("\n", " | ")))
            continue
        old = entries.get(n)
        if old:
            e.camera, e.size, e.title = old.camera, old.size, old.title
        e.title = block["title"] or e.title
        e.left = block["left"]
        e.hard = len(sol)
        e.moves = block["moves"] or len(sol) + block["slack"]
        e.normal = e.hard_solution = sol
        entries[n] = e
        print("level %d: %d moves (%s), moves %d hard %d, %d nodes, %.1f s" % (
            n, len(sol), "".join(sol), e.moves, e.hard, r["nodes"], r["seconds"]))
    lvl.write(header, entries)


if __name__ == "__main__":
    main()
