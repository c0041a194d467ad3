// WebDriver support, compiled only into the test build (quillon-automation, CMake option
// QUILLON_HOST_AUTOMATION): the web context accepts an automation session whose browsing
// context is the main window's view, and the page can ask the host how it is doing.
#pragma once

#include <webkit2/webkit2.h>

namespace quillon::host {

inline constexpr bool kAutomationBuild =
#ifdef QUILLON_HOST_AUTOMATION
    true;
#else
    false;
#endif

#ifdef QUILLON_HOST_AUTOMATION
void enableAutomation(WebKitWebContext* context, WebKitWebView* view);

// window.webkit.messageHandlers.quillonProbe.postMessage("stats") answers a JSON text:
// {"firstArtMs": milliseconds from process start until the first art was painted (null before),
//  "residentKb", "anonymousKb", "proportionalKb": the host process's resident memory, the part
//  of it not backed by files, and its proportional share (PSS), "peakKb": its peak resident
//  memory, "zoomLevel": the page zoom}. postMessage("reset-peak") starts the peak again from the
//  present resident memory.
void attachProbe(WebKitWebView* view);
#endif

}  // namespace quillon::host
