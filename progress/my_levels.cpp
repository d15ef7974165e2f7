// The My levels document, read and written.
#include "progress/my_levels.h"

#include <sstream>

#include "board/share_code.h"
#include "runtime/documents.h"

namespace game {

std::string cleanLevelName(const std::string& name) {
  std::string out;
  for (char c : name) {
    // Bytes outside printable ASCII are dropped, not replaced by a space, so "a", a tab and "b"
    // become "ab".
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) continue;
    // Looks at what was kept, not at the input, so a leading space never enters and spaces around
    // a dropped byte still fold into one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // The cut can fall just after a space: 23 letters, a space and another word become 24 characters
  // ending in that space, hence the second trim.
  if (out.size() > kMaxLevelName) out.resize(kMaxLevelName);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {

bool readFlag(const std::string& s, bool& out) {
  if (s != "0" && s != "1") return false;
  out = s == "1";
  return true;
}

bool readBest(const std::string& s, int& out) {
  // At most two digits and no sign, so stoi cannot throw or overflow; "07" reads as 7 and "100" is
  // refused.
  if (s.empty() || s.size() > 2) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoi(s);
  return true;
}

// One line, or the reason it cannot be read.
std::string readLine(const std::string& line, MyLevel& out) {
  std::istringstream in(line);
  std::string code, proven, best;
  in >> code >> proven >> best;
  // The extractions stop at the first missing field, so an empty last one covers any shorter line.
  if (best.empty()) return "expected CODE PROVEN BEST NAME";
  if (!readFlag(proven, out.proven)) return "PROVEN is 0 or 1, not '" + proven + "'";
  if (!readBest(best, out.best))
    return "BEST is a number of moves from 0 to 99, not '" + best + "'";
  std::string error;
  if (!readShareCode(code, out.level, error)) return "the code: " + error;
  std::string name;
  // Takes the rest of the line with the separating space still in front, which cleanLevelName
  // trims; a missing name leaves it empty for the fallback.
  std::getline(in, name);
  out.name = cleanLevelName(name);
  if (out.name.empty()) out.name = "Level " + std::to_string(out.level.number);
  // A proof needs a solution to show for it.
  if (out.level.solutionNormal.empty()) out.proven = false;
  // An empty reason means success; after any other, `out` may be half filled and the caller
  // discards it.
  return "";
}

}  // namespace

MyLevels readMyLevels(const std::string& text, std::vector<std::string>& problems) {
  MyLevels out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline removes only the newline, so a file with CRLF endings would leave a carriage return
    // on each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#') continue;
    MyLevel level;
    // Once the list is full a line is not even parsed, but it goes to `unread` and so survives the
    // next write.
    std::string why = out.levels.size() >= kMaxMyLevels
                          ? "more levels than the list keeps (" + std::to_string(kMaxMyLevels) + ")"
                          : readLine(line, level);
    if (why.empty()) {
      out.levels.push_back(std::move(level));
    } else {
      problems.push_back(std::string(rt::kMyLevelsFile) + ":" + std::to_string(number) + ": " +
                         why + "; the line is kept as it is");
      out.unread.push_back(line);
    }
  }
  return out;
}

// Unread lines come after the levels, whatever their place was in the text read.
std::string writeMyLevels(const MyLevels& levels) {
  std::string out = "# ninecells: my levels, one a line: CODE PROVEN BEST NAME\n";
  for (const MyLevel& l : levels.levels)
    out += writeShareCode(l.level) + (l.proven ? " 1 " : " 0 ") + std::to_string(l.best) + " " +
           l.name + "\n";
  for (const std::string& line : levels.unread) out += line + "\n";
  return out;
}

}  // namespace game
