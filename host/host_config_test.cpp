/*
 * Pins the compiled-in configuration, the drawn icon and the configuration thread's stack to
 * literal values. The configuration tests build a small fixture store, pass it through
 * buildHostConfig and compare the result field by field, so a changed constant must be changed
 * here too. The icon tests read pixels straight from drawIcon and compare them with the expected
 * mark, with its bounding box and with the SVG text.
 */
#include "host/host_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/config_thread.h"
#include "host/fixture_store.h"

namespace quillon::host {
namespace {

// A field added to WindowSettings is not covered until it is named here as well.
TEST(HostConfig, TheMainWindowIsExactlyTheSettingsTable) {
  FixtureStore fixture(Files{{"index.html", "<p>entry</p>"}});
  Result<HostConfig> config = buildHostConfig(fixture.store());
  ASSERT_TRUE(config) << config.error().message;
  ASSERT_EQ(config->windows.size(), 1u);
  const WindowSettings& w = config->windows.front();
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.content, "index.html");
  EXPECT_EQ(w.title, "Quillon - Demoscene ASCII Art Generator");
  EXPECT_EQ(w.innerSize.width, 1200.0);
  EXPECT_EQ(w.innerSize.height, 800.0);
  // An unset optional counts as false, so this also proves that no position and no size limit is
  // given.
  EXPECT_FALSE(w.position || w.minimumSize || w.maximumSize || w.centred);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.decorations && w.shadow && w.visible && w.focused && w.focusable);
  EXPECT_FALSE(w.fullScreen || w.maximized || w.transparent);
  EXPECT_FALSE(w.alwaysOnTop || w.alwaysOnBottom || w.visibleOnAllWorkspaces);
  EXPECT_FALSE(w.skipTaskbar || w.contentProtected);
  EXPECT_TRUE(w.dragDropByHost);
  EXPECT_FALSE(w.zoomHotkeys);
  EXPECT_TRUE(w.scriptsEnabled);
  EXPECT_FALSE(w.privateBrowsing);
}

TEST(HostConfig, ProductPermissionsAndIcon) {
  FixtureStore fixture(Files{{"index.html", "<p>entry</p>"}});
  HostConfig config = buildHostConfig(fixture.store()).value();
  EXPECT_EQ(config.product.productName, "Quillon");
  // The number comes from the QUILLON_VERSION macros of the build: raising the version means
  // changing this text.
  EXPECT_EQ(config.product.version.text(), "1.0.0");
  EXPECT_EQ(config.product.identifier, "com.orbelle.quillon");
  EXPECT_EQ(config.product.authors, "Orbelle");
  EXPECT_EQ(config.product.description, "Quillon - Demoscene ASCII Art Generator");
  EXPECT_EQ(config.product.packageName, "quillon");
  EXPECT_EQ(config.permissions.identifier, "default");
  EXPECT_EQ(config.permissions.windowLabel, "main");
  // The twelve requests of the native services first, in the order they are set up; then the
  // host's own.
  ASSERT_EQ(config.permissions.granted.size(), 50u);
  // Compared by index with the front of the granted list, so a request inserted among these twelve
  // or moved fails the test. The other 38 of the 50 are covered by the count alone.
  const std::pair<std::string_view, std::string_view> services[] = {
      {"shell", "open"},         {"dialog", "open"},
      {"dialog", "save"},        {"fs", "open"},
      {"fs", "write"},           {"fs", "write_file"},
      {"fs", "write_text_file"}, {"fs", "transfer_begin"},
      {"fs", "transfer_piece"},  {"fs", "transfer_commit"},
      {"fs", "transfer_abort"},  {"fs", "read_picked_file"}};
  for (std::size_t i = 0; i < std::size(services); ++i) {
    EXPECT_EQ(config.permissions.granted[i].service, services[i].first) << i;
    EXPECT_EQ(config.permissions.granted[i].operation, services[i].second) << i;
  }
  EXPECT_EQ(std::vector<std::string_view>(config.permissions.fsScope.begin(),
                                          config.permissions.fsScope.end()),
            (std::vector<std::string_view>{"$DOWNLOAD/**", "$DESKTOP/**", "$DOCUMENT/**"}));
  EXPECT_EQ(config.defaultIcon.size, 16);
  // 16 x 16 pixels of 4 bytes each.
  EXPECT_EQ(config.defaultIcon.rgba.size(), 1024u);
}

TEST(HostConfig, TheIconIsADarkBlueFieldWithALightMarkInTheLowerMiddle) {
  for (int size : kThemeIconSizes) {
    IconImage icon = drawIcon(size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
    auto pixel = [&](int x, int y) {
      // Rows follow one another without padding, so pixel (x, y) starts at byte (y * size + x) *
      // 4.
      const unsigned char* p = &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    std::vector<int> field = {0x00, 0x00, 0x33, 0xff};
    EXPECT_EQ(pixel(0, 0), field) << size;
    EXPECT_EQ(pixel(size - 1, size - 1), field) << size;
    // At size 16 this is row 6, well above the mark's first row, 11; at 512 it is row 254 against
    // 352.
    EXPECT_EQ(pixel(size / 2, size / 2 - 2), field) << size;  // nothing above the middle
    // The middle column of the mark's top row, found with the same rounding as in iconMark: (8,
    // 11) at size 16.
    std::vector<int> mark = pixel(size / 2, size * 11 / 16);
    // The mark's 0xaa, 0xaa and 0xff add up to 595, over the 384 asked for; the field's 0x33 alone
    // stays far below.
    EXPECT_GT(mark[0] + mark[1] + mark[2], 3 * 0x80) << size;
    EXPECT_EQ(mark[3], 0xff);
  }
  // The 16 x 16 default icon, row by row: the mark fills columns 6 to 9 of rows 11 and 12.
  IconImage small = drawIcon(16);
  std::string rows;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The blue byte is enough to tell the two colours apart: 0x33 in the field, 0xff in the
      // mark.
      rows += small.rgba[(y * 16 + x) * 4 + 2] == 0x33 ? '.' : '#';
    }
    rows += '\n';
  }
  std::string expected;
  for (int y = 0; y < 16; ++y) {
    expected += (y == 11 || y == 12) ? "......####......\n" : "................\n";
  }
  EXPECT_EQ(rows, expected);
}

// The scalable icon is the 512 x 512 picture: its bar covers exactly the pixels the PNG lights.
TEST(HostConfig, TheScalableIconDrawsTheMarkWhereThePixelsAre) {
  IconImage icon = drawIcon(512);
  // The bounds start inside out, so the first lit pixel sets all four. With no lit pixel the width
  // would come out as -512 and the comparison below would fail.
  int left = 512, top = 512, right = -1, bottom = -1;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      if (icon.rgba[(static_cast<std::size_t>(y) * 512 + x) * 4 + 2] != 0x33) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  // From iconMark(512): width 512 / 4 = 128, left (512 - 128) / 2 = 192, top 512 * 11 / 16 = 352,
  // height 512 / 12 + 1 = 43.
  EXPECT_EQ(std::vector<int>({left, top, right - left + 1, bottom - top + 1}),
            std::vector<int>({192, 352, 128, 43}));
  EXPECT_EQ(iconSvg(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
            "viewBox=\"0 0 512 512\">\n"
            "  <rect width=\"512\" height=\"512\" fill=\"#000033\"/>\n"
            "  <rect x=\"192\" y=\"352\" width=\"128\" height=\"43\" fill=\"#aaaaff\"/>\n"
            "</svg>\n");
}

TEST(HostConfig, AStoreWithoutAnEntryPageCannotBeServed) {
  // The store does hold a file, so the refusal comes from looking up the entry page and not from
  // the store being absent.
  FixtureStore fixture(Files{{"assets/app.js", "x"}});
  Result<HostConfig> config = buildHostConfig(fixture.store());
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error().message, "the asset store has no readable entry page /index.html");
  EXPECT_FALSE(buildHostConfig(AssetStore{}));
}

TEST(HostConfig, TheConfigurationThreadHasAnEightMebibyteStack) {
  std::optional<std::size_t> stack;
  // The lambda writes to a local of this test by reference, so the checks below rely on the work
  // being finished when runOnLargeStack returns.
  ASSERT_TRUE(runOnLargeStack([&stack] { stack = currentStackSize(); }));
  ASSERT_TRUE(stack);
  // At least, not exactly: a system may round a requested stack size up.
  EXPECT_GE(*stack, kConfigStackBytes);
  EXPECT_EQ(kConfigStackBytes, 8u * 1024 * 1024);
}

}  // namespace
}  // namespace quillon::host
