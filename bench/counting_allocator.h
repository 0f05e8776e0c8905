// Counts the program's heap allocations: linking counting_allocator.cpp
// replaces the global operator new with one that counts each block. Out:
// the number of blocks allocated since the program started.
#pragma once

long long AllocationCount();
