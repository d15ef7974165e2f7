// Reading and checking the level catalogue file; the format is described in catalogue.h.
// The reader goes line by line through a small state machine (between entries, the numbers,
// the grid, the solutions) and stops at the first fault with a message naming the place.
#include "board/catalogue.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "board/grid.h"
#include "runtime/text_file.h"

namespace game {

// Binary search, which works only while entries_ stays sorted by number; add and put both keep it
// so. The result points into entries_, so don't hold it across a later add or put. A number that
// isn't there gives null.
const LevelEntry* Catalogue::find(int level) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), level,
                             [](const LevelEntry& e, int n) { return e.number < n; });
  return it != entries_.end() && it->number == level ? &*it : nullptr;
}

// Refuses a number that is already present and leaves the stored entry as it was; put is the one
// that replaces.
bool Catalogue::add(LevelEntry entry) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), entry.number,
                             [](const LevelEntry& e, int n) { return e.number < n; });
  if (it != entries_.end() && it->number == entry.number) return false;
  // Inserting at the lower bound keeps the order: with levels 1 and 3 stored, level 2 lands just
  // before 3.
  entries_.insert(it, std::move(entry));
  return true;
}

void Catalogue::put(LevelEntry entry) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), entry.number,
                             [](const LevelEntry& e, int n) { return e.number < n; });
  if (it != entries_.end() && it->number == entry.number)
    *it = std::move(entry);
  else
    entries_.insert(it, std::move(entry));
}

namespace {

constexpr int kFirstLevel = 1, kLastLevel = 120;
constexpr int kExit = 2, kStart = 3;
// Codes 31 to 38 stand for treasures 1 to 8, and 8 x 15 = 120 is also the last level, so these
// constants have to change together.
constexpr int kFirstChest = 31, kLastChest = 38;
constexpr int kTreasureEvery = 15;  // treasure k's chest is on level 15 k
constexpr int kLevelWithTwoStarts = 5;

// The gaps (39, 40 and 44 to 76) are refused. The message in endGrid spells out the same ranges,
// so change both.
bool isTileCode(int v) {
  return (v >= 0 && v <= 38) || (v >= 41 && v <= 43) || (v >= 77 && v <= 80);
}

// With nine cells to a row, these are eleven full rows, alone or followed by a short row of one or
// three cells.
bool isCellCount(std::size_t n) {
  return n == 99 || n == 100 || n == 102;
}

std::string cellName(int i) {
  return "cell " + std::to_string(i) + " (row " + std::to_string(grid::row(i)) + ", column " +
         std::to_string(grid::column(i)) + ")";
}

// A '#' ends the line even in the middle of a word, so "moves 12#x" gives "moves" and "12". The
// carriage return counts as a blank, so files with CRLF line ends read the same.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it must be cleared before the next word
      // is gathered in it.
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The whole word has to be used up: "12x" stops at the x and fails, though out already holds 12 by
// then. A leading '+' and a number too large for int fail as well.
bool parseInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Plain decimals only ("4", "3.5", "-1"): no exponents, no "inf", and no dependence on the
// locale's decimal separator.
bool parseDecimal(const std::string& word, double& out) {
  std::size_t i = 0;
  bool negative = !word.empty() && word[0] == '-';
  if (negative) ++i;
  double value = 0;
  std::size_t digits = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (word[i] - '0');
  }
  // At least one digit must stand before the point, so "", "-" and ".5" all fail here.
  if (digits == 0) return false;
  if (i < word.size() && word[i] == '.') {
    ++i;
    double scale = 0.1;
    std::size_t fraction = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++fraction) {
      // "3.5" becomes 3 + 5 x 0.1, which comes out as exactly 3.5 in a double; the half-step check
      // in readCamera relies on that.
      value += (word[i] - '0') * scale;
      scale /= 10;
    }
    if (fraction == 0) return false;
  }
  // Anything left over, as in "3.5e1" or "1.2.3", refuses the word. out is written only after this
  // check.
  if (i != word.size()) return false;
  out = negative ? -value : value;
  return true;
}

bool isSwipeLetter(char ch) {
  return ch == 'N' || ch == 'E' || ch == 'S' || ch == 'W';
}

// Good for one read: state_, levelLines_ and catalogue_ are never reset as a whole. It keeps
// references to the file name and the error string, so both must outlive it.
class Reader {
 public:
  // `withPlace` false: messages start at the level, for an entry that has no file or lines.
  Reader(const std::string& fileName, std::string& error, bool withPlace = true)
      : file_(fileName), error_(error), withPlace_(withPlace) {}

  bool read(const std::string& text, Catalogue& out) {
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not a word.
    const std::string kBom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size())
                                                                  : text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
      // Counted before blank and comment lines are skipped, so the numbers in messages match the
      // file.
      ++lineNumber;
      std::vector<std::string> words = splitWords(raw);
      if (words.empty()) continue;
      if (!readLine(lineNumber, words)) return false;
    }
    // Still inside an entry when the text ran out. The message points at the entry's 'level' line,
    // since the last line would say little about which entry is open.
    if (state_ != State::Between) {
      level_ = entry_.number;
      return fail(levelLine_, "no 'end' before the end of the file");
    }
    // Handed over only once the whole text has passed, so a failed read leaves out untouched.
    out = std::move(catalogue_);
    return true;
  }

 private:
  enum class State { Between, Numbers, Grid, Solutions };

  // The numbers of an entry, with the line each was given on, for messages.
  struct Field {
    const char* keyword;
    const char* usage;
    std::size_t values;
    // Zero means not given yet, which is unambiguous because lines count from 1. The other line
    // members of Reader follow the same rule.
    int line = 0;
  };

  // Returns false so that callers can write "return fail(...)". The level is named only while
  // level_ is above 0, which is why readLevel and the 'end' branch set it back to 0: a fault
  // between entries must not be blamed on the level before.
  bool fail(int line, const std::string& message) {
    error_ = withPlace_ ? rt::printable(file_) + ":" + std::to_string(line) + ": " : std::string();
    if (level_ > 0) error_ += "level " + std::to_string(level_) + ": ";
    error_ += rt::printable(message);
    return false;
  }

  // The handlers look at words[0] without a check; read has already dropped lines with no words.
  bool readLine(int line, const std::vector<std::string>& words) {
    switch (state_) {
      case State::Between:
        return readLevel(line, words);
      case State::Numbers:
        return readNumbers(line, words);
      case State::Grid:
        return readGridRow(line, words);
      case State::Solutions:
        return readSolution(line, words);
    }
    return false;
  }

  bool readLevel(int line, const std::vector<std::string>& words) {
    level_ = 0;
    if (words[0] != "level") {
      return fail(line, "expected 'level N' to start an entry, found '" + words[0] + "'");
    }
    if (words.size() != 2) return fail(line, "'level' takes one number: level N");
    int number = 0;
    if (!parseInt(words[1], number)) {
      return fail(line, "level number '" + words[1] + "' is not a whole number");
    }
    if (number < kFirstLevel || number > kLastLevel) {
      return fail(line, "level " + words[1] + " is outside 1 to 120");
    }
    // Duplicates are caught here rather than at 'end', so the message can name the line of the
    // first one.
    auto seen = levelLines_.find(number);
    if (seen != levelLines_.end()) {
      return fail(line, "level " + words[1] + " is given twice (first at line " +
                            std::to_string(seen->second) + ")");
    }
    levelLines_[number] = line;
    level_ = number;
    levelLine_ = line;
    // Needed for every entry after the first, because 'end' moves the previous one out of entry_.
    entry_ = LevelEntry{};
    entry_.number = number;
    // The order matters: startGrid takes fields_[1] to be 'hard', and missing fields are reported
    // in this order. A new keyword also needs its own branch in readField, where whatever is left
    // over is read as 'facing'.
    fields_ = {Field{"moves", "moves M", 1}, Field{"hard", "hard H", 1},
               Field{"camera", "camera X K", 2}, Field{"size", "size F", 1},
               Field{"facing", "facing left|right", 1}};
    gridLine_ = 0;
    cellLines_.clear();
    lastRowLine_ = lastRowCells_ = 0;
    normalLine_ = hardLine_ = 0;
    state_ = State::Numbers;
    return true;
  }

  bool readNumbers(int line, const std::vector<std::string>& words) {
    if (words[0] == "grid") {
      if (words.size() != 1) return fail(line, "'grid' stands alone on its line");
      return startGrid(line);
    }
    // One line may hold several fields, so w jumps by a keyword and its values. For "moves 12 hard
    // 8 camera 4 3.5" it goes 0, 2, 4 and ends at 7.
    for (std::size_t w = 0; w < words.size();) {
      Field* field = nullptr;
      for (Field& f : fields_) {
        if (words[w] == f.keyword) field = &f;
      }
      if (!field) {
        return fail(line, "unknown word '" + words[w] +
                              "'; expected moves, hard, camera, size, facing or grid");
      }
      if (field->line) {
        return fail(line, std::string("'") + field->keyword + "' is given twice (first at line " +
                              std::to_string(field->line) + ")");
      }
      field->line = line;
      // This keeps readField within the line: "camera 4" has two words, and 0 + 2 >= 2 refuses it
      // before words[at + 1] is read.
      if (w + field->values >= words.size()) {
        return fail(line, std::string("'") + field->keyword + "' lacks its value: " + field->usage);
      }
      if (!readField(line, *field, words, w + 1)) return false;
      w += 1 + field->values;
    }
    return true;
  }

  bool readField(int line, const Field& field, const std::vector<std::string>& words,
                 std::size_t at) {
    const std::string keyword = field.keyword;
    if (keyword == "moves") return readMoves(line, "Moves", words[at], 99, entry_.moves);
    if (keyword == "hard") return readMoves(line, "Hard moves", words[at], 66, entry_.hardMoves);
    if (keyword == "camera") {
      return readCamera(line, "Camera x", words[at], entry_.cameraX) &&
             readCamera(line, "k", words[at + 1], entry_.k);
    }
    if (keyword == "size") {
      double f = 0;
      if (!parseDecimal(words[at], f)) return fail(line, "F: '" + words[at] + "' is not a number");
      // The test is on the value, not the spelling, so "7.0" is taken as 7.
      if (f != std::floor(f)) return fail(line, "F " + words[at] + " is not a whole number");
      if (f < 6 || f > 11) return fail(line, "F " + words[at] + " is outside 6 to 11");
      entry_.f = static_cast<float>(f);
      return true;
    }
    // facing
    if (words[at] != "left" && words[at] != "right") {
      return fail(line, "Faces left: '" + words[at] + "' is neither left nor right");
    }
    entry_.facesLeft = words[at] == "left";
    return true;
  }

  // The number is stored in the entry before its range is checked. That does no harm to the
  // result, since a failure ends the read and the entry is never handed out.
  bool readMoves(int line, const std::string& column, const std::string& word, int most, int& out) {
    if (!parseInt(word, out)) return fail(line, column + ": '" + word + "' is not a whole number");
    if (out < 2 || out > most) {
      return fail(line, column + " " + word + " is outside 2 to " + std::to_string(most));
    }
    return true;
  }

  bool readCamera(int line, const std::string& column, const std::string& word, float& out) {
    double v = 0;
    if (!parseDecimal(word, v)) return fail(line, column + ": '" + word + "' is not a number");
    if (v < 3 || v > 5) return fail(line, column + " " + word + " is outside 3 to 5");
    // Doubling turns half steps into whole numbers: 3.5 gives 7 and passes, 3.25 gives 6.5 and
    // fails. With the range above, only 3, 3.5, 4, 4.5 and 5 remain, and a float holds each of
    // them exactly.
    if (v * 2 != std::floor(v * 2)) {
      return fail(line, column + " " + word + " is not in steps of 0.5");
    }
    out = static_cast<float>(v);
    return true;
  }

  bool startGrid(int line) {
    for (const Field& f : fields_) {
      if (!f.line) return fail(line, std::string("'") + f.usage + "' is missing before 'grid'");
    }
    // Compared here because the fields may come in any order, and only now are both numbers sure
    // to be known.
    if (entry_.hardMoves > entry_.moves) {
      return fail(fields_[1].line, "Hard moves " + std::to_string(entry_.hardMoves) +
                                       " is above Moves " + std::to_string(entry_.moves));
    }
    gridLine_ = line;
    state_ = State::Grid;
    return true;
  }

  bool readGridRow(int line, const std::vector<std::string>& words) {
    char first = words[0][0];
    // A sign counts as the start of a row, so "-1" or "+3" is reported as a bad cell and not as an
    // unknown word.
    bool isRow = (first >= '0' && first <= '9') || first == '-' || first == '+';
    if (!isRow) {
      if (words[0] != "solution" && words[0] != "end") {
        return fail(line, "expected a grid row, 'solution' or 'end', found '" + words[0] + "'");
      }
      if (!endGrid()) return false;
      state_ = State::Solutions;
      // The line that ends the grid is itself the first 'solution' or 'end' line, so it is passed
      // on at once; otherwise it would be lost.
      return readSolution(line, words);
    }
    // This looks at the row before: a short row becomes a fault only when another row follows it.
    // That makes the index of a cell enough to tell its row and column.
    if (lastRowLine_ && lastRowCells_ < grid::kColumns) {
      return fail(lastRowLine_, "grid row " + std::to_string(grid::row(lastRowStart_)) + " holds " +
                                    std::to_string(lastRowCells_) +
                                    " cells; only the last row may hold fewer than 9");
    }
    if (words.size() > static_cast<std::size_t>(grid::kColumns)) {
      return fail(line,
                  "a grid row holds at most 9 cells, this one " + std::to_string(words.size()));
    }
    lastRowLine_ = line;
    lastRowCells_ = static_cast<int>(words.size());
    lastRowStart_ = static_cast<int>(entry_.grid.size());
    for (const std::string& word : words) {
      int code = 0;
      // The cells read so far give the index of the next one, counted from 0 across the whole
      // grid.
      int i = static_cast<int>(entry_.grid.size());
      if (!parseInt(word, code)) {
        return fail(line, cellName(i) + ": '" + word + "' is not a whole number");
      }
      entry_.grid.push_back(code);
      cellLines_.push_back(line);
    }
    return true;
  }

  // The checks that need the whole grid.
  bool endGrid() {
    const std::vector<int>& g = entry_.grid;
    // Checked first, and reported at the 'grid' line, because a wrong count belongs to no single
    // cell.
    if (!isCellCount(g.size())) {
      return fail(gridLine_, "the grid holds " + std::to_string(g.size()) +
                                 " cells; a grid holds 99, 100 or 102");
    }
    // -1 stands for not found, as 0 is a valid cell index.
    int exit = -1, start = -1, starts = 0;
    int mostStarts = level_ == kLevelWithTwoStarts ? 2 : 1;
    for (int i = 0; i < static_cast<int>(g.size()); ++i) {
      int code = g[i], line = cellLines_[i];
      if (!isTileCode(code)) {
        return fail(line, cellName(i) + ": code " + std::to_string(code) +
                              " is not a tile code (0 to 38, 41 to 43, 77 to 80)");
      }
      if (i >= grid::kDesignedCells && code != 0) {
        return fail(line, cellName(i) + ": code " + std::to_string(code) +
                              " below the board; cells 81 on are 0");
      }
      if (code >= kFirstChest && code <= kLastChest) {
        // Code 31 is treasure 1 and belongs on level 15; code 34 is treasure 4 and belongs on
        // level 60.
        int treasure = code - 30;
        if (level_ != treasure * kTreasureEvery) {
          return fail(line, cellName(i) + ": the chest of treasure " + std::to_string(treasure) +
                                " (code " + std::to_string(code) + ") belongs on level " +
                                std::to_string(treasure * kTreasureEvery) + " only");
        }
      }
      if (code == kExit) {
        if (exit >= 0) {
          return fail(line,
                      cellName(i) + ": a second exit (code 2); the first is " + cellName(exit));
        }
        exit = i;
      }
      if (code == kStart) {
        if (++starts > mostStarts) {
          std::string what = mostStarts == 1
                                 ? "a second start (code 3); the first is " + cellName(start)
                                 : std::string("a third start (code 3); level 5 holds two at most");
          return fail(line, cellName(i) + ": " + what);
        }
        // Keeps the first start, which is the one the message about a second start names.
        if (start < 0) start = i;
      }
    }
    if (exit < 0) return fail(gridLine_, "the grid has no exit (code 2)");
    if (start < 0) return fail(gridLine_, "the grid has no start (code 3)");
    return true;
  }

  // Takes both 'solution' lines and the closing 'end'. Solutions are optional and may come in
  // either order; a missing one leaves its list empty.
  bool readSolution(int line, const std::vector<std::string>& words) {
    if (words[0] == "end") {
      if (words.size() != 1) return fail(line, "'end' stands alone on its line");
      // The result of add can be ignored: levelLines_ has already refused a repeated number.
      catalogue_.add(std::move(entry_));
      state_ = State::Between;
      level_ = 0;
      return true;
    }
    if (words[0] != "solution") {
      return fail(line,
                  "expected 'solution normal|hard SWIPES' or 'end', found '" + words[0] + "'");
    }
    if (words.size() < 2 || (words[1] != "normal" && words[1] != "hard")) {
      return fail(line, "expected 'solution normal SWIPES' or 'solution hard SWIPES'");
    }
    bool hard = words[1] == "hard";
    const std::string column = "solution " + words[1];
    // A reference, so that setting it below marks only this mode as given.
    int& seen = hard ? hardLine_ : normalLine_;
    if (seen) {
      return fail(line,
                  "'" + column + "' is given twice (first at line " + std::to_string(seen) + ")");
    }
    seen = line;
    std::vector<std::string>& swipes = hard ? entry_.solutionHard : entry_.solutionNormal;
    // Swipes may be spaced or run together: "N E" and "NE" both give two strings of one letter. No
    // swipes at all is accepted and leaves the list empty.
    for (std::size_t w = 2; w < words.size(); ++w) {
      for (char ch : words[w]) {
        if (!isSwipeLetter(ch)) {
          return fail(line, column + ": swipe " + std::to_string(swipes.size() + 1) + " '" +
                                std::string(1, ch) + "' is not one of N E S W");
        }
        swipes.emplace_back(1, ch);
      }
    }
    return true;
  }

  const std::string& file_;
  std::string& error_;
  bool withPlace_;
  Catalogue catalogue_;
  std::map<int, int> levelLines_;  // level number -> line of its `level`
  State state_ = State::Between;

  // The entry being read.
  LevelEntry entry_;
  int level_ = 0, levelLine_ = 0;
  std::vector<Field> fields_;
  int gridLine_ = 0;
  std::vector<int> cellLines_;  // line of each cell, for messages
  int lastRowLine_ = 0, lastRowCells_ = 0, lastRowStart_ = 0;
  int normalLine_ = 0, hardLine_ = 0;
};

// A number as the reader takes it: plain decimals, no exponent, no trailing zeros.
std::string decimal(float v) {
  char text[32];
  // 3.5 prints as "3.5000" and is cut to "3.5"; 10 prints as "10.0000", and the cutting stops at
  // the point, so its own zero stays.
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // parseDecimal refuses "4.", so a bare point has to go too.
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 rounds to "-0.0000" and would end up as "-0".
  return s == "-0" ? "0" : s;
}

}  // namespace

// Writes the form Reader takes but checks nothing itself; checkLevelEntry depends on the two
// agreeing, so a change to the format must be made in both.
std::string formatCatalogueEntry(const LevelEntry& e) {
  std::string s = "level " + std::to_string(e.number) + "\nmoves " + std::to_string(e.moves) +
                  " hard " + std::to_string(e.hardMoves) + " camera " + decimal(e.cameraX) + " " +
                  decimal(e.k) + " size " + decimal(e.f) + " facing " +
                  (e.facesLeft ? "left" : "right") + "\ngrid\n";
  for (std::size_t i = 0; i < e.grid.size(); ++i) {
    s += std::to_string(e.grid[i]);
    // The line breaks after each ninth cell and after the last one, so 100 cells give eleven rows
    // of nine and one row of a single cell.
    s += (i + 1) % grid::kColumns == 0 || i + 1 == e.grid.size() ? '\n' : ' ';
  }
  for (const auto& [mode, swipes] :
       {std::pair{"normal", &e.solutionNormal}, std::pair{"hard", &e.solutionHard}}) {
    // No line is written for an empty list, and that reads back as an empty list.
    if (swipes->empty()) continue;
    s += std::string("solution ") + mode;
    for (const std::string& swipe : *swipes) s += " " + swipe;
    s += '\n';
  }
  return s + "end\n";
}

// Writes the entry as text and reads it again, so entries built in memory meet the same rules as
// those from a file, with no second set of checks to maintain.
bool checkLevelEntry(const LevelEntry& entry, std::string& error) {
  Catalogue one;
  const std::string noFile;
  if (!Reader(noFile, error, false).read(formatCatalogueEntry(entry), one)) return false;
  // A swipe of two letters or a camera between the steps would read back as another level.
  if (one.size() != 1 || !(one.entries()[0] == entry)) {
    error = "level " + std::to_string(entry.number) + ": does not read back as itself";
    return false;
  }
  return true;
}

// Text without any level passes and gives an empty catalogue; refusing that is left to
// loadCatalogueFile.
bool parseCatalogue(const std::string& text, const std::string& fileName, Catalogue& out,
                    std::string& error) {
  return Reader(fileName, error).read(text, out);
}

bool loadCatalogueFile(const std::string& path, Catalogue& out, std::string& error) {
  std::string text;
  if (!rt::readTextFile(path, text, error, kMaxCatalogueBytes)) return false;
  if (text.empty()) {
    error = rt::printable(path) + ": is empty, a catalogue holds at least one level";
    return false;
  }
  // Parsed into a local first, so that out also keeps its old content when the file turns out to
  // hold no level.
  Catalogue read;
  if (!parseCatalogue(text, path, read, error)) return false;
  // A file of only blank lines and comments would play every level as walls.
  if (read.size() == 0) {
    error = rt::printable(path) + ": holds no level, a catalogue holds at least one";
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace game
