# The desktop host: `quillon` on GTK 3 and WebKitGTK 4.1, with the interface packed inside.
# Included from the top Makefile (which defines BUILD_DIR, JOBS and the configure and ui-build
# targets); paths are relative to the repository root.
#   host-deps     Debian packages (scripts/setup-host.sh)
#   host-build    the interface, then quillon, quillon-automation (the WebDriver test build)
#                 and the icons
#   host-test     the unit tests, then the end-to-end test under an Xvfb display of its own
#   host-run      builds and starts quillon (needs a display)
#   host-install  installs what the build made (quillon with its desktop entry, icons, metainfo
#                 and manual page, quillon-cli with its manual page) under PREFIX: `make install`
#   host-bench    start-up to the first art beside a bare WebKitGTK window, the peak memory of
#                 a 100 MB write, and resident memory after every font
PREFIX ?= /usr/local
HOST_TARGETS = quillon quillon-cli quillon_cli_man quillon-automation quillon_icons host_tests host_e2e_tests bare-webview quillon_host_bench

.PHONY: host-deps host-build host-test host-run host-install host-bench

host-deps:
	@scripts/setup-host.sh

host-build: host-deps ui-build configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(HOST_TARGETS)

host-test: host-build
	@$(BUILD_DIR)/host/host_tests --gtest_brief=1
	@$(BUILD_DIR)/host/host_e2e_tests --gtest_brief=1

host-run: host-build
	@$(BUILD_DIR)/host/quillon

host-install: install

host-bench: host-build
	@$(BUILD_DIR)/host/quillon_host_bench
