// Public variables of the start-up and the main menu. They live in src/shared
// (vars_settings.h, vars_menu.h) so that Publics can hold them; this header gathers them
// for the start-up's own sources.
#pragma once

#include "shared/vars_menu.h"
#include "shared/vars_settings.h"
