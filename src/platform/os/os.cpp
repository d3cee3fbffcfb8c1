#include "platform/os/env.h"
