#pragma once

namespace quillon::cli {

// Asks the kernel to back the heap's first megabytes with large pages. A long art is built in
// a few megabytes of fresh memory, and on virtual machines touching every small page of it
// for the first time costs more than drawing the art; a large page is one fault for 2 MiB.
// Call it before anything else allocates. Does nothing where the system has no such pages.
void preferLargePages();

}  // namespace quillon::cli
