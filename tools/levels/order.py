"""The boards of each block of fifteen put in the order that climbs best: decisive steps and
search effort rising to the block's end, with a breather after each story level.

    python3 tools/levels/order.py LO HI [--keep N,N,...] [--apply] [--threads N] [--weight W]

For every block of fifteen (1-15, 16-30, ..., 106-120) with a level in LO..HI, prints the order
as it stands (level: decisive steps/nodes), the rank correlation of each measure with the level
number (as docs/levels.md's summary reports the climb), the best order found under the rules
below and which boards move where; --apply writes it into assets/levels/catalogue.txt. An entry
moves whole (title, limits, camera, facing, grid, stored solutions): only its number changes.
The file stays sorted by number and otherwise byte for byte the same.

What may not move ("fixed"): the given boards and telling rows (levels 1, 2, 5, 15, 50, 62,
104, 106, 120), every story level 15k (the chests are there), every tile code's first level (the
lowest level using it in the catalogue as it stands), the levels of --keep and every level
outside LO..HI. A board is never put before the first level of a code it uses, and level 15k + 1
must have fewer decisive steps than 15k (where 15k + 1 is fixed and does not, this says so).

The best order: the highest sum of the two rank correlations over the block's fifteen levels
(the fixed ones included, as they stand; --weight W counts decisive steps' W times); on a tie the higher correlation of decisive steps, then
the fewest boards moved. It is found exactly, not by a search that may miss it: the level numbers
are distinct and each board keeps its own measures, so both correlations are Pearson's
correlation of the slot's rank with ranks that travel with the board, whose means and spreads do
not depend on the order. Each is therefore a sum over slots of (slot's rank - 7) x (the board's
rank - its mean), scaled by a constant: the objective is a sum of what each board earns in each
slot, and the best assignment of boards to free slots under the rules is a dynamic programme over
the subsets of free boards, filling the free slots in order (2^k x k steps: 9 free slots take
4608, 14 take 229376; every permutation would be 9! = 362880 and 14! = 8.7e10).

Measures: decisive steps from `ninecells measure` (metrics.measure), search effort the nodes of
the normal-mode solve (`ninecells solve N`, metrics.normal_solve), both from the program NINECELLS
names and kept in the cache beside it (metrics.Cache), so a rerun measures nothing.

After --apply the moved boards are not measured again: every figure kept for a moved board (its
measure, its solve, and the solves and measures of the board with each piece taken away, see
metrics.key_parts) is copied, under the cache's lock, to the key with its new number. That is
sound because the rules never read the level number: the board, the limits and the facing make
the play; the number only picks level 1's first-steps hint, the saved progress and the story
after levels 15k, and none of those levels moves.

Prints at the end which levels moved (old -> new): tests that read shipped levels by number and
titles that name a place in the story want a look.
Python 3 standard library only.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lvl  # noqa: E402
import metrics  # noqa: E402
import tally  # noqa: E402

GIVEN = (1, 2, 5, 15, 50, 62, 104, 106, 120)
EPS = 1e-9


def fixed_levels(entries, lo, hi, keep):
    """{level: [why it may not move]}."""
    why = {}

    def add(n, reason):
        if n in entries:
            why.setdefault(n, []).append(reason)
    for n in GIVEN:
        add(n, "given")
    for n in entries:
        if n % 15 == 0:
            add(n, "story level")
        if not lo <= n <= hi:
            add(n, "outside %d-%d" % (lo, hi))
    for v, n in sorted(tally.firsts(entries).items()):
        add(n, "first %s" % ("chest" if tally.chest(v) else "code %d" % v))
    for n in keep:
        add(n, "--keep")
    return why


def earliest(entries, first):
    """The lowest level each board may stand on: none before the first level of a code it uses."""
    return {n: max(first[v] for v in set(e.grid)) for n, e in entries.items()}


def better(a, b):
    for x, y in zip(a, b):
        if abs(x - y) > EPS:
            return x > y
    return False


def best_order(block, dec, nodes, fixed, lowest, rest_below, weight=1.0):
    """{slot: board} for the block (boards named by the level they stand on now), or None when no
    order keeps the rules. rest_below: the decisive steps the block's first slot must stay under
    (None: no breather asked)."""
    n = len(block)
    mid = (n - 1) / 2.0
    sx = math.sqrt(sum((i - mid) ** 2 for i in range(n)))
    scales = []
    for values in (dec, nodes):
        r = dict(zip(block, metrics.ranks([values[b] for b in block])))
        mean = sum(r.values()) / n
        spread = math.sqrt(sum((v - mean) ** 2 for v in r.values()))
        scales.append((r, mean, 1.0 / (sx * spread) if spread else 0.0))
    slot_rank = {s: i for i, s in enumerate(block)}

    def earns(board, slot):
        d = [(slot_rank[slot] - mid) * (r[board] - mean) * k for r, mean, k in scales]
        return (weight * d[0] + d[1], d[0], 0 if board == slot else -1)

    def allowed(board, slot):
        if slot < lowest[board]:
            return False
        return not (slot == block[0] and rest_below is not None and dec[board] >= rest_below)

    free = [s for s in block if s not in fixed]
    k = len(free)
    best = {0: ((0.0, 0.0, 0), None)}
    for mask in range(1 << k):
        if mask not in best:
            continue
        i = bin(mask).count("1")
        if i == k:
            continue
        value = best[mask][0]
        for j, board in enumerate(free):
            if mask >> j & 1 or not allowed(board, free[i]):
                continue
            e = earns(board, free[i])
            v = tuple(a + b for a, b in zip(value, e))
            nm = mask | 1 << j
            if nm not in best or better(v, best[nm][0]):
                best[nm] = (v, (mask, j))
    full = (1 << k) - 1
    if full not in best:
        return None
    order = {s: s for s in block}
    mask = full
    while mask:
        _, (prev, j) = best[mask]
        order[free[bin(prev).count("1")]] = free[j]
        mask = prev
    return order


def climb(block, order, dec, nodes):
    """The two rank correlations with the level number of the block in this order."""
    boards = [order[s] for s in block]
    return (metrics.spearman(block, [dec[b] for b in boards]),
            metrics.spearman(block, [nodes[b] for b in boards]))


def show(block, order, dec, nodes):
    return "  ".join("%d: %d/%d" % (s, dec[order[s]], nodes[order[s]]) for s in block)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("lo", type=int)
    ap.add_argument("hi", type=int)
    ap.add_argument("--keep", default="", help="levels that may not move, N,N,...")
    ap.add_argument("--apply", action="store_true", help="write the best orders into the catalogue")
    ap.add_argument("--threads", type=int, default=3, help="threads of each measure and solve")
    ap.add_argument("--weight", type=float, default=1.0,
                    help="how many times decisive steps' correlation counts against search effort's")
    a = ap.parse_args()
    keep = [int(v) for v in a.keep.split(",") if v.strip()]
    header, entries = lvl.read()
    exe = lvl.EXE
    cache = metrics.Cache(metrics.cache_beside(exe), exe)
    first = tally.firsts(entries)
    lowest = earliest(entries, first)
    fixed = fixed_levels(entries, a.lo, a.hi, keep)
    blocks = []
    for b in range(0, max(entries), 15):
        block = [n for n in range(b + 1, b + 16) if n in entries]
        if block and any(a.lo <= n <= a.hi for n in block):
            blocks.append(block)
    if not blocks:
        print("no level of %d-%d in the catalogue" % (a.lo, a.hi))
        return 2
    dec, nodes = {}, {}
    need = sorted({n for block in blocks for n in block} |
                  {block[0] - 1 for block in blocks if block[0] - 1 in entries})
    for n in need:
        m = metrics.measure(exe, entries[n], a.threads, cache)
        if m["shortest"] < 0:
            print("level %d: the measure found no solution (%s)" % (n, m["error"] or "?"),
                  file=sys.stderr)
        dec[n] = m["decisive"].count("!")
        nodes[n] = metrics.normal_solve(exe, entries[n], a.threads, cache)["nodes"]
    moved = {}
    for block in blocks:
        print("block %d-%d" % (block[0], block[-1]))
        now = {s: s for s in block}
        d0, e0 = climb(block, now, dec, nodes)
        print("  now:  " + show(block, now, dec, nodes))
        print("        decisive %.2f, search effort %.2f, sum %.2f" % (d0, e0, d0 + e0))
        print("  fixed: " + ", ".join("%d (%s)" % (n, ", ".join(fixed[n]))
                                      for n in block if n in fixed and
                                      fixed[n] != ["outside %d-%d" % (a.lo, a.hi)]))
        rest_below = None
        prev = block[0] - 1
        if block[0] > 1 and prev in entries:
            if block[0] in fixed:
                if dec[block[0]] >= dec[prev]:
                    print("  no breather: %d is fixed (%s) with %d decisive steps, %d has %d" % (
                        block[0], ", ".join(fixed[block[0]]), dec[block[0]], prev, dec[prev]))
            else:
                rest_below = dec[prev]
        order = best_order(block, dec, nodes, fixed, lowest, rest_below, a.weight)
        if order is None and rest_below is not None:
            print("  no order gives %d fewer decisive steps than %d's %d: the best without "
                  "the breather" % (block[0], prev, rest_below))
            order = best_order(block, dec, nodes, fixed, lowest, None, a.weight)
        if order is None:
            print("  no order keeps the rules")
            continue
        d1, e1 = climb(block, order, dec, nodes)
        print("  best: " + show(block, order, dec, nodes))
        print("        decisive %.2f, search effort %.2f, sum %.2f%s" % (
            d1, e1, d1 + e1, "" if a.weight == 1 else ", weighted %.2f" % (a.weight * d1 + e1)))
        here = {order[s]: s for s in block if order[s] != s}
        print("  moves: " + (", ".join("%d -> %d" % (o, n) for o, n in sorted(here.items()))
                             or "none (the order as it stands is the best)"))
        moved.update(here)
    if a.apply and moved:
        new = dict(entries)
        for old, n in moved.items():
            e = lvl.Entry(n)
            e.__dict__.update({k: v for k, v in entries[old].__dict__.items()})
            e.number = n
            new[n] = e
        lvl.write(header, new)
        pairs = []
        for old, n in moved.items():
            for parts in metrics.key_parts(entries[old]):
                pairs.append((cache.key(*parts), cache.key(*((parts[0], n) + parts[2:]))))
        copied = cache.copy(pairs)
        print("written into %s; %d measures of the moved boards kept under their new numbers" % (
            os.path.relpath(lvl.CATALOGUE), copied))
    if moved:
        print("%s: %s" % ("moved" if a.apply else "would move", ", ".join(
            "%d -> %d" % (o, n) for o, n in sorted(moved.items()))))
        print("check the tests that read these levels by number (ctest) and their titles")
    else:
        print("nothing moves")
    return 0


if __name__ == "__main__":
    sys.exit(main())
