"""Small helpers for drawing palette-indexed pixel art and writing it as text pictures.

A picture is a grid of characters: '.' transparent, '0'-'9' and 'a'-'f' the sixteen palette
colours. The same module reads the text files back and writes PNGs (standard library only), so
the art tools need nothing installed.
"""

import math
import os
import struct
import zlib

PALETTE = [
    (0, 0, 0), (29, 43, 83), (126, 37, 83), (0, 135, 81), (171, 82, 54), (95, 87, 79),
    (194, 195, 199), (255, 241, 232), (255, 0, 77), (255, 163, 0), (255, 236, 39), (0, 228, 54),
    (41, 173, 255), (131, 118, 156), (255, 119, 168), (255, 204, 170),
]
DIGITS = "0123456789abcdef"


class Canvas:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    @staticmethod
    def parse(text):
        """Rows from a multi-line string; blank lines at either end and indentation dropped."""
        rows = [r.strip() for r in text.strip("\n").split("\n")]
        rows = [r for r in rows if r]
        w = max(len(r) for r in rows)
        c = Canvas(w, len(rows))
        for y, r in enumerate(rows):
            for x, ch in enumerate(r.ljust(w, ".")):
                c.px[y][x] = ch
        return c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def set(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h and ch is not None:
            self.px[y][x] = ch
        return self

    def opaque(self, x, y):
        return self.get(x, y) != "."

    def paste(self, other, ox=0, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                ch = other.px[y][x]
                if ch != ".":
                    self.set(ox + x, oy + y, ch)
        return self

    def pasted_centre(self, other, dx=0, dy=0):
        return self.paste(other, (self.w - other.w) // 2 + dx, (self.h - other.h) // 2 + dy)

    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, ch)
        return self

    def frame(self, x0, y0, x1, y1, ch):
        for x in range(x0, x1 + 1):
            self.set(x, y0, ch)
            self.set(x, y1, ch)
        for y in range(y0, y1 + 1):
            self.set(x0, y, ch)
            self.set(x1, y, ch)
        return self

    def ellipse(self, cx, cy, rx, ry, ch):
        """Filled ellipse around a (possibly half-pixel) centre."""
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, ch)
        return self

    def disc(self, cx, cy, r, ch):
        return self.ellipse(cx, cy, r, r, ch)

    def ring(self, cx, cy, r0, r1, ch):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if r0 <= d <= r1:
                    self.set(x, y, ch)
        return self

    def line(self, x0, y0, x1, y1, ch):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, ch)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy
        return self

    def recolor(self, mapping):
        c = self.copy()
        for y in range(c.h):
            for x in range(c.w):
                c.px[y][x] = mapping.get(c.px[y][x], c.px[y][x])
        return c

    def silhouette(self, ch):
        return self.recolor({d: ch for d in DIGITS})

    def outline(self, ch="0", diagonal=False):
        """A copy with `ch` on every transparent pixel that touches the picture."""
        c = self.copy()
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == "." and any(self.opaque(x + a, y + b) for a, b in steps):
                    c.px[y][x] = ch
        return c

    def flip_x(self):
        c = self.copy()
        c.px = [row[::-1] for row in c.px]
        return c

    def flip_y(self):
        c = self.copy()
        c.px = c.px[::-1]
        return c

    def rot90(self):
        """Quarter turn clockwise."""
        c = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                c.px[x][self.h - 1 - y] = self.px[y][x]
        return c

    def rot(self, quarters):
        c = self
        for _ in range(quarters % 4):
            c = c.rot90()
        return c

    def shifted(self, dx, dy):
        c = Canvas(self.w, self.h)
        return c.paste(self, dx, dy)

    def rows(self):
        return ["".join(r) for r in self.px]


def pic(text):
    return Canvas.parse(text)


class SpriteFile:
    """Collects sprite blocks and writes them as one text picture file."""

    def __init__(self, title, ppu=32):
        self.title = title
        self.ppu = ppu
        self.blocks = []
        self.names = set()

    def add(self, name, canvas, note=None, ppu=None):
        assert name not in self.names, name
        for r in canvas.rows():
            assert len(r) == canvas.w and all(ch == "." or ch in DIGITS for ch in r), (name, r)
        self.names.add(name)
        self.blocks.append((name, canvas, note, ppu))
        return name

    def text(self):
        out = ["# " + self.title,
               "# Generated by tools/art/make_sprites.py: edit the drawing there and rerun it.",
               "", "ppu %g" % self.ppu, ""]
        for name, canvas, note, ppu in self.blocks:
            if note:
                out.append("# " + note)
            head = "sprite %s %dx%d" % (name, canvas.w, canvas.h)
            if ppu is not None:
                head += " ppu %g" % ppu
            out.append(head)
            out.extend(canvas.rows())
            out.append("")
        return "\n".join(out)

    def write(self, path):
        with open(path, "w") as f:
            f.write(self.text())


# --- reading the text files back (for the contact sheet) ---

def read_pictures(path):
    """Sprites and tables of one picture file: ({name: Canvas}, {table: {index: name}})."""
    sprites, tables = {}, {}
    lines = open(path).read().split("\n")
    i, table = 0, None
    while i < len(lines):
        line = lines[i].rstrip()
        words = line.split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "sprite":
            w, h = map(int, words[2].split("x"))
            c = Canvas(w, h)
            for y in range(h):
                c.px[y] = list(lines[i + y].rstrip())
            i += h
            sprites[words[1]] = c
            table = None
        elif words[0] == "table":
            table = tables.setdefault(words[1], {})
        elif words[0] == "ppu":
            table = None
        elif table is not None:
            table[int(words[0])] = words[1]
    return sprites, tables


def read_folder(folder):
    sprites, tables = {}, {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".txt"):
            s, t = read_pictures(os.path.join(folder, name))
            sprites.update(s)
            tables.update(t)
    return sprites, tables


def read_font(path):
    """{character: list of rows} and the height."""
    glyphs, height = {}, 0
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "font":
            height = int(words[1])
        elif words[0] == "glyph":
            name = words[1]
            ch = " " if name == "space" else (chr(int(name[2:], 16)) if name.startswith("U+")
                                               else name)
            h = int(words[2].split("x")[1])
            glyphs[ch] = [lines[i + y].rstrip() for y in range(h)]
            i += h
    return glyphs, height


# --- PNG output ---

class Image:
    def __init__(self, w, h, bg=(0, 0, 0)):
        self.w, self.h = w, h
        self.rgb = bytearray(bytes(bg) * (w * h))

    def put(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.rgb[i:i + 3] = bytes(rgb)

    def fill(self, x0, y0, w, h, rgb):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, rgb)

    def draw(self, canvas, x0, y0, scale=1, flip=False):
        for y in range(canvas.h):
            for x in range(canvas.w):
                ch = canvas.px[y][canvas.w - 1 - x if flip else x]
                if ch != ".":
                    self.fill(x0 + x * scale, y0 + y * scale, scale, scale, PALETTE[DIGITS.index(ch)])

    def text(self, s, x0, y0, font, rgb=(255, 241, 232), scale=1, max_w=None):
        glyphs, _ = font
        x = x0
        for ch in s:
            g = glyphs.get(ch) or glyphs.get("?")
            if g is None:
                continue
            w = len(g[0])
            if max_w is not None and x + w * scale > x0 + max_w:
                break
            for gy, row in enumerate(g):
                for gx, p in enumerate(row):
                    if p == "#":
                        self.fill(x + gx * scale, y0 + gy * scale, scale, scale, rgb)
            x += (w + 1) * scale
        return x

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.rgb[y * self.w * 3:(y + 1) * self.w * 3])
                       for y in range(self.h))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))
