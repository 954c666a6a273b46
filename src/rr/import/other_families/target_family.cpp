#include "rr/import/other_families/target_family.h"
