// The host's workarounds around WebKitGTK and the system, gathered so each can be reconsidered
// on its own: why it is there, and what must be true before it goes. The benchmark that shows
// each one's effect is `make host-bench` (host/bench/host_bench.cpp); the bare WebKitGTK window
// it measures beside the host (host/bench/bare_webview.cpp) uses these same functions.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace quillon::host::workarounds {

// ---- OpenGL ---------------------------------------------------------------------------------

// This process only shows the pictures the web process draws in shared memory (see
// drawWithoutOpenGl): it has no use for OpenGL. Left alone, GDK probes GLX and the web view sets
// up an EGL display here, which loads the system's OpenGL driver into this process; where that
// driver draws in software (virtual machines, Xvfb) it maps LLVM, some 50 MB. While an object of
// this class lives (from before GTK starts until the window and its view are made), no EGL vendor
// can be found and GDK's OpenGL is off unless the user set GDK_GL; the web process, started
// afterwards, sees the environment as the user left it.
// Remove when neither GTK nor WebKitGTK loads the driver into the window's process with
// compositing off (GTK 3.24 and WebKitGTK 2.50 both do): the host benchmark's window_process_MB
// of FirstArt stays the same without it.
class NoOpenGlWhileStarting {
 public:
  NoOpenGlWhileStarting();
  ~NoOpenGlWhileStarting();
  NoOpenGlWhileStarting(const NoOpenGlWhileStarting&) = delete;
  NoOpenGlWhileStarting& operator=(const NoOpenGlWhileStarting&) = delete;

  // Puts the environment back now rather than when the object ends.
  void end();

 private:
  // A variable set for a while and then put back as the user had it.
  struct Saved {
    const char* name;
    std::optional<std::string> old;
  };
  static Saved set(const char* name, const char* value);

  std::optional<Saved> eglVendor_;
  std::optional<Saved> gdkGl_;
};

// The page is flat 2-D text and one canvas: composited with OpenGL it costs the web process
// about half again as much time before the first art where OpenGL is drawn in software (virtual
// machines, Xvfb), and gains nothing a person would see elsewhere.
// Remove when the default policy is no slower to the first art under Xvfb (the host benchmark's
// FirstArt with this call and without it), or when a move to WebKitGTK's 6.0 API leaves the
// policy out.
void drawWithoutOpenGl(WebKitSettings* settings);

// ---- memory ---------------------------------------------------------------------------------

// Every page and script comes from the store compiled into the executable: WebKit's memory and
// disk caches would only hold second copies of it, so the smallest cache model is taken.
// Remove if the interface ever loads from the network.
void cacheLittle(WebKitWebContext* context);

// Each file is decompressed whole when served, and the page asks for many at once (the font
// modules of a batch, for one); glibc's malloc keeps the freed buffers. Half a second after the
// last file of a burst is served, they go back to the system.
// Remove when files are served as streams instead of whole buffers, or when the allocator gives
// freed memory back by itself: the host benchmark's host_MB of ResidentMemoryAfterAllFonts stays
// the same without it.
class MemoryTrimmer {
 public:
  MemoryTrimmer() = default;
  ~MemoryTrimmer();
  MemoryTrimmer(const MemoryTrimmer&) = delete;
  MemoryTrimmer& operator=(const MemoryTrimmer&) = delete;

  // Starts (or starts again) the half second after which memory is trimmed.
  void trimSoon();

 private:
  static gboolean trim(gpointer self);

  guint source_ = 0;
};

// ---- the web process's sandbox --------------------------------------------------------------

// WebKit confines its web process with bubblewrap (its own namespaces, a seccomp filter, only
// the files a page needs). bwrap needs user namespaces, which some containers and hardened
// systems refuse: there WebKit could not start a web process at all, so a quick trial run of
// bwrap decides, and without it the web process runs as an ordinary process.
// Remove when WebKitGTK falls back by itself where bwrap cannot run (it does not in 2.50).
bool sandboxWorks();

}  // namespace quillon::host::workarounds
