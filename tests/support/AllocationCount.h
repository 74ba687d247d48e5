// The count of global operator new calls that AllocationCounter.h keeps: other sources of the
// same test program include this one to read it.
#pragma once

inline long gAllocations = 0;
inline bool gCounting = true;
