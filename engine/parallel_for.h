#pragma once
// Work spread over threads: each thread takes the next index until none is
// left, so that uneven items even out.
#include <cstddef>
#include <functional>

namespace orbilo {

// Runs work(index, thread) for index 0 .. count-1 on threads threads, the
// calling one included (it is thread 0).
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t index, unsigned thread)>& work);

// The number of threads: the processors of the machine.
unsigned defaultThreadCount();

}  // namespace orbilo
