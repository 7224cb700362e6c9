"""Tables of kelvaro-run runs, shared by the scripts that check them. A line
is 'name | arguments | samples' or 'name | arguments | samples | densities':
samples as 'x lambda' pairs and densities as kelvaro-run prints them, each
separated by ';'. Lines starting with '#' are comments."""
import pathlib
import subprocess


def read_table(path):
    runs = []
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        fields = [field.strip() for field in line.split("|")]
        name, arguments, samples = fields[:3]
        text = "".join(s.strip() + "\n" for s in samples.split(";") if s.strip())
        densities = None
        if len(fields) > 3:
            densities = [d.strip() for d in fields[3].split(";") if d.strip()]
        runs.append((name, arguments.split(), text, densities))
    return runs


def run(command, stdin_text, cwd=None):
    done = subprocess.run(command, input=stdin_text.encode(), capture_output=True,
                          cwd=cwd, timeout=600)
    return done.returncode, done.stdout, done.stderr
