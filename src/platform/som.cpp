#include "platform/som.h"

#include <allegro.h>
#include "platform/sistema.h"

#include <cstdio>
#include <string>

#include "platform/wav.h"

namespace {

constexpr const char* arquivos[total_de_efeitos] = {
    "Arquivos//Sons//cursor.wav",   "Arquivos//Sons//escolha.wav",  "Arquivos//Sons//batida.wav",
    "Arquivos//Sons//giro.wav",     "Arquivos//Sons//contagem.wav", "Arquivos//Sons//largada.wav",
    "Arquivos//Sons//portao1.wav",  "Arquivos//Sons//portao2.wav",  "Arquivos//Sons//chegada.wav",
};

bool ligado = false;
int volume_da_mesa = 0; // the mixer's 0 to 255
SAMPLE* amostras[total_de_efeitos] = {};

// The sound libraries below ours print their own complaints on stderr while
// a device is opened or closed; the player gets our one line instead.
class StderrCalado {
public:
    StderrCalado()
    {
        std::fflush(stderr);
        salvo = dup(2);
        const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (salvo >= 0 && nulo >= 0)
            dup2(nulo, 2);
        if (nulo >= 0)
            close(nulo);
    }
    ~StderrCalado()
    {
        std::fflush(stderr);
        if (salvo >= 0) {
            dup2(salvo, 2);
            close(salvo);
        }
    }

private:
    int salvo = -1;
};

void dizer(const std::string& texto) { std::fprintf(stderr, "barcos: %s\n", texto.c_str()); }

} // namespace

bool iniciar_som(int volume)
{
    if (ligado)
        return true;
    bool tocando;
    {
        StderrCalado calado;
        // Autodetection that finds no device settles on the silent driver
        // without an error: that is no device too.
        tocando = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0 && digi_card != DIGI_NONE;
        if (!tocando)
            remove_sound();
    }
    if (!tocando) {
        const std::string porque = allegro_error[0] ? allegro_error : "no sound device";
        dizer("no sound (" + porque + "); the game plays silent");
        return false;
    }
    ligado = true;
    volume_da_mesa = (volume * 255 + 50) / 100;
    for (int i = 0; i < total_de_efeitos; ++i)
        amostras[i] = carregar_wav(arquivos[i]);
    return true;
}

void parar_som()
{
    if (!ligado)
        return;
    {
        StderrCalado calado;
        remove_sound();
    }
    for (SAMPLE*& s : amostras) {
        if (s)
            destroy_sample(s);
        s = nullptr;
    }
    ligado = false;
}

void tocar(Efeito e)
{
    if (SAMPLE* s = ligado ? amostras[static_cast<int>(e)] : nullptr)
        play_sample(s, volume_da_mesa, 128, 1000, 0);
}
