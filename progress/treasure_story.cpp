// The treasure view that opens when a chest is opened, and the story told in eight verses after
// every fifteenth level of normal mode.
#include "progress/progress.h"

namespace game {

namespace {

constexpr Verse kVerses[] = {
    {15, "Verse I", 51,
     "A door of stone beneath the hill,\n"
     "the night is dark, the air is still.\n"
     "A girl with nothing but her nerve\n"
     "goes in where crooked tunnels curve."},
    {30, "Verse II", 52,
     "Nine cells across, and walls of grey;\n"
     "the torches show a twisting way.\n"
     "She counts her steps and lights each flame\n"
     "and no two rooms are quite the same."},
    {45, "Verse III", 53,
     "A goblin bars the narrow hall\n"
     "and laughs, for she is very small.\n"
     "She lifts her fists, she does not run;\n"
     "the goblin flies. The fight is done."},
    {60, "Verse IV", 54,
     "A chest! She pries the lid apart\n"
     "and finds a treasure for her heart.\n"
     "She holds it high in torchlit air;\n"
     "the dungeon hears her laughing there."},
    {75, "Verse V", 55,
     "The ghosts drift through the walls to give\n"
     "a fright to anyone who'd live.\n"
     "She only grins and walks on through:\n"
     "a ghost is just a draught or two."},
    {90, "Verse VI", 56,
     "She rolls a boulder in the pool\n"
     "to bridge the water, black and cool.\n"
     "The ice beneath her cracks and groans\n"
     "but holds her, light as sparrow bones."},
    {105, "Verse VII", 57,
     "Down deepest, where the torches fail,\n"
     "two great eyes burn above a tail.\n"
     "The beast is bigger than the rest;\n"
     "she stands her ground and does her best."},
    {120, "Verse VIII", 58,
     "They hung her picture in the hall,\n"
     "the girl who walked the dungeon's sprawl,\n"
     "and when the evening fires burn low\n"
     "they tell her tale, and smile, and glow."},
};

}  // namespace

const Verse* verseAfter(int level) {
  for (const Verse& v : kVerses)
    if (v.level == level) return &v;
  return nullptr;
}

void ShowTreasure(GameScript& g, rt::World& w, rt::ObjectId self) {
  // The chest set menushowing 0.9 s ago. If the menu was opened since, the view would cover
  // it; if a level was chosen (menushowing toggled off), it would cover a board taking swipes.
  if (!g.menushowing || shown(w, g.views.MenuView)) return;
  // A watched solution opens the chest in passing: no view stops it, and nothing is won.
  if (g.watching) {
    g.menushowing = false;
    return;
  }
  // A restart since: the chest's board is gone, and the board on its way is not covered.
  if (g.rebuildPending(w, self)) {
    g.menushowing = false;
    return;
  }
  DisableMenuButtons(g, w);
  openView(g, w, g.views.Treasure, g.views.treasurebutton);
}

void RemoveTreasure(GameScript& g, rt::World& w, rt::ObjectId) {
  EnableMenuButtons(g, w);
  show(w, g.views.Treasure, false);
  show(w, g.views.BGLayer, false);
  g.menushowing = false;
}

void ShowStory(GameScript& g, rt::World& w, rt::ObjectId self) {
  // A level chosen in the menu (Escape reaches it) or a restart since the win is on its way:
  // the verse would cover that board, which goes live under it. The win is already counted;
  // the menu buttons come back.
  if (g.rebuildPending(w, self)) {
    EnableMenuButtons(g, w);
    return;
  }
  g.levelstart = false;
  w.setSelected(g.views.NextButton2);
  show(w, g.views.BGLayer, true);
  if (rt::SceneObject* o = w.get(g.views.StoryImage)) o->color.a = 0;
  w.fadeTo(g.views.StoryImage, 1, 0.3f);
  if (const Verse* v = verseAfter(g.LevelNumber)) {
    g.setLabel(w, g.views.StoryTitle, v->title);
    g.setLabel(w, g.views.StoryText2, v->title);
    g.setLabel(w, g.views.StoryText, v->text);
    w.setSprite(g.views.StoryImage, g.wallsprite(v->picture));
  }
  ++g.LevelNumber;  // the level built once the verse is closed
  if (rt::SceneObject* o = w.get(g.views.StoryView)) o->color.a = 0;
  show(w, g.views.StoryView, true);
  show(w, g.views.StoryViewTop, true);
  w.fadeTo(g.views.StoryView, 1, 0.15f);
  DisableMenuButtons(g, w);
}

void RemoveStory(GameScript& g, rt::World& w, rt::ObjectId self) {
  show(w, g.views.StoryView, false);
  w.fadeTo(self, 0, 0.75f);
  if (g.LevelNumber < g.totallevels) {
    show(w, g.views.StoryViewTop, false);
    g.playclip(w, Sfx::Button);
    g.rebuild(w, self, 0.5f);
    EnableMenuButtons(g, w);
    show(w, g.views.BGLayer, false);
  } else {
    // The last verse: the final win view follows, under the same title strip.
    g.playclip(w, Sfx::Bump);
    w.invoke(self, GameScript::Op::Showwin, 0.2f);
  }
}

}  // namespace game
