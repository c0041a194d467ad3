// The request being answered, and the work that answers it off the main thread.
#include "host/gtk/bridge_services.h"

#include <utility>

namespace quillon::host::bridge {

namespace {

// The work and its continuation, owned by the task that runs them.
struct ThreadWork {
  std::function<void()> work;
  std::function<void()> done;
};

}  // namespace

void answer(std::unique_ptr<PendingReply> pending, const std::string& text) {
  pending->send(text);
}

// The count rises before the task can start and falls in the continuation, which GTask runs in the
// main context that was the caller's default. NativeBridge::end iterates the main loop while the
// count is above zero, up to its deadline. `state` is held by reference and must outlive the
// continuation.
void runOffMainThread(State& state, std::function<void()> work, std::function<void()> userDone) {
  ++state.working;
  auto done = [&state, userDone = std::move(userDone)] {
    --state.working;
    userDone();
  };
  GTask* task = g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        static_cast<ThreadWork*>(g_task_get_task_data(G_TASK(result)))->done();
      },
      nullptr);
  g_task_set_task_data(task, new ThreadWork{std::move(work), std::move(done)},
                       [](gpointer data) { delete static_cast<ThreadWork*>(data); });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    static_cast<ThreadWork*>(data)->work();
    // Hands the task back to the caller's context; without it `done` would not run and the count
    // would stay up.
    g_task_return_boolean(running, TRUE);
  });
  g_object_unref(task);
}

void answerOffMainThread(State& state,
                         std::unique_ptr<PendingReply> reply,
                         std::function<std::string()> work,
                         std::function<void()> after) {
  // std::function needs a copyable callable, so the move-only reply is held through a shared
  // pointer.
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  // Written by the worker and read only once it has finished, so no lock is needed.
  auto text = std::make_shared<std::string>();
  runOffMainThread(
      state, [work = std::move(work), text] { *text = work(); },
      [pending, text, after = std::move(after)] {
        answer(std::move(*pending), *text);
        if (after) {
          after();
        }
      });
}

}  // namespace quillon::host::bridge
