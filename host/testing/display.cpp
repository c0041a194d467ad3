/*
 * Acts on the windows of an X display from outside the program that owns them. A VirtualDisplay
 * runs the Xvfb process and gives its display name; the free functions take that name, open a
 * connection of their own, do one thing and close it again. Windows are found by walking the
 * window tree for a title, keys and clicks go in through XTest, and pictures are read off the root
 * window. Input functions call XSync before they pause or return, because Xlib otherwise holds
 * requests in a buffer on this side.
 */
#include "host/testing/display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace quillon::host::harness {
namespace {

// A window the harness looks at may be gone by the time the server answers (a dialog closing, a
// page reloading): Xlib's own handler ends the whole test program on such an error. Here the call
// simply fails, which the harness reads as "no such window" and tries again or reports.
int ignoreVanishedWindow(Display* /*display*/, XErrorEvent* /*error*/) {
  // Xlib ignores the value; what matters is that the handler returns, after which the failed call
  // reports its failure to the caller.
  return 0;
}

// A connection that lasts as long as its scope. get() is null when the display could not be
// opened, so callers test it before they use it.
class Connection {
 public:
  explicit Connection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // Xlib keeps one error handler for the whole process, so this also holds for connections
    // opened elsewhere in it.
    XSetErrorHandler(ignoreVanishedWindow);
  }
  ~Connection() {
    if (display_) {
      XCloseDisplay(display_);
    }
  }
  Display* get() const { return display_; }

 private:
  Display* display_;
};

// Prefers the UTF-8 title and falls back to the older WM_NAME, which XFetchName reads. Empty when
// the window has neither or has vanished.
std::optional<std::string> windowTitle(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // The length is counted in units of 32 bits, so 1024 asks for at most 4096 bytes of title. A
  // window without the property still gives Success, with null data, hence the second test.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    std::string title(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    std::string title(name);
    XFree(name);
    return title;
  }
  return std::nullopt;
}

// Walks the tree depth first and returns the first match. The whole tree is searched, not just the
// root's children, because a window manager may put a program's window inside a frame of its own.
std::optional<Window> searchTree(Display* display, Window window, const std::string& title) {
  if (windowTitle(display, window) == title) {
    XWindowAttributes attributes;
    // IsViewable means that the window and all its ancestors are mapped, so one that exists but is
    // hidden does not count. The search then goes on into its children.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
      return window;
    }
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  // Fails when the window has vanished since its parent listed it; that branch then simply holds
  // no match.
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
    return std::nullopt;
  }
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    found = searchTree(display, children[i], title);
  }
  // XQueryTree hands the list to its caller to free, and gives null when there are no children.
  if (children) {
    XFree(children);
  }
  return found;
}

// The same walk as searchTree, but it does not stop at a match: a titled window inside another
// with the same title makes two.
void countTree(Display* display, Window window, const std::string& title, int& count) {
  if (windowTitle(display, window) == title) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
      ++count;
    }
  }
  Window root, parent, *children = nullptr;
  unsigned int many = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &many)) {
    return;
  }
  for (unsigned int i = 0; i < many; ++i) {
    countTree(display, children[i], title, count);
  }
  if (children) {
    XFree(children);
  }
}

}  // namespace

std::optional<VirtualDisplay> VirtualDisplay::start(int width, int height) {
  int fds[2];
  // A plain pipe, without close-on-exec: the write end has to stay open in Xvfb under the very
  // number passed to -displayfd.
  if (pipe(fds) != 0) {
    return std::nullopt;
  }
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Xvfb picks a free display and writes its number to the descriptor it is given. Without
  // -noreset it resets itself each time its last client leaves, and a client connecting during
  // that reset is refused ("cannot open the display").
  std::optional<ChildProcess> server =
      ChildProcess::spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                           screen, "-nolisten", "tcp", "-noreset"},
                          environmentWith({}));
  // This process must drop its own write end, or the read below would wait forever if Xvfb ended
  // without writing a number.
  close(fds[1]);
  if (!server) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string number;
  char c;
  // Reads byte by byte up to the newline, so "42" and a newline give the name ":42". End of file
  // before any digit means the server did not start.
  while (read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    return std::nullopt;
  }
  VirtualDisplay display;
  // From here `display` owns the server, so giving up at the deadline also stops Xvfb through
  // ChildProcess's destructor.
  display.server_ = std::move(*server);
  display.name_ = ":" + number;
  // The number is written as the server starts listening; a first connection proves it answers.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Connection(display.name_).get()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return display;
}

std::optional<WindowBox> findWindow(const std::string& displayName,
                                    const std::string& title,
                                    int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The tree is searched at least once, even with a timeout of 0. Each round connects anew, so a
  // display that does not answer yet is retried just like a window that is not there yet.
  do {
    Connection connection(displayName);
    if (Display* display = connection.get()) {
      if (std::optional<Window> window = searchTree(display, DefaultRootWindow(display), title)) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, *window, &attributes);
        int x = 0, y = 0;
        Window child;
        // The position in the attributes is relative to the parent, which may be a window
        // manager's frame. Translating the window's own corner (0, 0) to the root gives its place
        // on the screen.
        XTranslateCoordinates(display, *window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        return WindowBox{*window, x, y, attributes.width, attributes.height};
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// A single look, without waiting. A display that cannot be opened also gives 0.
int countWindows(const std::string& displayName, const std::string& title) {
  Connection connection(displayName);
  int count = 0;
  if (Display* display = connection.get()) {
    countTree(display, DefaultRootWindow(display), title, count);
  }
  return count;
}

bool focusNothing(const std::string& displayName) {
  Connection connection(displayName);
  Display* display = connection.get();
  if (!display) {
    return false;
  }
  // With None as the focus the server discards key events until some window is given the focus
  // again.
  XSetInputFocus(display, None, RevertToNone, CurrentTime);
  XSync(display, False);
  return true;
}

bool pressKey(const std::string& displayName, unsigned long window, const std::string& key) {
  Connection connection(displayName);
  Display* display = connection.get();
  // Looking up the name needs no connection, so it can come before the display is tested.
  KeySym symbol = XStringToKeysym(key.c_str());
  if (!display || symbol == NoSymbol) {
    return false;
  }
  KeyCode code = XKeysymToKeycode(display, symbol);
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  // XSync only makes sure the server has handled the focus change; the program still has to hear
  // of it, and the pause gives it time before the key arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  // Without the release the key would stay down on the server after this connection closes, and
  // could repeat.
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  return true;
}

bool clickAt(const std::string& displayName, unsigned long window, int x, int y, int button) {
  Connection connection(displayName);
  Display* display = connection.get();
  if (!display) {
    return false;
  }
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  // XTest takes screen coordinates, so the point is translated first: (10, 20) in a window at
  // (300, 100) becomes (310, 120).
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XRaiseWindow(display, window);
  XSync(display, False);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
  // Gives the program time to notice the pointer over its new place before the button goes down.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display, False);
  return true;
}

namespace {

// Kept apart from tap() so that typeText pays for the pause once, not for each character.
void focus(Display* display, unsigned long window) {
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// The modifier goes down before the key and up after it; the program reads the modifier state at
// the moment of the key press.
void tap(Display* display, KeyCode code, std::optional<KeyCode> modifier) {
  if (modifier) {
    XTestFakeKeyEvent(display, *modifier, True, CurrentTime);
  }
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (modifier) {
    XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
  }
  XSync(display, False);
}

}  // namespace

bool typeText(const std::string& displayName,
              unsigned long window,
              const std::string& text,
              int perKeyMs) {
  Connection connection(displayName);
  Display* display = connection.get();
  if (!display) {
    return false;
  }
  focus(display, window);
  KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  for (char c : text) {
    // The cast through unsigned char keeps a byte above 127 from becoming a negative number, and
    // so a wrong keysym, where char is signed.
    KeySym symbol = static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 keysyms
    KeyCode code = XKeysymToKeycode(display, symbol);
    // No key of the current layout gives this character. The characters before it have already
    // been typed.
    if (code == 0) {
      return false;
    }
    // The keysym the key gives unshifted; anything else on that key needs Shift.
    bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
    // On a US layout 'a' is what its key gives unshifted and is tapped plain; 'A' sits on the same
    // key, differs from that 'a', and is tapped with Shift.
    tap(display, code, shifted ? std::optional<KeyCode>(shift) : std::nullopt);
    std::this_thread::sleep_for(std::chrono::milliseconds(perKeyMs));
  }
  return true;
}

bool pressControlKey(const std::string& displayName, unsigned long window, const std::string& key) {
  Connection connection(displayName);
  Display* display = connection.get();
  KeySym symbol = XStringToKeysym(key.c_str());
  if (!display || symbol == NoSymbol) {
    return false;
  }
  focus(display, window);
  tap(display, XKeysymToKeycode(display, symbol), XKeysymToKeycode(display, XK_Control_L));
  return true;
}

bool closeWindow(const std::string& displayName, unsigned long window) {
  Connection connection(displayName);
  Display* display = connection.get();
  if (!display) {
    return false;
  }
  // This is a message the program may answer as it likes, such as by asking about unsaved work, so
  // its own closing code runs. A true result says only that the message was sent, not that the
  // window has closed.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 makes the data five longs, which is why the atoms go into `l`.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XSync(display, False);
  return sent;
}

namespace {

// What the window shows, read from the screen rather than from the window: the web view draws
// with OpenGL, whose pictures the window's own contents may not hold.
XImage* screenImage(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return nullptr;
  }
  int x = 0, y = 0;
  Window child;
  Window root = DefaultRootWindow(display);
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  // Whatever lies over the window is in the picture too. An area reaching past the edge of the
  // screen makes XGetImage fail, and callers then get null.
  return XGetImage(display, root, x, y, attributes.width, attributes.height, AllPlanes, ZPixmap);
}

}  // namespace

bool windowShowsPicture(const std::string& displayName, unsigned long window) {
  Connection connection(displayName);
  XImage* image = connection.get() ? screenImage(connection.get(), window) : nullptr;
  if (!image) {
    return false;
  }
  unsigned long first = XGetPixel(image, 0, 0);
  bool varied = false;
  // A sample every 7 pixels each way is enough to tell a drawn page from a blank one: a 1600 x
  // 1000 window needs at most 229 x 143 reads. The loops stop at the first pixel that differs from
  // the corner.
  for (int y = 0; y < image->height && !varied; y += 7) {
    for (int x = 0; x < image->width && !varied; x += 7) {
      varied = XGetPixel(image, x, y) != first;
    }
  }
  XDestroyImage(image);
  return varied;
}

PixelShades pixelShades(const std::string& displayName,
                        unsigned long window,
                        const WindowBox& area) {
  Connection connection(displayName);
  XImage* image = connection.get() ? screenImage(connection.get(), window) : nullptr;
  PixelShades shades;
  if (!image) {
    // All counts stay 0 when there is no picture, so a caller can tell this case by `all`.
    return shades;
  }
  // Clips the area to the picture: x = -5 with width 20 covers columns 0 to 14.
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, image->height); ++y) {
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, image->width); ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      // The shifts rely on 8 bits a channel with red on top, as in the usual 24-bit layout:
      // 0xC0B0A0 splits into 0xC0, 0xB0 and 0xA0, and counts as light.
      const unsigned long channels[] = {(pixel & image->red_mask) >> 16,
                                        (pixel & image->green_mask) >> 8, pixel & image->blue_mask};
      shades.light += std::all_of(std::begin(channels), std::end(channels),
                                  [](unsigned long c) { return c >= 0xa0; });
      shades.dark += std::all_of(std::begin(channels), std::end(channels),
                                 [](unsigned long c) { return c < 0x60; });
      // Pixels between the two bounds, or with mixed channels, count only here: 0x808080 is
      // neither light nor dark.
      ++shades.all;
    }
  }
  XDestroyImage(image);
  return shades;
}

bool saveWindowPng(const std::string& displayName, unsigned long window, const std::string& path) {
  Connection connection(displayName);
  XImage* image = connection.get() ? screenImage(connection.get(), window) : nullptr;
  if (!image) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = file && png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, image->width, image->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row of packed RGB, 3 bytes a pixel, filled anew for each line of the picture.
    std::vector<unsigned char> row(static_cast<std::size_t>(image->width) * 3);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        unsigned long pixel = XGetPixel(image, x, y);
        std::size_t at = static_cast<std::size_t>(x) * 3;
        row[at] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
        row[at + 1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
        row[at + 2] = static_cast<unsigned char>(pixel & image->blue_mask);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  if (file) {
    // fclose stands first so that the file is closed after a failure too. Its result counts
    // because buffered bytes may reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
  }
  XDestroyImage(image);
  return ok;
}

}  // namespace quillon::host::harness
