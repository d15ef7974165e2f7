// Screenshots of a world: the PNG on disk holds what the world shows, where it shows it.
#include "platform/headless/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/world.h"

namespace {

namespace fs = std::filesystem;

// Reads a PNG back as 0xRRGGBBAA pixels.
bool readPng(const std::string& path, plat::Pixels& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(bytes.size() / 4);
  for (std::size_t i = 0; i < out.rgba.size(); ++i)
    out.rgba[i] = std::uint32_t{bytes[i * 4]} << 24 | std::uint32_t{bytes[i * 4 + 1]} << 16 |
                  std::uint32_t{bytes[i * 4 + 2]} << 8 | bytes[i * 4 + 3];
  return true;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nc-shot-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A 90x160 screen, 16 pixels a world unit (orthographic size 5): a one-texel red sprite at the
// origin covers the 16 pixels about the centre, a green one at (2, 3) lies right and up.
TEST_F(ScreenshotTest, PngShowsTheWorldsSpritesInPlace) {
  auto assets = std::make_shared<rt::Assets>();
  assets->images.push_back({"red", 1, 1, {0xff0000ff}, 1});
  assets->images.push_back({"green", 1, 1, {0x00ff00ff}, 1});
  rt::World world(assets);
  world.screen() = {90, 160};
  world.camera().background = {0, 0, 1, 1};
  for (int i = 0; i < 2; ++i) {
    rt::SceneObject o;
    o.hasSprite = true;
    o.sprite.image = i;
    o.position = i == 0 ? rt::Vec3{0, 0, 0} : rt::Vec3{2, 3, 0};
    world.create(std::move(o));
  }

  std::string path = (dir_ / "shot.png").string(), error;
  ASSERT_TRUE(plat::writeScreenshot(world, path, error)) << error;
  plat::Pixels png;
  ASSERT_TRUE(readPng(path, png)) << path;
  ASSERT_EQ(png.width, 90);
  ASSERT_EQ(png.height, 160);
  EXPECT_EQ(png.at(45, 80), 0xff0000ffu);
  EXPECT_EQ(png.at(45 + 32, 80 - 48), 0x00ff00ffu);  // y up in the world, down in the picture
  EXPECT_EQ(png.at(45 - 32, 80 + 48), 0x0000ffffu);
  EXPECT_EQ(png.at(0, 0), 0x0000ffffu);
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNamingIt) {
  auto assets = std::make_shared<rt::Assets>();
  rt::World world(assets);
  world.screen() = {8, 8};
  std::string path = (dir_ / "missing" / "shot.png").string(), error;
  EXPECT_FALSE(plat::writeScreenshot(world, path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
