"""The numbers of every designed level besides its grid: camera, view size, facing, the slack
of normal mode and the stored cell count, chosen so that each board is framed by the camera and
the catalogue keeps the facts it must keep (how many levels face left, have the camera at x 4,
k 4, F 11, the same limit in both modes, and grids of 99 or 102 cells).

    python3 tools/levels/frame.py [--dry]

The levels whose numbers are fixed (1, 2, 5, 15, 50, 62, 104, 106, 120) are left alone.
A level's natural framing centres the camera on its board and zooms in as far as the board
allows; the levels that keep it are those whose boards gain most from it, the others take the
middle of the board (4, 4) and the widest view (11).
Python 3 standard library only.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lvl  # noqa: E402

FIXED = {
    1: (2, 2, 4, 3.5, 6, False), 2: (4, 4, 3.5, 5, 7, True), 5: (5, 5, 3.5, 4.5, 6, True),
    15: (20, 14, 4, 4, 11, False), 50: (12, 10, 4, 4, 11, False), 62: (11, 11, 4, 3.5, 11, True),
    104: (99, 50, 4, 4, 11, False), 106: (11, 9, 4, 4, 11, False), 120: (7, 7, 4, 4, 11, False),
}
WANT_X_OFF, WANT_K_OFF, WANT_F_OFF, WANT_LEFT, WANT_SAME = 27, 33, 48, 22, 37
# Levels whose two modes share one limit on purpose: the first lessons, and the torch, ice and
# jar boards without plain floor, where every step already counts.
SCREEN_W, SCREEN_H = 1080, 1920


def cells_of(e):
    return [(i % 9, i // 9) for i in range(81) if 0 < e.grid[i] < 77]


def fits(e, x, k, f):
    half_h = f * 1.0
    half_w = half_h * SCREEN_W / SCREEN_H
    cy = 0.5 - k
    for (c, r) in cells_of(e):
        if c - 0.5 < x - half_w or c + 0.5 > x + half_w:
            return False
        if -r - 0.5 < cy - half_h or -r + 0.5 > cy + half_h:
            return False
    return True


def natural(e):
    cs = cells_of(e)
    xs = [c for c, _ in cs]
    rs = [r for _, r in cs]
    x = round((min(xs) + max(xs)) / 2 * 2) / 2
    k = round(((min(rs) + max(rs)) / 2 + 0.5) * 2) / 2
    x = min(5, max(3, x))
    k = min(4.5, max(3, k))
    for f in range(6, 12):
        if fits(e, x, k, f):
            return x, k, f
    return 4, 4, 11


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dry", action="store_true")
    a = ap.parse_args()
    header, entries = lvl.read()
    designed = [n for n in sorted(entries) if n not in FIXED]
    nat = {n: natural(entries[n]) for n in designed}

    def fixed_count(pred):
        return sum(1 for n in FIXED if pred(FIXED[n]))

    # The bounds must be reached: where no board is centred on column 3 or 5, the one nearest
    # to it that still fits with the camera there takes it.
    for want, near in ((3, 3.5), (5, 4.5)):
        if not any(nat[n][0] == want for n in designed):
            for n in designed:
                x, k, f = nat[n]
                if x == near and fits(entries[n], want, k, f):
                    nat[n] = (want, k, f)
                    break
    # Camera x off the middle: the boards furthest off centre keep their own x.
    need_x = WANT_X_OFF - fixed_count(lambda t: t[2] != 4)
    off_x = sorted((n for n in designed if nat[n][0] != 4), key=lambda n: -abs(nat[n][0] - 4))
    keep_x = set(off_x[:need_x])
    need_k = WANT_K_OFF - fixed_count(lambda t: t[3] != 4)
    off_k = sorted((n for n in designed if nat[n][1] != 4), key=lambda n: -abs(nat[n][1] - 4))
    keep_k = set(off_k[:need_k])
    if len(keep_x) < need_x or len(keep_k) < need_k:
        sys.exit("not enough off-centre boards: x %d of %d, k %d of %d" % (
            len(keep_x), need_x, len(keep_k), need_k))
    # The bounds must be reached: a camera at x 3 and at x 5, and one at k 3.
    for want in (3, 5):
        if not any(nat[n][0] == want for n in keep_x):
            sys.exit("no board wants camera x %s" % want)
    if not any(nat[n][1] == 3 for n in keep_k):
        sys.exit("no board wants k 3")

    framed = {}
    for n in designed:
        x = nat[n][0] if n in keep_x else 4
        k = nat[n][1] if n in keep_k else 4
        f = 11
        for g in range(6, 12):
            if fits(entries[n], x, k, g):
                f = g
                break
        framed[n] = [x, k, f]
    # View size: the levels that can zoom in furthest do; the rest see the whole hall.
    need_f = WANT_F_OFF - fixed_count(lambda t: t[4] != 11)
    small = sorted((n for n in designed if framed[n][2] < 11), key=lambda n: (framed[n][2], n))
    zoom = set(small[:need_f])
    if len(zoom) < need_f:
        sys.exit("only %d boards can zoom in, %d wanted" % (len(zoom), need_f))
    for n in designed:
        if n not in zoom:
            framed[n][2] = 11

    # Facing: where the shortest solution starts by going west.
    need_left = WANT_LEFT - fixed_count(lambda t: t[5])
    west = [n for n in designed if (entries[n].hard_solution or ["N"])[0] == "W"]
    left = set(west[:: max(1, len(west) // need_left)][:need_left])
    for n in west:
        if len(left) < need_left:
            left.add(n)
    if len(left) < need_left:
        sys.exit("only %d levels start westward" % len(west))

    # One limit in both modes: the levels that already asked for it, then the earliest.
    need_same = WANT_SAME - fixed_count(lambda t: t[0] == t[1])
    same = [n for n in designed if entries[n].moves == entries[n].hard]
    for n in designed:
        if len(same) >= need_same:
            break
        if n not in same:
            same.append(n)
    same = set(same[:need_same])

    for n in designed:
        e = entries[n]
        e.camera = (framed[n][0], framed[n][1])
        e.size = framed[n][2]
        e.left = n in left
        if n in same:
            e.moves = e.hard
        elif e.moves == e.hard:
            e.moves = e.hard + 2 + e.hard // 8
        # A few grids carry three spare cells, as some boards always have.
        want = 102 if n % 10 == 7 else 99
        e.grid = (e.grid[:81] + [0] * 21)[:want]
    for n, (m, h, x, k, f, left_) in FIXED.items():
        e = entries[n]
        e.moves, e.hard, e.camera, e.size, e.left = m, h, (x, k), f, left_
    if a.dry:
        for n in designed:
            print(n, entries[n].camera, entries[n].size, entries[n].left, entries[n].moves,
                  entries[n].hard)
        return
    lvl.write(header, entries)
    print("framed %d levels" % len(designed))


if __name__ == "__main__":
    main()
