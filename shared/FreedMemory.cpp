/*
 * Asks glibc to trim its heap; without glibc it does nothing.
 */
#include "FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
