#include "enemies/Enemy10.h"

// Kind 10 is kind 9 with its own checks; everything else is inherited.
