#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts Kodrel's web page together: kodrel.html, one self-contained file, and site/, the same
page as an installable web app.

Everything the page takes from the form comes from form_table's JSON, which compiled code
writes: the controls' markup, and their wide layout as the table's tool wrote it in CSS, from
the page's narrow-screen width on; each control carries its name in the window as its id, its
captions, tool tip, key and the form's number of its command; the checked option, the source box and the
focused box are the form's start state; the window's own keys (Enter), but for closing the
window, which a page cannot do to its browser tab; the C interface's numbers (the view script's
KODREL); the texts of the option group and the manifest. The style, the view script and the
engine (Emscripten's script with its WebAssembly in base64) are inlined, and the page's
Content-Security-Policy allows exactly these by their SHA-256 hashes.
The notices name what the engine's link took (its --trace output), with the licence texts of
Emscripten's source package. The notices and Debian's versions are those of the release tools
(packaging/kodrel_release, on PYTHONPATH).
"""
import argparse
import base64
import hashlib
import html
import json
import os
import re
import shutil

from kodrel_release.debian import upstream_version
from kodrel_release.notices import notices_text

# What each of Emscripten's libraries is, by the name of its archive in the link's trace: the
# component's id and name, and the folder of its licence text among the licence files.
EMSCRIPTEN_LIBRARIES = {
    "libc++": ("libc++", "libc++ (LLVM's C++ standard library)", "libcxx"),
    "libc++abi": ("libc++abi", "libc++abi (LLVM's C++ run-time support)", "libcxxabi"),
    "libcompiler_rt": ("compiler-rt", "compiler-rt (LLVM's compiler run-time)", "compiler-rt"),
    "libc": ("musl", "musl libc", "musl"),
}
EMSCRIPTEN_OWN = ("libemmalloc", "libstubs", "libstandalonewasm")


def attributes(pairs):
    return "".join(f' {name}="{html.escape(value, quote=True)}"' for name, value in pairs
                   if value is not None)


def list_markup(control, start):
    """A drop-down list: its key puts the focus in it, and choosing an entry runs its command with
    the entry's position."""
    options = "".join(f'<option value="{i}"{" selected" if i == start["characterSet"] else ""}>'
                      f'{html.escape(entry)}</option>' for i, entry in enumerate(control["entries"]))
    return (f'<select{attributes([("id", control["name"]), ("class", "list"), ("aria-label", control["accessibleName"]), ("title", control["toolTip"]), ("aria-keyshortcuts", control["key"]), ("data-key", control["key"]), ("data-command", str(control["formCommand"])), ("data-focus", str(control["focus"])), ("data-place", control["name"])])}>'
            f'{options}</select>')


def box_markup(control, start):
    caption = control["accessibleName"]
    # Each box's caption is for assistive technology: on the screen the mask box's frame and
    # each value box's option, beside it or above it, name the box.
    box = (f'<input{attributes([("id", control["name"]), ("type", "text"), ("data-box", str(control["box"])), ("data-focus", str(control["focus"])), ("title", control["toolTip"]), ("autocomplete", "off"), ("autocapitalize", "off"), ("autocorrect", "off"), ("spellcheck", "false")])}'
           f'{" autofocus" if control["name"] == start["focus"] else ""}'
           f'{attributes([("class", "value-box source" if control["index"] == start["source"] else "value-box")]) if control["kind"] == "valueBox" else ""}>')
    return (f'<label class="box-label" data-place="{control["name"]}">'
            f'<span class="box-caption visually-hidden">{html.escape(caption)}</span>{box}</label>')


def option_markup(control, start):
    checked = " checked" if control["index"] == start["source"] else ""
    return (f'<label class="option" data-place="{control["name"]}">'
            f'<input type="radio" name="source" id="{control["name"]}" value="{control["index"]}"{checked}>'
            f'{html.escape(control["caption"])}</label>')


def button_markup(control):
    return (f'<button{attributes([("id", control["name"]), ("type", "button"), ("class", "label-button"), ("tabindex", "-1"), ("title", control["toolTip"]), ("aria-keyshortcuts", control["key"]), ("data-key", control["key"]), ("data-command", str(control["formCommand"])), ("data-index", str(control["index"])), ("data-place", control["name"])])}>'
            f'{html.escape(control["caption"])}</button>')


def screen_order(controls, tops):
    """`controls` in the order a reader meets them on the screen: by the top of their first
    row, then from left to right."""
    return sorted(controls, key=lambda c: (tops[c["name"]], c["place"]["left"]))


def controls_markup(table):
    """The window's controls in document order: the value boxes and the option group in the
    window's tab order (the first box, the group as one stop, the three other boxes), then the
    others as they stand on the screen, the frame's controls inside it."""
    controls = table["controls"]
    start = table["start"]
    children = {}
    for c in controls:
        children.setdefault(c["parent"], []).append(c)

    def first_row_top(c):
        if c["kind"] == "frame":
            return c["place"]["top"] + min(k["place"]["top"] for k in children[c["name"]])
        return c["place"]["top"]

    tops = {c["name"]: first_row_top(c) for c in controls}
    boxes = [c for c in controls if c["kind"] == "valueBox"]
    options = [c for c in controls if c["kind"] == "option"]
    rest = [c for c in children[""] if c["kind"] not in ("valueBox", "option")]

    parts = [box_markup(boxes[0], start),
             f'<div class="options" role="radiogroup" aria-label="{html.escape(table["optionGroupName"], quote=True)}">'
             + "".join(option_markup(o, start) for o in options) + "</div>"]
    parts += [box_markup(b, start) for b in boxes[1:]]
    # The bottom row (Convertir, the list of character sets, About: every control beside the
    # lowest one) stays one row in the narrow layout, from left to right.
    bottom = max(c["place"]["top"] for c in rest)
    commands = []
    for c in screen_order(rest, tops):
        if c["kind"] == "frame":
            inner = "".join(box_markup(k, start) if k["kind"] == "maskBox" else button_markup(k)
                            for k in screen_order(children[c["name"]], tops))
            parts.append(f'<div class="frame" role="group" id="{c["name"]}" aria-labelledby="{c["name"]}-caption" data-place="{c["name"]}">'
                         f'<span class="frame-caption" id="{c["name"]}-caption">{html.escape(c["caption"])}</span>{inner}</div>')
        elif c["place"]["top"] + c["place"]["height"] > bottom:
            commands.append(c)
        else:
            parts.append(button_markup(c))
    parts.append('<div class="command-row">' + "".join(
        list_markup(c, start) if c["kind"] == "list" else button_markup(c)
        for c in sorted(commands, key=lambda c: c["place"]["left"])) + "</div>")
    return "\n".join(parts)


def wide_layout(table):
    """The window's layout in CSS, for screens wide enough: the form's size and each control's
    place as the form's table tool wrote them (the anchors' growth included), set as they are."""
    form = table["page"]["wide"]
    rules = [f"@media (min-width: {table['page']['narrowBelow']}px) {{",
             "  #frmMain { position: relative; box-sizing: content-box; "
             "container-type: inline-size; "
             f"width: clamp({form['minWidth']}, 100% - 2 * var(--form-border), {form['maxWidth']}); "
             f"height: {form['height']}; margin-top: 5vh; }}",
             "  [data-place] { position: absolute; margin: 0; }",
             "  .box-label .value-box, .box-label #txtMasque { height: 100%; }",
             "  .command-row { display: contents; }",
             "  .frame-caption { position: absolute; left: 8px; top: -0.6em; line-height: 1.2; }"]
    for c in table["controls"]:
        p = c["wide"]
        rules.append(f'  [data-place="{c["name"]}"] {{ left: {p["left"]}; top: {p["top"]}; '
                     f'width: {p["width"]}; height: {p["height"]}; }}')
    rules.append("}")
    return "\n".join(rules) + "\n"


def narrow_layout(table):
    """The one-column layout's rows, from the table: each notation's option in the row just
    above its box; the option group spans those rows, and the other controls follow."""
    options = {c["index"]: c for c in table["controls"] if c["kind"] == "option"}
    boxes = {c["index"]: c for c in table["controls"] if c["kind"] == "valueBox"}
    rules = [f"@media (max-width: {table['page']['narrowBelow'] - 0.02:g}px) {{",
             f"  .options {{ grid-row: 1 / span {2 * len(options)}; grid-column: 1; }}"]
    for row, notation in enumerate(sorted(options)):
        rules.append(f'  [data-place="{options[notation]["name"]}"] {{ grid-row: {2 * row + 1}; }}')
        rules.append(f'  [data-place="{boxes[notation]["name"]}"] {{ grid-row: {2 * row + 2}; '
                     "grid-column: 1; }")
    rules.append("}")
    return "\n".join(rules) + "\n"


def form_script(table):
    """What the view script takes from the form: the C interface's numbers as KODREL, and the
    window's keys that the page runs as WINDOW_KEYS, those of a form command. Closing the window
    is left out: a page cannot close its browser tab."""
    keys = [{"key": k["key"], "command": k["formCommand"], "index": k["index"]}
            for k in table["keys"] if k["formCommand"] >= 0]
    return (f"const KODREL = Object.freeze({json.dumps(table['constants'])});\n"
            f"const WINDOW_KEYS = {json.dumps(keys)};\n")


def engine_notices(trace, licences, emscripten_version, files):
    """The components inside the page's engine, held by `files`: Emscripten's own run-time,
    and each library the link took members from."""
    archives = set()
    with open(trace, encoding="utf-8") as f:
        for line in f:
            match = re.search(r"(^|/)lib([^/()]*)\.a\(", line)
            if not match:
                continue
            if "/sysroot/" in line:
                # Without the variant: libc-optz is musl, libc++-noexcept libc++.
                archives.add(re.sub(r"(-optz|-except|-noexcept|-debug|-mt)+$", "",
                                    "lib" + match.group(2)))
            elif not match.group(2).startswith("kodrel_"):
                raise SystemExit(f"assemble_page: the engine's link took {line.strip()}, "
                                 "which is neither Kodrel's nor Emscripten's")
    source = f"Debian source package emscripten {emscripten_version}"

    def component(component_id, name, version, licence, label):
        return {"id": component_id, "name": name, "version": version, "license": licence,
                "files": files, "source": source,
                "licence_files": [(label, os.path.join(licences, *label.split("/")))]}

    components = [component("emscripten", "Emscripten run-time",
                            upstream_version(emscripten_version), "MIT OR NCSA", "LICENSE")]
    for archive in sorted(archives - set(EMSCRIPTEN_OWN)):
        if archive not in EMSCRIPTEN_LIBRARIES:
            raise SystemExit(f"assemble_page: the engine's link took {archive}, which the notices "
                             "do not know: name it in EMSCRIPTEN_LIBRARIES")
        component_id, name, folder = EMSCRIPTEN_LIBRARIES[archive]
        if folder == "musl":
            with open(os.path.join(licences, "musl", "VERSION"), encoding="utf-8") as f:
                version = f.read().strip()
            components.append(component(component_id, name, version, "MIT", "musl/COPYRIGHT"))
        else:
            components.append(component(component_id, name, "13.0.0 (Emscripten's fork)",
                                        "Apache-2.0 WITH LLVM-exception OR NCSA",
                                        f"{folder}/LICENSE.TXT"))
    return components


def sha256_source(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def page(template, title, controls, style, script, licences, head, policy_extra):
    policy = (f"default-src 'none'; script-src {sha256_source(script)} 'wasm-unsafe-eval'; "
              f"style-src {sha256_source(style)}{policy_extra}")
    for mark, value in (("@POLICY@", policy), ("@TITLE@", title), ("@HEAD@", head),
                        ("@CONTROLS@", controls), ("@LICENCES@", licences)):
        template = template.replace(mark, value)
    # Style and script last: their texts are not searched for marks.
    before, after = template.split("@STYLE@")
    before_script, after_script = after.split("@SCRIPT@")
    return before + style + before_script + script + after_script


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "table", "engine", "trace", "licence", "licences",
                   "emscripten-version", "version", "page", "site"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--icons", nargs="+", required=True)
    args = parser.parse_args()

    def read(*path):
        with open(os.path.join(*path), encoding="utf-8") as f:
            return f.read()

    with open(args.table, encoding="utf-8") as f:
        table = json.load(f)
    title = table["title"]
    controls = controls_markup(table)
    narrow = table["page"]["narrowBelow"] - 0.02
    style = (read(args.source, "kodrel.css").replace("@NARROW_MAX@", f"{narrow:g}px") +
             narrow_layout(table) + wide_layout(table))
    engine_js = read(args.engine)
    with open(os.path.splitext(args.engine)[0] + ".wasm", "rb") as f:
        wasm = base64.b64encode(f.read()).decode("ascii")
    view = "\n".join([form_script(table)] +
                     [read(args.source, name) for name in ("keys.js", "texts.js", "view.js")])

    def script(extra):
        return (engine_js + "\n(function () {\n" + view + extra +
                f"\nstartKodrel(createKodrelEngine, '{wasm}', document);\n}})();\n")

    components = engine_notices(args.trace, args.licences, args.emscripten_version,
                                ["kodrel.html", "index.html"])
    notices = notices_text(f"Kodrel {args.version} in the browser", components)
    licence = read(args.licence)
    inline_licences = html.escape(licence + "\n" + notices.decode("utf-8"), quote=False)
    if "</script" in inline_licences.lower():
        raise SystemExit("assemble_page: a licence text holds </script")
    template = read(args.source, "page.html.in")

    single = page(template, title, controls, style, script(""), inline_licences, "", "")
    with open(args.page, "w", encoding="utf-8", newline="\n") as f:
        f.write(single)

    # The site: the same page, with a manifest, icons and a service worker, all from 'self'.
    site = args.site
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(os.path.join(site, "icons"))
    icons = []
    for icon in args.icons:
        name = os.path.basename(icon)
        shutil.copyfile(icon, os.path.join(site, "icons", name))
        size = re.search(r"(\d+)\.png$", name).group(1)
        icons.append({"src": f"icons/{name}", "sizes": f"{size}x{size}", "type": "image/png"})
    manifest = {"name": title, "short_name": title, "lang": "fr", "dir": "ltr",
                "description": table["summary"],
                "start_url": "./", "scope": "./", "display": "standalone",
                "background_color": "#f0f0f0", "theme_color": "#1f5fbf", "icons": icons}
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, ensure_ascii=False)
        f.write("\n")
    head = (f'<link rel="manifest" href="manifest.webmanifest">\n'
            f'<link rel="icon" href="{icons[0]["src"]}" sizes="{icons[0]["sizes"]}">\n')
    register = ("\nif ('serviceWorker' in navigator) {\n"
                "  navigator.serviceWorker.register('sw.js').catch(() => {});\n}\n")
    index = page(template, title, controls, style, script(register), inline_licences, head,
                 "; img-src 'self'; manifest-src 'self'; worker-src 'self'; connect-src 'self'")
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8", newline="\n") as f:
        f.write(index)
    shutil.copyfile(args.licence, os.path.join(site, "LICENSE"))
    with open(os.path.join(site, "THIRD-PARTY-NOTICES.txt"), "wb") as f:
        f.write(notices)

    # The worker caches every file of the site; its cache is named after their contents.
    files = sorted(os.path.relpath(os.path.join(folder, name), site)
                   for folder, _, names in os.walk(site) for name in names)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    worker = read(args.source, "sw.js.in")
    worker = worker.replace("@CACHE@", "kodrel-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8", newline="\n") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
