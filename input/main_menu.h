// The main menu of the input program.
#pragma once

namespace input {

// Shows the menu and carries out the choices until the user confirms
// leaving the system.
void main_menu();

}  // namespace input
