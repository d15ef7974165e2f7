// The JSON dump of a world: the headless driver's view of the game, kept stable for tools.
#pragma once

#include <string>
#include <vector>

namespace rt {

class World;

// What happened since the previous dump that the world itself does not keep.
struct DumpExtras {
  std::vector<int> sounds;          // effect cues played
  std::vector<int> music;           // music cues started
  std::vector<std::string> urls;    // addresses asked to be opened
  std::vector<std::string> copies;  // texts put on the clipboard
};

// time, controller, objects, views, labels, sounds, music, urls, camera, settings: one line of
// JSON (text that is not UTF-8 is written with replacement characters).
std::string dumpWorld(const World& world, const DumpExtras& extras);

}  // namespace rt
