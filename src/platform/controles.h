#ifndef CONTROLES_H
#define CONTROLES_H

// The gamepads, through the library's joystick driver. Nothing here runs
// unless the player asked for pads: without that the joystick is never
// installed and no call below touches the library.

// What one pad says in a pass: its directions, each past the dead zone,
// and its first two buttons. The directions come from the pad's first stick
// and from its directional pad (the last pair of axes, where the kernel puts
// it); the axes between, a second stick and the triggers, do not steer.
struct EstadoControle {
    bool cima = false;
    bool baixo = false;
    bool direita = false;
    bool esquerda = false;
    bool botao1 = false;
    bool botao2 = false;
    bool botao3 = false; // where the pad has one: the race's pause
};

// How many pads are read at most.
constexpr int max_controles = 8;

// Installs the library's joystick driver. `zona_morta` is the share of a
// stick's travel, in percent (0 to 90; outside it, the nearest end), that
// counts as no direction: a direction is a position past it. With no pad
// plugged in this still succeeds, and says so once on stderr (when
// `dizer_se_nenhum`: pads asked for by name): pads plugged
// in later are found. Pad n is
// /dev/input/js<n>. Needs the library started with a real system driver
// (the joystick drivers come with it), not SYSTEM_NONE.
void iniciar_controles(int zona_morta, bool dizer_se_nenhum = true);
// Once a pass, before the pass reads any input: polls the pads, and every
// second or so looks for pads plugged in. A pad pulled out reads all false
// from the next pass on.
void ler_controles();
// Pad n (0 for the first) as the last ler_controles left it; all false for
// a pad that is not there, or when the pads were never started.
EstadoControle controle(int n);
// Removes the joystick driver; nothing again until iniciar_controles.
void parar_controles();

#endif
