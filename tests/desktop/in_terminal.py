"""Runs a program in a terminal of its own, as a terminal window does, and
closes the terminal when told, as closing the window does: the program then
has the terminal's hang-up (SIGHUP) as its session's leader.

  in_terminal.py EXIT_CODE_FILE PROGRAM [ARG...]

The terminal is closed when a line (or the end) arrives on standard input;
the program's exit code (128 + N for a program ended by signal N, as shells
report it) is then written to EXIT_CODE_FILE.
"""

import os
import pty
import sys


def main():
    code_file, program = sys.argv[1], sys.argv[2:]
    pid, terminal = pty.fork()
    if pid == 0:
        os.execv(program[0], program)
    sys.stdin.readline()
    os.close(terminal)
    _, status = os.waitpid(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    with open(code_file, "w") as f:
        f.write("%d\n" % (128 - code if code < 0 else code))


main()
