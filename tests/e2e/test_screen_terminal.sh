# The terminal layer under the real launcher: Alt+0 for the command shell
# with the terminal lent to it and taken back, resizing below and back to
# 80 x 24/25, colours on the terminal, and the terminal handed back at the end.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start "$E2E_BIN_DIR/vornel" SHELL=/bin/sh PS1="shell> "
e2e_wait_for "Your choice:"
top=$(e2e_row 1)
[ "${top:0:1}${top:79:1}" = "╔╗" ] || e2e_fail "no outer frame: $top"
e2e_assert_screen "╡ Brambex Publications ╞"
e2e_assert_screen "╡ Natal Chart ╞"

# Alt+0 is the command-shell key: the shell gets the normal screen in its
# normal modes (it echoes what is typed), then the screen comes back whole.
e2e_send M-0
e2e_wait_for "shell>"
e2e_type "echo typed-in-the-shell"
e2e_send Enter
e2e_wait_for "typed-in-the-shell"
e2e_type "exit"
e2e_send Enter
e2e_wait_for "Your choice:"
e2e_refute_screen "typed-in-the-shell"
e2e_assert_screen "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart"
[ -s "$E2E_DIR/DEBUG.COR" ] || e2e_fail "no DEBUG.COR from the command shell"

# Too small: the notice says what is needed; large enough: all back.
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for "of at least 80 columns"
e2e_refute_screen "Your choice:"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait_for "Your choice:"
[ "$(e2e_row 24 | grep -c '<F1>-MAIN MENU')" = 1 ] || e2e_fail "24 rows: key line missing"
e2e_tmux resize-window -t e2e -x 80 -y 25
deadline=$((SECONDS + E2E_TIMEOUT))
until bottom=$(e2e_row 25); [ "${bottom:0:1}${bottom:79:1}" = "╚╝" ]; do
    [ "$SECONDS" -le "$deadline" ] || e2e_fail "row 25 not repainted: $bottom"
    sleep 0.1
done

# Colours reach the terminal as SGR: the key line in the box colour (grey).
e2e_tmux capture-pane -e -p -t e2e | grep -q $'\e\\[' || e2e_fail "no attributes on the terminal"

e2e_send Escape
e2e_wait_for "EXIT to DOS (Y/N)?"
e2e_type "x"          # not an answer: the question stays
e2e_assert_screen "EXIT to DOS (Y/N)?"
e2e_type "y"
e2e_expect_exit 0
e2e_assert_terminal_restored
e2e_refute_screen "Your choice:"   # the alternate screen is gone
e2e_pass
