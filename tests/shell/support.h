// Helpers shared by the shell's test executables: reaching the library's own
// function behind a seam, and the small fixture pictures the tests draw with.
#ifndef TESTS_SHELL_SUPPORT_H
#define TESTS_SHELL_SUPPORT_H

#include <allegro.h>
#include <dlfcn.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// The library's definition of a function that this executable interposes.
template <typename F>
F* real(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        std::abort();
    return reinterpret_cast<F*>(f);
}

// A bitmap of the current depth filled with one colour, made by the library
// itself so that a create_bitmap seam does not see it.
inline BITMAP* solid_bitmap(int w, int h, int colour)
{
    static auto* create = real<BITMAP*(int, int)>("create_bitmap");
    BITMAP* b = create(w, h);
    if (!b)
        std::abort();
    clear_to_color(b, colour);
    return b;
}

// Makes a run directory of this process's own, holding the five picture
// files the game opens, and makes it the working directory. The files are
// tiny but valid BMPs: they only have to pass the game's own check of the
// file, since the load_bitmap seam hands out the pictures. Needs the library
// started; removed at exit.
inline void pasta_de_imagens()
{
    namespace fs = std::filesystem;
    static struct Pasta {
        fs::path caminho;
        ~Pasta()
        {
            if (!caminho.empty()) {
                std::error_code e;
                fs::remove_all(caminho, e);
            }
        }
    } pasta;
    if (!pasta.caminho.empty())
        return;
    std::string modelo = (fs::temp_directory_path() / "barcos-shell-XXXXXX").string();
    if (!mkdtemp(modelo.data()))
        std::abort();
    pasta.caminho = modelo;
    fs::create_directories(pasta.caminho / "Arquivos" / "Imagens");
    BITMAP* b = solid_bitmap(1, 1, 0);
    PALETTE paleta = {};
    for (const char* nome : {"mar", "Objeto1b", "Objeto2b", "Menuraiz", "Menucreditos"}) {
        const fs::path arquivo = pasta.caminho / "Arquivos" / "Imagens" / (std::string(nome) + ".bmp");
        if (save_bmp(arquivo.c_str(), b, paleta) != 0)
            std::abort();
    }
    static auto* destroy = real<void(BITMAP*)>("destroy_bitmap");
    destroy(b);
    fs::current_path(pasta.caminho);
}

// The text that a call of allegro_message would show. Only a plain "%s"
// format, or one with no conversion at all, shows a text that was not read
// as a format; anything else is reported as such.
inline std::string texto_mostrado(const char* formato, va_list args)
{
    if (std::strcmp(formato, "%s") == 0)
        return va_arg(args, const char*);
    if (!std::strchr(formato, '%'))
        return formato;
    return std::string("<read as a format: ") + formato + ">";
}

#endif
