// A header of the top folder.
#include "low/upward.h"
