#!/usr/bin/env python3
"""Counts the game-wide mutable state and the tests' hand-written resets of it.

    tools/check/global_state.py [--list] [ROOT]

Mutable statics: every variable of src/ that lives for the whole run and is not const: static data
members, variables at namespace scope (static or not, named or in an anonymous namespace) and
function-local statics. References that only alias another static are not counted (they hold no
state of their own). Out-of-class definitions of static members count once, at their declaration.

Of those: seams are the statics holding a std::function (a call some other code fills in);
singletons are the statics pointing at (raw pointer, Ref or unique_ptr) the class that declares them.

Hand-written test resets: lines of tests/ that put a static member (or an alias of one) back to
its fresh value: its initialiser, nullptr, {}, a default Ref, a copy the test saved earlier, or a
clear()/reset() call; the lines saving that copy; and the calls putting a file-local static back
(Save::bind(nullptr), setDebugLogSink(previous)). They are told apart by where they stand: in a
fixture's SetUp/TearDown or a destructor (a reset between tests), or in a test's body (mostly a
case's own set-up inside a loop of cases).
"""
import os
import re
import sys

KEYWORDS = {"return", "case", "goto", "delete", "throw", "break", "continue", "using", "typedef",
            "friend", "template", "namespace", "static_assert", "operator", "extern", "else", "do",
            "new", "co_return", "co_yield", "co_await", "default", "public", "private", "protected"}


def strip(text):
    """Comments, string and character literals and preprocessor lines blanked, newlines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end]))
                i = end
                continue
        if c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * max(0, j - i - 1) + c)
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def top_level(s, chars):
    """Positions of chars in s outside <>, () and []."""
    depth, found = 0, []
    for i, c in enumerate(s):
        if c in "<([":
            depth += 1
        elif c in ">)]":
            depth = max(0, depth - 1)
        elif depth == 0 and c in chars:
            found.append(i)
    return found


def declaration(stmt):
    """(type, name, initialiser) of a variable declaration, or None."""
    s = re.sub(r"\[\[[^\]]*\]\]", " ", stmt)
    s = " ".join(s.split())
    if not s or s.split()[0] in KEYWORDS or s.endswith(":"):
        return None
    eq = [i for i in top_level(s, "=") if s[i - 1:i] not in "=!<>" and s[i + 1:i + 2] != "="]
    head, init = (s[:eq[0]], s[eq[0] + 1:].strip()) if eq else (s, "")
    if top_level(head, "("):
        return None
    head = re.sub(r"\[[^\]]*\]\s*$", "", head).strip()
    m = re.match(r"^(.*?)([A-Za-z_][\w:]*)\s*$", head)
    if not m or not m.group(1).strip():
        return None
    typ, name = m.group(1).strip(), m.group(2)
    words = re.findall(r"[A-Za-z_]\w*", re.sub(r"<.*>", "<>", typ))
    if any(w in KEYWORDS or w in ("class", "struct", "enum", "union") for w in words):
        return None
    if "constexpr" in words or "const" in words:
        return None
    if typ.endswith("&"):
        return ("&", name, init)
    return (typ, name, init)


definitions = {}  # Class::name -> initialiser of an out-of-class definition


def scan(path):
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    found = []
    stack = []  # (kind, class name, start of its statement) of each open brace
    stmt_start = 0
    i, n = 0, len(text)

    def scope():
        if any(k == "other" for k, _, _ in stack):
            return "local"
        if stack and stack[-1][0] == "class":
            return "member"
        if any(k in ("class", "enum") for k, _, _ in stack):
            return None
        return "namespace"

    def emit(stmt, at):
        sc = scope()
        if sc is None:
            return
        words = stmt.split()
        is_static = "static" in words[:3] or "thread_local" in words[:3]
        if sc in ("member", "local") and not is_static:
            return
        if sc == "namespace" and words and words[0] == "extern":
            return
        d = declaration(re.sub(r"\b(static|inline|thread_local|mutable)\b", " ", stmt))
        if not d:
            return
        typ, name, init = d
        if sc == "namespace" and "::" in name:
            definitions[name] = init  # a static member declared in its class, defined here
            return
        owner = next((nm for k, nm, _ in reversed(stack) if k == "class"), None)
        line = text.count("\n", 0, at) + 1
        found.append(dict(file=path, line=line, scope=sc, owner=owner, type=typ, name=name, init=init))

    while i < n:
        c = text[i]
        if c == "{":
            pre = text[stmt_start:i]
            flat = " ".join(pre.split())
            if re.search(r"\bnamespace\b[\w\s:]*$", flat):
                kind, nm = "ns", None
            elif re.search(r"\b(class|struct|union)\s+(\w+)[^()]*$", flat) and "=" not in flat:
                kind, nm = "class", re.search(r"\b(class|struct|union)\s+(\w+)", flat).group(2)
            elif re.search(r"\benum\b", flat) and "=" not in flat:
                kind, nm = "enum", None
            else:
                kind, nm = "other", None
            stack.append((kind, nm, stmt_start))
            i += 1
            stmt_start = i
            continue
        if c == "}":
            if stack:
                kind, nm, start = stack.pop()
                j = i + 1
                while j < n and text[j] in " \t\n":
                    j += 1
                if kind == "other" and j < n and text[j] in ";,":
                    # `T name{...};` or `T name = [...]{...};`: one statement with its braces
                    stmt_start = start
                    i += 1
                    continue
            i += 1
            stmt_start = i
            continue
        if c == ";":
            stmt = text[stmt_start:i]
            flat = " ".join(stmt.split())
            if flat and not flat.startswith(("for ", "for(", "if ", "if(", "while")):
                emit(re.sub(r"\{.*\}", "{}", flat, flags=re.S), stmt_start + len(stmt) - len(stmt.lstrip()))
            i += 1
            stmt_start = i
            continue
        if c == ":" and text[i + 1:i + 2] != ":" and text[i - 1:i] != ":":
            flat = " ".join(text[stmt_start:i].split())
            if flat in ("public", "private", "protected") or flat.startswith("case ") or flat == "default":
                stmt_start = i + 1
        i += 1
    return found


def classify(items, root):
    defined = {}
    for it in items:
        if it["scope"] == "member" and it["owner"]:
            defined.setdefault(it["file"], set()).add(it["owner"])
    for it in items:
        t = it["type"]
        it["kind"] = "state"
        if t == "&":
            it["kind"] = "alias"
        elif re.match(r"(std::)?function\s*<", t):
            it["kind"] = "seam"
        else:
            m = re.match(r"^(?:Ref<\s*(\w+)\s*>|std::unique_ptr<\s*(\w+)\s*>|(\w+)\s*\*)$", t)
            pointee = m and next(g for g in m.groups() if g)
            if pointee and it["scope"] == "member" and pointee == it["owner"]:
                it["kind"] = "singleton"
        it["rel"] = os.path.relpath(it["file"], root)


# Calls that put a file-local static back: the store binding and the debug log's sink.
RESET_CALLS = r"\bSave::bind\s*\(\s*nullptr\s*\)|\bsetDebugLogSink\s*\(\s*\w*(previous|saved|old|prior)\w*\s*\)"


def resets(items, root):
    members = {}
    aliases = {}
    for it in items:
        if it["scope"] != "member" or not it["owner"]:
            continue
        q = it["owner"] + "::" + it["name"]
        if it["kind"] == "alias":
            aliases[q] = it["init"]
        else:
            members[q] = it["init"]
    for q, init in definitions.items():
        if q in members and not members[q]:
            members[q] = init
    for q, target in aliases.items():
        if target in members:
            members[q] = members[target]
    lines = []
    fresh_words = r"(nullptr|\{\}|\w*(previous|saved|old|prior)\w*|\w+_|Ref<\w+>\(\)|\w+\(\))"
    for dirpath, _, files in os.walk(os.path.join(root, "tests")):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, f)
            depth, fixture_until = 0, None
            for no, raw in enumerate(strip(open(path, encoding="utf-8").read()).split("\n"), 1):
                if fixture_until is None and re.search(r"\b(SetUp|TearDown)\s*\(\s*\)[^;{]*\{|~\w+\s*\(\s*\)\s*\{", raw):
                    fixture_until = depth
                depth += raw.count("{") - raw.count("}")
                in_fixture = fixture_until is not None
                if fixture_until is not None and depth <= fixture_until:
                    fixture_until = None
                hit = False
                for q, init in members.items():
                    qe = re.escape(q)
                    if not re.search(r"\b" + qe + r"\b", raw):
                        continue
                    fresh = fresh_words + ("|" + re.escape(init) if init else "")
                    if (re.search(r"\b" + qe + r"\s*=\s*(" + r"\w+::\w+\s*=\s*)*(" + fresh + r")\s*;", raw)
                            or re.search(r"\b" + qe + r"\s*\.\s*(clear|reset)\s*\(\s*\)", raw)
                            or re.search(r"\b\w*(previous|saved|old|prior)\w*\s*=\s*" + qe + r"\s*;", raw)):
                        hit = True
                        break
                if not hit and re.search(RESET_CALLS, raw):
                    hit = True
                if hit:
                    lines.append((os.path.relpath(path, root), no, " ".join(raw.split()), in_fixture))
    return lines


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", ".."))
    items = []
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                items.extend(scan(os.path.join(dirpath, f)))
    classify(items, root)
    items.sort(key=lambda it: (it["rel"], it["line"]))
    reset_lines = resets(items, root)
    state = [it for it in items if it["kind"] != "alias"]
    if "--list" in sys.argv:
        for it in state:
            who = (it["owner"] + "::" if it["owner"] else "") + it["name"]
            print(f"{it['kind']:9} {it['scope']:9} {it['rel']}:{it['line']}  {who}  [{it['type']}]")
        for rel, no, text, in_fixture in reset_lines:
            print(f"reset     {rel}:{no}  {'fixture' if in_fixture else 'body   '}  {text}")
    print("mutable statics:", len(state))
    print("  of which seams (std::function):", sum(it["kind"] == "seam" for it in state))
    singletons = [it for it in state if it["kind"] == "singleton"]
    refs = sum(it["type"].startswith("Ref<") for it in singletons)
    print("  of which singletons:", len(singletons), f"({refs} Ref, {len(singletons) - refs} raw or owning pointers)")
    owner = os.path.join(root, "src", "app", "game_statics.cpp")
    if os.path.exists(owner):
        listed = set(re.findall(r"\b(\w+::\w+)\b", strip(open(owner, encoding="utf-8").read())))
        owned = [it for it in state if it["owner"] and it["owner"] + "::" + it["name"] in listed]
        print("  of which put back by GameStatics (src/app/game_statics.cpp):", len(owned))
    print("test reset lines:", len(reset_lines), "in", len({r for r, _, _, _ in reset_lines}), "files")
    fixture = [r for r in reset_lines if r[3]]
    print("  of which in fixtures' SetUp/TearDown and destructors:", len(fixture), "in",
          len({r for r, _, _, _ in fixture}), "files")
    print("  of which in test bodies (a case's own set-up, or a test of the reset itself):",
          len(reset_lines) - len(fixture))


if __name__ == "__main__":
    main()
