#include "grid/grid.h"
