// Writes the packet target's starting corpus: a receiver a few passes in,
// then one packet of each form the game sends, as the target reads them.
#include <cstdio>
#include <string>

#include "net/pacote.h"

// The directory must exist already, as fopen makes none; files of the same names are overwritten.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    Pacote join, welcome, refusal, commands, hash;
    join.tipo = TipoDePacote::PEDIDO;
    join.codigo = 4217;
    join.versao = "1.1.0";
    welcome.tipo = TipoDePacote::ACEITE;
    welcome.fps = 200;
    welcome.regras = "regatta=no";
    refusal.tipo = TipoDePacote::RECUSA;
    refusal.motivo = Motivo::CODIGO;
    commands.tipo = TipoDePacote::COMANDOS;
    commands.quantas = 12;
    // Entries 0, 3, 6 and 9 get B_DIREITA with B_ESC, the other eight B_CIMA: the | binds before
    // the ?: does.
    for (int i = 0; i < 12; ++i)
        commands.bits[i] = std::uint8_t(i % 3 ? B_CIMA : B_DIREITA | B_ESC);
    commands.recebidas = 5;
    hash.tipo = TipoDePacote::RESUMO;
    hash.passada = 60;
    hash.resumo = 0xfeedfacecafebeefull;

    // The target takes this byte modulo 40, so 20 asks for 20 steps before the first packet is
    // read.
    std::string all(1, char(20));
    int k = 0;
    for (const Pacote* p : {&join, &welcome, &refusal, &commands, &hash}) {
        std::uint8_t bytes[maior_pacote];
        const std::size_t n = escrever_pacote(*p, bytes);
        // The length must fit one byte, at most 255; passing n keeps zero bytes inside the packet
        // from ending the string.
        const std::string one = std::string(1, char(n)) + std::string(reinterpret_cast<char*>(bytes), n);
        all += one;
        const std::string name = std::string(argv[1]) + "/packet" + std::to_string(k++);
        if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
            const std::string seed = std::string(1, char(20)) + one;
            std::fwrite(seed.data(), 1, seed.size(), f);
            std::fclose(f);
        }
    }
    // All five packets in one input meet the same receiver in turn, which the single-packet files
    // cannot exercise.
    const std::string name = std::string(argv[1]) + "/packets";
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(all.data(), 1, all.size(), f);
        std::fclose(f);
    }
    return 0;
}
