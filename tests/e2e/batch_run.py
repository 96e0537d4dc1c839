"""Runs `quelmar --batch` for the end-to-end tests, and types the same keys into the real program in tmux
so that a test can compare the two screens."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import binary_path  # noqa: E402

# How tmux names the keys that batch input holds as bytes.
_TMUX_KEY_NAMES = {"\r": "Enter", "\n": "Enter", "\x1b": "Escape", "\x7f": "BSpace", "\b": "BSpace"}


def run_batch(*arguments, keys=b"", locale="C.UTF-8"):
    """Runs the program with these arguments and `keys` on standard input; returns the completed
    process, with stdout and stderr as bytes."""
    environment = dict(os.environ, LC_ALL=locale)
    environment.pop("TERM", None)  # batch mode needs no terminal
    return subprocess.run([binary_path(), *arguments], input=keys, capture_output=True, env=environment, timeout=60)


# Exit status of a run that showed an error message or whose keys ran out inside an entry or a dialog.
TROUBLED_RUN = 3


def batch_screen(keys, locale="C.UTF-8", options=(), troubled=None):
    """The screen lines that `quelmar --batch` with these options writes for these keys (a text). Fails
    unless the run ends with exit status 0 and nothing on standard error, or with status 3 and one line
    there; `troubled` True or False requires the one or the other, None takes either."""
    result = run_batch("--batch", *options, keys=keys.encode(), locale=locale)
    errors = result.stderr.decode()
    if result.returncode == 0:
        fine = not errors and troubled is not True
    else:
        fine = (result.returncode == TROUBLED_RUN and troubled is not False and errors.startswith("quelmar: ")
                and errors.count("\n") == 1 and errors.endswith("\n"))
    if not fine:
        raise AssertionError(f"quelmar --batch ended with {result.returncode}: {errors!r}")
    return result.stdout.decode("utf-8" if "UTF-8" in locale else "ascii").split("\n")[:-1]


def type_into_tmux(session, keys, locale="C.UTF-8", typed_before=""):
    """Types the keys into the program in tmux, control keys by their tmux names. `typed_before` is what
    the session has been typed already. A key that follows Esc within the escape delay would make an Alt
    combination with it, so the keys after an Esc go only once the screen shows the Esc done, as quelmar
    --batch shows it."""
    text = ""
    for position, key in enumerate(keys):
        if key in _TMUX_KEY_NAMES:
            if text:
                session.type_text(text)
                text = ""
            session.send_keys(_TMUX_KEY_NAMES[key])
            if key == "\x1b" and position + 1 < len(keys):
                _wait_until_escape_done(session, typed_before + keys[:position + 1], locale)
        else:
            text += key
    if text:
        session.type_text(text)


def _wait_until_escape_done(session, keys, locale):
    """Waits until the screen shows the effect of the Esc that ends `keys`."""
    after = batch_screen(keys, locale=locale)
    if after == batch_screen(keys[:-1], locale=locale):
        raise AssertionError(f"the Esc at the end of {keys!r} changes nothing on the screen: a key that "
                             "follows it cannot be told apart from an Alt combination")
    wait_for_screen(session, after, f"the screen after the Esc at the end of {keys!r}")


def wait_for_screen(session, lines, what):
    """Waits until the screen in tmux shows these lines, trailing blanks aside."""
    return session.wait_until(lambda rows: [row.rstrip() for row in rows] == lines, what)
