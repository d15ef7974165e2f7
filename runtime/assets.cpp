// Look-ups into the shared assets.
#include "runtime/assets.h"

namespace rt {

namespace {
// A linear scan from the front, so with duplicate names the lowest index wins.
template <class V>
int indexByName(const V& items, const std::string& name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int Assets::imageIndex(const std::string& name) const {
  return indexByName(images, name);
}
int Assets::clipIndex(const std::string& name) const {
  return indexByName(clips, name);
}
int Assets::tableIndex(const std::string& name) const {
  return indexByName(tables, name);
}

SpriteRef Assets::picture(const std::string& name) const {
  SpriteRef s;
  // An absent name stores -1 here; table and entry keep their defaults either way.
  s.image = imageIndex(name);
  return s;
}

SpriteRef Assets::sprite(const std::string& table, int entry) const {
  SpriteRef s;
  int t = tableIndex(table);
  // The table index is tested first because the size check subscripts `tables` with it.
  if (t < 0 || entry < 0 || entry >= static_cast<int>(tables[t].images.size())) return s;
  s.image = tables[t].images[entry];
  // An empty entry holds -1, so a fresh reference is returned before table and entry are filled
  // in.
  if (s.image < 0) return SpriteRef{};
  s.table = static_cast<std::int16_t>(t);
  s.entry = static_cast<std::int16_t>(entry);
  return s;
}

std::string Assets::spriteName(SpriteRef s) const {
  if (s.empty()) return "";
  // A valid table takes precedence over the image's own name; otherwise an image index past the
  // end yields "".
  if (s.table >= 0 && s.table < static_cast<int>(tables.size()))
    return tables[s.table].name + "/" + std::to_string(s.entry);
  if (s.image < static_cast<int>(images.size())) return images[s.image].name;
  return "";
}

}  // namespace rt
