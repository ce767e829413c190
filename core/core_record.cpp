#include "core/core_record.h"

CoreRecord core;
