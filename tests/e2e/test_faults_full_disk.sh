#!/usr/bin/env bash
# The working folder fills up while the system runs: a program switch that
# cannot save keeps the running program and says why; leaving then asks
# whether to leave without saving, and the launcher names the file and the
# reason. Needs root for a small disk of its own (a tmpfs).
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a small tmpfs needs root"
    e2e_pass
fi
work="$E2E_DIR/work"
mkdir -p "$work"
mount -t tmpfs -o size=256k tmpfs "$work" || { echo "SKIP: cannot mount a tmpfs"; e2e_pass; }
unmount_work() { umount -l "$work" 2>/dev/null; e2e_cleanup; }
trap unmount_work EXIT

printf 'cd %q && exec %q\n' "$work" "$E2E_BIN_DIR/vornel" > "$E2E_DIR/in-work.sh"
chmod +x "$E2E_DIR/in-work.sh"
e2e_start "$E2E_DIR/in-work.sh"
e2e_wait_for "Your choice:"

dd if=/dev/zero of="$work/FILLER" bs=4k 2>/dev/null
e2e_send F4
e2e_wait_for "Select one or more options:"
e2e_send y Enter
e2e_wait_for "Cannot save VORNEL.COR: No space left on device - free some space"
e2e_wait_for "Your choice:"
e2e_wait_for "Vornel  2.05 BETA"

e2e_send Escape
e2e_wait_for "EXIT to DOS (Y/N)?"
e2e_send y
e2e_wait_for "Leave without saving (Y/N)?"
e2e_send n
e2e_wait_for "Cannot save VORNEL.COR: No space left on device"
e2e_send Escape
e2e_wait_for "EXIT to DOS (Y/N)?"
e2e_send y
e2e_wait_for "Leave without saving (Y/N)?"
e2e_send y
e2e_expect_exit 1
e2e_wait_for "ERROR: Left without saving - Cannot save VORNEL.COR: No space"
e2e_assert_terminal_restored
e2e_pass
