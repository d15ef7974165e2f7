// The game's sound as assets: every effect and music clip synthesized as it plays from the
// scores under assets/audio (the score format is described in sound/synth.h), and the tracks'
// titles.
#pragma once

#include <string>
#include <vector>

#include "runtime/assets.h"
#include "sound/synth.h"

namespace game {

constexpr int kEffectClips = 20;  // effect indices 0 to 19; 0 is never played
constexpr int kTracks = 10;       // playlist tracks 1 to 10
constexpr int kWinTrack = 11;     // the win song's place after the playlist

// "sfx/7" for effect index 7.
std::string effectClipName(int index);
// "music/3" for track 3, "music/win" for the win song (kWinTrack).
std::string trackClipName(int track);
// The title the game shows while track 1 to 10 plays; the win song's (and any other) is empty.
std::string trackTitle(int track);
// Every clip the game expects: the effects 0 to 19, then tracks 1 to 10, then the win song.
std::vector<std::string> audioClipNames();

struct ClipScore {
  std::string name;
  std::string file;  // the score file it was read from, and the line of its clip line
  int line = 0;
  Score score;
};

// Reads and checks assets/audio/effects.txt and every assets/audio/music/*.txt (in name order)
// under `assetsDir`: the scores of every clip in the order of audioClipNames(). Fails with
// `error` naming FILE:LINE when a score is malformed, a clip is defined twice or is not one the
// game plays, or an expected clip is missing.
bool readAudioScores(const std::string& assetsDir, std::vector<ClipScore>& out, std::string& error);

// The clip synthesized as it plays: its length and a source of its samples, none held. A score
// without its 'measured' line is measured here, which renders all of it once.
rt::Clip streamedClip(const ClipScore& clip);

// The clip with all its samples (the same ones the streamed clip plays), for writing it out.
rt::Clip renderClip(const ClipScore& clip);

// Reads assets/audio/effects.txt and every assets/audio/music/*.txt (in name order) under
// `assetsDir` and appends the clips, streamed, to `into.clips`, in the order of
// audioClipNames(). Fails,
// leaving `into` as it was, with `error` naming FILE:LINE, when a score is malformed, a clip is
// defined twice or clashes with one already in `into`, or an expected clip is missing.
bool loadAudio(const std::string& assetsDir, rt::Assets& into, std::string& error);

}  // namespace game
