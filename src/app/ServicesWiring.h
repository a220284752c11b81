// ServicesWiring: the platform services in the game. SDKManager starts in the
// first boot stage with the settings file's keys and addresses (the remote
// settings download starts there too when an address is set), "GameStart" is
// reported when the boot is over, and every folder's analytics and video hook
// is connected to SDKManager, one line each:
//
//   ServicesWiring::Install(engine);   // inside GameWiring::Install, before the boot
#pragma once

namespace platform {
class Engine;
}

class ServicesWiring {
 public:
  ServicesWiring() = delete;

  static void Install(platform::Engine& engine);
};
