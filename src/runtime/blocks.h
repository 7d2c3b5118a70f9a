// Whole blocks of memory for term lists and series: allocated once at a
// stage's start; a block that cannot be had ends the run with error 203.
#pragma once

#include <cstddef>

void* AllocateBlock(std::size_t bytes);
void ReleaseBlock(void* block);
