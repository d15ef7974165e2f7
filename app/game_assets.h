// The seam between the program and the game: everything the game brings to a world (images,
// clips, templates, scene recipes), loaded once at start and shared by every world.
#pragma once

#include <memory>
#include <string>

#include "board/catalogue.h"
#include "runtime/assets.h"

struct GameAssetOptions {
  std::string catalogueFile;  // empty: the level catalogue that ships with the game
  // A level played in place of the catalogue's level of its number (a share code); none when
  // its number is 0.
  game::LevelEntry sharedLevel;
  // How the game's proofs of a player's levels run (tools/solver/proof_jobs.h): on threads of
  // their own in a window, a batch a frame headless (the same on every machine), and in slices of
  // a few milliseconds a frame on the page, which has no threads.
  enum class Proofs { Threads, Batches, Slices } proofs = Proofs::Threads;
};

// The game's assets, or null with `error` saying what could not be loaded and where.
std::shared_ptr<const rt::Assets> loadGameAssets(const GameAssetOptions& options,
                                                 std::string& error);
