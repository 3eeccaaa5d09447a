#pragma once

// Gives the memory a large window has freed back to the system. The C
// library keeps freed memory for its next allocations, and a window of
// many small pieces (a text of tens of thousands of lines) leaves its
// freed pieces scattered through the heap, where they stay resident long
// after the window has gone; this hands every whole free page back. It
// takes a few milliseconds: call it once such a window is gone, not in a
// loop.
void giveBackFreedMemory();
