// The desktop program as the Debian package ships it, unpacked by scripts/deb-check.sh: under
// an Xvfb display of its own it opens its window, shows the first art, and ends with status 0
// when the window is closed. QUILLON_PACKAGED_HOST names the unpacked executable;
// QUILLON_PACKAGE_SCREENSHOT, when set, is where the window's picture is written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/testing/desktop_home.h"
#include "host/testing/display.h"
#include "host/testing/process.h"

namespace quillon::host::harness {
namespace {
namespace fs = std::filesystem;

constexpr const char* kWindowTitle = "Quillon - Demoscene ASCII Art Generator";

// The preview: right of the sidebar, below the toolbars, inside the window's frame. Before the
// first art it is light grey with a prompt; the art is drawn light on a dark field.
WindowBox previewArea(const WindowBox& window) {
  return {0, window.width * 28 / 100, window.height / 10, window.width * 70 / 100,
          window.height * 85 / 100};
}

TEST(Package, TheUnpackedProgramShowsTheFirstArtAndEndsWhenItsWindowIsClosed) {
  const char* program = std::getenv("QUILLON_PACKAGED_HOST");
  ASSERT_NE(program, nullptr) << "QUILLON_PACKAGED_HOST names the unpacked usr/bin/quillon";
  ASSERT_TRUE(fs::is_regular_file(program)) << program;
  std::string pattern = (fs::temp_directory_path() / "quillon-package-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path home(pattern);
  std::optional<VirtualDisplay> display = VirtualDisplay::start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const Environment environment = testHomeEnvironment(display->name(), home);

  std::optional<ChildProcess> quillon = ChildProcess::spawn({program}, environment);
  ASSERT_TRUE(quillon);
  std::optional<WindowBox> window = findWindow(display->name(), kWindowTitle, 30000);
  ASSERT_TRUE(window) << "no window titled \"" << kWindowTitle << "\"";
  EXPECT_EQ(window->width, 1200);
  EXPECT_EQ(window->height, 800);
  // The first art, "Stronger Than All" in its own font: the field mostly dark, its characters
  // some thousands of light pixels.
  auto artShown = [](const PixelShades& shades) {
    return shades.dark * 2 > shades.all && shades.light >= 2000;
  };
  PixelShades shades;
  for (int waited = 0; waited < 30000 && !artShown(shades); waited += 250) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    shades = pixelShades(display->name(), window->id, previewArea(*window));
  }
  if (const char* screenshot = std::getenv("QUILLON_PACKAGE_SCREENSHOT")) {
    EXPECT_TRUE(saveWindowPng(display->name(), window->id, screenshot));
  }
  EXPECT_TRUE(artShown(shades)) << "the preview shows no art: of " << shades.all << " pixels "
                                << shades.dark << " dark, " << shades.light << " light";
  ASSERT_TRUE(closeWindow(display->name(), window->id));
  std::optional<int> status = quillon->waitForExit(std::chrono::seconds(15));
  ASSERT_TRUE(status) << "still running after its window was closed";
  EXPECT_EQ(*status, 0);
  fs::remove_all(home);
}

}  // namespace
}  // namespace quillon::host::harness
