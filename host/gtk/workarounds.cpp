/*
 * Hides OpenGL from the process through its environment, sets WebKit's drawing and cache policies,
 * hands freed heap back after a quiet spell, and tries out bubblewrap. The environment guard keeps
 * the values it replaced until they are put back. The trimmer's timer holds a bare pointer to its
 * object, so destruction cancels a pending one.
 */
#include "host/gtk/workarounds.h"

#include <malloc.h>
#include <stdlib.h>

namespace quillon::host::workarounds {

// Set before GTK starts any thread; putting a variable back replaces or removes an entry in
// place, never moving the environment array under a thread that reads it.
NoOpenGlWhileStarting::NoOpenGlWhileStarting() {
  eglVendor_ = set("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null");
  if (!getenv("GDK_GL")) {
    gdkGl_ = set("GDK_GL", "disable");
  }
}

NoOpenGlWhileStarting::~NoOpenGlWhileStarting() {
  end();
}

NoOpenGlWhileStarting::Saved NoOpenGlWhileStarting::set(const char* name, const char* value) {
  Saved saved{name, std::nullopt};
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* old = getenv(name)) {
    saved.old = old;
  }
  setenv(name, value, 1);
  return saved;
}

void NoOpenGlWhileStarting::end() {
  for (std::optional<Saved>* saved : {&eglVendor_, &gdkGl_}) {
    if (!*saved) {
      continue;
    }
    // An absent old value means the variable was unset; an empty one is restored as empty.
    if ((*saved)->old) {
      setenv((*saved)->name, (*saved)->old->c_str(), 1);
    } else {
      unsetenv((*saved)->name);
    }
    // Emptied so that a second end(), such as the destructor's, changes nothing.
    saved->reset();
  }
}

void drawWithoutOpenGl(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

void cacheLittle(WebKitWebContext* context) {
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

MemoryTrimmer::~MemoryTrimmer() {
  if (source_) {
    g_source_remove(source_);
  }
}

void MemoryTrimmer::trimSoon() {
  // Calls at 0, 200 and 400 ms thus give one trim, at about 900 ms.
  if (source_) {
    g_source_remove(source_);
  }
  source_ = g_timeout_add(500, trim, this);
}

gboolean MemoryTrimmer::trim(gpointer self) {
  // Returning G_SOURCE_REMOVE destroys the source, so its id must not be removed again later.
  static_cast<MemoryTrimmer*>(self)->source_ = 0;
  malloc_trim(0);
  return G_SOURCE_REMOVE;
}

bool sandboxWorks() {
  gchar* bwrap = g_find_program_in_path("bwrap");
  if (!bwrap) {
    return false;
  }
  const gchar* argv[] = {bwrap,
                         "--unshare-all",
                         "--die-with-parent",
                         "--ro-bind",
                         "/",
                         "/",
                         "--proc",
                         "/proc",
                         "--dev",
                         "/dev",
                         "true",
                         nullptr};
  gint status = 0;
  gboolean ran = g_spawn_sync(
      nullptr, const_cast<gchar**>(argv), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
      nullptr, nullptr, nullptr, &status, nullptr);
  g_free(bwrap);
  // A failed launch leaves status at 0, which would pass for success, so ran is tested first.
  return ran && g_spawn_check_wait_status(status, nullptr);
}

}  // namespace quillon::host::workarounds
