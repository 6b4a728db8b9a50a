#!/usr/bin/env python3
"""Plants a type's name in two files of a copy of src/ and checks that the
names script refuses the clash, naming both places, and lets by the names
that cannot clash (one in an anonymous namespace, one nested in a named
namespace).

    names_planted_test.py NAMES SRC
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

# (what it shows, [(file, text appended)], the fault's words or None)
PLANTS = [
    ("two rooms' types of one name", [("net/pacote.h", "enum class Leitura { A };"),
                                      ("settings/ajustes.cpp", "struct Leitura { int a; };")],
     "Leitura is defined in net/pacote.h:"),
    ("an alias clashes as a type does", [("sound/eventos.h", "using Tipo = int;"),
                                          ("race_rules/caixa.h", "struct Tipo {};")],
     "Tipo is defined in"),
    ("a type in an anonymous namespace is the file's own",
     [("net/pacote.cpp", "namespace {\nstruct Leitura {};\n} // namespace"),
      ("settings/ajustes.cpp", "namespace {\nstruct Leitura {};\n} // namespace")], None),
    ("named namespaces keep their names apart",
     [("sound/eventos.h", "namespace som {\nstruct Quadro {};\n} // namespace som"),
      ("words/controles_na_tela.h", "namespace palavras {\nstruct Quadro {};\n} // namespace palavras")], None),
]


def main():
    names, src = sys.argv[1], pathlib.Path(sys.argv[2])
    failed = 0
    clean = subprocess.run([sys.executable, names, str(src)], capture_output=True, text=True)
    if clean.returncode != 0:
        print("src/ itself fails:\n" + clean.stdout)
        failed += 1
    for what, plants, words in PLANTS:
        with tempfile.TemporaryDirectory() as tmp:
            copy = pathlib.Path(tmp) / "src"
            shutil.copytree(src, copy)
            for name, text in plants:
                f = copy / name
                f.write_text(f.read_text() + "\n" + text + "\n")
            r = subprocess.run([sys.executable, names, str(copy)], capture_output=True, text=True)
            ok = (r.returncode == 0) if words is None else (r.returncode != 0 and words in r.stdout)
            if not ok:
                failed += 1
                print(f"{what}: status {r.returncode}, wanted {'0' if words is None else words!r} in:\n{r.stdout}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
