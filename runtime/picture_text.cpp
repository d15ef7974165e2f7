// Parsing of the text pictures, sprite tables and pixel font described in picture_text.h.
#include "runtime/picture_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "runtime/text_file.h"

namespace rt {

namespace {

// One colour per hex digit of a picture row, so the position in this list is the digit's value.
// Entry 0 is 0x000000FF and not 0, which keeps a cell drawn with digit 0 distinct from a '.' cell,
// stored as plain 0.
constexpr std::uint32_t kPalette[16] = {
    0x000000FF, 0x1D2B53FF, 0x7E2553FF, 0x008751FF, 0xAB5236FF, 0x5F574FFF, 0xC2C3C7FF, 0xFFF1E8FF,
    0xFF004DFF, 0xFFA300FF, 0xFFEC27FF, 0x00E436FF, 0x29ADFFFF, 0x83769CFF, 0xFF77A8FF, 0xFFCCAAFF,
};
// Upper bound for either side of a picture or glyph, enforced by parseSize before any pixels are
// allocated; the largest picture is thus 4096 * 4096 = 16777216 cells.
constexpr int kMaxSide = 4096;

struct Line {
  int number = 0;  // 1-based
  std::string text;
};

// Gives at least one line even for empty text, which loadFont relies on when it takes
// lines.back(). Text ending in a newline yields a last empty line: "a\n" becomes "a" and "".
// Trailing blanks and '\r' go, so CRLF files parse alike and do not upset row widths; leading
// blanks stay and count as columns.
std::vector<Line> splitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  int number = 1;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string s = text.substr(start, end - start);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    lines.push_back({number++, s});
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::string trimmedFront(const std::string& s) {
  std::size_t i = s.find_first_not_of(" \t");
  return i == std::string::npos ? std::string() : s.substr(i);
}

// Used between blocks only. readRows does not skip such lines, because a glyph row may well begin
// with '#'.
bool isBlankOrComment(const std::string& s) {
  std::string t = trimmedFront(s);
  return t.empty() || t[0] == '#';
}

std::string firstWord(const std::string& s) {
  std::vector<std::string> w = words(s);
  return w.empty() ? std::string() : w[0];
}

std::string at(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// Plain digits only, no sign or blanks. The limit of nine digits keeps the value at or below
// 999999999, so std::stoi cannot overflow and throw. On failure out is left as it was.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int v = std::stoi(s);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Splits at the first 'x': "8x16" gives 8 and 16, while "8x16x2" fails because "16x2" is not all
// digits. The width may already be written when the height turns out bad, so callers use neither
// after false.
bool parseSize(const std::string& s, int& w, int& h) {
  std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return parseInt(s.substr(0, x), 1, kMaxSide, w) && parseInt(s.substr(x + 1), 1, kMaxSide, h);
}

// The whole string must be consumed, so "16px" fails. Writing the test as !(v > 0) also turns away
// NaN, and the upper limit turns away infinity.
bool parsePositive(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !(v > 0) || v > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

// Lower case only: 'c' gives 12, 'C' gives -1. The caller uses -2 for '.', so -1 stays free to
// mean a bad character.
int paletteDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return 10 + (c - 'a');
  return -1;
}

// The sprite is kept by name here, as it may be defined further down or in another file of the
// folder; addTables turns it into an image index once all the sprites are in.
struct TableEntry {
  int index = 0;
  std::string sprite;
  int line = 0;
};

struct ParsedTable {
  std::string name;
  int line = 0;
  std::vector<TableEntry> entries;
};

struct ParsedSprite {
  Image image;
  int line = 0;
};

// Result of parsing one text on its own, with no reference to what is already loaded. Name clashes
// with loaded assets and unknown sprites are therefore found later, by addSprites and addTables.
struct PictureDoc {
  std::string file;
  std::vector<ParsedSprite> sprites;
  std::vector<ParsedTable> tables;
};

// A line starting with one of these words ends a block that is short of rows, so the error points
// at the missing rows and not at a row of odd width.
bool isBlockKeyword(const std::string& word) {
  return word == "sprite" || word == "table" || word == "ppu" || word == "font" || word == "glyph";
}

// Reads `height` rows after the header at lines[header]; each row goes through `row`, which
// returns false with a message for a bad row. A blank line, a block keyword or the end of the
// file before the last row is reported as missing rows.
template <class RowFn>
bool readRows(const std::vector<Line>& lines, std::size_t header, int height,
              const std::string& what, const std::string& file, RowFn row, std::string& error) {
  for (int r = 0; r < height; ++r) {
    // With the header at index 4 and a height of 8, the rows are taken from indexes 5 to 12.
    std::size_t i = header + 1 + static_cast<std::size_t>(r);
    // The empty last line that splitLines makes after a final newline counts as the end of the
    // file, not as a blank row.
    bool ended = i >= lines.size() || (i + 1 == lines.size() && lines[i].text.empty());
    if (ended || lines[i].text.empty() || isBlockKeyword(firstWord(lines[i].text))) {
      // When the file ends there is no offending line to point at, so the header's line is
      // reported.
      int where = ended ? lines[header].number : lines[i].number;
      error = at(file, where) + what + " has " + std::to_string(r) + " of " +
              std::to_string(height) + " rows (missing rows" + (ended ? ": the file ends)" : ")");
      return false;
    }
    std::string message;
    if (!row(r, lines[i].text, message)) {
      error = at(file, lines[i].number) + "row " + std::to_string(r + 1) + " of " + what + ": " +
              message;
      return false;
    }
  }
  return true;
}

std::string widthMessage(std::size_t got, int want) {
  return std::to_string(got) + " characters wide, expected " + std::to_string(want);
}

bool parsePictureDoc(const std::string& text, const std::string& file, PictureDoc& doc,
                     std::string& error) {
  doc.file = file;
  std::vector<Line> lines = splitLines(text);
  // A "ppu" line changes this for the sprites after it; those already parsed keep the value they
  // were given.
  float filePpu = Image{}.pixelsPerUnit;
  // The table that entry lines go to, or null when none is open. A ppu or sprite line closes it.
  // It points into doc.tables, which may move when it grows, so it is set again after each
  // push_back.
  ParsedTable* table = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (isBlankOrComment(line.text)) continue;
    std::vector<std::string> w = words(line.text);
    const std::string& key = w[0];
    if (key == "ppu") {
      table = nullptr;
      if (w.size() != 2 || !parsePositive(w[1], filePpu)) {
        error = at(file, line.number) + "expected \"ppu N\" with N a positive number";
        return false;
      }
    } else if (key == "sprite") {
      table = nullptr;
      ParsedSprite s;
      s.line = line.number;
      s.image.pixelsPerUnit = filePpu;
      bool ok = (w.size() == 3 || (w.size() == 5 && w[3] == "ppu")) &&
                parseSize(w[2], s.image.width, s.image.height);
      // A sprite's own ppu overrides the file's value for this sprite alone; filePpu is not
      // touched.
      if (ok && w.size() == 5) ok = parsePositive(w[4], s.image.pixelsPerUnit);
      if (!ok) {
        error = at(file, line.number) + "expected \"sprite NAME WxH [ppu N]\"";
        return false;
      }
      s.image.name = w[1];
      // All cells start as 0, the value of '.'. The cast makes the product a std::size_t rather
      // than an int.
      s.image.pixels.assign(static_cast<std::size_t>(s.image.width) * s.image.height, 0);
      Image& img = s.image;
      // Holds a reference to s.image, so readRows must be done with it before s is moved into
      // doc.sprites. Widths are compared in bytes.
      auto row = [&img](int r, const std::string& t, std::string& message) {
        if (t.size() != static_cast<std::size_t>(img.width)) {
          message = widthMessage(t.size(), img.width);
          return false;
        }
        for (int c = 0; c < img.width; ++c) {
          char ch = t[static_cast<std::size_t>(c)];
          int p = ch == '.' ? -2 : paletteDigit(ch);
          if (p == -1) {
            message = std::string("unknown character '") + ch + "' at column " +
                      std::to_string(c + 1) + " (use '.', 0-9 or a-f)";
            return false;
          }
          // Rows are stored in the order they are written, top line first: row 2, column 3 of a
          // picture 8 wide lands at 2 * 8 + 3 = 19.
          img.pixels[static_cast<std::size_t>(r) * img.width + c] = p < 0 ? 0 : kPalette[p];
        }
        return true;
      };
      if (!readRows(lines, i, img.height, "sprite '" + img.name + "'", file, row, error))
        return false;
      // Skips the rows just read; the loop's own ++i then steps to the line after the last row.
      i += static_cast<std::size_t>(img.height);
      doc.sprites.push_back(std::move(s));
    } else if (key == "table") {
      if (w.size() != 2) {
        error = at(file, line.number) + "expected \"table NAME\"";
        return false;
      }
      doc.tables.push_back({w[1], line.number, {}});
      table = &doc.tables.back();
    } else if (table && !key.empty() && key[0] >= '0' && key[0] <= '9') {
      TableEntry e;
      e.line = line.number;
      // The limit of 99999 also bounds the list addTables builds, which is as long as the highest
      // index plus one.
      if (w.size() != 2 || !parseInt(w[0], 0, 99999, e.index)) {
        error =
            at(file, line.number) + "expected \"INDEX SPRITENAME\" in table '" + table->name + "'";
        return false;
      }
      for (const TableEntry& other : table->entries)
        if (other.index == e.index) {
          error = at(file, line.number) + "table '" + table->name + "' has entry " + w[0] +
                  " twice (first at line " + std::to_string(other.line) + ")";
          return false;
        }
      e.sprite = w[1];
      table->entries.push_back(std::move(e));
    } else {
      error = at(file, line.number) + "unexpected line \"" + line.text +
              "\" (expected a sprite, table or ppu line" + (table ? " or a table entry)" : ")");
      return false;
    }
  }
  return true;
}

// The check runs against images as it grows, so it catches a name repeated within doc as well as
// one loaded earlier. On failure images may hold part of doc, which is why callers pass a copy.
bool addSprites(const PictureDoc& doc, std::vector<Image>& images, std::string& error) {
  for (const ParsedSprite& s : doc.sprites) {
    for (const Image& other : images)
      if (other.name == s.image.name) {
        error = at(doc.file, s.line) + "duplicate sprite name '" + s.image.name + "'";
        return false;
      }
    images.push_back(s.image);
  }
  return true;
}

// Needs the sprites added first, since names are looked up in images. The indexes stored stay
// right because the loaders here only append to that list.
bool addTables(const PictureDoc& doc, const std::vector<Image>& images,
               std::vector<SpriteTable>& tables, std::string& error) {
  for (const ParsedTable& t : doc.tables) {
    for (const SpriteTable& other : tables)
      if (other.name == t.name) {
        error = at(doc.file, t.line) + "duplicate table name '" + t.name + "'";
        return false;
      }
    SpriteTable out;
    out.name = t.name;
    for (const TableEntry& e : t.entries) {
      auto found = std::find_if(images.begin(), images.end(),
                                [&e](const Image& img) { return img.name == e.sprite; });
      if (found == images.end()) {
        error = at(doc.file, e.line) + "table '" + t.name + "' entry " + std::to_string(e.index) +
                " names unknown sprite '" + e.sprite + "'";
        return false;
      }
      // Entries may come in any order and leave gaps, which are filled with -1: entries 0 and 3
      // alone give four slots, with -1 in slots 1 and 2.
      if (out.images.size() <= static_cast<std::size_t>(e.index))
        out.images.resize(static_cast<std::size_t>(e.index) + 1, -1);
      out.images[static_cast<std::size_t>(e.index)] =
          static_cast<int>(std::distance(images.begin(), found));
    }
    tables.push_back(std::move(out));
  }
  return true;
}

// Decodes one UTF-8 character making up all of `s`; false for anything else.
bool singleCodePoint(const std::string& s, char32_t& out) {
  if (s.empty()) return false;
  auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // The leading byte's high bits tell the length in bytes; 0 marks a byte that cannot start a
  // character. Requiring s to have exactly that length rejects strings of several characters.
  std::size_t n = b(0) < 0x80         ? 1
                  : (b(0) >> 5) == 6  ? 2
                  : (b(0) >> 4) == 14 ? 3
                  : (b(0) >> 3) == 30 ? 4
                                      : 0;
  if (n == 0 || s.size() != n) return false;
  // Keeps the payload bits of the first byte, then each following byte adds six. For the bytes C3
  // A9: 0x03 shifted by six is 0xC0, and 0x29 added makes 0xE9.
  char32_t cp = n == 1 ? b(0) : n == 2 ? (b(0) & 0x1F) : n == 3 ? (b(0) & 0x0F) : (b(0) & 0x07);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) >> 6) != 2) return false;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  out = cp;
  return true;
}

bool parseGlyphName(const std::string& s, char32_t& out) {
  // The space needs a word of its own because the header line is split at blanks.
  if (s == "space") {
    out = U' ';
    return true;
  }
  if (s.size() > 2 && (s[0] == 'U' || s[0] == 'u') && s[1] == '+') {
    std::string hex = s.substr(2);
    // At most six hex digits, so std::stoul cannot overflow. "U+41" and "A" give the same code
    // point, and loadFont then reports them as one glyph defined twice.
    if (hex.size() > 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return false;
    out = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    return true;
  }
  return singleCodePoint(s, out);
}

std::string codePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

// An index out of range gives 0, the same value as a '.' cell.
std::uint32_t paletteColor(int index) {
  return index >= 0 && index < 16 ? kPalette[index] : 0;
}

bool loadPictures(const std::string& text, const std::string& fileName, Assets& into,
                  std::string& error) {
  PictureDoc doc;
  if (!parsePictureDoc(text, fileName, doc, error)) return false;
  // The work is done on copies that replace the originals only at the end, so a failed load leaves
  // into unchanged.
  std::vector<Image> images = into.images;
  std::vector<SpriteTable> tables = into.tables;
  if (!addSprites(doc, images, error) || !addTables(doc, images, tables, error)) return false;
  into.images = std::move(images);
  into.tables = std::move(tables);
  return true;
}

bool loadSpriteTables(const std::string& text, const std::string& fileName, Assets& into,
                      std::string& error) {
  PictureDoc doc;
  if (!parsePictureDoc(text, fileName, doc, error)) return false;
  if (!doc.sprites.empty()) {
    error = at(fileName, doc.sprites[0].line) +
            "sprite blocks do not belong in a tables file (load it with loadPictures)";
    return false;
  }
  std::vector<SpriteTable> tables = into.tables;
  // Names are resolved against the images already in into, so the pictures must be loaded before
  // their tables file.
  if (!addTables(doc, into.images, tables, error)) return false;
  into.tables = std::move(tables);
  return true;
}

bool loadFont(const std::string& text, const std::string& fileName, Assets& into,
              std::string& error) {
  std::vector<Line> lines = splitLines(text);
  Font font;
  std::vector<Image> images = into.images;
  // Holds the names of images loaded earlier and of the glyphs added below, so each glyph is
  // checked without a search through the list.
  std::set<std::string> names;
  for (const Image& img : images) names.insert(img.name);
  std::map<char32_t, int> firstLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (isBlankOrComment(line.text)) continue;
    std::vector<std::string> w = words(line.text);
    // A height of 0 means the font line has not been met yet; parseInt demands at least 1, so a
    // real font never looks like that.
    if (font.height == 0) {
      if (w.size() != 2 || w[0] != "font" || !parseInt(w[1], 1, 256, font.height)) {
        error = at(fileName, line.number) + "expected \"font HEIGHT\" before the glyphs";
        return false;
      }
      continue;
    }
    char32_t c = 0;
    int width = 0, height = 0;
    if (w.size() != 3 || w[0] != "glyph" || !parseGlyphName(w[1], c) ||
        !parseSize(w[2], width, height)) {
      error =
          at(fileName, line.number) + "expected \"glyph C WxH\" (C a character, space or U+XXXX)";
      return false;
    }
    if (height != font.height) {
      error = at(fileName, line.number) + "glyph " + w[1] + " is " + std::to_string(height) +
              " rows tall, the font is " + std::to_string(font.height);
      return false;
    }
    auto seen = firstLine.find(c);
    if (seen != firstLine.end()) {
      error = at(fileName, line.number) + "glyph " + w[1] + " defined twice (first at line " +
              std::to_string(seen->second) + ")";
      return false;
    }
    firstLine[c] = line.number;
    Image img;
    // Glyph pictures share the image list with sprites; the name is made from the code point, so
    // 'A' becomes "font/U+0041" however the file spells it.
    img.name = "font/" + codePointName(c);
    img.width = width;
    img.height = height;
    img.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    auto row = [&img](int r, const std::string& t, std::string& message) {
      if (t.size() != static_cast<std::size_t>(img.width)) {
        message = widthMessage(t.size(), img.width);
        return false;
      }
      for (int col = 0; col < img.width; ++col) {
        char ch = t[static_cast<std::size_t>(col)];
        if (ch != '#' && ch != '.') {
          message = std::string("unknown character '") + ch + "' at column " +
                    std::to_string(col + 1) + " (use '#' or '.')";
          return false;
        }
        if (ch == '#') img.pixels[static_cast<std::size_t>(r) * img.width + col] = 0xFFFFFFFF;
      }
      return true;
    };
    if (!readRows(lines, i, height, "glyph " + w[1], fileName, row, error)) return false;
    i += static_cast<std::size_t>(height);
    // Fails when into already holds an image of that name, for example from an earlier font with
    // the same character.
    if (!names.insert(img.name).second) {
      error = at(fileName, line.number) + "duplicate image name '" + img.name + "'";
      return false;
    }
    // The index is taken before the push_back below, when the list's size equals the position the
    // glyph's image will get. The second value is one more than the width: 6 for a glyph 5 wide.
    font.glyphs[c] = Glyph{static_cast<int>(images.size()), width + 1};
    images.push_back(std::move(img));
  }
  if (font.height == 0) {
    error = at(fileName, lines.back().number) + "no \"font HEIGHT\" line";
    return false;
  }
  into.images = std::move(images);
  // The new font replaces the previous one whole, while images are only added to.
  into.font = std::move(font);
  return true;
}

bool loadPictureFolder(const std::string& dir, Assets& into, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // Looks at the folder itself, not its subfolders. The error_code forms end the loop on a failure
  // instead of throwing, and ec is checked afterwards.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
  if (ec) {
    error = dir + ": cannot read the folder (" + ec.message() + ")";
    return false;
  }
  // The order of a directory listing is unspecified; sorting makes image indexes, and which of two
  // duplicates is reported, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<PictureDoc> docs;
  for (const fs::path& path : files) {
    std::string text;
    if (!readTextFile(path.string(), text, error)) return false;
    docs.emplace_back();
    if (!parsePictureDoc(text, path.string(), docs.back(), error)) return false;
  }
  std::vector<Image> images = into.images;
  std::vector<SpriteTable> tables = into.tables;
  // All sprites of all files go in before the first table, so a table may name a sprite from a
  // file that sorts after its own.
  for (const PictureDoc& doc : docs)
    if (!addSprites(doc, images, error)) return false;
  for (const PictureDoc& doc : docs)
    if (!addTables(doc, images, tables, error)) return false;
  // Reached only when every file has been read, parsed and added; until then into is untouched.
  into.images = std::move(images);
  into.tables = std::move(tables);
  return true;
}

}  // namespace rt
