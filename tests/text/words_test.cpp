// The screens' language (the option, the file, the locale) and the credits'
// list of controls written from the settings.
#include "common/headless.h"
#include "platform/imagens.h"
#include "settings/ajustes.h"
#include "settings/idioma.h"
#include "settings/linha_de_comando.h"
#include "settings/opcoes.h"
#include "settings/teclas.h"
#include "words/controles_na_tela.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

Pedido ler(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(Language, OptionFileAndPrintConfig)
{
    EXPECT_EQ(ler({}).opcoes.idioma, 0);
    EXPECT_EQ(ler({"--language", "en"}).opcoes.idioma, 1);
    EXPECT_EQ(ler({"--language=PT"}).opcoes.idioma, 0);
    EXPECT_EQ(ler({"--language", "locale"}).opcoes.idioma, -1);
    for (const char* bad : {"", "es", "english", "pt_BR", "1"}) {
        const Pedido p = ler({"--language", bad});
        ASSERT_EQ(p.acao, Pedido::ERRO) << bad;
        EXPECT_EQ(p.erro, std::string("barcos: option '--language' takes en, pt or locale, not '") +
                              bad + "' (try 'barcos --help')");
    }
    EXPECT_EQ(resolver({{"options", "language", "En", "f:1"}}).opcoes.idioma, 1);
    EXPECT_EQ(resolver({{"options", "modern", "yes", "f:1"}}).opcoes.idioma, -1);
    EXPECT_EQ(resolver({{"options", "modern", "yes", "f:1"}, {"options", "language", "pt", "f:2"}})
                  .opcoes.idioma,
              0);
    for (int i : {0, 1, -1}) {
        Opcoes o;
        o.idioma = i;
        const std::string texto = escrever_ajustes(o);
        const char* linha = i == 0 ? "language = pt\n" : i == 1 ? "language = en\n" : "language = locale\n";
        EXPECT_NE(texto.find(linha), std::string::npos) << texto;
    }
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides; English unless it is Portuguese.
TEST(Language, LocaleIsPortugueseOnlyForPt)
{
    const struct {
        const char *all, *messages, *lang;
        bool portuguese;
    } cases[] = {
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "pt_BR.UTF-8", true},
        {nullptr, nullptr, "pt", true},
        {nullptr, nullptr, "pt_PT@euro", true},
        {nullptr, nullptr, "pt.UTF-8", true},
        {nullptr, nullptr, "en_GB.UTF-8", false},
        {nullptr, nullptr, "ptx", false},
        {nullptr, nullptr, "C", false},
        {"C", nullptr, "pt_BR.UTF-8", false},
        {"", "pt_BR", "en_US", true},
        {"", "", "pt_BR", true},
        {"es_ES", "pt_BR", "pt_BR", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_portugues(c.all, c.messages, c.lang), c.portuguese)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(Language, PicturesWithWordsByTheLanguage)
{
    EXPECT_EQ(imagem_com_palavras(Opcoes{}, "Menuraiz.bmp"), "Arquivos//Imagens//Menuraiz.bmp");
    EXPECT_EQ(imagem_com_palavras(Opcoes{.idioma = 1}, "Menucreditos.bmp"), "Arquivos//Imagens//en//Menucreditos.bmp");
    setenv("LANG", "pt_BR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_FALSE(em_ingles(Opcoes{.idioma = -1}));
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_TRUE(em_ingles(Opcoes{.idioma = -1}));
}

// The list is written only when the settings differ from the defaults.
TEST(Controls, ShownOnlyWhenTheSettingsDiffer)
{
    EXPECT_FALSE(mostrar_controles({}));
    Opcoes other_key;
    other_key.teclas[1].esquerda = tecla_pelo_nome("J");
    Opcoes moved;
    std::swap(moved.teclas[0].cima, moved.teclas[0].baixo);
    for (const Opcoes& o : {Opcoes{.moderno = true}, Opcoes{.controles = true}, Opcoes{.idioma = 1},
                            Opcoes{.idioma = -1}, other_key, moved})
        EXPECT_TRUE(mostrar_controles(o));
}

// On the real credits picture: a rebinding changes the list only in a
// small box, pads add to the players' lines, and nothing outside the board's
// list of controls changes.
class ControlsList : public testing::Test {
protected:
    void SetUp() override
    {
        start_headless(32);
        std::filesystem::current_path(RUN_DIR);
    }
    BITMAP* written(const Opcoes& o, bool english)
    {
        BITMAP* b = carregar_imagem(english ? "Arquivos//Imagens//en//Menucreditos.bmp"
                                            : "Arquivos//Imagens//Menucreditos.bmp",
                                    800, 600);
        escrever_controles(b, o, english);
        return b;
    }
    struct Box {
        int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
        long n = 0;
    };
    static Box differences(BITMAP* a, BITMAP* b)
    {
        Box r;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (getpixel(a, x, y) != getpixel(b, x, y)) {
                    ++r.n;
                    r.x0 = std::min(r.x0, x);
                    r.y0 = std::min(r.y0, y);
                    r.x1 = std::max(r.x1, x);
                    r.y1 = std::max(r.y1, y);
                }
        return r;
    }
};

TEST_F(ControlsList, ARebindingShowsInItsPlaceOnly)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Portuguese");
        BITMAP* original = carregar_imagem(english ? "Arquivos//Imagens//en//Menucreditos.bmp"
                                                   : "Arquivos//Imagens//Menucreditos.bmp",
                                           800, 600);
        BITMAP* defaults = written({}, english);
        Opcoes rebound;
        rebound.teclas[0].cima = tecla_pelo_nome("I");
        BITMAP* changed = written(rebound, english);
        Opcoes pads;
        pads.controles = true;
        BITMAP* with_pads = written(pads, english);

        // Only the list's rows of the board were written.
        const Box all = differences(original, defaults);
        EXPECT_GT(all.n, 1000);
        EXPECT_GE(all.y0, 166);
        EXPECT_LE(all.y1, 402);  // the next line of the board starts at 413
        EXPECT_GE(all.x0, 60);
        EXPECT_LE(all.x1, 740);
        // Player 1's up key: one short name on the first key row, left half.
        const Box key = differences(defaults, changed);
        EXPECT_GT(key.n, 20);
        EXPECT_LT(key.x1, 390);
        EXPECT_LT(key.y1 - key.y0, 24);
        EXPECT_LT(key.y0, 260);
        // The pads: on the two players' lines only, right of their names.
        const Box pad = differences(defaults, with_pads);
        EXPECT_GT(pad.n, 50);
        EXPECT_GT(pad.x0, 300);
        EXPECT_GT(pad.y0, 190);
        EXPECT_LT(pad.y1, 320);
        for (BITMAP* b : {original, defaults, changed, with_pads})
            destroy_bitmap(b);
    }
}

} // namespace
