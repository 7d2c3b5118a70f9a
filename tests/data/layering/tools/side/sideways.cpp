// A folder beside the top one that reaches sideways.
#include "high/fine.h"
#include "low/upward.h"
