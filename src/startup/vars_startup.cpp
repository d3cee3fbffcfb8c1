#include "startup/vars_startup.h"
