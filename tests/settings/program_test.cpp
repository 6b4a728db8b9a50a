// The real program and its settings, with no display: --print-config, the
// file it looks for, a bad file's messages and status before any window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "robust/temp_dir.h"
#include "sessions/escritor.h"

// Each test starts the built program as a child process and judges it by its exit status and by
// what it wrote to stdout and stderr. The tests put settings files or recordings in a temporary
// directory, and `run` starts the child with a controlled environment, waits for it and returns an
// `Outcome`. Every run in a test reuses `out.txt` and `err.txt` in that directory, so an `Outcome`
// holds copies of the text and stays valid after later runs.
extern char** environ;

namespace {

struct Outcome {
    // Stays -1 when the program could not be started, a value no exit status can have, since those
    // are 0 to 255.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program with these arguments, no display, and XDG_CONFIG_HOME as given.
Outcome run(const TempDir& dir, const std::vector<std::string>& args, const std::string& xdg)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // The inherited XDG_CONFIG_HOME is dropped before the new one is added, so the child finds
        // a single value and the developer's own settings cannot leak into a test.
        if (!kv.starts_with("DISPLAY=") && !kv.starts_with("XDG_CONFIG_HOME="))
            env.push_back(kv);
    }
    env.push_back("XDG_CONFIG_HOME=" + xdg);
    std::vector<std::string> argv{BARCOS_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers lead into the strings of `v`, which is why it is taken by reference; `argv` and
    // `env` must stay alive and unchanged until the spawn. The null at the end marks where each
    // list stops.
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (std::string& s : v)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto cargv = pointers(argv);
    auto cenv = pointers(env);
    const std::string out = (dir.path() / "out.txt").string();
    const std::string err = (dir.path() / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its descriptor 1, with the test's own stdout untouched. O_TRUNC wipes
    // the text of the previous run, which would otherwise show past the end of a shorter one.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    Outcome r;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
        int status = 0;
        // The output files are read only after the child has ended, so they are complete.
        waitpid(pid, &status, 0);
        // A death by signal is kept apart from any exit status: signal 11 gives 1011, while an
        // ordinary exit gives at most 255.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

std::string write(const TempDir& dir, const std::string& name, const std::string& text)
{
    return dir.write(name, {text.begin(), text.end()});
}

TEST(Program, PrintsTheSettingsOfTheFileAndTheCommandLineWithoutADisplay)
{
    TempDir dir;
    write(dir, "cfg/barcos/barcos.cfg", "[player2]\nup = I\n[options]\nfps = 30\n");
    const std::string xdg = (dir.path() / "cfg").string();
    const Outcome r = run(dir, {"--print-config", "--escape-once"}, xdg);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // One value from each source: `up` and `fps` from the file, `escape_once` from the command
    // line, and `close_button`, which neither sets.
    for (const char* line : {"[player2]\nup = I\n", "fps = 30\n", "escape_once = yes\n",
                             "close_button = no\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " in:\n" << r.out;

    // It says which file it read, under its first line.
    const std::string read_from = "# read from " + (dir.path() / "cfg/barcos/barcos.cfg").string() + "\n";
    EXPECT_NE(r.out.find("--print-config\n" + read_from), std::string::npos) << r.out;
    // Saved, it reads back to the same settings (read from the saved file).
    const std::string saved = write(dir, "saved.cfg", r.out);
    // The configuration home does not exist here, so the settings can come only from the file
    // named by --config.
    const Outcome again = run(dir, {"--print-config", "--config", saved}, "/nonexistent");
    EXPECT_EQ(again.status, 0) << again.err;
    std::string expected = r.out;
    // The path in the "read from" line is the one permitted difference; everything else must match
    // byte for byte.
    expected.replace(expected.find(read_from), read_from.size(), "# read from " + saved + "\n");
    EXPECT_EQ(again.out, expected);

    // --no-config reads none, and says so.
    const Outcome none = run(dir, {"--no-config", "--print-config"}, xdg);
    EXPECT_NE(none.out.find("\n# no configuration file (--no-config)\n"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("up = I\n"), std::string::npos);
    EXPECT_NE(none.out.find("fps = 0\n"), std::string::npos);
}

TEST(Program, ABadFileEndsWithStatusTwoAndALinePerFault)
{
    TempDir dir;
    write(dir, "cfg/barcos/barcos.cfg", "[options]\nfps = fast\n[player1]\nup = W\n");
    const std::string xdg = (dir.path() / "cfg").string();
    const std::string file = xdg + "/barcos/barcos.cfg";
    const Outcome r = run(dir, {}, xdg);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Both faults are reported in one run, each with its line number, so reading goes on past the
    // first. The second needs the defaults: the file binds W for player1 only, and player2 has it
    // already.
    EXPECT_EQ(r.err, "barcos: " + file + ":2: fps in [options] takes a whole number from 0 to "
                     "1000, not 'fast'\n"
                     "barcos: " + file + ":4: key W is bound twice: up in [player1] and up in "
                     "[player2] (by default)\n");
    // Help, version and --no-config do not read it.
    EXPECT_EQ(run(dir, {"--help"}, xdg).status, 0);
    EXPECT_EQ(run(dir, {"--version"}, xdg).status, 0);
    EXPECT_EQ(run(dir, {"--no-config", "--print-config"}, xdg).status, 0);
    // A file named on the command line must be there.
    const Outcome missing = run(dir, {"--config", (dir.path() / "no.cfg").string()}, xdg);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no.cfg: cannot be read (No such file or directory)"),
              std::string::npos)
        << missing.err;
    const Outcome bare = run(dir, {"--config"}, xdg);
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("'--config'"), std::string::npos) << bare.err;
}

TEST(Program, ARecordingThatCannotBeWrittenIsRefusedAndAGameThatCannotStartLeavesNothing)
{
    TempDir dir;
    const std::string keep = write(dir, "keep.rec", "a good recording");
    const std::string folder = (dir.path() / "folder").string();
    std::filesystem::create_directory(folder);
    const std::string fresh = (dir.path() / "new.rec").string();
    struct Case {
        std::vector<std::string> args;
        // 255 is how an exit with -1 reaches the parent, which sees only the low eight bits.
        int status;
        std::string err; // the start of stderr
    } cases[] = {
        {{"--record", "/dev/full", "--force"}, 13,
         "barcos: /dev/full: cannot be written (No space left on device)"},
        {{"--record", folder}, 13, "barcos: " + folder + ": is a folder"},
        {{"--record", folder, "--force"}, 13, "barcos: " + folder + ": is a folder"},
        {{"--record", keep}, 13, "barcos: " + keep + ": the file exists (--force writes over it)"},
        {{"--record", "/dev/null"}, 13, "barcos: /dev/null: the file exists"},
        // With no display the game cannot start: nothing of the run stays.
        {{"--record", fresh}, 255, "barcos: the graphics library could not start"},
        {{"--record", keep, "--force"}, 255, "barcos: the graphics library could not start"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(dir, c.args, "/nonexistent");
        EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" check.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The last case had --force and still failed to start, so the old recording must survive even
    // a permitted overwrite.
    EXPECT_EQ(slurp(keep), "a good recording");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    // Directory order is unspecified, hence the sort. `out.txt` and `err.txt` come from `run`
    // itself; `new.rec` must be absent, as must any temporary file.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"err.txt", "folder", "keep.rec", "out.txt"}));
}

TEST(Program, HostileSettingsFilesAreRefusedAtOnceAndShownEscaped)
{
    TempDir dir;
    // A FIFO in the file's place would hold every start.
    std::filesystem::create_directories(dir.path() / "cfg/barcos");
    const std::string fifo = (dir.path() / "cfg/barcos/barcos.cfg").string();
    // Fatal on failure, because without the FIFO the run below would merely find no settings file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Outcome r = run(dir, {"--print-config"}, (dir.path() / "cfg").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "barcos: " + fifo + ": cannot be read (a FIFO, not a regular file)\n");

    // A recorded setting is outside text too: its C1 control is escaped.
    const std::string rec = (dir.path() / "c1.rec").string();
    {
        // The literal is split before `2J` because a hex escape takes every hex digit that
        // follows, and the 2 would become part of it. The bytes c2 9b are U+009B in UTF-8. The
        // inner block ends the writer's life before the program opens the recording.
        Escritor e(std::fopen(rec.c_str(), "wb"), rec, BARCOS_VERSION,
                   "[options]\nfps = 1\xc2\x9b" "2J\n");
        e.terminar(0);
    }
    const Outcome v = run(dir, {"--verify", rec}, "/nonexistent");
    EXPECT_EQ(v.status, 12);
    EXPECT_NE(v.err.find("not '1\\u009b2J'"), std::string::npos) << v.err;
    // Finding the escaped form is not enough: the raw bytes must not appear elsewhere in the
    // message either.
    EXPECT_EQ(v.err.find("\xc2\x9b"), std::string::npos) << v.err;
}

} // namespace
