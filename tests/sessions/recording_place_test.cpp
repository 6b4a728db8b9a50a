// Where a recording is written: the old file is untouched until the game's
// first pass, nothing stays of a game that never began, devices are written
// in place and never removed, a second recorder is refused, and a write that
// fails during the game is told as it happens.
#include "sessions/arquivo_de_gravacao.h"
#include "sessions/gravador.h"
#include "sessions/escritor.h"
#include "sessions/leitor.h"
#include "settings/ajustes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "robust/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(ArquivoDeGravacao& a, const char* text)
{
    std::fputs(text, a.arquivo());
    std::fflush(a.arquivo());
}

TEST(RecordingPlace, RefusesWhatItMustNotWriteOver)
{
    TempDir dir;
    const std::string old = dir.write("old.rec", {'o', 'l', 'd'});
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::string path;
        bool force;
        const char* message; // "" when it opens
    } cases[] = {
        {old, false, ": the file exists (--force writes over it)"},
        {(dir.path() / "folder").string(), true, ": is a folder"},
        {(dir.path() / "folder").string(), false, ": is a folder"},
        {"/dev/null", false, ": the file exists (--force writes over it)"},
        {(dir.path() / "no/such/s.rec").string(), true, ": cannot be created (No such file"},
        {"/dev/null", true, ""},
        {(dir.path() / "new.rec").string(), false, ""},
    };
    for (const Case& c : cases) {
        ArquivoDeGravacao a;
        std::string erro;
        const bool aberto = a.abrir(c.path, c.force, erro);
        EXPECT_EQ(aberto, *c.message == 0) << c.path << ": " << erro;
        if (*c.message) {
            EXPECT_EQ(erro.rfind(c.path + c.message, 0), 0u) << erro;
        }
        if (aberto)
            std::fclose(a.arquivo());
    }
    EXPECT_EQ(slurp(old), "old");
    EXPECT_TRUE(fs::exists("/dev/null"));
    // Opened but never begun: nothing stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

TEST(RecordingPlace, TheOldFileStaysUntilTheFirstPassAndNothingStaysOfAGameThatNeverBegan)
{
    TempDir dir;
    const std::string keep = dir.write("keep.rec", {'g', 'o', 'o', 'd'});
    const fs::path part = dir.path() / ".keep.rec.part";
    {
        ArquivoDeGravacao a;
        std::string erro;
        ASSERT_TRUE(a.abrir(keep, true, erro)) << erro;
        put(a, "header");
        EXPECT_EQ(slurp(keep), "good");
        EXPECT_EQ(slurp(part), "header");
        std::fclose(a.arquivo());
        a.abandonar();
    }
    EXPECT_EQ(slurp(keep), "good");
    EXPECT_FALSE(fs::exists(part));

    ArquivoDeGravacao a;
    std::string erro;
    ASSERT_TRUE(a.abrir(keep, true, erro)) << erro;
    put(a, "header");
    ASSERT_TRUE(a.confirmar(erro)) << erro;
    put(a, "+pass");
    std::fclose(a.arquivo());
    a.abandonar(); // after the first pass the recording is the player's
    EXPECT_EQ(slurp(keep), "header+pass");
    EXPECT_FALSE(fs::exists(part));
}

TEST(RecordingPlace, ASecondRecorderOfTheSameFileIsRefusedBeforeAndAfterTheFirstPass)
{
    TempDir dir;
    const std::string path = (dir.path() / "s.rec").string();
    ArquivoDeGravacao first;
    std::string erro;
    ASSERT_TRUE(first.abrir(path, false, erro)) << erro;
    put(first, "first");
    for (bool begun : {false, true}) {
        if (begun) {
            ASSERT_TRUE(first.confirmar(erro)) << erro;
        }
        ArquivoDeGravacao second;
        EXPECT_FALSE(second.abrir(path, true, erro)) << "begun " << begun;
        EXPECT_EQ(erro, path + ": another program is recording into this file");
        second.abandonar();
        EXPECT_EQ(slurp(begun ? fs::path(path) : dir.path() / ".s.rec.part"), "first");
    }
    std::fclose(first.arquivo());
    // Once the first has closed it, --force may write over it again.
    ArquivoDeGravacao third;
    EXPECT_TRUE(third.abrir(path, true, erro)) << erro;
    std::fclose(third.arquivo());
}

TEST(RecordingPlace, WhatAKilledRecorderLeftIsTakenOverNotRefused)
{
    TempDir dir;
    dir.write(".s.rec.part", {'s', 't', 'a', 'l', 'e'});
    ArquivoDeGravacao a;
    std::string erro;
    ASSERT_TRUE(a.abrir((dir.path() / "s.rec").string(), false, erro)) << erro;
    put(a, "new");
    EXPECT_EQ(slurp(dir.path() / ".s.rec.part"), "new");
    std::fclose(a.arquivo());
}

// A source whose pointer jumps every pass, so that no two passes are alike
// and the recording grows with every one of them.
class Restless : public Fonte {
public:
    void passada(Laco) override { ++n; }
    bool acao(Acao) override { return false; }
    int ponteiro_x() override { return n % 2 * 700; }
    int ponteiro_y() override { return n % 3 * 250; }
    bool botao() override { return false; }

private:
    int n = 0;
};

// A disk that fills up during the game: told on stderr as soon as a write
// fails, once, while the game goes on.
TEST(RecordingPlace, AWriteThatFailsMidGameIsToldAtOnceAndOnce)
{
    static char room[600];
    std::FILE* f = fmemopen(room, sizeof room, "wb");
    ASSERT_NE(f, nullptr);
    setvbuf(f, nullptr, _IONBF, 0);
    Escritor escritor(f, "full.rec", BARCOS_VERSION, escrever_ajustes(Opcoes{}));
    ASSERT_FALSE(escritor.falhou()) << escritor.erro();
    Restless restless;
    Gravador gravador(escritor, restless);
    int first = 0;
    gravador.ao_comecar([&] { ++first; });
    testing::internal::CaptureStderr();
    std::string said;
    for (int pass = 0; pass < 400 && said.empty(); ++pass) {
        gravador.passada(pass % 2 ? Laco::JOGO : Laco::RAIZ);
        gravador.acao(Acao::ESC);
        gravador.ponteiro_x();
        gravador.ponteiro_y();
        // The writer sends its passes every half a second.
        if (pass % 50 == 49)
            std::this_thread::sleep_for(std::chrono::milliseconds(510));
        if (escritor.falhou()) {
            said = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
        }
    }
    ASSERT_TRUE(escritor.falhou()) << "the small room never filled";
    EXPECT_EQ(said, "barcos: " + escritor.erro() + "\n");
    for (int pass = 0; pass < 10; ++pass)
        gravador.passada(Laco::RAIZ);
    gravador.terminar();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(first, 1);
}

} // namespace
