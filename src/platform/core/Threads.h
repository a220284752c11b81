// Threads: whether this build may start threads. A browser page that is not
// cross-origin isolated has none, and loads the browser build without threads;
// there the engine runs on its one thread what it would hand to another:
// background jobs at once, where they are handed over, and sound devices opened
// in place. An isolated page loads the threaded browser build (-pthread).
//
//   if (platform::kThreadsAvailable) worker = std::thread(...); else job();
#pragma once

namespace platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace platform
