// F8 on the main menu: charts made from the charts in memory (solar and
// lunar returns, Davison and composite charts, a chart relocated), each
// put into a chart slot as an ordinary chart.
#pragma once

namespace input {

void returns_screen();

}  // namespace input
