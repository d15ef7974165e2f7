// Breadth-first over every reachable set of worlds, as the solver searches, but nothing is
// dropped: a swipe that meets a board seen before becomes an edge to it. The graph then gives,
// for every board, how far the nearest win is, and from that what each swipe costs.
#include "tools/solver/explore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "board/game_script.h"
#include "tools/solver/cores.h"
#include "tools/solver/playthrough.h"
#include "tools/solver/solver.h"

namespace levels {

namespace {

constexpr char kMoves[] = {'N', 'E', 'S', 'W'};
// kSpent: the moves ran out, which says nothing about the board.
constexpr int kDead = -1, kWon = -2, kSame = -3, kUnexplored = -4, kSpent = -5;
constexpr int kFar = std::numeric_limits<int>::max() / 2;

struct HashOfHash {
  std::size_t operator()(const StateHash& h) const { return h.a ^ (h.b * 0x9E3779B97F4A7C15ULL); }
};

struct Worlds {
  std::vector<rt::World> worlds;
  std::vector<StateHash> hashes;
};

struct Child {
  int kind = kDead;  // kDead, kWon, kSame, or 0 for a board
  std::string error;
  Worlds node;
  StateHash key;
  std::size_t moves = 0;
};

int movesLeft(const rt::World& w) {
  const auto* g = w.component<game::GameScript>(w.find("Player"));
  return g ? g->movesRemaining : 0;
}

// One swipe from one node, under every way the picks can fall (as the solver plays it).
Child expand(const Worlds& from, char move) {
  Expansion e = expandWorlds(from.worlds, from.hashes, move);
  Child c;
  c.error = std::move(e.error);
  c.moves = e.moves;
  switch (e.kind) {
    case Expansion::Kind::Lost:
      // A loss on the last move may be the moves running out rather than the board.
      if (c.error.empty() && movesLeft(from.worlds[e.lostFrom]) <= 1) c.kind = kSpent;
      break;
    case Expansion::Kind::Won:
      c.kind = kWon;
      break;
    case Expansion::Kind::Same:
      c.kind = kSame;
      break;
    case Expansion::Kind::Board:
      c.kind = 0;
      c.node = Worlds{std::move(e.worlds), std::move(e.hashes)};
      c.key = e.key;
      break;
  }
  return c;
}

int cellAt(const rt::World& w, rt::ObjectId id) {
  rt::Vec3 p = w.worldPosition(id);
  int c = static_cast<int>(std::lround(p.x)), r = static_cast<int>(std::lround(-p.y));
  return r * 9 + c;
}

// Plays `swipes` on a copy of `start` and notes what they change.
void replay(const rt::World& start, const std::string& swipes, std::set<int>& changed,
            std::set<int>& stood) {
  rt::World w = start;
  struct Piece {
    rt::ObjectId id;
    int cell;
    rt::Vec3 at;
  };
  std::vector<Piece> pieces;
  const auto* g = w.component<game::GameScript>(w.find("Player"));
  if (!g) return;
  for (rt::ObjectId id : w.objects()) {
    const rt::SceneObject* o = w.get(id);
    if (o->space != rt::Space::World || o->parent) continue;
    if (o->tag == "Enemy" || o->templateName == g->Rock || o->templateName == g->Jar)
      pieces.push_back({id, cellAt(w, id), w.worldPosition(id)});
  }
  rt::ObjectId heroine = w.find("Player");
  stood.insert(cellAt(w, heroine));
  for (char m : swipes) {
    MoveResult r = playSwipe(w, m);
    if (r == MoveResult::Lost || r == MoveResult::Stuck) break;
    if (const rt::SceneObject* h = w.get(heroine)) stood.insert(cellAt(w, heroine)), (void)h;
    if (r == MoveResult::Won) break;
  }
  for (const Piece& p : pieces) {
    const rt::SceneObject* o = w.get(p.id);
    if (!o || !o->active) {
      changed.insert(p.cell);
      continue;
    }
    rt::Vec3 q = w.worldPosition(p.id);
    bool isEnemy = o->tag == "Enemy";
    // Monsters walk by themselves: only their going counts; a rock or jar that moved was pushed.
    if (!isEnemy && (std::fabs(q.x - p.at.x) > 0.01f || std::fabs(q.y - p.at.y) > 0.01f))
      changed.insert(p.cell);
  }
}

}  // namespace

ExploreResult explore(const rt::World& start, const ExploreOptions& options) {
  auto t0 = std::chrono::steady_clock::now();
  ExploreResult res;
  unsigned threads = options.threads ? options.threads : usableCores();
  if (threads == 0) threads = 1;
  res.limit = options.limit > 0 ? options.limit : movesLeft(start);

  // The graph: four edges and the moves left (when first met) per node.
  std::vector<std::array<int, 4>> edges;
  std::vector<int> left;
  std::unordered_map<StateHash, int, HashOfHash> index;

  std::vector<Worlds> layer(1);
  std::vector<int> layerIds{0};
  layer[0].worlds.push_back(start);
  layer[0].hashes.push_back(stateHash(start));
  index.emplace(setKey(layer[0].hashes), 0);
  edges.push_back({kUnexplored, kUnexplored, kUnexplored, kUnexplored});
  left.push_back(movesLeft(start));
  res.worlds = 1;

  bool stopped = false;
  while (!layer.empty() && !stopped) {
    std::vector<Worlds> next;
    std::vector<int> nextIds;
    std::size_t layerWorlds = 0, nextWorlds = 0;
    for (const Worlds& n : layer) layerWorlds += n.worlds.size();
    res.peakWorlds = std::max(res.peakWorlds, layerWorlds);
    const std::size_t batch = std::max<std::size_t>(1, threads * 4);
    for (std::size_t first = 0; first < layer.size(); first += batch) {
      std::size_t count = std::min(batch, layer.size() - first);
      std::size_t tasks = count * 4;
      std::vector<Child> children(tasks);
      std::atomic<std::size_t> nextTask{0};
      auto work = [&] {
        for (std::size_t t; (t = nextTask.fetch_add(1)) < tasks;)
          children[t] = expand(layer[first + t / 4], kMoves[t % 4]);
      };
      std::vector<std::thread> pool;
      unsigned n = static_cast<unsigned>(std::min<std::size_t>(threads, tasks));
      for (unsigned i = 1; i < n; ++i) pool.emplace_back(work);
      work();
      for (std::thread& th : pool) th.join();
      res.nodes += count;
      for (std::size_t t = 0; t < tasks; ++t) {
        Child& c = children[t];
        int from = layerIds[first + t / 4];
        res.moves += c.moves;
        if (!c.error.empty() && res.error.empty()) res.error = c.error;
        if (c.kind != 0) {
          edges[static_cast<std::size_t>(from)][t % 4] = c.kind;
          continue;
        }
        auto [it, fresh] = index.emplace(c.key, static_cast<int>(edges.size()));
        edges[static_cast<std::size_t>(from)][t % 4] = it->second;
        if (!fresh) continue;
        edges.push_back({kUnexplored, kUnexplored, kUnexplored, kUnexplored});
        left.push_back(movesLeft(c.node.worlds.front()));
        res.worlds += c.node.worlds.size();
        nextWorlds += c.node.worlds.size();
        nextIds.push_back(it->second);
        next.push_back(std::move(c.node));
      }
      if (layerWorlds + nextWorlds > options.maxWorlds) {
        res.error = "stopped with " + std::to_string(layerWorlds + nextWorlds) +
                    " worlds held at once (memory)";
        stopped = true;
        break;
      }
    }
    if (!stopped && edges.size() > options.maxNodes) {
      res.error = "stopped after " + std::to_string(edges.size()) + " nodes";
      stopped = true;
    }
    layer = std::move(next);
    layerIds = std::move(nextIds);
  }
  res.complete = !stopped;

  // The swipes to the nearest win from every node, ignoring the moves left (a board met again
  // later has fewer, but it was first met with the most, and a win within them is a win).
  const std::size_t N = edges.size();
  std::vector<int> dist(N, kFar);
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = N; i-- > 0;) {
      int best = dist[i];
      for (int e : edges[i]) {
        if (e == kWon) best = std::min(best, 1);
        if (e >= 0 && dist[static_cast<std::size_t>(e)] < kFar)
          best = std::min(best, dist[static_cast<std::size_t>(e)] + 1);
      }
      if (best < dist[i]) {
        dist[i] = best;
        again = true;
      }
    }
  }
  auto canWin = [&](int node, int moves) {
    return node == kWon || (node >= 0 && dist[static_cast<std::size_t>(node)] <= moves);
  };
  // A swipe costs the game when it loses at once (a hit, a fall) or leads to a board from which
  // no number of moves wins.
  auto fatal = [&](int e) { return e == kDead; };
  auto irreversible = [&](int e) { return e >= 0 && dist[static_cast<std::size_t>(e)] >= kFar; };

  for (std::size_t i = 0; i < N; ++i) {
    if (dist[i] >= kFar) continue;
    ++res.winnable;
    for (int e : edges[i]) {
      res.fatal += fatal(e);
      res.irreversible += irreversible(e);
    }
  }
  for (int e : edges[0]) {
    if (e == kSame || e == kUnexplored) continue;
    ++res.firstMoves;
    res.firstMovesWin += canWin(e, res.limit - 1);
  }

  // Random swipes within the level's own limit, each swipe that changes something equally
  // likely: p[m][i] is the chance from board i with m moves left.
  std::vector<double> p(N, 0.0), q(N, 0.0);
  for (int m = 1; m <= res.limit; ++m) {
    for (std::size_t i = 0; i < N; ++i) {
      double sum = 0;
      int live = 0;
      for (int e : edges[i]) {
        if (e == kSame || e == kUnexplored) continue;
        ++live;
        if (e == kWon) sum += 1;
        if (e >= 0) sum += p[static_cast<std::size_t>(e)];
      }
      q[i] = live ? sum / live : 0;
    }
    std::swap(p, q);
  }
  res.randomWin = p[0];

  if (dist[0] < kFar) {
    res.shortest = dist[0];
    // How many swipe sequences of the shortest length win: they go down `dist` one at a time.
    std::vector<double> ways(N, -1.0);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < N; ++i)
      if (dist[i] < kFar) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](auto x, auto y) { return dist[x] < dist[y]; });
    for (std::size_t i : order) {
      double w = 0;
      for (int e : edges[i]) {
        if (e == kWon && dist[i] == 1) w += 1;
        if (e >= 0 && dist[static_cast<std::size_t>(e)] == dist[i] - 1)
          w += ways[static_cast<std::size_t>(e)];
      }
      ways[i] = w;
    }
    res.shortestCount = ways[0];

    // The first few shortest solutions, depth first in N E S W order.
    std::vector<std::string> found;
    std::string path;
    auto walk = [&](auto&& self, int node) -> void {
      if (found.size() >= options.listed) return;
      const auto& ed = edges[static_cast<std::size_t>(node)];
      for (int m = 0; m < 4; ++m) {
        int e = ed[static_cast<std::size_t>(m)];
        path.push_back(kMoves[m]);
        if (e == kWon && dist[static_cast<std::size_t>(node)] == 1) found.push_back(path);
        if (e >= 0 && dist[static_cast<std::size_t>(e)] == dist[static_cast<std::size_t>(node)] - 1)
          self(self, e);
        path.pop_back();
      }
    };
    walk(walk, 0);
    res.solution = found.empty() ? "" : found.front();
    res.listedSolutions = found.size();

    int node = 0;
    for (char m : res.solution) {
      int mi = static_cast<int>(std::find(std::begin(kMoves), std::end(kMoves), m) - kMoves);
      bool costly = false;
      for (int o = 0; o < 4; ++o) {
        if (o == mi) continue;
        int e = edges[static_cast<std::size_t>(node)][static_cast<std::size_t>(o)];
        costly = costly || fatal(e) || irreversible(e);
      }
      res.decisive += costly ? '!' : '.';
      node = edges[static_cast<std::size_t>(node)][static_cast<std::size_t>(mi)];
      if (node < 0) break;
    }

    std::set<int> changed, stood;
    for (const std::string& s : found) replay(start, s, changed, stood);
    res.changedPieces.assign(changed.begin(), changed.end());
    res.stoodOn.assign(stood.begin(), stood.end());
  }
  res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return res;
}

}  // namespace levels
