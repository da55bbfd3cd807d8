#include "enemies/Enemy11.h"

// Kind 11 is the rest cycle itself.
