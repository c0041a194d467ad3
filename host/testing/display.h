// For the end-to-end test and the benchmarks: an Xvfb display of their own, and what a person
// (or a window manager) does to windows there: find one by title, measure it, press a key in
// it, close it, photograph it.
#pragma once

#include <optional>
#include <string>

#include "host/testing/process.h"

namespace quillon::host::harness {

class VirtualDisplay {
 public:
  // Starts Xvfb on a free display number; nothing when it cannot.
  static std::optional<VirtualDisplay> start(int width = 1600, int height = 1000);
  const std::string& name() const { return name_; }  // such as ":42"

 private:
  ChildProcess server_;
  std::string name_;
};

struct WindowBox {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// The first top-level window whose title is `title`, waiting up to `timeoutMs` for it.
std::optional<WindowBox> findWindow(const std::string& display,
                                    const std::string& title,
                                    int timeoutMs = 10000);
// How many top-level windows titled `title` are shown now.
int countWindows(const std::string& display, const std::string& title);
// Takes the keyboard away from every window, as a click on another program's window does.
bool focusNothing(const std::string& display);
// Gives the window the keyboard and presses one key (an X key name such as "Return").
bool pressKey(const std::string& display, unsigned long window, const std::string& key);
// Gives the window the keyboard and types `text` (printable ASCII) with real key events, one
// key every `perKeyMs` milliseconds, Shift held for the characters that need it.
bool typeText(const std::string& display,
              unsigned long window,
              const std::string& text,
              int perKeyMs);
// Presses Ctrl with one key (an X key name such as "a").
bool pressControlKey(const std::string& display, unsigned long window, const std::string& key);
// Moves the pointer to (x, y) inside the window and clicks `button` there (1 left, 3 right).
bool clickAt(const std::string& display, unsigned long window, int x, int y, int button);
// Asks the window to close as a window manager does (WM_DELETE_WINDOW).
bool closeWindow(const std::string& display, unsigned long window);
// Whether the window shows more than one colour (a page not yet on the screen is blank).
bool windowShowsPicture(const std::string& display, unsigned long window);
// How many pixels of the window's area (in window coordinates, clipped to the window) are light
// (each of red, green and blue at least 0xa0) and how many dark (each below 0x60): the art's
// text is drawn light on the preview's dark field, which is light grey while it is empty.
struct PixelShades {
  long light = 0;
  long dark = 0;
  long all = 0;
};
PixelShades pixelShades(const std::string& display, unsigned long window, const WindowBox& area);
// Writes what the window shows as a PNG file.
bool saveWindowPng(const std::string& display, unsigned long window, const std::string& path);

}  // namespace quillon::host::harness
