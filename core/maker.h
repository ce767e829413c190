// Who makes the system: shown on the title image and printed on the reports.
#pragma once

#define VORNEL_MAKER_NAME "Brambex Publications"
#define VORNEL_MAKER_ADDRESS "7 Orrery Lane, Saltmarsh Quay, Wexcombe"
