#!/usr/bin/python3
"""Runs each line of a table through two builds of kelvaro-run and requires
the same bytes on standard output and standard error and the same exit
status from both: 2 for the runs named "refused", 0 for the others. Also
checks that the Windows program, without kelvaro.dll beside it, says so
and fails."""
import argparse
import pathlib
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from runs_table import read_table, run  # noqa: E402


def compare(table, windows, linux):
    failures = 0
    for name, arguments, samples, _ in read_table(table):
        got = run(windows + arguments, samples)
        expected = run(linux + arguments, samples)
        # Both builds refusing a call they should serve is no agreement.
        if (got[0] == 2) != name.startswith("refused"):
            failures += 1
            print(f"WRONG STATUS {got[0]}: {name}: {got[2]!r}")
        elif got == expected:
            lines = got[1].count(b"\n")
            print(f"same: {name} (status {got[0]}, {lines} densities)")
        else:
            failures += 1
            print(f"DIFFERENT: {name}")
            for what, a, b in zip(("status", "output", "errors"), got, expected):
                if a != b:
                    print(f"  {what}: Windows {a!r}\n  {' ' * len(what)}  Linux   {b!r}")
    return failures


def check_missing_module(windows):
    status, output, errors = run(
        windows + ["--df", "3.5", "--max-sum", "10", "--tol", "1e-12"], "1 5\n")
    ok = (status == 3 and output == b"" and
          errors.startswith(b"kelvaro-run: cannot load kelvaro.dll beside this program"))
    print(f"{'ok' if ok else 'FAILED'}: without kelvaro.dll: status {status}, {errors!r}")
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--linux-run", required=True,
                        help="the 32-bit Linux kelvaro-run")
    parser.add_argument("--wine-run", nargs=2, required=True,
                        metavar=("LOADER", "PREFIX"))
    parser.add_argument("--windows-program", required=True)
    parser.add_argument("--wine-run-script", required=True)
    args = parser.parse_args()

    def windows(program):
        return ["bash", args.wine_run_script, *args.wine_run, program]

    failures = compare(args.table, windows(args.windows_program), [args.linux_run])
    # The program and the host libraries alone, in a folder of their own.
    with tempfile.TemporaryDirectory() as folder:
        for name in ("kelvaro-run.exe", "libmx.dll", "libmex.dll"):
            shutil.copy(pathlib.Path(args.windows_program).parent / name, folder)
        failures += check_missing_module(windows(folder + "/kelvaro-run.exe"))
    print("all the same" if failures == 0 else f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
