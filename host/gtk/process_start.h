// For the start-up figures of quillon-automation and of the bare WebKitGTK window measured
// beside it: both count from the same moment, on the same clock.
#pragma once

namespace quillon::host {

// Milliseconds since this process started, on the clock the kernel starts processes by (-1 when
// /proc cannot say).
double millisecondsSinceStart();

}  // namespace quillon::host
