/*
 * Holds the one shared catalog, built on the first call to Game().
 */
#include "foundation/ControllerCatalog.h"

ControllerCatalog& ControllerCatalog::Game() {
  static ControllerCatalog catalog;
  return catalog;
}
