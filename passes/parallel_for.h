#pragma once
// Work spread over threads: each index taken by the next free thread.
#include <cstddef>
#include <functional>

namespace orbilo {

// Runs work(index, thread) for index 0 .. count-1 on threads threads, the
// calling one included (as thread 0); returns when all are done.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t index, unsigned thread)>& work);

// The number of threads to use by default: the processors of the machine.
unsigned defaultThreadCount();

}  // namespace orbilo
