/*
 * Passes the command line on and returns its result as exit status.
 */
#include "chart/chart_command.h"

int main(int argc, char** argv) {
    return chart::run_chart_command(argc, argv, stdout, stderr);
}
