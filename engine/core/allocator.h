// How the process's allocator treats big blocks.
#pragma once

namespace engine {

// Asks the C library to serve blocks of a few megabytes from its heap and to keep freed heap at
// hand. Pictures and the photo's buffers are that size and come and go with every scene and
// photo; mapped fresh for each, their pages are faulted in anew every time, and each unmapping
// interrupts every thread of the process (the GL driver runs one a core). Once a process is
// enough; where the C library has no such settings it does nothing.
void keepBigBlocksInTheHeap();

}  // namespace engine
