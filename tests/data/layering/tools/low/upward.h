// A lower folder that reaches up.
#include "high/fine.h"
