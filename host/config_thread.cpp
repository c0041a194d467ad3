/*
 * Runs a piece of work to its end on a thread with a chosen stack size, and reads back the size
 * that the calling thread has.
 */
#include "host/config_thread.h"

#include <pthread.h>

namespace quillon::host {
namespace {

// Borrows the caller's function without copying it, which holds because runOnLargeStack joins
// before returning.
void* runWork(void* argument) {
  (*static_cast<const std::function<void()>*>(argument))();
  return nullptr;
}

}  // namespace

bool runOnLargeStack(const std::function<void()>& work, std::size_t stackBytes) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  pthread_t thread;
  bool started =
      pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
      pthread_create(&thread, &attributes, runWork, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    return false;
  }
  pthread_join(thread, nullptr);
  return true;
}

std::optional<std::size_t> currentStackSize() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
    return std::nullopt;
  }
  std::size_t size = 0;
  int status = pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  if (status != 0) {
    return std::nullopt;
  }
  return size;
}

}  // namespace quillon::host
