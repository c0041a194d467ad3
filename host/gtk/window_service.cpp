// window and webview: what the page may read of its window and its view.
#include "host/gtk/bridge_services.h"

namespace quillon::host::bridge {
using nlohmann::json;

namespace {

// Sizes as the window system counts pixels: logical sizes times the scale factor.
json physicalSize(int width, int height, int scale) {
  // GTK counts in logical units: 1200 x 800 at scale 2 becomes 2400 x 1600.
  return {{"width", width * scale}, {"height", height * scale}};
}

// Each answer is read from GTK at the moment of the call; nothing is kept between queries. An
// operation without a branch here falls through to the refusal at the end, which carries its name.
Result<json> windowQuery(State& state, const std::string& operation) {
  GtkWindow* window = state.window;
  if (!window) {
    return Error{"the window is not there yet"};
  }
  GtkWidget* widget = GTK_WIDGET(window);
  // Null until the widget is realized: the outer size is then 0 x 0 and the window counts as not
  // full screen. The other queries ask the GtkWindow itself and need no surface.
  GdkWindow* surface = gtk_widget_get_window(widget);
  int scale = gtk_widget_get_scale_factor(widget);
  if (operation == "title") {
    const char* title = gtk_window_get_title(window);
    return json(title ? title : "");
  }
  if (operation == "inner_size") {
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    return physicalSize(width, height, scale);
  }
  if (operation == "outer_size") {
    GdkRectangle frame{};
    if (surface) {
      gdk_window_get_frame_extents(surface, &frame);
    }
    return physicalSize(frame.width, frame.height, scale);
  }
  if (operation == "scale_factor") {
    // GTK 3 scale factors are whole numbers; kept as a double, 2 is written to JSON as 2.0.
    return json(static_cast<double>(scale));
  }
  if (operation == "is_maximized") {
    return json(static_cast<bool>(gtk_window_is_maximized(window)));
  }
  if (operation == "is_fullscreen") {
    // GTK 3 has a getter for the maximized state but none for full screen, so this one is read
    // from the GDK window's state bits.
    return json(surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  }
  if (operation == "is_visible") {
    return json(static_cast<bool>(gtk_widget_get_visible(widget)));
  }
  if (operation == "is_focused") {
    return json(static_cast<bool>(gtk_window_is_active(window)));
  }
  if (operation == "is_resizable") {
    return json(static_cast<bool>(gtk_window_get_resizable(window)));
  }
  return Error{"not permitted: window." + operation};
}

}  // namespace

void handleWindow(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  if (answerFailure(reply, checkNoArguments(request))) {
    return;
  }
  answer(std::move(reply), replyOf(windowQuery(state, request.operation)));
}

// Any operation other than url is answered with the view's size, taken from its allocation and
// given in physical pixels like the window's sizes.
void handleWebview(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  if (answerFailure(reply, checkNoArguments(request))) {
    return;
  }
  if (request.operation == "url") {
    const char* uri = webkit_web_view_get_uri(state.view);
    return answer(std::move(reply), replyValue(uri ? uri : ""));
  }
  GtkAllocation allocation{};
  gtk_widget_get_allocation(GTK_WIDGET(state.view), &allocation);
  answer(std::move(reply),
         replyValue(physicalSize(allocation.width, allocation.height,
                                 gtk_widget_get_scale_factor(GTK_WIDGET(state.view)))));
}

}  // namespace quillon::host::bridge
