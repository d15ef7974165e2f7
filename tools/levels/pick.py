"""Candidates from gen.py judged as docs/levels.md judges a level: the ones that keep every piece
in use, stay unlike every other board and ask for decisions, best last.

    python3 tools/levels/pick.py LEVEL CODES [--tries N] [--decisive LO HI] [--alike F]
                                 [--keep N] [gen.py options after --]

Prints the kept candidates as picture blocks for board.py put (with `slack 3`), each preceded by
its figures. Python 3 standard library only.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import board  # noqa: E402
import lvl  # noqa: E402
import metrics  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("codes")
    ap.add_argument("--tries", type=int, default=200)
    ap.add_argument("--decisive", type=int, nargs=2, default=[1, 99])
    ap.add_argument("--alike", type=float, default=0.55)
    ap.add_argument("--keep", type=int, default=3)
    ap.add_argument("--threads", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    # Everything after "--" is gen.py's, wherever pick's own options stand before it.
    argv = sys.argv[1:]
    cut = argv.index("--") if "--" in argv else len(argv)
    a = ap.parse_args(argv[:cut])
    extra = argv[cut + 1:]
    gen = subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), str(a.level), a.codes,
                          "--tries", str(a.tries), "--show", str(a.tries), "--jobs", "4",
                          "--seed", str(a.seed)] + extra,
                         capture_output=True, text=True)
    if gen.returncode != 0:
        sys.exit("pick.py: gen.py failed: %s" % gen.stderr.strip())
    text = gen.stdout
    blocks = board.parse_pictures(text)
    _, entries = lvl.read()
    others = [e for n, e in entries.items() if n != a.level]
    cache = metrics.Cache(metrics.cache_beside(lvl.EXE), lvl.EXE)
    kept = []
    for block in blocks:
        e = lvl.Entry(a.level)
        e.grid = board.grid_of(block)
        # Alike as it stands or mirrored or turned: a copy turned round is still a copy.
        share, near = max((max(metrics.similarity(e.grid, o.grid)[0],
                               metrics.similarity_turned(e.grid, o.grid)[0]), o.number)
                          for o in others)
        if share >= a.alike:
            continue
        e.moves, e.hard = 99, 66
        m = metrics.measure(lvl.EXE, e, a.threads, cache)
        d = m["decisive"].count("!")
        if m["shortest"] < 0 or not m["complete"] or not (a.decisive[0] <= d <= a.decisive[1]):
            continue
        if metrics.runs(m["solution"]) <= 2 and d == 0:
            continue
        use = metrics.element_use(lvl.EXE, e, m, a.threads, cache)
        if any(h == "show" for _, _, h in use):
            continue
        kept.append((d, -m["randomwin"], block, m, share, near))
        print("# candidate: decisive %d, shortest %d" % (d, m["shortest"]), file=sys.stderr)
    kept.sort(key=lambda t: (t[0], t[1]))
    for d, _, block, m, share, near in kept[-a.keep:]:
        print("# decisive %d `%s`, shortest %d %s (%d ways), fatal %d, irreversible %d, random "
              "%.2g, alike level %d at %.0f%%" % (
                  d, m["decisive"], m["shortest"], m["solution"], m["shortestcount"], m["fatal"],
                  m["irreversible"], m["randomwin"], near, share * 100))
        print("level %d slack 3" % a.level)
        print("\n".join(board.picture(board.grid_of(block))))
        print()
    print("# %d of %d candidates kept" % (len(kept), len(blocks)), file=sys.stderr)


if __name__ == "__main__":
    main()
