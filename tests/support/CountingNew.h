// CountingNew: the program's operator new replaced by one that counts, for
// proving that a stretch of code allocates nothing. Linking this file replaces
// operator new for the whole program (tests and benchmarks only).
//
//   long before = counting_new::Allocations();
//   game.AdvanceFrames(60);
//   EXPECT_EQ(counting_new::Allocations() - before, 0);
#pragma once

namespace counting_new {

// Calls of operator new (every form) since the program started.
long Allocations();
// False in a sanitizer build, whose allocator keeps operator new (Allocations stays 0).
bool Counts();

// While watching, every allocation calls Watched, where a debugger can stop:
//   gdb -ex 'break counting_new::Watched' -ex run -ex bt --args steady_frame_bench --screen 1
void Watch(bool on);
void Watched();

}  // namespace counting_new
