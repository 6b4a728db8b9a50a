#!/usr/bin/env python3
"""Plants one include at a time in a copy of src/ and checks that the arrows
script refuses each arrow back up, naming it, and lets the harmless ones by.

    planted_test.py ARROWS SRC
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

# (what it shows, file of src, include planted in it, the fault's words or
# None when the tree must still pass)
PLANTS = [
    ("a game class uses the sessions", "Jogo.cpp", "sessions/gravador.h",
     "Jogo (game) includes sessions/gravador (sessions)"),
    ("the platform uses the settings", "platform/espera.cpp", "settings/opcoes.h",
     "platform/espera (platform) includes settings/opcoes (settings)"),
    ("the platform uses the loop", "platform/imagens.h", "loop/status.h",
     "platform/imagens (platform) includes loop/status (loop)"),
    ("the platform uses a game class", "platform/aviso.cpp", "Jogo.h",
     "platform/aviso (platform) includes Jogo (game)"),
    ("the input uses a game class", "input/fonte.h", "Personagem.h",
     "input/fonte (input) includes Personagem (game)"),
    ("the loop uses the sessions", "loop/ritmo.cpp", "sessions/leitor.h",
     "loop/ritmo (loop) includes sessions/leitor (sessions)"),
    ("two modules of one room include each other", "settings/teclas.cpp", "settings/ajustes.h",
     "settings/ajustes and settings/teclas include each other"),
    ("a known arrow does not hide a new one", "Menu.cpp", "sessions/reprodutor.h",
     "Menu (game) includes sessions/reprodutor (sessions)"),
    ("a path relative to the file", "platform/tela.h", "../settings/ajustes.h",
     "platform/tela (platform) includes settings/ajustes (settings)"),
    ("a room missing from the table", "nowhere/portas.cpp", "Jogo.h",
     "the room nowhere is not in the table of arrows"),
    ("the race's rules know no game class", "race_rules/regata.cpp", "Personagem.h",
     "race_rules/regata (race_rules) includes Personagem (game)"),
    ("the step knows no loop around it", "state/passo.cpp", "loop/passadas.h",
     "state/passo (state) includes loop/passadas (loop)"),
    ("the game knows no race's screen", "Menu.cpp", "race_screen/tela_da_regata.h",
     "Menu (game) includes race_screen/tela_da_regata (race_screen)"),
    ("a class named by a declaration alone is an arrow too", "loop/ritmo.h", "class Jogo;",
     "loop/ritmo (loop) includes Jogo (game)"),
    ("a class of its own module may be declared", "Jogo.h", "class Jogo;", None),
    ("main may use anything", "main.cpp", "sessions/leitor.h", None),
    ("a game class may use the loop", "Cenario.cpp", "input/saida.h", None),
    ("an include outside src is none of its business", "Cenario.cpp", "gtest/gtest.h", None),
]


def run(arrows, src):
    r = subprocess.run([sys.executable, arrows, str(src)], capture_output=True, text=True)
    return r.returncode, r.stderr


def main():
    arrows, src = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []
    code, err = run(arrows, src)
    if code != 0:
        failures.append(f"the tree itself is refused:\n{err}")
    for what, name, include, fault in PLANTS:
        with tempfile.TemporaryDirectory() as d:
            copy = pathlib.Path(d) / "src"
            shutil.copytree(src, copy)
            target = copy / name
            target.parent.mkdir(parents=True, exist_ok=True)
            old = target.read_text() if target.exists() else ""
            # A declaration is planted as it is, a header as its include.
            line = include if include.endswith(";") else f'#include "{include}"'
            target.write_text(line + "\n" + old)
            code, err = run(arrows, copy)
        if fault is None and code != 0:
            failures.append(f"{what}: refused:\n{err}")
        elif fault is not None and (code != 1 or fault not in err):
            failures.append(f"{what}: status {code}, wanted 1 and \"{fault}\" in:\n{err}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
