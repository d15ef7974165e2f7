// Pictures, sprite tables and the pixel font, written as text so they can be read, diffed and
// edited in any editor. The loaders turn them into rt::Image, rt::SpriteTable and rt::Font.
//
// Picture files (e.g. assets/sprites/*.txt):
//
//   # a comment (a line whose first non-blank character is '#', outside the rows of a block)
//   ppu 32                       optional: pixels per unit for the sprites that follow in this
//                                file (without it, rt::Image's default)
//   sprite NAME WxH [ppu N]      a picture: followed by exactly H rows of exactly W characters
//   ..00..
//   .0770.                       '.' transparent; '0'-'9', 'a'-'f' the palette colours 0..15
//   ...
//   table NAME                   a sprite table: followed by lines "INDEX SPRITENAME" up to the
//   0 wall_inner_corner_br       next block or the end of the file (blank lines and comments
//   12 exit_open_down            may sit between them); gaps in the indices are empty entries
//
// The palette, in order: 0 (0,0,0) 1 (29,43,83) 2 (126,37,83) 3 (0,135,81) 4 (171,82,54)
// 5 (95,87,79) 6 (194,195,199) 7 (255,241,232) 8 (255,0,77) 9 (255,163,0) a (255,236,39)
// b (0,228,54) c (41,173,255) d (131,118,156) e (255,119,168) f (255,204,170).
//
// Font file (assets/font.txt):
//
//   font HEIGHT                  first block; every glyph is HEIGHT rows tall
//   glyph C WxH                  C is the character itself, "space", or U+XXXX (hex); H must be
//   .##.                         HEIGHT; rows of '#' (ink) and '.' (blank); the advance is W + 1
//   ...
//
// Glyph images are white where inked, so a label's colour tints them. They are added to the
// images as "font/U+XXXX".
//
// Names are unique across all loaded images. Every error reads "FILE:LINE: what is wrong", and a
// failed load leaves the assets as they were.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/assets.h"

namespace rt {

// The sixteen colours a picture may use, as 0xRRGGBBAA.
std::uint32_t paletteColor(int index);

// Adds the sprites of one picture file to `into.images`, then its tables (if any) to
// `into.tables`; table entries may name sprites already in `into` or in this file.
bool loadPictures(const std::string& text, const std::string& fileName, Assets& into,
                  std::string& error);

// Adds the tables of one file; every entry must name a sprite already in `into`. A sprite block
// here is an error: tables are loaded after all pictures.
bool loadSpriteTables(const std::string& text, const std::string& fileName, Assets& into,
                      std::string& error);

// Sets `into.font` to the font of one file and adds its glyph images.
bool loadFont(const std::string& text, const std::string& fileName, Assets& into,
              std::string& error);

// Reads every .txt file of `dir` in sorted name order: the sprites of all files first, then the
// tables of all files, so a table may name a sprite of any file.
bool loadPictureFolder(const std::string& dir, Assets& into, std::string& error);

}  // namespace rt
