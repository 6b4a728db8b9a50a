#ifndef ARQUIVO_DE_GRAVACAO_H
#define ARQUIVO_DE_GRAVACAO_H

#include <cstdio>
#include <sys/stat.h>

#include <string>

// The place a recording is written to, so that recording never costs the
// player a file. A regular file (or a new one) is written under a hidden
// name beside it, ".NAME.part", locked, and renamed over NAME only at the
// game's first pass: a game that never starts leaves nothing behind and the
// old file untouched. A device or a pipe given with --force is written as it
// is and never removed. A second program recording to the same file is
// refused while the first one holds it.
class ArquivoDeGravacao {
public:
    ArquivoDeGravacao() = default;
    ~ArquivoDeGravacao();
    ArquivoDeGravacao(const ArquivoDeGravacao&) = delete;
    ArquivoDeGravacao& operator=(const ArquivoDeGravacao&) = delete;

    // Opens the place for `caminho` (over a file that exists only when
    // `forcar`); false with the reason, in one line naming the file, in
    // `erro`. The stream is then the caller's to write and close.
    bool abrir(const std::string& caminho, bool forcar, std::string& erro);
    std::FILE* arquivo() const { return arquivo_; }

    // At the game's first pass: the recording takes the file's name. False
    // with the reason when it cannot; the hidden file is then removed.
    bool confirmar(std::string& erro);
    // The game never started: the hidden file goes, the old file stays.
    // Also run at exit, for a start that ends the program on the spot.
    void abandonar();

private:
    std::string caminho_;
    std::string parte_;      // the hidden name, empty when writing in place
    std::FILE* arquivo_ = nullptr;
    int alvo_ = -1;          // the old file, held locked until the rename
    bool forcar_ = false;
    bool confirmado_ = false;
    struct stat aberto_ = {}; // the hidden file as it was opened
};

#endif
