#!/usr/bin/env python3
"""The command line as the README gives it: ./run join|split|tiles ...

./run installs what is missing, builds and then execs tools/run-cli with its
arguments; building from inside a test run would rebuild what the other tests
are running, so the command lines run here go to tools/run-cli itself, under
the tests' Wine prefix. A second check runs a copy of ./run beside stand-ins
for the tools it calls, and sees that it hands its arguments on unchanged and
builds only the program it starts. A third runs tools/wine-exec over
stand-ins for Wine that fail in the ways Wine can, and sees that every
failure is explained on standard error.

The command lines run are the README's examples, read from its start section
(the test fails when they change without a case here), and more that use every
option pixmora-cli --help lists, each run in a fresh folder of pictures made
with ImageMagick; the output file must be there with the right size.

usage: run_script_check.py SOURCE_ROOT PIXMORA_CLI_EXE
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
CLI = os.path.abspath(sys.argv[2])

# What each command line must write: (file, width, height) for a picture;
# a tiles folder gives the first and the last tile. The bars and lines are
# drawn over the cells, so a join is the cells' size.
README_CASES = {
    "./run join --thickness 4 --colour ff0000 -o joined.jpg a.jpg b.jpg c.png": [("joined.jpg", 3 * 40, 30)],
    "./run join --layout grid --cols 3 --keep-proportions -o grid.jpg 1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg": [
        ("grid.jpg", 3 * 40, 2 * 30)
    ],
    "./run split --rows 3 --cols 3 -o marked.png photo.png": [("marked.png", 40, 30)],
    "./run tiles --rows 3 --cols 3 -o pieces photo.png": [
        ("pieces/photo_1.png", 13, 10),
        ("pieces/photo_9.png", 14, 10),
    ],
}

# The options the README's lines leave out, and the ways of writing paths.
MORE_CASES = {
    "./run join --stacked --no-border --thickness 2 --format png -o stacked.out a.jpg b.jpg": [
        ("stacked.out", 40, 2 * 30)
    ],
    # Cells as wide as the widest and as tall as the tallest picture.
    "./run join --layout column --timings -o '输出/列 拼图.bmp' a.jpg tall.png": [("输出/列 拼图.bmp", 40, 2 * 60)],
    "./run join --layout row --color 00ff00 --format bmp -o row.bmp a.jpg tall.png": [("row.bmp", 2 * 40, 60)],
    "./run join --ignore-orientation -o stored.jpg a.jpg tall.png": [("stored.jpg", 2 * 40, 60)],
    # Five pictures of one width and nothing in common: joined as they are,
    # each at its own size.
    "./run join --remove-overlap --stacked -o long.png a.jpg tall.png 1.jpg 2.jpg 3.jpg": [
        ("long.png", 40, 30 + 60 + 3 * 30)
    ],
    "./run split --rows 2 --thickness 3 --colour #0000ff --format gif -o lines.gif photo.png": [("lines.gif", 40, 30)],
    "./run split --cols 2 --no-border --format tiff -o ../beside.tif photo.png": [("../beside.tif", 40, 30)],
    "./run tiles --rows 2 --cols 2 --format jpeg -o 切片 -- -dash.png": [
        ("切片/-dash_1.jpg", 20, 15),
        ("切片/-dash_4.jpg", 20, 15),
    ],
}

# Files that are there before the line runs: the command line replaces them
# without asking, as command-line tools do.
ALREADY_THERE = {
    "./run split --rows 3 --cols 3 -o marked.png photo.png": ["marked.png"],
    "./run tiles --rows 3 --cols 3 -o pieces photo.png": ["pieces/photo_5.png"],
}

# Lines that write no file: what the program says.
TEXT_CASES = {
    "./run --help": "--keep-proportions",
    "./run --version": "pixmora-cli",
}

PICTURES = {
    "a.jpg": "40x30",
    "b.jpg": "40x30",
    "c.png": "40x30",
    "photo.png": "40x30",
    "-dash.png": "40x30",
    "tall.png": "40x60",
    **{f"{n}.jpg": "40x30" for n in range(1, 7)},
}

failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + ("" if ok or not detail else f" ({detail})"))
    if not ok:
        failures.append(what)


def readme_lines():
    """The ./run join|split|tiles lines of the README's start section."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    start = re.search(r"^## Start\n(.*?)^## ", text, re.S | re.M)
    if not start:
        return []
    lines = []
    for line in start.group(1).splitlines():
        command = line.split("#", 1)[0].strip()
        if re.match(r"\./run (join|split|tiles) ", command):
            lines.append(command)
    return lines


def help_options():
    """Every option pixmora-cli --help names."""
    text = run_cli(["--help"], os.getcwd()).stdout
    return sorted(set(re.findall(r"(?<![\w-])(-o|--[a-z][a-z-]*)\b", text)))


def run_cli(arguments, folder):
    env = dict(os.environ, PIXMORA_CALLER_DIR=folder)
    return subprocess.run(
        [os.path.join(ROOT, "tools", "run-cli"), *arguments],
        cwd=folder,
        env=env,
        capture_output=True,
        encoding="utf-8",
        errors="replace",
        timeout=300,
    )


def make_pictures(folder):
    for name, size in PICTURES.items():
        subprocess.run(
            ["convert", "-size", size, "plasma:fractal", "./" + name if name.startswith("-") else name],
            cwd=folder,
            check=True,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )


def picture_size(path):
    result = subprocess.run(["identify", "-format", "%w %h\n", path], capture_output=True, encoding="utf-8")
    if result.returncode != 0 or not result.stdout.strip():
        return None
    width, height = result.stdout.splitlines()[0].split()
    return int(width), int(height)


def run_case(line, expected, scratch):
    # Each line in a folder of its own, inside one that takes "../" outputs.
    base = tempfile.mkdtemp(dir=scratch)
    folder = os.path.join(base, "work")
    os.makedirs(os.path.join(folder, "输出"))
    make_pictures(folder)
    for file in ALREADY_THERE.get(line, []):
        os.makedirs(os.path.dirname(os.path.join(folder, file)), exist_ok=True)
        with open(os.path.join(folder, file), "wb") as f:
            f.write(b"old")
    arguments = shlex.split(line)[1:]
    result = run_cli(arguments, folder)
    for file in ALREADY_THERE.get(line, []):
        check(f"{line}: {file} replaced without a question", picture_size(os.path.join(folder, file)) is not None)
    check(
        f"{line}: exit status 0",
        result.returncode == 0,
        f"status {result.returncode}, standard error {result.stderr.strip()!r}, output {result.stdout.strip()!r}",
    )
    for file, width, height in expected:
        path = os.path.normpath(os.path.join(folder, file))
        size = picture_size(path) if os.path.isfile(path) else None
        check(f"{line}: {file} is {width} x {height}", size == (width, height), f"found {size}")
    if "--timings" in arguments:
        check(f"{line}: the phases' times on standard error", "encode" in result.stderr, result.stderr.strip())
    if line.startswith("./run tiles"):
        folder_out = os.path.join(folder, arguments[arguments.index("-o") + 1])
        count = int(arguments[arguments.index("--rows") + 1]) * int(arguments[arguments.index("--cols") + 1])
        check(f"{line}: {count} tiles", len(os.listdir(folder_out)) == count, str(sorted(os.listdir(folder_out))))


def check_run_forwards_its_arguments(scratch):
    """A copy of ./run with stand-ins for the tools it calls: run-cli and
    wine-exec print the arguments they were given, one a line; build writes
    its own into a file. ./run builds only the program it starts."""
    copy = os.path.join(scratch, "forwarding")
    tools = os.path.join(copy, "tools")
    os.makedirs(tools)
    shutil.copy(os.path.join(ROOT, "run"), copy)
    shutil.copy(os.path.join(ROOT, "tools", "env.sh"), tools)
    built = os.path.join(copy, "built")
    for name, body in {
        "ensure-packages": "exit 0",
        "build": f'echo "$@" > {shlex.quote(built)}',
        "ensure-wineprefix": "exit 0",
        "run-cli": 'printf "%s\\n" "$PIXMORA_CALLER_DIR" "$@"',
        "wine-exec": 'printf "%s\\n" "$@"',
    }.items():
        path = os.path.join(tools, name)
        with open(path, "w") as f:
            f.write("#!/usr/bin/env bash\n" + body + "\n")
        os.chmod(path, 0o755)
    caller = os.path.join(scratch, "caller")
    os.makedirs(caller)
    for line in [*README_CASES, *MORE_CASES, "./run join -o 'a b.jpg' -- 'x  y.png' '' \"*\" 'c\"d.png'"]:
        arguments = shlex.split(line)[1:]
        result = subprocess.run(
            [os.path.join(copy, "run"), *arguments],
            cwd=caller,
            env={k: v for k, v in os.environ.items() if k not in ("PIXMORA_CALLER_DIR", "PWD")},
            capture_output=True,
            encoding="utf-8",
        )
        forwarded = result.stdout.split("\n")[:-1]
        check(
            f"./run hands {line[6:]} on unchanged, from the caller's folder",
            result.returncode == 0 and forwarded == [caller, *arguments],
            repr(forwarded),
        )
        with open(built) as f:
            target = f.read().strip()
        check(f"./run {line[6:]} builds pixmora-cli alone", target == "--target pixmora-cli x86_64", target)
    result = subprocess.run([os.path.join(copy, "run")], cwd=caller, capture_output=True, encoding="utf-8")
    with open(built) as f:
        target = f.read().strip()
    check(
        "./run alone builds the window alone and starts it",
        result.returncode == 0
        and target == "--target Pixmora x86_64"
        and result.stdout.strip().endswith("/x86_64/app/Pixmora.exe"),
        f"{target!r} {result.stdout!r}",
    )
    # A failing step is named on standard error.
    with open(os.path.join(tools, "build"), "w") as f:
        f.write("#!/usr/bin/env bash\necho 'error: no compiler'\nexit 2\n")
    result = subprocess.run([os.path.join(copy, "run"), "--version"], cwd=caller, capture_output=True, encoding="utf-8")
    check(
        "./run says why when its build fails",
        result.returncode != 0 and "no compiler" in result.stderr and "build of pixmora-cli failed" in result.stderr,
        result.stderr,
    )


# Stand-ins for Wine (and for xvfb-run) under tools/wine-exec, with what
# wine-exec must say on standard error: a failure that the program itself
# did not explain is explained, and one it did is left as it is.
WINE_EXEC_CASES = [
    # (what, the stand-in wine's body, environment, what stderr must hold, what it must not)
    ("a silent status 1", "exit 1", {}, "ended with status 1 and no message", None),
    ("a signal", "kill -9 $$", {}, "signal 9 (KILL)", None),
    ("the program's own message", "echo 'pixmora-cli: 无法读取' >&2; exit 1", {}, "pixmora-cli: 无法读取", "wine-exec"),
    ("a test program's failure on standard output", "echo '[  FAILED  ] 1 test'; exit 1", {}, None, "wine-exec"),
    ("xvfb-run without a display", "exit 0", {"DISPLAY": None, "FAIL_XVFB": "1"}, "xvfb-run could not start", None),
    # A windowless program runs without a display and without xvfb-run.
    (
        "a windowless program without a display",
        'echo "display=${DISPLAY:-none}" >&2; exit 1',
        {"DISPLAY": None, "FAIL_XVFB": "1", "PIXMORA_WINDOWLESS": "1"},
        "display=none",
        "xvfb-run",
    ),
]


def check_wine_exec_explains_failures(scratch):
    copy = os.path.join(scratch, "wine-exec")
    tools = os.path.join(copy, "tools")
    stand_ins = os.path.join(copy, "bin")
    prefix = os.path.join(copy, "prefix")
    for folder in (tools, stand_ins, prefix):
        os.makedirs(folder)
    open(os.path.join(prefix, ".pixmora-ready"), "w").close()
    shutil.copy(os.path.join(ROOT, "tools", "wine-exec"), tools)
    scripts = {
        os.path.join(tools, "env.sh"): f"PIXMORA_WINE={stand_ins}/wine\nexport WINEPREFIX={prefix} WINEDEBUG=-all\n",
        # xvfb-run that fails silently when asked to, as it can when it finds no display.
        os.path.join(stand_ins, "xvfb-run"): '[ -z "${FAIL_XVFB:-}" ] || exit 1\nshift 3\nDISPLAY=:99 exec "$@"\n',
    }
    for path, body in scripts.items():
        with open(path, "w") as f:
            f.write(("" if path.endswith("env.sh") else "#!/usr/bin/env bash\n") + body)
        os.chmod(path, 0o755)
    for what, body, environment, said, unsaid in WINE_EXEC_CASES:
        with open(os.path.join(stand_ins, "wine"), "w") as f:
            f.write("#!/usr/bin/env bash\n" + body + "\n")
        os.chmod(os.path.join(stand_ins, "wine"), 0o755)
        env = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"], DISPLAY=":99")
        env.pop("PIXMORA_WINDOWLESS", None)
        for name, value in environment.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        result = subprocess.run(
            [os.path.join(tools, "wine-exec"), "C:\\program.exe"], env=env, capture_output=True, encoding="utf-8"
        )
        check(
            f"wine-exec after {what}: status not 0, standard error as it must be",
            result.returncode != 0
            and (said is None or said in result.stderr)
            and (unsaid is None or unsaid not in result.stderr),
            repr(result.stderr),
        )


def main():
    # tools/run-cli runs the pixmora-cli.exe of $PIXMORA_BUILD/x86_64.
    build = os.path.dirname(os.path.dirname(os.path.dirname(CLI)))
    os.environ["PIXMORA_BUILD"] = build
    check("the pixmora-cli tested is the one run-cli runs", CLI == os.path.join(build, "x86_64", "cli", "pixmora-cli.exe"), CLI)

    check("the README's start section gives exactly the command lines tested", readme_lines() == list(README_CASES),
          repr(readme_lines()))
    cases = {**README_CASES, **MORE_CASES}
    every_line = " ".join([*cases, *TEXT_CASES])
    for option in help_options():
        check(f"{option} is run", re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])", every_line) is not None)

    scratch = tempfile.mkdtemp(prefix="pixmora-run-")
    try:
        for line, expected in cases.items():
            run_case(line, expected, scratch)
        for line, text in TEXT_CASES.items():
            result = run_cli(shlex.split(line)[1:], scratch)
            check(f"{line} says {text}", result.returncode == 0 and text in result.stdout, result.stdout[:200])
        check_run_forwards_its_arguments(scratch)
        check_wine_exec_explains_failures(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
