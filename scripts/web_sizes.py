#!/usr/bin/env python3
"""Prints the sizes of the built page, raw and gzip-compressed (level 9), and writes them into
the README's table between its web-sizes markers, so the table always shows the latest build.

    python3 scripts/web_sizes.py SITE [README]
"""

import gzip
import os
import sys

FILES = ["index.html", "ninecells.js", "ninecells.wasm", "ninecells.data", "sw.js",
         "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
BEGIN = "<!-- web-sizes: written by scripts/web_sizes.py after each web build -->"
END = "<!-- web-sizes end -->"
BUDGET = 2_000_000


def human(n):
    if n < 10_000:
        return f"{n / 1000:.1f} KB"
    if n < 1_000_000:
        return f"{n / 1000:.0f} KB"
    return f"{n / 1_000_000:.2f} MB"


def main():
    site = sys.argv[1]
    readme = sys.argv[2] if len(sys.argv) > 2 else None
    rows, total, total_gz = [], 0, 0
    print("web.sh: the page, raw and gzip-compressed (gzip -9):")
    for name in FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        gz = len(gzip.compress(data, 9, mtime=0))
        total += len(data)
        total_gz += gz
        rows.append((f"`{name}`", len(data), gz))
        print(f"  {name:22} {len(data):9d} bytes  {gz:9d} gzip")
    print(f"  {'all':22} {total:9d} bytes  {total_gz:9d} gzip")
    rows.append(("all", total, total_gz))
    if not readme:
        return
    table = ["| file | raw | gzip |", "| --- | --- | --- |"]
    table += [f"| {name} | {human(raw)} | {human(gz)} |" for name, raw, gz in rows]
    share = total_gz / BUDGET
    table += ["", f"The whole download is {human(total_gz)} compressed, "
              f"{share:.0%} of the 2 MB budget; the program is most of it."]
    with open(readme) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        print(f"web.sh: {readme} has no web-sizes markers; the table is not written",
              file=sys.stderr)
        return
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    new = head + BEGIN + "\n" + "\n".join(table) + "\n" + END + tail
    if new != text:
        with open(readme, "w") as f:
            f.write(new)
        print(f"web.sh: the sizes table in {readme} is updated")


if __name__ == "__main__":
    main()
