#include "core/core_record.h"

namespace core {

CoreRecord record;

}  // namespace core
