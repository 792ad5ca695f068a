// Never built by default: the business rules do not declare the main menu's library, so this
// include must fail to compile (see LibraryGraph.UndeclaredIncludeFailsToCompile).
#include "menu/MenuHooks.h"
