#include "platform/controles.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

// The library's Linux driver opens /dev/input/js0, js1... once, when it is
// installed, and stops at the first one that is not there. A pad pulled out
// afterwards keeps its last state in joy[] for good (its reads end and the
// driver ignores that), and a pad plugged in later is never opened. So the
// driver is installed again, with the devices that are there now, whenever
// that set changes: a device in use that is gone or replaced is noticed in
// the pass it happens, a new one by the look around every second. The
// library's configuration names the devices, so that pad n is always
// /dev/input/js<n> whatever is missing before it; a new reader of a device
// gets its current state from the kernel at once, so nothing held is lost.

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto intervalo_de_busca = std::chrono::seconds(1);
// Opened in place of a joystick after the last pad: no such file, ever, so
// the driver stops there.
const char* const nenhum_dispositivo = "/dev/null/nenhum";

// One /dev/input/jsN as last seen: a new device in the same place is
// another file.
struct Dispositivo {
    bool presente = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const Dispositivo&) const = default;
};

bool iniciado = false;
bool instalado = false;
int limiar = 0;  // a stick's position past this, either side, is a direction
Dispositivo em_uso[max_controles];
int controle_da_entrada[MAX_JOYSTICKS];  // the library's joystick i is pad n
int entradas = 0;
EstadoControle estados[max_controles];
Clock::time_point proxima_busca;

// Written into a buffer: examinar runs every pass, with no allocation.
struct Caminho {
    char texto[32];
    explicit Caminho(int n) { std::snprintf(texto, sizeof texto, "/dev/input/js%d", n); }
};

// Every pass for the devices in use, so only the one call that tells a
// device gone or replaced; the look around also asks whether it can be read.
Dispositivo examinar(int n, bool legivel = false)
{
    Caminho c(n);
    struct stat st {};
    if (stat(c.texto, &st) != 0 || (legivel && access(c.texto, R_OK) != 0))
        return {};
    return {true, st.st_dev, st.st_ino};
}

void instalar(const Dispositivo (&achados)[max_controles])
{
    remove_joystick();
    instalado = false;
    entradas = 0;
    std::string config = "[joystick]\n";
    for (int n = 0; n < max_controles; ++n) {
        em_uso[n] = achados[n];
        if (achados[n].presente && entradas < MAX_JOYSTICKS) {
            config += "joystick_device_" + std::to_string(entradas) + " = " + Caminho(n).texto + "\n";
            controle_da_entrada[entradas++] = n;
        }
    }
    if (entradas == 0)
        return;
    if (entradas < MAX_JOYSTICKS)
        config += "joystick_device_" + std::to_string(entradas) + " = " + nenhum_dispositivo + "\n";
    // An override, not the configuration itself: nothing of it is written
    // back to the player's file, and the rest of the player's joystick
    // settings still count.
    override_config_data(config.c_str(), static_cast<int>(config.size()));
    instalado = install_joystick(JOY_TYPE_AUTODETECT) == 0;
    override_config_data(nullptr, 0);
}

// Directions of one of the library's sticks: by position against the dead
// zone when it is analogue, by the driver's own flags when it is digital.
void somar_direcoes(const JOYSTICK_STICK_INFO& stick, EstadoControle& e)
{
    bool analogico = stick.flags & JOYFLAG_ANALOGUE;
    auto menos = [&](const JOYSTICK_AXIS_INFO& a) { return analogico ? a.pos < -limiar : a.d1 != 0; };
    auto mais = [&](const JOYSTICK_AXIS_INFO& a) { return analogico ? a.pos > limiar : a.d2 != 0; };
    if (stick.num_axis >= 1) {
        e.esquerda = e.esquerda || menos(stick.axis[0]);
        e.direita = e.direita || mais(stick.axis[0]);
    }
    if (stick.num_axis >= 2) {
        e.cima = e.cima || menos(stick.axis[1]);
        e.baixo = e.baixo || mais(stick.axis[1]);
    }
}

// What steers: the first stick, and the last one when it has two axes and
// is not the first. The driver pairs a pad's axes in the kernel's order,
// where the directional pad (the hat) comes last; the pairs between hold
// the second stick and the triggers, and a trigger at rest reads as full
// travel one way, which would steer with no hand on the pad.
EstadoControle ler(const JOYSTICK_INFO& j)
{
    EstadoControle e;
    if (j.num_sticks >= 1)
        somar_direcoes(j.stick[0], e);
    int ultimo = j.num_sticks - 1;
    if (ultimo >= 1 && ultimo < MAX_JOYSTICK_STICKS && j.stick[ultimo].num_axis >= 2)
        somar_direcoes(j.stick[ultimo], e);
    e.botao1 = j.num_buttons >= 1 && j.button[0].b;
    e.botao2 = j.num_buttons >= 2 && j.button[1].b;
    e.botao3 = j.num_buttons >= 3 && j.button[2].b;
    return e;
}

} // namespace

void iniciar_controles(int zona_morta, bool dizer_se_nenhum)
{
    if (iniciado)
        parar_controles();
    if (zona_morta < 0)
        zona_morta = 0;
    if (zona_morta > 90)
        zona_morta = 90;
    limiar = zona_morta * 128 / 100;
    Dispositivo achados[max_controles];
    for (int n = 0; n < max_controles; ++n)
        achados[n] = examinar(n, true);
    instalar(achados);
    proxima_busca = Clock::now() + intervalo_de_busca;
    iniciado = true;
    // Once, as the pads are started: the player who asked for them may not
    // know that none is there.
    if (entradas == 0 && dizer_se_nenhum)
        std::fprintf(stderr, "barcos: no gamepad found (/dev/input/js0 to js%d); one plugged in "
                             "while the game runs is used within a second or two\n",
                     max_controles - 1);
}

void ler_controles()
{
    if (!iniciado)
        return;
    bool trocou = false;
    for (int n = 0; n < max_controles && !trocou; ++n)
        trocou = em_uso[n].presente && !(examinar(n) == em_uso[n]);
    Clock::time_point agora = Clock::now();
    if (trocou || agora >= proxima_busca) {
        proxima_busca = agora + intervalo_de_busca;
        Dispositivo achados[max_controles];
        for (int n = 0; n < max_controles; ++n) {
            achados[n] = examinar(n, true);
            trocou = trocou || !(achados[n] == em_uso[n]);
        }
        if (trocou)
            instalar(achados);
    }
    for (EstadoControle& e : estados)
        e = {};
    if (!instalado)
        return;
    poll_joystick();
    for (int i = 0; i < entradas && i < num_joysticks; ++i)
        estados[controle_da_entrada[i]] = ler(joy[i]);
}

EstadoControle controle(int n)
{
    if (!iniciado || n < 0 || n >= max_controles)
        return {};
    return estados[n];
}

void parar_controles()
{
    if (!iniciado)
        return;
    remove_joystick();
    iniciado = false;
    instalado = false;
    entradas = 0;
    for (int n = 0; n < max_controles; ++n) {
        em_uso[n] = {};
        estados[n] = {};
    }
}
