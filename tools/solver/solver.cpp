// Breadth-first search over sets of worlds, one layer per swipe, the layer's nodes shared out
// among threads and merged back in a fixed order so that every run finds the same solution.
#include "tools/solver/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "tools/solver/cores.h"
#include "tools/solver/picks.h"

namespace levels {

namespace {

constexpr char kMoves[] = {'N', 'E', 'S', 'W'};

struct HashOfHash {
  std::size_t operator()(const StateHash& h) const { return h.a ^ (h.b * 0x9E3779B97F4A7C15ULL); }
};

struct Node {
  std::vector<rt::World> worlds;
  std::vector<StateHash> hashes;  // of each world, sorted with them
};

// Where a node of a layer came from, for reading the solution back.
struct Link {
  std::size_t parent;
  char move;
};

// The result of one swipe from one node.
struct Child {
  bool dead = true;   // some outcome lost (or the board got stuck): this swipe is no good
  bool won = false;   // every outcome won
  bool same = false;  // nothing changed in any world
  std::string error;  // a fault worth reporting (stuck board, too many picks)
  Node node;
  StateHash key;
  std::size_t moves = 0;
};

Child expand(const Node& from, char move) {
  Expansion e = expandWorlds(from.worlds, from.hashes, move);
  Child c;
  c.dead = e.kind == Expansion::Kind::Lost;
  c.won = e.kind == Expansion::Kind::Won;
  c.same = e.kind == Expansion::Kind::Same;
  c.error = std::move(e.error);
  c.node = Node{std::move(e.worlds), std::move(e.hashes)};
  c.key = e.key;
  c.moves = e.moves;
  return c;
}

}  // namespace

StateHash setKey(const std::vector<StateHash>& hashes) {
  std::string text;
  text.reserve(hashes.size() * 16);
  for (const StateHash& h : hashes) {
    text.append(reinterpret_cast<const char*>(&h.a), sizeof h.a);
    text.append(reinterpret_cast<const char*>(&h.b), sizeof h.b);
  }
  return hashText(text);
}

Expansion expandWorlds(const std::vector<rt::World>& worlds, const std::vector<StateHash>& hashes,
                       char move) {
  Expansion c;
  std::vector<std::pair<StateHash, rt::World>> next;
  bool changed = false;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    std::vector<Outcome> outs;
    try {
      outs = everyOutcome(worlds[i], move);
    } catch (const std::exception& e) {
      c.error = e.what();
      return c;
    }
    c.moves += outs.size();
    for (Outcome& o : outs) {
      switch (o.result) {
        case MoveResult::Won:
          changed = true;
          break;
        case MoveResult::Lost:
          c.lostFrom = i;
          return c;
        case MoveResult::Stuck:
          c.error = "the board did not settle after a swipe";
          return c;
        case MoveResult::Refused:
        case MoveResult::Blocked:
          o.world.trim();
          next.emplace_back(hashes[i], std::move(o.world));
          break;
        case MoveResult::Ready: {
          StateHash h = stateHash(o.world);
          if (!(h == hashes[i])) changed = true;
          o.world.trim();
          next.emplace_back(h, std::move(o.world));
          break;
        }
      }
    }
  }
  if (next.empty()) {
    c.kind = Expansion::Kind::Won;
    return c;
  }
  if (!changed) {
    c.kind = Expansion::Kind::Same;
    return c;
  }
  c.kind = Expansion::Kind::Board;
  std::sort(next.begin(), next.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (i > 0 && next[i].first == next[i - 1].first) continue;
    c.hashes.push_back(next[i].first);
    c.worlds.push_back(std::move(next[i].second));
  }
  c.key = setKey(c.hashes);
  return c;
}

std::vector<Outcome> everyOutcome(const rt::World& w, char direction) {
  // Depth-first over the picks: play the move with a stream whose first draws follow a chosen
  // pattern, see how many draws it made and where they fell, and queue the patterns that differ
  // from it at each later draw. Every way the picks can fall is played exactly once.
  std::vector<Outcome> out;
  std::vector<std::vector<bool>> todo{{}};
  std::vector<bool> sides;
  while (!todo.empty()) {
    std::vector<bool> prefix = std::move(todo.back());
    todo.pop_back();
    rt::World c = w;
    c.gameRandom() = streamWithSides(prefix);
    rt::Random before = c.gameRandom();
    MoveResult r = playSwipe(c, direction);
    int n = drawsBetween(before, c.gameRandom(), sides);
    if (n < 0) throw std::runtime_error("more than 64 random picks in one turn");
    for (std::size_t j = prefix.size(); j < static_cast<std::size_t>(n); ++j) {
      std::vector<bool> other(sides.begin(), sides.begin() + static_cast<long>(j));
      other.push_back(!sides[j]);
      todo.push_back(std::move(other));
    }
    out.push_back({r, std::move(c)});
  }
  return out;
}

struct Search::State {
  SolveOptions options;
  std::chrono::steady_clock::time_point t0;
  SolveResult res;
  unsigned threads = 1;
  std::vector<Node> layer;
  std::vector<std::vector<Link>> links;
  std::unordered_set<StateHash, HashOfHash> seen;
  std::size_t depth = 0;
  // Within the layer: where the next batch begins, what the next layer holds so far.
  bool layerBegun = false;
  std::size_t first = 0;
  std::vector<Node> next;
  std::vector<Link> nextLinks;
  std::size_t layerWorlds = 0, nextWorlds = 0;
  bool finished = false;
  std::vector<SolveResult> layerEnds;

  void finish(std::size_t index, char lastMove) {
    std::string path(1, lastMove);
    for (std::size_t d = depth; d > 0; --d) {
      path += links[d][index].move;
      index = links[d][index].parent;
    }
    std::reverse(path.begin(), path.end());
    res.solved = true;
    res.solution = path;
  }
  void end() {
    finished = true;
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // One batch of the layer's nodes, shared out among the threads and merged in task order.
  void batch();
};

Search::Search(const rt::World& start, const SolveOptions& options)
    : s_(std::make_unique<State>()) {
  s_->options = options;
  s_->t0 = std::chrono::steady_clock::now();
  unsigned threads = options.threads ? options.threads : usableCores();
  s_->threads = threads == 0 ? 1 : threads;
  s_->res.threads = s_->threads;
  s_->layer.resize(1);
  s_->layer[0].worlds.push_back(start);
  s_->layer[0].hashes.push_back(stateHash(start));
  s_->links.push_back({Link{0, 0}});
  s_->seen.insert(setKey(s_->layer[0].hashes));
  s_->res.worlds = 1;
}

Search::~Search() = default;

bool Search::done() const {
  return s_->finished;
}
std::size_t Search::depth() const {
  return s_->depth;
}
double Search::layerFraction() const {
  return s_->layer.empty() ? 1.0 : static_cast<double>(s_->first) / s_->layer.size();
}
const SolveResult& Search::result() const {
  return s_->res;
}
const std::vector<SolveResult>& Search::layerEnds() const {
  return s_->layerEnds;
}

void Search::State::batch() {
  const std::size_t batchNodes = std::max<std::size_t>(1, threads * 4);
  std::size_t count = std::min(batchNodes, layer.size() - first);
  std::size_t tasks = count * 4;
  std::vector<Child> children(tasks);
  std::atomic<std::size_t> nextTask{0};
  auto work = [&] {
    for (std::size_t t; (t = nextTask.fetch_add(1)) < tasks;) {
      Child c = expand(layer[first + t / 4], kMoves[t % 4]);
      // Boards met in an earlier layer are dropped at once (the set is only read here).
      if (!c.dead && !c.same && !c.won && seen.count(c.key)) c.same = true;
      if (c.same) c.node = Node{};
      children[t] = std::move(c);
    }
  };
  std::vector<std::thread> pool;
  unsigned n = static_cast<unsigned>(std::min<std::size_t>(threads, tasks));
  for (unsigned i = 1; i < n; ++i) pool.emplace_back(work);
  work();
  for (std::thread& th : pool) th.join();
  res.nodes += count;
  // Those nodes have been played in every direction: their worlds are not needed again (the
  // links lead back), so the layer empties as the next one fills.
  for (std::size_t k = first; k < first + count; ++k) layer[k] = Node{};

  for (std::size_t t = 0; t < tasks; ++t) {
    Child& c = children[t];
    res.moves += c.moves;
    if (!c.error.empty() && res.error.empty()) res.error = c.error;
    if (c.dead || c.same) continue;
    if (c.won) {
      finish(first + t / 4, kMoves[t % 4]);
      break;
    }
    if (!seen.insert(c.key).second) continue;
    res.worlds += c.node.worlds.size();
    nextWorlds += c.node.worlds.size();
    next.push_back(std::move(c.node));
    nextLinks.push_back({first + t / 4, kMoves[t % 4]});
  }
  first += count;
}

bool Search::step() {
  State& s = *s_;
  if (s.finished) return false;
  if (!s.layerBegun) {
    if (s.layer.empty() ||
        (s.options.maxDepth > 0 && s.depth >= static_cast<std::size_t>(s.options.maxDepth))) {
      s.end();
      return false;
    }
    s.layerBegun = true;
    s.first = 0;
    s.next.clear();
    s.nextLinks.clear();
    s.layerWorlds = s.nextWorlds = 0;
    for (const Node& node : s.layer) s.layerWorlds += node.worlds.size();
    s.res.peakWorlds = std::max(s.res.peakWorlds, s.layerWorlds);
  }
  // The layer goes out in batches, each merged before the next is played, so that only one
  // batch of children is held at a time; merging in task order keeps every run the same.
  s.batch();
  if (s.res.solved) {
    s.end();
    return false;
  }
  if (s.layerWorlds + s.nextWorlds > s.options.maxWorlds) {
    s.res.error = "gave up with " + std::to_string(s.layerWorlds + s.nextWorlds) +
                  " worlds held at once (memory)";
    s.end();
    return false;
  }
  if (s.first < s.layer.size()) return true;
  // The layer is done.
  s.layerEnds.push_back(s.res);
  s.layerEnds.back().seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - s.t0).count();
  if (s.res.nodes + s.next.size() > s.options.maxNodes) {
    s.res.error = "gave up after " + std::to_string(s.res.nodes) + " nodes";
    s.end();
    return false;
  }
  s.layer = std::move(s.next);
  s.next = {};
  s.links.push_back(std::move(s.nextLinks));
  s.nextLinks = {};
  s.layerBegun = false;
  ++s.depth;
  if (s.layer.empty()) {
    s.res.exhausted = true;
    s.end();
    return false;
  }
  return true;
}

SolveResult solveFrom(const rt::World& start, const SolveOptions& options) {
  Search search(start, options);
  while (search.step()) {
  }
  return search.result();
}

SolveResult solveLevel(std::shared_ptr<const rt::Assets> assets, int level, bool hard,
                       const SolveOptions& options) {
  rt::World w(std::move(assets), 1);
  std::string error;
  if (!startLevel(w, level, hard, error)) {
    SolveResult r;
    r.error = error;
    return r;
  }
  return solveFrom(w, options);
}

}  // namespace levels
