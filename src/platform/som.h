#ifndef SOM_H
#define SOM_H

// The effects, each a WAV file in Arquivos/Sons played through the
// library's mixer. Nothing here runs unless the sound is asked for.
enum class Efeito {
    CURSOR,   // the menu's cursor moves
    ESCOLHA,  // a choice in the menu
    BATIDA,   // a boat blocked by the other
    GIRO,     // a boat turns
    CONTAGEM, // a step of the race's count-down
    LARGADA,  // the race starts
    PORTAO1,  // a gate taken by player 1
    PORTAO2,  // and by player 2
    CHEGADA,  // the finish
};
constexpr int total_de_efeitos = 9;

// Starts the library's sound with its own choice of device and loads the
// effects, at volume 0 to 100. No device, a busy one or a refused start is
// one line on stderr and a silent game; so is a missing or damaged effect,
// for that effect alone. The library's own messages never reach stderr.
// Returns whether a device plays.
bool iniciar_som(int volume);
// Stops the sound and releases the effects; nothing when it never started.
void parar_som();
// Plays an effect, if the sound runs and the effect was loaded.
void tocar(Efeito e);

#endif
