/* The floor of one program switch: what any design of the system has to do
 * for it. Each start of this program as "switch" reads VORNEL.COR, writes it
 * back atomically (the file and its directory flushed to the disk) and
 * paints a screen of 4.8 KB. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

enum { kRecordFileBytes = 3078, kScreenBytes = 4800 };

static int one_switch(void) {
    static char record[kRecordFileBytes];
    static char screen[kScreenBytes];
    int file = open("VORNEL.COR", O_RDONLY);
    if (file < 0 || read(file, record, sizeof record) != (ssize_t)sizeof record) return 1;
    close(file);
    char temporary[64];
    snprintf(temporary, sizeof temporary, ".~VORNEL.COR.%ld.floor", (long)getpid());
    file = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || write(file, record, sizeof record) != (ssize_t)sizeof record) return 1;
    if (fdatasync(file) != 0 || close(file) != 0 || rename(temporary, "VORNEL.COR") != 0) return 1;
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    if (directory < 0 || fsync(directory) != 0) return 1;
    close(directory);
    memset(screen, 'x', sizeof screen);
    memcpy(screen, "\x1b[H", 3);
    return write(1, screen, sizeof screen) == (ssize_t)sizeof screen ? 0 : 1;
}

static int spawn_switch(const char* self) {
    char* child_argv[] = {(char*)self, "switch", NULL};
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, self, NULL, NULL, child_argv, environ) != 0) return 1;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    return 0;
}

/* "serve": for every line read, two switches (a round trip), then the line
 * "#ROUND TRIP#". */
int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "switch") == 0) return one_switch();
    if (argc < 2 || strcmp(argv[1], "serve") != 0) return 2;
    char line[16];
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (spawn_switch(argv[0]) != 0 || spawn_switch(argv[0]) != 0) return 1;
        fputs("#ROUND TRIP#\n", stdout);
        fflush(stdout);
    }
    return 0;
}
