#!/usr/bin/env python3
"""Prints the outside programs that shell scripts call, one "NAME FILE:LINE" a line.

    scripts/script-commands.py SCRIPT...

A word counts as a call where bash would run it: first in a command (after a
newline, `;`, `|`, `&&`, `||`, `&`, `(`, `{`, `$(`, a backquote, `!`,
`then`, `do`, `else` and the like), past assignments and past the words that
run the next one (`exec`, `timeout DURATION`, `xargs`, `env`, `nice`). Not
counted: bash's keywords and builtins, the functions a script defines, words
with a variable in them, and paths (a program of the tree). Quotes, `${...}`,
`$((...))`, comments and here-document bodies are read through, not as calls;
the command substitutions inside double quotes are read as commands.
"""
import re
import sys

# Keywords after which a command starts.
LEADING = {"if", "then", "else", "elif", "do", "while", "until", "!", "{", "time"}
KEYWORDS = {
    "if", "then", "else", "elif", "fi", "do", "done", "while", "until", "for", "in", "case", "esac",
    "function", "select", "time", "!", "{", "}", "[[", "]]",
}
BUILTINS = {
    ".", ":", "[", "alias", "bg", "bind", "break", "builtin", "caller", "cd", "command", "compgen", "complete",
    "continue", "declare", "dirs", "disown", "echo", "enable", "eval", "exec", "exit", "export", "false", "fc", "fg",
    "getopts", "hash", "help", "history", "jobs", "kill", "let", "local", "logout", "mapfile", "popd", "printf",
    "pushd", "pwd", "read", "readarray", "readonly", "return", "set", "shift", "shopt", "source", "suspend", "test",
    "times", "trap", "true", "type", "typeset", "ulimit", "umask", "unalias", "unset", "wait",
}
# Words after which the next word is the program run (with the options
# and arguments of the runner itself skipped as described).
RUNNERS = {"exec", "command", "xargs", "env", "nice", "timeout"}
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
FUNCTION = re.compile(r"^\s*(?:function\s+)?([A-Za-z_][A-Za-z0-9_-]*)\s*\(\s*\)", re.M)
HEREDOC = re.compile(r"<<-?\s*(['\"]?)([A-Za-z_][A-Za-z0-9_]*)\1")


class Scanner:
    """Reads one script's text into words, marking those that start a command."""

    def __init__(self, text):
        self.text = text
        self.at = 0
        self.line = 1
        self.words = []  # (word, line, starts a command)
        self.heredocs = []  # end words waiting for the end of the current line

    def peek(self, ahead=0):
        index = self.at + ahead
        return self.text[index] if index < len(self.text) else ""

    def advance(self, count=1):
        for _ in range(count):
            if self.peek() == "\n":
                self.line += 1
            self.at += 1

    def skip_balanced(self, open_char, close_char):
        """Past a `${...}` or `$((...))`: from just after the opening."""
        depth = 1
        while self.peek() and depth:
            char = self.peek()
            if char == "\\":
                self.advance(2)
                continue
            if char == open_char:
                depth += 1
            elif char == close_char:
                depth -= 1
            self.advance()

    def skip_heredoc_bodies(self):
        """At the start of a line: past the bodies of the here-documents opened on the line before."""
        while self.heredocs:
            end = self.heredocs.pop(0)
            while self.peek():
                newline = self.text.find("\n", self.at)
                stop = len(self.text) if newline < 0 else newline
                body_line = self.text[self.at:stop]
                self.advance(stop - self.at + (1 if newline >= 0 else 0))
                if body_line.strip() == end:
                    break

    def double_quoted(self):
        """Inside "...": command substitutions are commands, the rest is text."""
        text = ""
        while self.peek() and self.peek() != '"':
            if self.peek() == "\\":
                text += self.peek(1)
                self.advance(2)
            elif self.peek() == "$" and self.peek(1) == "(" and self.peek(2) != "(":
                self.advance(2)
                self.commands(")")
                text += "$"
            elif self.peek() == "$":
                text += "$"
                self.advance()
            elif self.peek() == "`":
                self.advance()
                self.commands("`")
                text += "$"
            else:
                text += self.peek()
                self.advance()
        self.advance()
        return text

    def commands(self, closer):
        """Reads commands up to `closer` (")", "`" or the end of the text)."""
        starts = True
        in_test = False  # inside [[ ... ]], where && and || join tests
        word = ""
        word_line = self.line

        def finish():
            nonlocal word, starts, in_test
            if word:
                self.words.append((word, word_line, starts))
                if starts and word == "[[":
                    in_test = True
                elif word == "]]":
                    in_test = False
                starts = starts and word in LEADING
                word = ""

        while self.peek():
            char = self.peek()
            if char == closer:
                finish()
                self.advance()
                return
            if not word:
                word_line = self.line
            if char == "\\":
                if self.peek(1) == "\n":
                    self.advance(2)  # a continued line
                    continue
                word += self.peek(1)
                self.advance(2)
            elif char == "#" and not word:
                while self.peek() and self.peek() != "\n":
                    self.advance()
            elif char == "'":
                self.advance()
                while self.peek() and self.peek() != "'":
                    word += self.peek()
                    self.advance()
                self.advance()
                word += "'"  # a quoted word is not a bare name
            elif char == '"':
                self.advance()
                word += '"' + self.double_quoted()
            elif char == "$" and self.peek(1) == "(" and self.peek(2) == "(":
                self.advance(3)
                self.skip_balanced("(", ")")
                self.advance()
                word += "$"
            elif char == "$" and self.peek(1) == "(":
                self.advance(2)
                self.commands(")")
                word += "$"
            elif char == "$" and self.peek(1) == "{":
                self.advance(2)
                self.skip_balanced("{", "}")
                word += "$"
            elif char == "`":
                self.advance()
                self.commands("`")
                word += "$"
            elif char in "<>" and self.peek(1) == "(":
                finish()
                self.advance(2)  # a process substitution
                self.commands(")")
                self.words.append(("$", self.line, False))
            elif char == "(" and word.endswith("="):
                self.advance()  # an array's items
                self.skip_balanced("(", ")")
                word += "$"
            elif char == "(" and self.peek(1) == "(" and starts and not word:
                self.advance(2)  # an arithmetic command
                self.skip_balanced("(", ")")
                self.advance()
                word = "(("
            elif char == "&" and self.peek(1) == ">":
                finish()
                self.advance(2)
                self.words.append(("<redirect>", self.line, False))
            elif char in "<>" and word.isdigit():
                word = ""
                continue
            elif char == "<" and self.peek(1) == "<" and self.peek(2) != "<":
                finish()
                found = HEREDOC.match(self.text, self.at)
                if found:
                    self.heredocs.append(found.group(2))
                    self.advance(found.end() - self.at)
                else:
                    self.advance(2)
            elif char == "\n":
                finish()
                self.advance()
                self.skip_heredoc_bodies()
                starts = True
            elif char in ";|&(){":
                finish()
                self.advance()
                if char == "(" and self.peek() == ")":
                    self.advance()  # a function's definition
                if char in ";|&({" and not in_test:
                    starts = True
                    # `;;`, `&&`, `||`, `|&`, `;&` read as one operator
                    while self.peek() in (";", "&", "|") and self.peek():
                        self.advance()
                elif char == ")":
                    starts = False
            elif char in " \t":
                finish()
                self.advance()
            elif char in "<>" and not word:
                self.advance()  # a redirection: its target is the next word
                while self.peek() in ("<", ">", "&") and self.peek():
                    self.advance()
                self.words.append(("<redirect>", self.line, False))
            else:
                word += char
                self.advance()
        finish()


def calls(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    functions = set(FUNCTION.findall(text))
    scanner = Scanner(text)
    scanner.commands("")
    found = []
    words = scanner.words
    index = 0
    after_redirect = False
    while index < len(words):
        word, line, starts = words[index]
        index += 1
        if word == "<redirect>":
            after_redirect = True
            continue
        if after_redirect:
            after_redirect = False
            continue
        if not starts or ASSIGNMENT.match(word):
            if starts and index < len(words):
                # the word after an assignment starts the command
                next_word, next_line, _ = words[index]
                words[index] = (next_word, next_line, True)
            continue
        if word in RUNNERS:
            # the runner's options (and the duration of timeout) come before the program
            runner = word
            while index < len(words) and words[index][0].startswith("-"):
                index += 1
            if runner == "timeout" and index < len(words):
                index += 1
            while runner == "env" and index < len(words) and ASSIGNMENT.match(words[index][0]):
                index += 1
            if runner != "command" or index >= len(words) or not words[index][0].startswith("-"):
                if index < len(words):
                    next_word, next_line, _ = words[index]
                    words[index] = (next_word, next_line, True)
            if runner in ("exec", "command"):
                continue
            found.append((runner, line))
            continue
        if word in KEYWORDS or word in BUILTINS or word in functions or word == "((":
            continue
        if "$" in word or "'" in word or '"' in word or "/" in word or "=" in word:
            continue
        found.append((word, line))
    return found


def main(paths):
    for path in paths:
        for name, line in calls(path):
            print(f"{name} {path}:{line}")
        with open(path, encoding="utf-8") as source:
            first = source.readline()
        if first.startswith("#!"):
            interpreter = first[2:].split()
            program = interpreter[1] if interpreter and interpreter[0].endswith("/env") else interpreter[0]
            print(f"{program.rsplit('/', 1)[-1]} {path}:1")
            if interpreter and interpreter[0].endswith("/env"):
                print(f"env {path}:1")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
