// A natal wheel whose pixels are easy to read: the Ascendant at 100
// degrees and the Midheaven at 10 (the axes straight across and straight
// up), equal houses from the Ascendant, and only two bodies, the Sun at 135
// and Mercury at 253. Needs the engine linked.
#pragma once

void load_plain_wheel_fixture();
