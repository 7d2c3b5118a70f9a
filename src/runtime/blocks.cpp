// Allocation of whole blocks, with error 203 when memory is exhausted.
#include "runtime/blocks.h"

#include <cstdlib>

#include "textio/fatal.h"

void* AllocateBlock(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) FatalError(OutOfMemory, OpAllocate);
  return block;
}

void ReleaseBlock(void* block) { std::free(block); }
