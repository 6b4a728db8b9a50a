// The records file: its text read and written, a table of bad files, and
// the file itself written, read back, damaged, foreign, not writable and
// shared by games at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/texto.h"
#include "race_screen/arquivo_de_recordes.h"
#include "race_screen/quadro_de_recordes.h"
#include "robust/temp_dir.h"

namespace {

// One race added to the file, as the game adds it.
Recordes anotar_no_arquivo(const std::string& caminho, int nivel, int curso, int portas, int resultado,
                           std::string& aviso)
{
    // The race is handed over as a change to make, not as finished records, so it is added to what
    // the file holds at that moment. What comes back includes the race even when the file could
    // not be written; aviso then says why.
    return mudar_no_arquivo(caminho, [&](Recordes& r) { r.anotar(nivel, curso, portas, resultado); }, aviso);
}

// Reads the bytes as they are, with no change of line ends, so the tests can compare the file
// exactly. A file that is missing or cannot be opened gives an empty string, the same as an empty
// file.
std::string ler(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordsText, ReadsBackWhatItWrites)
{
    Recordes r;
    // The arguments are level, course, gates and result: 1 won, -1 lost, 0 drawn. The second race
    // on course 7 takes 6 gates, so it adds a loss but leaves the best at 9.
    r.anotar(2, 7, 9, 1);
    r.anotar(2, 7, 6, -1);
    r.anotar(2, 8, 3, 0);
    r.anotar(0, 7, 5, 1);
    EXPECT_EQ(r.melhor(2, 7), 9);
    EXPECT_EQ(r.melhor(0, 7), 5);
    // A level with no race on the course answers 0 and is not an error.
    EXPECT_EQ(r.melhor(3, 7), 0);
    const std::string t = escrever_recordes(r);
    // Two people's races count too, by player 1.
    EXPECT_EQ(t, "barcos records 3\nlevel 0 won 1 lost 0 drawn 0\nlevel 2 won 1 lost 1 drawn 1\n"
                 "best 0 7 5\nbest 2 7 9\nbest 2 8 3\n");
    Recordes de_novo;
    ASSERT_EQ(ler_recordes(t, de_novo), LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo, r);
    // The header alone is a good file. de_novo still holds the records read just before, so
    // finding it empty afterwards shows that a reading replaces what was there and does not add to
    // it.
    EXPECT_EQ(ler_recordes("barcos records 1\n", de_novo), LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo, Recordes{});
    // Version 1 had three levels: 1, 2 and 3 are today's 1, 3 and 5.
    ASSERT_EQ(ler_recordes("barcos records 1\nlevel 2 won 4 lost 0 drawn 0\nlevel 3 won 0 lost 2 "
                           "drawn 0\nbest 1 9 3\nbest 2 9 7\nbest 3 9 5\n",
                           de_novo),
              LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo.niveis[3].ganhas, 4);
    EXPECT_EQ(de_novo.niveis[5].perdidas, 2);
    EXPECT_EQ(de_novo.melhor(1, 9), 3);
    EXPECT_EQ(de_novo.melhor(3, 9), 7);
    EXPECT_EQ(de_novo.melhor(5, 9), 5);
    // From version 2 on the level numbers are taken as written, so 5 stays 5. The version in the
    // first line has to be known before any level can be placed.
    ASSERT_EQ(ler_recordes("barcos records 2\nbest 5 9 5\n", de_novo), LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo.melhor(5, 9), 5);
    // The adapting computer's level, once, after the rest.
    Recordes com_auto = r;
    com_auto.automatico = 4;
    const std::string ta = escrever_recordes(com_auto);
    EXPECT_TRUE(ta.ends_with("best 2 8 3\nauto 4\n")) << ta;
    ASSERT_EQ(ler_recordes(ta, de_novo), LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo, com_auto);
    // Version 2 is read as it is.
    ASSERT_EQ(ler_recordes("barcos records 2\nlevel 3 won 1 lost 0 drawn 0\nauto 2\n", de_novo),
              LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo.niveis[3].ganhas, 1);
    EXPECT_EQ(de_novo.automatico, 2);
}

TEST(RecordsText, KeepSeriesAndTheBestRunAloneOnEachCourse)
{
    Recordes r;
    r.anotar(3, 7, 9, 1);
    // A series is counted apart from the races: these three change neither the level's won and
    // lost nor its best. In the array, place 0 is won and place 1 lost, the order the text prints
    // them in.
    r.anotar_serie(3, 1);
    r.anotar_serie(3, -1);
    r.anotar_serie(3, 1);
    EXPECT_EQ(r.niveis[3].series[0], 2);
    EXPECT_EQ(r.niveis[3].series[1], 1);
    // Gates first, then points: more points with fewer gates is no better.
    EXPECT_TRUE(r.anotar_sozinho(7, 9, 500));
    EXPECT_FALSE(r.anotar_sozinho(7, 8, 900));
    // An equal run is not better, so it answers false and nothing changes; one point more, 501, is
    // enough with the same gates.
    EXPECT_FALSE(r.anotar_sozinho(7, 9, 500));
    EXPECT_TRUE(r.anotar_sozinho(7, 9, 501));
    EXPECT_TRUE(r.anotar_sozinho(12, 3, 100));
    ASSERT_NE(r.melhor_sozinho(7), nullptr);
    EXPECT_EQ(*r.melhor_sozinho(7), (Recordes::Corrida{7, 9, 501}));
    // A course with no run alone gives a null pointer, not an empty run, so a caller has to look
    // before using it.
    EXPECT_EQ(r.melhor_sozinho(8), nullptr);
    const std::string t = escrever_recordes(r);
    EXPECT_EQ(t, "barcos records 3\nlevel 3 won 1 lost 0 drawn 0\nseries 3 won 2 lost 1 drawn 0\n"
                 "best 3 7 9\nghost 7 9 501\nghost 12 3 100\n");
    Recordes de_novo;
    ASSERT_EQ(ler_recordes(t, de_novo), LeituraDosRecordes::CERTO);
    EXPECT_EQ(de_novo, r);
    // Bounded as the courses are.
    for (int c = 1; c <= int(max_cursos_por_nivel) + 5; ++c)
        r.anotar_sozinho(1000 + c, 1, 1);
    // Courses 7 and 12 were there before the loop brought in five more than the bound, so seven
    // have to go. Course 7, the first one kept, is among them.
    EXPECT_EQ(r.fantasmas.size(), max_cursos_por_nivel);
    EXPECT_EQ(r.melhor_sozinho(7), nullptr);
}

TEST(RecordsText, TellsDamagedFromForeign)
{
    // The first line decides between the two answers. Without a known version there the file is
    // foreign, and that includes later versions such as 4, 10, which must not be read as 1, and a
    // first line ending in a carriage return. Once the version is known, any fault further on
    // makes the file damaged, as does a known first line with no line end.
    const struct {
        const char* texto;
        LeituraDosRecordes l;
    } casos[] = {
        {"", LeituraDosRecordes::ALHEIO},
        {"[player1]\nup = W\n", LeituraDosRecordes::ALHEIO},
        {"barcos records 4\n", LeituraDosRecordes::ALHEIO},
        // Series and runs alone are of version 3 only, each once, in range.
        {"barcos records 2\nghost 7 9 500\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nseries 3 won 1 lost 0 drawn 0\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nghost 7 9 500\nghost 7 8 500\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nghost 7 13 500\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nghost 7 9 1201\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nghost 0 9 500\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nghost 7 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nseries 6 won 1 lost 0 drawn 0\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 3\nseries 3 won 1 lost 0 drawn 0\nseries 3 won 1 lost 0 drawn 0\n",
         LeituraDosRecordes::DANIFICADO},
        {"barcos records 10\n", LeituraDosRecordes::ALHEIO},
        {"\xff\xfe", LeituraDosRecordes::ALHEIO},
        {"barcos records 1", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7 9", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 4 7 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nbest 6 7 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nauto 0\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nauto 6\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nauto 3\nauto 4\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nauto\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nauto 3\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 2\nlevel 6 won 1 lost 1 drawn 0\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 0 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 1000000 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7 13\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7 -1\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7 9\nbest 2 7 8\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest  2 7 9\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nbest 2 7 9 \n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\n\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nlevel 1 won 1 lost 1\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nlevel 1 won 1 lost 1 drawn 9999999999\n", LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nlevel 2 won 0 lost 0 drawn 0\nlevel 1 won 0 lost 0 drawn 0\n",
         LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\nlevel 1 won 0 lost 0 drawn 0\nlevel 1 won 0 lost 0 drawn 0\n",
         LeituraDosRecordes::DANIFICADO},
        {"barcos records 1\r\nbest 2 7 9\r\n", LeituraDosRecordes::ALHEIO},
        {"barcos records 1\nbest 2 7 9\0\n", LeituraDosRecordes::DANIFICADO},
    };
    for (const auto& c : casos) {
        Recordes r;
        // The target starts with a race in it, so a reader that cleared it or filled it halfway
        // before finding the fault would be caught. On any answer but CERTO the caller's records
        // must stay exactly as they were.
        r.anotar(1, 5, 5, 1);
        const Recordes antes = r;
        EXPECT_EQ(ler_recordes(c.texto, r), c.l) << c.texto;
        EXPECT_EQ(r, antes) << c.texto;
    }
    // Too large to be ours.
    std::string grande = "barcos records 1\n";
    while (grande.size() <= max_tamanho_dos_recordes)
        grande += "level 0 won 0 lost 0 drawn 0\n";
    Recordes r;
    EXPECT_EQ(ler_recordes(grande, r), LeituraDosRecordes::DANIFICADO);
}

TEST(RecordsText, IsBounded)
{
    Recordes r;
    // Five courses past the bound, so courses 1 to 5 have to go and the last one added must stay.
    for (int c = 1; c <= int(max_cursos_por_nivel) + 5; ++c)
        r.anotar(1, c, 3, 1);
    EXPECT_EQ(r.niveis[1].melhores.size(), max_cursos_por_nivel);
    // The oldest courses let go first.
    EXPECT_EQ(r.melhor(1, 1), 0);
    EXPECT_EQ(r.melhor(1, int(max_cursos_por_nivel) + 5), 3);
    // The writer's bound on courses and the reader's bound on size belong together: if a full
    // level wrote more than the reader takes, the game would refuse its own file at the next
    // start. Raising the first may call for raising the second.
    EXPECT_LE(escrever_recordes(r).size(), max_tamanho_dos_recordes);
}

TEST(RecordsPlace, FollowsXdgStateHome)
{
    // The two folders come in as arguments, the state folder and then the home folder, so no test
    // has to change the environment. A null pointer stands for a variable that is not set.
    EXPECT_EQ(caminho_dos_recordes("/x/state", "/home/a"), "/x/state/barcos/records");
    // A state folder that is relative or empty counts as not set, and the path falls back to the
    // home folder. With a home folder that is missing or relative there is no place at all, and
    // the caller has to do without a file.
    EXPECT_EQ(caminho_dos_recordes("relative", "/home/a"), "/home/a/.local/state/barcos/records");
    EXPECT_EQ(caminho_dos_recordes(nullptr, "/home/a"), "/home/a/.local/state/barcos/records");
    EXPECT_EQ(caminho_dos_recordes("", "/home/a"), "/home/a/.local/state/barcos/records");
    EXPECT_EQ(caminho_dos_recordes(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(caminho_dos_recordes(nullptr, "rel"), std::nullopt);
    // Where 1.1.0 kept them, beside the installed game's data.
    EXPECT_EQ(caminho_antigo_dos_recordes("/x/data", "/home/a"), "/x/data/barcos/records");
    EXPECT_EQ(caminho_antigo_dos_recordes(nullptr, "/home/a"), "/home/a/.local/share/barcos/records");
}

// The old place's records move to the new once, and only while the new has
// none: records begun in the new place are never replaced.
TEST(RecordsPlace, TheOldFileMovesOnce)
{
    TempDir dir;
    Recordes old;
    old.anotar(2, 7, 9, 1);
    const std::string t = escrever_recordes(old);
    const std::string antigo = dir.write("share/barcos/records", {t.begin(), t.end()});
    // The new place's folders do not exist yet, so the move has to make them.
    const std::string novo = (dir.path() / "state" / "barcos" / "records").string();
    std::string aviso;
    EXPECT_TRUE(mudar_recordes(antigo, novo, aviso)) << aviso;
    EXPECT_EQ(aviso, "");
    EXPECT_EQ(ler(novo), t);
    EXPECT_FALSE(std::filesystem::exists(antigo));
    // Once there, a file that turns up in the old place again stays there.
    dir.write("share/barcos/records", {t.begin(), t.end()});
    // The race added here makes the two files differ. Were they the same, the comparison below
    // would pass even if the old file had replaced the new one.
    const Recordes r = anotar_no_arquivo(novo, 2, 8, 3, 1, aviso);
    EXPECT_FALSE(mudar_recordes(antigo, novo, aviso));
    EXPECT_EQ(ler(novo), escrever_recordes(r));
    EXPECT_TRUE(std::filesystem::exists(antigo));
    // Nothing to move: nothing happens.
    EXPECT_FALSE(mudar_recordes((dir.path() / "none").string(), (dir.path() / "n2").string(), aviso));
    // Having nothing to move is not a failure, but it must not leave an empty file in the new
    // place either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "n2"));
}

TEST(RecordsFile, IsWrittenAndReadBack)
{
    TempDir dir;
    // Neither folder exists, so the first race has to make both before it can write.
    const std::string f = (dir.path() / "a" / "b" / "records").string();
    std::string aviso;
    anotar_no_arquivo(f, 2, 7, 9, 1, aviso);
    EXPECT_EQ(aviso, "");
    // The second call knows of the first race only through the file, so one won and one lost in
    // its answer shows that the file was read back. The 4 gates do not lower the best of 9.
    const Recordes r = anotar_no_arquivo(f, 2, 7, 4, -1, aviso);
    EXPECT_EQ(aviso, "");
    EXPECT_EQ(r.melhor(2, 7), 9);
    EXPECT_EQ(r.niveis[2].ganhas, 1);
    EXPECT_EQ(r.niveis[2].perdidas, 1);
    EXPECT_EQ(ler(f), escrever_recordes(r));
    // Nothing left behind but the file and its lock.
    int n = 0;
    // A known name adds 1 and any other adds 100, so only the two expected files give 2; one
    // temporary file left behind would give 102.
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "a" / "b"))
        n += e.path().filename() == "records" || e.path().filename() == "records.lock" ? 1 : 100;
    EXPECT_EQ(n, 2);
}

TEST(RecordsFile, KeepsADamagedOrForeignFileAsideAndBeginsAgain)
{
    // One text is damaged and the other foreign, and both get the same treatment: the bytes are
    // kept under another name, the user is told, and new records begin with this race.
    for (const char* texto : {"barcos records 1\nbest 2 7\n", "some other program's file\n"}) {
        TempDir dir;
        const std::string t = texto;
        const std::string f = dir.write("records", {t.begin(), t.end()});
        std::string aviso;
        const Recordes r = anotar_no_arquivo(f, 1, 3, 5, 0, aviso);
        EXPECT_NE(aviso.find(f + ".damaged"), std::string::npos) << aviso;
        EXPECT_EQ(ler(f + ".damaged"), texto);
        EXPECT_EQ(r.melhor(1, 3), 5);
        EXPECT_EQ(ler(f), escrever_recordes(r));
        // Emptied so that the check sees only what the second call says. By then the file is a
        // good one, and nothing may be said about it.
        aviso.clear();
        anotar_no_arquivo(f, 1, 3, 2, 0, aviso);
        EXPECT_EQ(aviso, "");
    }
    // A second damaged file never takes the place of the first kept aside.
    {
        TempDir dir;
        // Both have a good first line and a bad second one, so both are set aside as damaged;
        // their different words show afterwards which file went under which name.
        const std::string first = "barcos records 1\nfirst\n", second = "barcos records 1\nsecond\n";
        const std::string f = dir.write("records", {first.begin(), first.end()});
        std::string aviso;
        anotar_no_arquivo(f, 1, 3, 5, 0, aviso);
        dir.write("records", {second.begin(), second.end()});
        anotar_no_arquivo(f, 1, 3, 5, 0, aviso);
        EXPECT_NE(aviso.find(f + ".damaged.2"), std::string::npos) << aviso;
        EXPECT_EQ(ler(f + ".damaged"), first);
        EXPECT_EQ(ler(f + ".damaged.2"), second);
    }
    // A folder in its place cannot be moved aside... it can: renamed too.
    TempDir dir;
    // The folder has another inside it, so it is not empty and no file could simply be renamed
    // over it. Only a warning is asked for here, not where the folder ends up.
    std::filesystem::create_directories(dir.path() / "records" / "x");
    std::string aviso;
    anotar_no_arquivo((dir.path() / "records").string(), 1, 3, 5, 0, aviso);
    EXPECT_FALSE(aviso.empty());
}

TEST(RecordsFile, NotWritableIsToldAndTheRaceStillCounts)
{
    // A file where its folder should be: no one can write there, root neither.
    TempDir dir;
    const std::string t = "x";
    dir.write("barcos", {t.begin(), t.end()});
    std::string aviso;
    const Recordes r =
        anotar_no_arquivo((dir.path() / "barcos" / "records").string(), 3, 9, 7, 1, aviso);
    EXPECT_NE(aviso.find("cannot"), std::string::npos) << aviso;
    // The answer carries the race though nothing reached the disk, so the game can still show it.
    EXPECT_EQ(r.melhor(3, 9), 7);
    // The file that stood in the way keeps its contents; it is not set aside to make room for a
    // folder.
    EXPECT_EQ(ler(dir.path() / "barcos"), "x");
}

// A count at the largest the reader takes stays there: the file written is
// one the next start reads, with every best.
TEST(RecordsFile, CountsStopAtTheLargestTheReaderTakes)
{
    TempDir dir;
    Recordes full;
    full.niveis[2].ganhas = max_contagem;
    // Each entry is a course and its most gates. This one is here to show that a full count costs
    // none of the bests.
    full.niveis[2].melhores = {{7, 9}};
    const std::string t = escrever_recordes(full);
    const std::string f = dir.write("records", {t.begin(), t.end()});
    std::string aviso;
    // One more win would make the count max_contagem + 1. It stays where it is, but the rest of
    // the race is noted as usual, with no warning.
    const Recordes r = anotar_no_arquivo(f, 2, 8, 3, 1, aviso);
    EXPECT_EQ(aviso, "");
    EXPECT_EQ(r.niveis[2].ganhas, max_contagem);
    Recordes back;
    ASSERT_EQ(ler_recordes(ler(f), back), LeituraDosRecordes::CERTO);
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.melhor(2, 7), 9);
}

// Another program that holds the lock does not freeze the race's end: after
// a bounded wait the race counts for this run only, and that is told.
TEST(RecordsFile, ALockHeldElsewhereIsWaitedForABoundedTime)
{
    TempDir dir;
    const std::string f = (dir.path() / "records").string();
    // The pipe lets the child say when it has the lock. Without it the parent could write its race
    // first, and the test would prove nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = open((f + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        // The lock is taken on the records' name with .lock added, the same file the game locks.
        // An flock lasts as long as its descriptor is open, so the child has only to stay alive to
        // hold it.
        if (fd < 0 || flock(fd, LOCK_EX) != 0)
            _exit(1);
        const char c = 'x';
        if (write(ready[1], &c, 1) != 1)
            _exit(1);
        // The child leaves by _exit on each of its ways out, so it never returns into the test
        // runner and does not flush output buffers copied from the parent.
        pause(); // until killed
        _exit(0);
    }
    char c = 0;
    // Waits here until the child has written its byte, which it does only once the lock is its
    // own.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    std::string aviso;
    const Recordes r = anotar_no_arquivo(f, 1, 3, 5, 1, aviso);
    // The holder is ended before the checks, so it is gone whatever they find. Killing it closes
    // its descriptor and lets the lock go, and waitpid clears away the dead process.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_NE(aviso.find("held by another program"), std::string::npos) << aviso;
    EXPECT_EQ(r.melhor(1, 3), 5);
    // Without the lock nothing may be written, not even a new file, as the other program could be
    // in the middle of its own change.
    EXPECT_FALSE(std::filesystem::exists(f));
}

TEST(RecordsFile, GamesAtOnceLoseNoRace)
{
    TempDir dir;
    const std::string f = (dir.path() / "records").string();
    constexpr int jogos = 4, corridas = 25;
    std::vector<pid_t> filhos;
    for (int j = 0; j < jogos; ++j) {
        const pid_t p = fork();
        if (p == 0) {
            for (int c = 0; c < corridas; ++c) {
                std::string aviso;
                // Each child has its own courses, 1 to 25 for the first and 301 to 325 for the
                // last, so no race hides behind another's best. The gates run from 0 to 12, the
                // range the reader takes.
                anotar_no_arquivo(f, 1, 100 * j + c + 1, c % 13, 1, aviso);
                // A warning means the race did not go into the file as it should. The child has no
                // other way to tell the parent than its exit status.
                if (!aviso.empty())
                    _exit(1);
            }
            _exit(0);
        }
        filhos.push_back(p);
    }
    // All the children must have ended before the file is read, or races still to come would look
    // lost.
    for (pid_t p : filhos) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Recordes r;
    ASSERT_EQ(ler_recordes(ler(f), r), LeituraDosRecordes::CERTO);
    // Four games of 25 races make 100 wins. If two games read the same records and each wrote its
    // own change, one win would be missing here. The line below needs the bound on courses to be
    // at least 100, and it counts courses with 0 gates too.
    EXPECT_EQ(r.niveis[1].ganhas, jogos * corridas);
    EXPECT_EQ(r.niveis[1].melhores.size(), std::size_t(jogos * corridas));
}

// The records screen's lines: by level against the computer, between two
// people, the best course and the adapting computer; in both languages; and
// none yet.
TEST(RecordsScreen, SaysTheRecordsInLines)
{
    // Empty records give this one line alone, without the table's heading.
    EXPECT_EQ(linhas_dos_recordes(Recordes{}, true), std::vector<std::string>{"NO RACE YET"});
    Recordes r;
    r.anotar(3, 7, 9, 1);
    r.anotar(3, 8, 4, -1);
    // Level 0 is a race between two people and its result is told from player 1's side, so -1 is a
    // win for player 2. Its 11 gates also compete for the best course, ahead of the 9 taken
    // against the computer.
    r.anotar(0, 9, 11, -1);
    r.automatico = 4;
    EXPECT_EQ(linhas_dos_recordes(r, true),
              (std::vector<std::string>{"LEVEL         WON     LOST    DRAWN",
                                        "LEVEL 3          1        1        0",
                                        "PLAYER 1 0  PLAYER 2 1  DRAWN 0", "BEST 11/12 ON COURSE 9 (OF 3)",
                                        "THE ADAPTING COMPUTER: LEVEL 4"}));
    const std::vector<std::string> pt = linhas_dos_recordes(r, false);
    ASSERT_EQ(pt.size(), 5u);
    // The accented letter is two bytes in UTF-8 but one column on the screen. The number has as
    // many spaces before it as in English, so the padding must count letters and not bytes.
    EXPECT_EQ(pt[1], "N\u00cdVEL 3          1        1        0");
    // The series, and the best three runs alone, gates first.
    r.anotar_serie(3, 1);
    // The two series are of different levels, 3 and 5, yet the screen shows one line for both: won
    // 1, lost 1.
    r.anotar_serie(5, -1);
    r.anotar_sozinho(999999, 12, 1200);
    r.anotar_sozinho(5, 11, 1100);
    // With 12 gates and 800 points this run is listed above course 5's, which has 1100 points but
    // only 11 gates.
    r.anotar_sozinho(6, 12, 800);
    r.anotar_sozinho(8, 3, 100);
    const std::vector<std::string> mais = linhas_dos_recordes(r, true);
    ASSERT_EQ(mais.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(mais.begin() + 4, mais.end() - 1),
              (std::vector<std::string>{"SERIES WON 1 LOST 1 DRAWN 0", "BEST RUNS ALONE",
                                        "COURSE 999999: 12 GATES 1200 POINTS", "COURSE 6: 12 GATES 800 POINTS"}));
    // Every line fits the board, 680 pixels, at the screen's size, and at
    // most 13 lines, every level raced, fit its height (the lines closer).
    for (int nivel = 1; nivel <= 5; ++nivel)
        r.anotar(nivel, 999999, 12, 0);
    // The loop above gives levels 1, 2, 4 and 5 a line each beside level 3's, which takes the 9
    // lines to 13. Course 999999 has the longest number a course can have, and both languages are
    // measured because their words differ in width.
    for (const bool ingles : {false, true}) {
        const std::vector<std::string> linhas = linhas_dos_recordes(r, ingles);
        EXPECT_EQ(linhas.size(), 13u);
        for (const std::string& l : linhas)
            EXPECT_LE(largura_do_texto(l, 2), 680) << l;
    }
}

} // namespace
