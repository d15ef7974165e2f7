// Screenshots: the window's drawing code run on SDL's software renderer into a memory surface,
// then written as an 8-bit RGBA PNG with libpng.
#include "platform/headless/screenshot.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/common/renderer.h"
#include "runtime/world.h"

namespace plat {

// On success `out` holds the picture; on failure it is left as it was and `error` says why. SDL's
// RGBA8888 is a packed 32-bit format, red in the top byte, so its pixels already have the
// 0xRRGGBBAA form of Pixels and can be copied unchanged.
bool renderDrawList(const rt::DrawList& list, std::shared_ptr<const rt::Assets> assets, Pixels& out,
                    std::string& error) {
  if (list.width <= 0 || list.height <= 0) {
    error = "cannot draw a frame of " + std::to_string(list.width) + "x" +
            std::to_string(list.height) + " pixels";
    return false;
  }
  // The software renderer draws into a plain surface and needs no SDL subsystem.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) {
    error = std::string("cannot make a drawing surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    // SDL objects are plain pointers here, so each early return must free what was made before it.
    SDL_FreeSurface(surface);
    return false;
  }
  {
    Renderer renderer(sdl, std::move(assets));
    renderer.draw(list);
    // SDL may batch draw calls; the flush makes them reach the surface while the textures they use
    // still exist.
    SDL_RenderFlush(sdl);
  }  // its textures go before the SDL renderer does
  // The surface belongs to this function, not to the renderer, so its pixels can still be read
  // afterwards.
  SDL_DestroyRenderer(sdl);

  out.width = list.width;
  out.height = list.height;
  out.rgba.resize(static_cast<std::size_t>(list.width) * list.height);
  SDL_LockSurface(surface);
  // Copied row by row because the surface's pitch may be larger than width * 4 bytes, while Pixels
  // has no gaps between rows.
  for (int y = 0; y < list.height; ++y)
    std::memcpy(
        &out.rgba[static_cast<std::size_t>(y) * list.width],
        static_cast<const char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
        static_cast<std::size_t>(list.width) * 4);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

namespace {

// libpng requires an error handler not to return. The text is stored in the string given to
// png_create_write_struct, then the jump lands at the setjmp in writeRows.
void pngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void pngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this function holds no object with a destructor.
bool writeRows(std::FILE* file, const Pixels& pixels, const std::vector<png_bytep>& rows,
               std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Reached a second time, with setjmp returning non-zero, when a later libpng call fails; both
  // cases free whatever was made.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
               static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const std::string& path, const Pixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height) {
    error = path + ": no picture to write";
    return false;
  }
  std::vector<unsigned char> bytes(pixels.rgba.size() * 4);
  // Shifts fix the byte order as R, G, B, A on any machine: 0x11223344 becomes 11 22 33 44.
  for (std::size_t i = 0; i < pixels.rgba.size(); ++i) {
    std::uint32_t p = pixels.rgba[i];
    bytes[i * 4 + 0] = static_cast<unsigned char>(p >> 24);
    bytes[i * 4 + 1] = static_cast<unsigned char>(p >> 16);
    bytes[i * 4 + 2] = static_cast<unsigned char>(p >> 8);
    bytes[i * 4 + 3] = static_cast<unsigned char>(p);
  }
  // The row pointers are built here because writeRows may not own a vector. They point into
  // `bytes`, which must not be resized until the write is done.
  std::vector<png_bytep> rows(pixels.height);
  for (int y = 0; y < pixels.height; ++y)
    rows[y] = &bytes[static_cast<std::size_t>(y) * pixels.width * 4];

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": cannot write: " + std::strerror(errno);
    return false;
  }
  std::string why;
  bool ok = writeRows(file, pixels, rows, why);
  // Closing writes out buffered data, so a full disk may show only here. An earlier libpng error
  // keeps its own message.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    // A half-written picture is not left behind.
    std::remove(path.c_str());
    error = path + ": cannot write the PNG: " + (why.empty() ? "out of memory" : why);
  }
  return ok;
}

bool writeScreenshot(const rt::World& world, const std::string& path, std::string& error) {
  Pixels pixels;
  if (!renderDrawList(rt::buildDrawList(world), world.sharedAssets(), pixels, error)) {
    // Only drawing errors need the path added; writePng puts it in its own messages.
    error = path + ": " + error;
    return false;
  }
  return writePng(path, pixels, error);
}

}  // namespace plat
