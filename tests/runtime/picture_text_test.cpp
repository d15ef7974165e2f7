// The text pictures, sprite tables and font: malformed files are refused with FILE:LINE, good
// ones give the exact pixels, and the game's own art folder loads complete.
#include "runtime/picture_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Loader { Pictures, Tables, Font };

// Hands the text to the loader a case names. All three are told the file is art.txt, which is why
// each `where` in kBadCases begins with that name.
bool load(Loader loader, const std::string& text, rt::Assets& assets, std::string& error) {
  switch (loader) {
    case Loader::Pictures:
      return rt::loadPictures(text, "art.txt", assets, error);
    case Loader::Tables:
      return rt::loadSpriteTables(text, "art.txt", assets, error);
    case Loader::Font:
      return rt::loadFont(text, "art.txt", assets, error);
  }
  // Reached only by a value outside the three enumerators, since every case above returns.
  return false;
}

// Assets that already hold one sprite, "known", so tables have something to name.
rt::Assets withKnownSprite() {
  // The assets start empty, so "known" becomes image 0. The index list expected in
  // TablesResolveAcrossFilesAndLeaveGapsEmpty depends on that.
  rt::Assets a;
  std::string error;
  // This has to be an EXPECT: gtest's ASSERT macros return without a value, which a function
  // returning Assets cannot do.
  EXPECT_TRUE(rt::loadPictures("sprite known 1x1\n7\n", "base.txt", a, error)) << error;
  return a;
}

struct BadCase {
  const char* what;
  Loader loader;
  const char* text;
  const char* where;    // the FILE:LINE the error must start with
  const char* mention;  // a word the error must contain
};

const BadCase kBadCases[] = {
    {"row too short", Loader::Pictures, "sprite a 3x2\n...\n..\n", "art.txt:3:", "expected 3"},
    {"row too long", Loader::Pictures, "# c\nsprite a 2x1\n...\n", "art.txt:3:", "expected 2"},
    {"unknown colour", Loader::Pictures, "sprite a 3x1\n.g.\n", "art.txt:2:", "'g'"},
    {"upper-case colour", Loader::Pictures, "sprite a 2x1\nA.\n", "art.txt:2:", "'A'"},
    {"rows end at the file's end", Loader::Pictures, "\nsprite a 2x3\n..\n..\n",
     "art.txt:2:", "missing rows"},
    {"rows cut by a blank line", Loader::Pictures, "sprite a 2x3\n..\n\n..\n",
     "art.txt:3:", "missing rows"},
    {"rows cut by the next sprite", Loader::Pictures, "sprite a 1x2\n.\nsprite b 1x1\n.\n",
     "art.txt:3:", "missing rows"},
    {"duplicate name in one file", Loader::Pictures, "sprite a 1x1\n.\nsprite a 1x1\n0\n",
     "art.txt:3:", "duplicate"},
    {"duplicate of a loaded sprite", Loader::Pictures, "\n\nsprite known 1x1\n.\n",
     "art.txt:3:", "duplicate"},
    {"bad size", Loader::Pictures, "sprite a 3by2\n", "art.txt:1:", "WxH"},
    {"zero size", Loader::Pictures, "sprite a 0x2\n", "art.txt:1:", "WxH"},
    {"bad ppu", Loader::Pictures, "sprite a 1x1 ppu -3\n.\n", "art.txt:1:", "ppu"},
    {"stray line", Loader::Pictures, "sprite a 1x1\n.\n..\n", "art.txt:3:", "unexpected"},
    {"table names an unknown sprite", Loader::Tables, "table t\n0 known\n\n1 nothere\n",
     "art.txt:4:", "nothere"},
    {"table entry twice", Loader::Tables, "table t\n0 known\n0 known\n", "art.txt:3:", "twice"},
    {"table entry without a name", Loader::Tables, "table t\n5\n", "art.txt:2:", "INDEX"},
    {"table entry with a negative index", Loader::Tables, "table t\n0 known\n-1 known\n",
     "art.txt:3:", "unexpected"},
    {"table name twice", Loader::Tables, "table t\n0 known\ntable t\n", "art.txt:3:", "duplicate"},
    {"sprite in a tables file", Loader::Tables, "table t\nsprite a 1x1\n.\n",
     "art.txt:2:", "sprite"},
    {"table entry naming a later file's sprite", Loader::Pictures,
     "table t\n0 later\nsprite x 1x1\n.\n", "art.txt:2:", "later"},
    {"font without its height line", Loader::Font, "glyph a 1x1\n#\n", "art.txt:1:", "font"},
    {"glyph of the wrong height", Loader::Font, "font 2\nglyph a 1x1\n#\n", "art.txt:2:", "tall"},
    {"glyph with a colour digit", Loader::Font, "font 1\nglyph a 2x1\n#1\n", "art.txt:3:", "'1'"},
    {"glyph row too wide", Loader::Font, "font 1\nglyph a 2x1\n###\n", "art.txt:3:", "expected 2"},
    {"glyph defined twice", Loader::Font, "font 1\nglyph a 1x1\n#\nglyph U+0061 1x1\n.\n",
     "art.txt:4:", "twice"},
    {"glyph name of two characters", Loader::Font, "font 1\nglyph ab 1x1\n#\n",
     "art.txt:2:", "glyph C"},
    {"glyph rows missing", Loader::Font, "font 2\nglyph a 1x2\n#\nglyph b 1x2\n#\n#\n",
     "art.txt:4:", "missing rows"},
};

TEST(PictureText, MalformedInputNamesFileAndLine) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.what);
    // Built afresh for each case, so that whatever one case leaves behind cannot make a later one
    // fail or pass.
    rt::Assets assets = withKnownSprite();
    // Taken after "known" is loaded, so the count to return to is 1, not 0.
    const std::size_t images = assets.images.size();
    std::string error;
    EXPECT_FALSE(load(c.loader, c.text, assets, error));
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: 0 when the error starts with `where`, npos otherwise.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    // A refused file adds nothing, not even the sprites before the fault.
    EXPECT_EQ(assets.images.size(), images);
    // withKnownSprite() makes no table, so even a case whose text opens with a valid "table t"
    // line must leave this empty.
    EXPECT_TRUE(assets.tables.empty());
  }
}

TEST(PictureText, GoodSpriteGivesPaletteColoursRowZeroAtTop) {
  rt::Assets a;
  std::string error;
  // The text mixes trailing spaces, CRLF and plain LF line ends, none of which may count towards a
  // row's width. The `ppu 32` line sets the scale for the sprites after it, and `ppu 8` on a
  // header overrides it for that sprite alone.
  const std::string text =
      "# two sprites\n"
      "ppu 32\n"
      "sprite corner 3x2   \r\n"
      "0.f\r\n"
      "..7\n"
      "\n"
      "sprite big 1x1 ppu 8\n"
      "c\n";
  ASSERT_TRUE(rt::loadPictures(text, "good.txt", a, error)) << error;
  ASSERT_EQ(a.images.size(), 2u);
  const rt::Image& img = a.images[0];
  EXPECT_EQ(img.name, "corner");
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.pixelsPerUnit, 32);
  // Pixels are 0xRRGGBBAA, row after row from the top. The digit 0 is opaque black, 0x000000FF,
  // while a dot is fully transparent, 0. The 7 in the last column of the second row lands at index
  // 1 * 3 + 2 = 5.
  EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0x000000FF, 0, 0xFFCCAAFF,  //
                                                    0, 0, 0xFFF1E8FF}));
  EXPECT_EQ(a.images[1].pixelsPerUnit, 8);
  EXPECT_EQ(a.images[1].pixels[0], 0x29ADFFFFu);
}

TEST(PictureText, TablesResolveAcrossFilesAndLeaveGapsEmpty) {
  rt::Assets a = withKnownSprite();
  std::string error;
  ASSERT_TRUE(rt::loadPictures("sprite other 1x1\n1\n", "b.txt", a, error)) << error;
  ASSERT_TRUE(rt::loadSpriteTables("table t\n# gap at 1\n0 other\n2 known\n", "t.txt", a, error))
      << error;
  ASSERT_EQ(a.tables.size(), 1u);
  // "known" is image 0 and "other" image 1, so entry 0 holds 1 and entry 2 holds 0. Entry 1 is
  // never named and is filled with -1, which sprite() reports as an empty reference below.
  EXPECT_EQ(a.tables[0].images, (std::vector<int>{1, -1, 0}));
  // A sprite fetched through a table is named by table and entry, not by its picture's name
  // "known".
  EXPECT_EQ(a.spriteName(a.sprite("t", 2)), "t/2");
  EXPECT_TRUE(a.sprite("t", 1).empty());
}

TEST(PictureText, FontGlyphsAreWhiteWithOnePixelSpacing) {
  rt::Assets a;
  std::string error;
  // A leading # is a comment on the first line but ink inside a glyph's rows, so the parser must
  // know which it is reading. The word "space" stands for U+0020, which could not be told from the
  // separators if written as itself.
  const std::string text =
      "# hash rows are ink, not comments\n"
      "font 2\n"
      "glyph # 2x2\n"
      "#.\n"
      ".#\n"
      "glyph space 3x2\n"
      "...\n"
      "...\n"
      "glyph \xE2\x80\xA2 1x2\n"  // the bullet, written as itself
      "#\n"
      ".\n";
  ASSERT_TRUE(rt::loadFont(text, "font.txt", a, error)) << error;
  EXPECT_EQ(a.font.height, 2);
  ASSERT_EQ(a.font.glyphs.size(), 3u);
  const rt::Glyph& hash = a.font.glyphs.at(U'#');
  // The advance is the glyph's width plus the one pixel of spacing: 2 + 1 here, and 3 + 1 for the
  // space below.
  EXPECT_EQ(hash.advance, 3);
  EXPECT_EQ(a.images[hash.image].pixels,
            (std::vector<std::uint32_t>{0xFFFFFFFF, 0, 0, 0xFFFFFFFF}));
  EXPECT_EQ(a.font.glyphs.at(U' ').advance, 4);
  EXPECT_EQ(a.images[a.font.glyphs.at(U'\u2022').image].name, "font/U+2022");
}

// A folder of picture files: tables may name sprites of any file, whatever the file order, and
// a clash between files names the later file.
TEST(PictureText, FolderLoadsAllSpritesBeforeAnyTable) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(NC_BINARY_DIR) / "picture_text_folder";
  // A run that stopped early, as at the ASSERT below, leaves its files behind, and an old d.txt
  // would make the first load fail.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // folder is loaded.
  auto write = [&dir](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  // This name sorts before the files holding zebra and apple, so a single pass in name order would
  // meet the entries before their sprites.
  write("a_tables.txt", "table t\n0 zebra\n1 apple\n");
  write("b.txt", "sprite zebra 1x1\n0\n");
  write("c.txt", "sprite apple 1x1\n7\n");
  // Only .txt files are to be read; taking this one in would break the count of 2 images below.
  write("notes.md", "sprite ignored 1x1\n");
  rt::Assets a;
  std::string error;
  ASSERT_TRUE(rt::loadPictureFolder(dir.string(), a, error)) << error;
  EXPECT_EQ(a.images.size(), 2u);
  EXPECT_EQ(a.images[a.tables.at(0).images.at(1)].name, "apple");

  write("d.txt", "\nsprite zebra 1x1\n0\n");
  // Fresh assets are needed, because `a` already holds zebra and b.txt would clash with it before
  // d.txt was reached.
  rt::Assets b;
  EXPECT_FALSE(rt::loadPictureFolder(dir.string(), b, error));
  EXPECT_NE(error.find("d.txt:2:"), std::string::npos) << error;
  EXPECT_TRUE(b.images.empty());
  fs::remove_all(dir);
}

// --- the game's art folder ---

std::string readText(const std::string& path) {
  // Binary mode passes line ends through unchanged. A file that cannot be opened comes back as an
  // empty string, with no error raised here.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Turns UTF-8 into code points, so that a glyph is looked up by character and not by byte. The
// input is taken to be well formed. The bullet E2 80 A2 has length 3: E2 & 0F gives 2, then six
// bits from each following byte give 0x80 and finally 0x2022.
std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // The second condition keeps a sequence cut off by the end of the string from reading past it.
    for (int k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// The texts the game shows: treasure names, track titles, captions and messages.
const char* const kGameTexts[] = {
    "Toaster Pastry",
    "Table Tennis",
    "Game Controller",
    "Fish Bowl",
    "Extra Key",
    "Bowling Ball",
    "Guitar Pick",
    "Cheap Shades",
    "pocket lint",
    "Gold Pastry",
    "Gold Racket",
    "Gold Controller",
    "Gold Fish",
    "Gold Key",
    "Gold Ball",
    "Gold Pick",
    "Gold Shades",
    "Dungeon Blaster",
    "Crab March",
    "Skeleton Isle",
    "Lost Track Suit",
    "Chill Ghosts",
    "Gerblin bro hug",
    "U.F.Ono",
    "Ka-Thwack",
    "Bright Light",
    "Jiggly Bones",
    "Verse I",
    "Verse II",
    "Verse III",
    "Verse IV",
    "Verse V",
    "Verse VI",
    "Verse VII",
    "Verse VIII",
    "Hooray!",
    "hot dog!",
    "You did it!",
    "\xE2\x80\xA2 hard mode unlocked \xE2\x80\xA2",
    "match the devs",
    "and Beat the levels",
    "in fewer steps",
    "Thanks for playing! We hope you enjoyed this tiny dungeon puzzler. Cheers to you!",
    "Moves: ",
    " / Wins: ",
    " / Tries: ",
    "Swipe in Direction: ",
    "Up",
    "Down",
    "Left",
    "Right",
    "0123456789",
    "(level 1/120): \"what?\" - it's 100%",
};

TEST(PictureText, GameArtFolderLoadsComplete) {
  const std::string root = NC_SOURCE_DIR;
  rt::Assets a;
  std::string error;
  // These loads are ASSERTs because every check below looks something up in `a`; without the art
  // they would all fail and bury the loader's own message.
  ASSERT_TRUE(rt::loadPictureFolder(root + "/assets/sprites", a, error)) << error;
  ASSERT_TRUE(rt::loadFont(readText(root + "/assets/font.txt"), "assets/font.txt", a, error))
      << error;

  for (int i = 0; i <= 60; ++i) {
    if (i >= 45 && i <= 48) continue;  // entries no operation shows
    EXPECT_FALSE(a.sprite("wallsprites", i).empty()) << "wallsprites " << i;
  }
  for (int i = 1; i <= 20; ++i)
    EXPECT_FALSE(a.sprite("TreasuresImages", i).empty()) << "TreasuresImages " << i;
  // What stands on the board fills exactly one cell at the board's scale of 2.
  auto boardSized = [&a](const char* table, int entry) {
    // An empty entry passes here, since this checks size alone. Presence is checked by the
    // separate loops over wallsprites and enemysprites.
    rt::SpriteRef s = a.sprite(table, entry);
    if (s.empty()) return;
    const rt::Image& img = a.images[s.image];
    // 16 pixels at 32 per unit are 0.5 units, and the scale of 2 makes that 1 unit, the width of a
    // cell.
    EXPECT_TRUE(img.width == 16 && img.height == 16 && img.pixelsPerUnit == 32)
        << table << " " << entry << " (" << img.name << ") is " << img.width << "x" << img.height
        << " at ppu " << img.pixelsPerUnit;
  };
  // Entries 51 to 60 must exist, as checked above, but are not held to the size of a cell.
  for (int i = 0; i <= 50; ++i) boardSized("wallsprites", i);
  for (int i = 0; i <= 25; ++i) boardSized("enemysprites", i);
  for (int i = 0; i <= 25; ++i)
    EXPECT_FALSE(a.sprite("enemysprites", i).empty()) << "enemysprites " << i;

  // EXPECT lets the loops go on after a failure, so one run lists all the characters the font
  // lacks.
  for (const char* text : kGameTexts)
    for (char32_t c : decodeUtf8(text))
      EXPECT_TRUE(a.font.glyphs.count(c))
          << "no glyph for U+" << std::hex << unsigned(c) << " in \"" << text << "\"";
  // Verses and credits are free text: every printable ASCII character has a glyph.
  for (char32_t c = 0x20; c < 0x7F; ++c)
    EXPECT_TRUE(a.font.glyphs.count(c)) << "no glyph for '" << char(c) << "'";
}

}  // namespace
