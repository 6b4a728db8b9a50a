// The message for a fault that stops the game: stderr always, the library's
// box only when the process has no terminal at all, its text broken into
// lines that fit, closed by itself after a while, and a signal while the box
// waits closes it and ends the program at once. The box is a link seam here:
// it writes what it was given to a pipe and, as the library does, waits for
// a program of its own that shows it; a signal may come while it is up, or
// nobody may ever answer it.
#include <gtest/gtest.h>

#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "input/saida.h"
#include "platform/aviso.h"
#include "platform/sinais.h"

namespace {

int box_fd = -1;        // where the box writes what it shows
int signal_in_box = 0;  // raised while the box is up
bool box_hangs = false; // nobody ever answers the box

} // namespace

extern "C" void allegro_message(const char* fmt, ...)
{
    char text[4096];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    const std::string shown = std::string("[box]") + text;
    if (write(box_fd, shown.data(), shown.size()) < 0)
        _exit(90);
    const pid_t showing = fork();
    if (showing == 0) {
        if (signal_in_box || box_hangs)
            for (;;)
                pause();
        _exit(0);
    }
    if (signal_in_box)
        raise(signal_in_box);
    int status;
    waitpid(showing, &status, 0);
}

namespace {

const std::string long_text =
    "Arquivos//Imagens//mar.bmp: cannot be opened (No such file or directory) in the working "
    "directory /tmp/somewhere/rather/deep/below/the/home/directory/of/the/player; start the "
    "game from its build directory, or with the installed command barcos";

std::string slurp(int fd)
{
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

struct Outcome {
    int status = 0;
    std::string box;     // what the box showed, "" when none
    std::string stderr_; // what went to stderr (when it is a pipe)
};

// Where the child stands: a terminal as its stderr, a terminal of its own
// but stderr a pipe (a script's), or no terminal at all (a desktop launcher).
enum Terminal { PTY, PIPE, NONE };

// avisar(long_text) in a child in a session of its own.
Outcome run_child(Terminal terminal, int signal, bool signal_before = false, bool hangs = false)
{
    int box[2], err[2];
    EXPECT_EQ(pipe(box), 0);
    EXPECT_EQ(pipe(err), 0);
    int master = -1, slave = -1;
    if (terminal != NONE) {
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(box[0]);
        close(err[0]);
        setsid();
        if (terminal != NONE)
            ioctl(slave, TIOCSCTTY, 0);
        dup2(terminal == PTY ? slave : err[1], STDERR_FILENO);
        box_fd = box[1];
        signal_in_box = signal;
        box_hangs = hangs;
        instalar_sinais(pedir_saida);
        if (signal_before)
            raise(SIGTERM);
        avisar(long_text, std::chrono::milliseconds(hangs ? 200 : 30000));
        if (signal_before)
            _exit(sinal_recebido() == SIGTERM ? 0 : 91);
        // The handlers are back: a signal now only asks to leave.
        raise(SIGHUP);
        _exit(sinal_recebido() == SIGHUP ? 0 : 92);
    }
    close(box[1]);
    close(err[1]);
    if (slave >= 0)
        close(slave);
    Outcome r;
    r.box = slurp(box[0]);
    r.stderr_ = slurp(err[0]);
    waitpid(pid, &r.status, 0);
    close(box[0]);
    close(err[0]);
    if (master >= 0)
        close(master);
    return r;
}

TEST(Message, WithoutATerminalTheBoxShowsTheTextInLinesThatFit)
{
    const Outcome r = run_child(NONE, 0);
    ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.stderr_, "barcos: " + long_text + "\n");
    ASSERT_EQ(r.box.rfind("[box]", 0), 0u) << r.box;
    EXPECT_EQ(r.box.substr(5), quebrar_linhas(long_text, largura_do_aviso));
}

TEST(Message, WithATerminalOnlyStderrEvenWhenStderrIsAPipe)
{
    for (Terminal t : {PTY, PIPE}) {
        const Outcome r = run_child(t, 0);
        ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
        EXPECT_EQ(WEXITSTATUS(r.status), 0);
        EXPECT_EQ(r.box, "");
        if (t == PIPE) {
            EXPECT_EQ(r.stderr_, "barcos: " + long_text + "\n");
        }
    }
}

TEST(Message, ABoxNobodyAnswersClosesByItself)
{
    const Outcome r = run_child(NONE, 0, false, true);
    ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_NE(r.box, "");
}

TEST(Message, ASignalWhileTheBoxIsUpEndsTheProgramByIt)
{
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        const Outcome r = run_child(NONE, s);
        ASSERT_TRUE(WIFSIGNALED(r.status)) << s << ": " << r.status;
        EXPECT_EQ(WTERMSIG(r.status), s);
        EXPECT_NE(r.box, "");
    }
}

TEST(Message, NoBoxOnceASignalAskedToLeave)
{
    const Outcome r = run_child(NONE, 0, true);
    ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.box, "");
    EXPECT_NE(r.stderr_.find(long_text), std::string::npos);
}

TEST(Message, LinesBreakAtSpacesAndLongWordsAreCut)
{
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"a  b", 10, "a b"},
        {"abcdefghijklmno", 5, "abcde\nfghij\nklmno"},
        {"ab abcdefghijk c", 5, "ab\nabcde\nfghij\nk c"},
        {"path/that/is/long: and more", 8, "path/tha\nt/is/lon\ng: and\nmore"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quebrar_linhas(c.text, c.width), c.lines) << c.text;

    // Nothing lost but the spaces where lines break.
    const std::string lines = quebrar_linhas(long_text, largura_do_aviso);
    std::size_t start = 0;
    while (start <= lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        EXPECT_LE(end - start, largura_do_aviso) << lines.substr(start, end - start);
        start = end + 1;
    }
    auto letters = [](std::string t) {
        std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
        return t;
    };
    EXPECT_EQ(letters(lines), letters(long_text));
}

} // namespace
