// calltrace: the runtime side of the call tracer. Linked into a scratch build
// of the game whose own sources are compiled with -finstrument-functions; the
// compiler then calls these two functions on every entry to and exit from a
// game function. Nothing is recorded until the start mark (a function's
// offset in the executable, CALLTRACE_START) is entered on the main thread;
// from there every entry is written until the end mark (CALLTRACE_END) has
// been entered and has returned. Before the start the tracer only remembers
// the shallow entries of the last few seconds (the roots the engine calls
// every frame or on a timer), so the reader can leave out what runs whatever
// the player does.
//
//   CALLTRACE_START=0x4a1f20 CALLTRACE_END=0x4b3c10 CALLTRACE_OUT=/tmp/tap.trace \
//       build-trace/bin/game --headless --play-level 101 --script win_level.json
//
// tools/calltrace/calltrace.py finds the offsets, runs the game and reads the
// file: one line per entry, "E <depth> <offset>" inside the window, and
// "R <depth> <offset>" for the shallow entries seen before it. Compiled
// without instrumentation.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define NO_TRACE __attribute__((no_instrument_function))

enum { kIdle, kTracing, kDone };

static uintptr_t base;
static uintptr_t start_mark;
static uintptr_t end_mark;
static int state = kIdle;
static int configured;
static pthread_t main_thread;
static FILE* out;
// The entered game functions of the main thread, innermost last. An exit pops
// down to its own entry, so a frame left without its exit (an exception, a
// coroutine's frame destroyed while suspended) does not make every later
// call look nested.
#define kStackSlots 4096
static uintptr_t stack[kStackSlots];
static int depth;
static int end_depth = -1;

// The shallow entries of the last moments before the start (the last
// kRecent of them, a few seconds of frames): what the engine runs every frame
// or on a timer whatever the walk does. Older ones (the routines of an
// earlier round, say) are forgotten, so the walk may run them again.
#define kRecent 32768
#define kRootDepths 16
static uintptr_t recent[kRecent];
static size_t recent_next;

NO_TRACE static void Configure(void* fn) {
  configured = 1;
  const char* s = getenv("CALLTRACE_START");
  const char* e = getenv("CALLTRACE_END");
  const char* o = getenv("CALLTRACE_OUT");
  if (!s || !e || !o) return;
  Dl_info info;
  if (!dladdr(fn, &info)) return;
  base = (uintptr_t)info.dli_fbase;
  start_mark = (uintptr_t)strtoull(s, NULL, 0);
  end_mark = (uintptr_t)strtoull(e, NULL, 0);
  out = fopen(o, "w");
  main_thread = pthread_self();
}

NO_TRACE static void RememberRoot(uintptr_t key) {
  recent[recent_next++ % kRecent] = key;
}

NO_TRACE static void Finish(void) {
  for (size_t i = 0; i < kRecent && i < recent_next; ++i)
    fprintf(out, "R %d %lx\n", (int)(recent[i] & 15), (unsigned long)(recent[i] >> 4));
  fclose(out);
  out = NULL;
  state = kDone;
}

NO_TRACE void __cyg_profile_func_enter(void* fn, void* caller) {
  (void)caller;
  if (!configured) Configure(fn);
  if (!out || state == kDone || !pthread_equal(pthread_self(), main_thread)) return;
  uintptr_t offset = (uintptr_t)fn - base;
  int d = depth;
  if (depth < kStackSlots) stack[depth] = offset;
  ++depth;
  if (state == kIdle) {
    if (offset != start_mark) {
      // The engine's loop runs under a few game frames (main and the run
      // call); the reader takes the shallowest depth it sees as the roots'.
      if (d < kRootDepths) RememberRoot((offset << 4) | (uintptr_t)d);
      return;
    }
    state = kTracing;
  }
  fprintf(out, "E %d %lx\n", d, (unsigned long)offset);
  if (offset == end_mark && end_depth < 0) end_depth = d;
}

NO_TRACE void __cyg_profile_func_exit(void* fn, void* caller) {
  (void)caller;
  if (!out || state == kDone || !pthread_equal(pthread_self(), main_thread)) return;
  uintptr_t offset = (uintptr_t)fn - base;
  int at = depth - 1;
  if (at >= kStackSlots) at = kStackSlots - 1;
  while (at >= 0 && stack[at] != offset) --at;
  if (at < 0) return;  // its entry was before the stack could hold it
  depth = at;
  if (state == kTracing && end_depth >= 0 && depth <= end_depth) Finish();
}
