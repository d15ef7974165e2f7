// audioscript: the background music on the main camera. A playlist of ten tracks, one after
// another in order and wrapping from 10 to 1, starting at a random one of the first nine; the
// win song slipped in after the last level; key T skips to the next track. The title of the
// track playing shows in `songtitle`.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/world.h"

namespace game {

#define NC_AUDIOSCRIPT_OPERATIONS(X) X(musicstart) X(playnext) X(stopplaynext) X(playwinsong)
class audioscript : public rt::ComponentOf<audioscript> {
 public:
  static constexpr const char* kTypeName = "audioscript";
  NC_OPERATIONS(audioscript, NC_AUDIOSCRIPT_OPERATIONS)
  rt::ObjectId songtitle;       // a label
  std::vector<int> audioclips;  // clip indices: tracks 1 to 10, then the win song
  int track = 0;                // 1 to 10, or 11 for the win song; 0 before the first

  void start(rt::World& w, rt::ObjectId self) override;
  // The music start: a first track from the cosmetic stream, so the music never shifts play.
  void musicstart(rt::World& w, rt::ObjectId self);
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("songtitle", c.songtitle, S);
    v("audioclips", c.audioclips, S | rt::kClips);
    v("track", c.track, S);
  }

  // Moves on to the next track, or tries again in a second while the current one still sounds.
  void playnext(rt::World& w, rt::ObjectId self);
  // Cuts the track playing and starts the next at once.
  void stopplaynext(rt::World& w, rt::ObjectId self);
  void playwinsong(rt::World& w, rt::ObjectId self);

 private:
  int clip(int t) const {
    return t >= 1 && t <= static_cast<int>(audioclips.size()) ? audioclips[t - 1] : -1;
  }
  void playTrack(rt::World& w, rt::ObjectId self, const std::string& title);
};

// The main camera's audioscript and its object, or null when the scene has none.
audioscript* musicOf(rt::World& w, rt::ObjectId* object = nullptr);

}  // namespace game
