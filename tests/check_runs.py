#!/usr/bin/python3
"""check_runs.py TABLE COMMAND...: runs kelvaro-run (COMMAND, with whatever
runs it: qemu, wine) on every line of TABLE and requires exit status 0 and
exactly the densities the table gives, which a build that does not give the
same bits cannot print. With --write, prints the table with the densities
that COMMAND gives instead."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from runs_table import read_table, run  # noqa: E402


def main():
    arguments = sys.argv[1:]
    write = arguments[:1] == ["--write"]
    if write:
        arguments = arguments[1:]
    table, command = arguments[0], arguments[1:]
    failures = 0
    checked = 0
    for name, options, samples, densities in read_table(table):
        status, output, errors = run(command + options, samples)
        got = output.decode().split()
        if write:
            pairs = "; ".join(line.strip() for line in samples.splitlines())
            print(f"{name} | {' '.join(options)} | {pairs} | {'; '.join(got)}")
            continue
        checked += len(got)
        if status != 0 or got != densities:
            failures += 1
            print(f"DIFFERENT: {name} (status {status}) {errors.decode()!r}")
            for i, (a, b) in enumerate(zip(got, densities)):
                if a != b:
                    print(f"  sample {i}: {a} instead of {b}")
    if not write:
        print(f"{checked} densities checked" if failures == 0
              else f"{failures} runs differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
