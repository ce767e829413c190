#include "chart/chart_command.h"

int main(int argc, char** argv) {
    return run_chart_command(argc, argv, stdout, stderr);
}
