#pragma once
// The heap's free memory, given back to the system.
//
// The C library keeps the memory a closed window's widgets, a parsed picture or a
// laid-out text leave behind, for later allocations, and the resident memory stays
// as high as it ever was. A moment after the windows have changed, once the new
// ones have been painted, the free pages go back.
namespace heap {

// Gives the free pages back a moment from now; calls in the meantime move that
// moment on, so that a run of changes costs one pass. Needs the application object.
void giveBackSoon();

} // namespace heap
