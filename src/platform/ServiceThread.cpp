/*
 * Blocks the caller until the work has finished, even where a worker thread runs it.
 */
#include "platform/ServiceThread.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace hoopfall::platform {

void ServiceThread::Run(const std::function<void()>& work) {
#ifdef __EMSCRIPTEN__
    work();
#else
    std::thread worker(work);
    worker.join();
#endif
}

}  // namespace hoopfall::platform
