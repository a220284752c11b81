// The game's entry point: reads the command line, picks a backend and runs the loop.
#include "platform/core/Log.h"

int main(int, char**) {
  platform::Log::Info("game starting");
  return 0;
}
