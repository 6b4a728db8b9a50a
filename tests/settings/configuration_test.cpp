// The configuration file and the settings table: tables of good and bad
// files, the place the file is looked for, the command line over the file,
// and --print-config read back.
#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "settings/configuracao.h"
#include "settings/linha_de_comando.h"
#include "robust/temp_dir.h"

namespace {

// The options a file's text gives, or its messages joined by newlines.
struct Read {
    // Copied whether or not there were faults, so the tests look at errors before they compare it.
    Opcoes opcoes;
    // Newlines stand between messages and not after the last: n messages hold n - 1 of them, which
    // the limit in the test of bad files counts on.
    std::string errors;
};

// Takes a text through the steps that lead to the settings: the text is split into definitions,
// those of args are added, the whole list is resolved at once, and the messages of both stages are
// joined. No file is opened; the name serves the messages.
Read read_text(const std::string& text, const std::vector<const char*>& args = {})
{
    Configuracao c = ler_configuracao("barcos.cfg", text);
    // The parser gets an argv as main would, so the program's name fills the first place and args
    // come after it.
    std::vector<const char*> argv{"barcos"};
    argv.insert(argv.end(), args.begin(), args.end());
    const Pedido p = ler_linha_de_comando(static_cast<int>(argv.size()), argv.data());
    // Bad arguments fail the test here and do not enter errors, which holds the faults of the file
    // alone.
    EXPECT_EQ(p.acao, Pedido::JOGAR) << p.erro;
    // The command line's definitions go behind the file's in one list. With fps = 30 in the file
    // and --fps 200, resolver sees both, takes 200 and reports no repeat, while two fps lines
    // within a file are a fault.
    c.definicoes.insert(c.definicoes.end(), p.definicoes.begin(), p.definicoes.end());
    Ajustes a = resolver(c.definicoes);
    Read r{a.opcoes, {}};
    // Splitting the text and resolving it each find faults of their own. They are merged by
    // em_ordem and not just chained, since the table of bad files expects them by line number.
    for (const std::string& e : em_ordem("barcos.cfg", c.erros, a.erros))
        r.errors += (r.errors.empty() ? "" : "\n") + e;
    return r;
}

// Compares the settings as written out, so a field that escrever_ajustes leaves out goes unseen. A
// new setting has to be written there before these tests can notice a difference in it.
bool same(const Opcoes& a, const Opcoes& b) { return escrever_ajustes(a) == escrever_ajustes(b); }

TEST(ConfigurationFile, GoodFilesGiveTheirSettings)
{
    struct Case {
        const char* name;
        std::string text;
        // Turns the defaults into what the file should give. A plain function pointer, so the
        // lambdas of the table cannot capture.
        void (*expect)(Opcoes&);
    };
    const Case cases[] = {
        {"empty", "", [](Opcoes&) {}},
        {"comments and blank lines only", "# a comment\n; another\n\n   \t\n", [](Opcoes&) {}},
        {"the issue's own example",
         "[player1]\nup = UP\ndown = DOWN\nleft = LEFT\nright = RIGHT\ngamepad = 1\n"
         "[player2]\nup = W\ndown = S\nleft = A\nright = D\ngamepad = 2\n"
         "[options]\nfps = 200\nclose_button = yes\nescape_once = yes\ngamepads = yes\n"
         "deadzone = 25\n",
         [](Opcoes& o) {
             // The text also gives all the keys, both gamepad numbers and the dead zone. They are
             // not set here, so the example has to agree with the defaults on them.
             o.fps = 200;
             o.botao_fechar = o.esc_uma_vez = o.controles = true;
         }},
        {"remapped keys in any case",
         "[player2]\nup = i\ndown = K\nleft = j\nright = l\n[player1]\nup = enter_pad\n",
         [](Opcoes& o) {
             // The fields go up, down, right, left, not in the order of the text: L, the key for
             // right, stands before J.
             o.teclas[1] = {KEY_I, KEY_K, KEY_L, KEY_J};
             o.teclas[0].cima = KEY_ENTER_PAD;
         }},
        {"F11 while the screen does not switch, and Alt always",
         "[player1]\nup = F11\n[player2]\nup = ALT\n",
         [](Opcoes& o) {
             // F11 is free because this file sets none of modern, fullscreen and scale; the table
             // of bad files has it refused under each of them.
             o.teclas[0].cima = KEY_F11;
             o.teclas[1].cima = KEY_ALT;
         }},
        {"a UTF-8 byte order mark",
         "\xef\xbb\xbf[options]\nfps = 9\n", [](Opcoes& o) { o.fps = 9; }},
        {"keys freed by one player taken by the other",
         "[player1]\nup = W\n[player2]\nup = UP\n",
         [](Opcoes& o) {
             // The two trade default keys. After the first line alone W would be bound twice, so
             // clashes have to be judged on the final bindings and not line by line.
             o.teclas[0].cima = KEY_W;
             o.teclas[1].cima = KEY_UP;
         }},
        {"CRLF ends, no last newline, spaces everywhere",
         "\r\n  [ Options ]  \r\n\tFPS\t=\t60  \r\nescape_once=on", [](Opcoes& o) {
             // The names of sections and settings are matched in any case, the CR before the
             // newline is dropped, and the last line counts without a newline.
             o.fps = 60;
             o.esc_uma_vez = true;
         }},
        {"comments behind values", "[options]\nfps = 30 # slow\nclose_button = true ; yes\n",
         [](Opcoes& o) {
             // The value ends where the comment starts: the second line reads as true, and the yes
             // behind the semicolon is not part of it.
             o.fps = 30;
             o.botao_fechar = true;
         }},
        {"every spelling of yes and no",
         "[options]\nclose_button = TRUE\nescape_once = 1\ngamepads = Off\n",
         [](Opcoes& o) { o.botao_fechar = o.esc_uma_vez = true; }},
        {"bounds of the numbers", "[options]\nfps = 0\ndeadzone = 90\n[player1]\ngamepad = 0\n"
                                  "[player2]\ngamepad = 8\n",
         [](Opcoes& o) {
             // fps = 0 is in the text and not set here, so 0 has to be its default as well as its
             // lower bound.
             o.zona_morta = 90;
             o.controle[0] = 0;
             o.controle[1] = 8;
         }},
        {"UTF-8 in a comment", "# caf\xc3\xa9 \xe2\x9b\xb5\n[options]\nfps = 5\n",
         [](Opcoes& o) { o.fps = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read_text(c.text);
        EXPECT_EQ(r.errors, "");
        // Starts from the defaults, so a setting the file altered without being asked shows up
        // too, not only one it failed to set.
        Opcoes expected;
        c.expect(expected);
        EXPECT_TRUE(same(r.opcoes, expected)) << escrever_ajustes(r.opcoes);
    }
}

// Each text is read without arguments, and its messages are looked for as parts of the joined
// output, so a case can name just the piece that matters to it.
TEST(ConfigurationFile, BadFilesNameTheFileAndTheLine)
{
    struct Case {
        std::string text;
        std::vector<std::string> messages; // each must be one line of the output, in order
    };
    const Case cases[] = {
        {"[options]\nfsp = 3\n", {"barcos.cfg:2: unknown setting 'fsp' in [options]"}},
        {"[sound]\nvolume = 3\n[options]\nfps = x\n",
         {"barcos.cfg:1: unknown section [sound]", "barcos.cfg:4: fps in [options] takes"}},
        {"fps = 3\n", {"barcos.cfg:1: 'fps' is outside any section"}},
        {"[options]\nfps 3\n", {"barcos.cfg:2: not a setting 'name = value': 'fps 3'"}},
        {"[options]\n= 3\n", {"barcos.cfg:2: not a setting"}},
        {"[options\n", {"barcos.cfg:1: a section line is [name]"}},
        {"[]\n", {"barcos.cfg:1: a section line is [name]"}},
        {"[options]\nfps =\n", {"barcos.cfg:2: fps in [options] has no value"}},
        {"[options]\nfps = 1001\n", {"barcos.cfg:2: fps in [options] takes a whole number "
                                     "from 0 to 1000, not '1001'"}},
        {"[options]\nfps = -1\n", {"not '-1'"}},
        {"[options]\nfps = 99999999999999999999\n", {"not '99999999999999999999'"}},
        {"[options]\ndeadzone = 91\n", {"from 0 to 90, not '91'"}},
        {"[player1]\ngamepad = 9\n", {"barcos.cfg:2: gamepad in [player1] takes"}},
        {"[options]\nclose_button = maybe\n", {"takes yes or no, not 'maybe'"}},
        {"[player1]\nup = KEY_UP\n", {"barcos.cfg:2: up in [player1] takes a key name"}},
        {"[player1]\nup = MAX\n", {"not 'MAX'"}},
        {"[player1]\nleft = ESC\n", {"barcos.cfg:2: left in [player1] cannot be ESC"}},
        {"[player2]\nup = enter\n", {"barcos.cfg:2: up in [player2] cannot be ENTER, which "
                                     "chooses in the menus"}},
        {"[options]\nregatta = yes\n[player2]\nleft = p\n",
         {"barcos.cfg:4: left in [player2] cannot be P, which pauses a race"}},
        {"[options]\nmodern = yes\n[player1]\nup = F11\n",
         {"barcos.cfg:4: up in [player1] cannot be F11, which switches"}},
        {"[options]\nfullscreen = yes\n[player1]\nup = F11\n", {"cannot be F11"}},
        {"[options]\nscale = 2\n[player1]\nup = F11\n", {"cannot be F11"}},
        {"[options]\nfps = 1\nfps = 2\n",
         {"barcos.cfg:3: fps in [options] is given twice, first on line 2"}},
        {"[player1]\nup = Q\n[player2]\ndown = q\n",
         {"barcos.cfg:2: key Q is bound twice: up in [player1] and down in [player2] "
          "(barcos.cfg:4)",
          "barcos.cfg:4: key Q is bound twice: down in [player2] and up in [player1] "
          "(barcos.cfg:2)"}},
        {"[player1]\nup = down\n",
         {"barcos.cfg:2: key DOWN is bound twice: up in [player1] and down in [player1] (by "
          "default)"}},
        {"[player2]\nleft = UP\n", {"barcos.cfg:2: key UP is bound twice: left in [player2]"}},
        {std::string("[options]\nfps = 5\0\n", 18), {"barcos.cfg:2: not a line of text (byte "
                                                     "0x00 at column 8)"}},
        {"\x7f\x45LF\x02\x01\n", {"barcos.cfg:1: not a line of text (byte 0x7f at column 1)"}},
        {"[options]\r\nfps = 5\r\r\n", {"barcos.cfg:2: not a line of text (byte 0x0d"}},
        {"[options]\nfps = 1\nfsp = 2\nfps = 3\n",
         {"barcos.cfg:3: unknown setting", "barcos.cfg:4: fps in [options] is given twice"}},
        // Not text: refused whole, in one line.
        {"[options]\nfps = 5\n\x01\n\x02\n\x03\n",
         {"barcos.cfg:3: not a line of text (byte 0x01 at column 1); the file is not read"}},
        {"[options]\nfps = 5\rfps = 6\n", {"barcos.cfg:2: not a line of text (byte 0x0d at column 8)"}},
        {"[options]\nfps = \xc3\n", {"barcos.cfg:2: not a line of text (byte 0xc3 at column 7 is "
                                      "not UTF-8)"}},
        {"[options]\nfps = \xed\xa0\x80\n", {"(byte 0xed at column 7 is not UTF-8)"}},
        {"[options]\nfps = \xc0\xb1\n", {"(byte 0xc0 at column 7 is not UTF-8)"}},
        // A byte order mark is skipped; one anywhere else is shown, as are
        // the C1 controls and the invisible characters of a value.
        {"\xef\xbb\xbf[options]\nfps = x\n", {"barcos.cfg:2: fps in [options] takes"}},
        {"[options]\n\xef\xbb\xbf fps = 1\n", {"unknown setting '\\ufeff fps' in [options]"}},
        {"[options]\nfps = 1\xc2\x9b" "2J\n", {"not '1\\u009b2J'"}},
        {"[options]\nfps = 1\xe2\x80\x8b\n", {"not '1\\u200b'"}},
        {"[options]\nf\tps =\nf\tps = 1\n", {"barcos.cfg:2: f\\tps in [options] has no value",
                                             "barcos.cfg:3: f\\tps in [options] is given twice"}},
        {"[player1]\nup = \xe2\x80\xae" "PU\n", {"not '\\u202ePU'"}},
        // Ten fault lines at most, then how many more.
        {"[options]\n" + std::string(300, 'x') + "\n" + [] {
             std::string t;
             for (int i = 0; i < 14; ++i)
                 t += "bad" + std::to_string(i) + " = 1\n";
             return t;
         }(),
         {"barcos.cfg:11: unknown setting 'bad8'", "barcos.cfg: 5 more faults not shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read_text(c.text);
        // Where the next search starts. Each message is looked for behind the one before it, so
        // the right messages in the wrong order fail.
        std::size_t from = 0;
        for (const std::string& m : c.messages) {
            const std::size_t at = r.errors.find(m, from);
            EXPECT_NE(at, std::string::npos) << "missing: " << m << "\nall:\n" << r.errors;
            // Moves on only after a find: npos plus a length would wrap round to a small position.
            // After a miss the rest are still searched for from the old place.
            if (at != std::string::npos)
                from = at + m.size();
        }
        EXPECT_NE(r.errors, "");
        // Ten newlines part eleven lines: ten faults and the line that counts the others.
        EXPECT_LE(std::count(r.errors.begin(), r.errors.end(), '\n'), 10) << r.errors;
        // For a file refused as not text, one message has to be the whole output. The case with
        // three control bytes on three lines would otherwise pass with a message for each.
        if (c.messages[0].find("not read") != std::string::npos) {
            EXPECT_EQ(r.errors, c.messages[0]);
        }
    }
}

TEST(ConfigurationFile, TheCommandLineWinsOverTheFile)
{
    // One setting of each kind: fps has a value in both places, close_button is denied by the file
    // and asked for by a bare flag, and deadzone is in the file alone and has to survive.
    const Read r = read_text("[options]\nfps = 30\nclose_button = no\ndeadzone = 10\n",
                             {"--fps", "200", "--close-button"});
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.opcoes.fps, 200);
    EXPECT_TRUE(r.opcoes.botao_fechar);
    EXPECT_EQ(r.opcoes.zona_morta, 10);
}

TEST(ConfigurationFile, PrintedSettingsReadBackToTheSame)
{
    // Includes a gamepad and a dead zone of 0, which would be lost if zeros were taken as not set
    // and left out of the text. The escape setting comes from the command line, so that source is
    // written out as well.
    const Read changed = read_text("[player1]\nup = PGUP\ngamepad = 0\n[player2]\nright = F5\n"
                                   "[options]\nfps = 77\ngamepads = yes\ndeadzone = 0\n",
                                   {"--escape-once"});
    // An ASSERT, because with a fault in this text the loop would be checking settings nobody
    // asked for.
    ASSERT_EQ(changed.errors, "");
    for (const Opcoes& o : {Opcoes{}, changed.opcoes}) {
        const std::string text = escrever_ajustes(o);
        // Read without arguments: --escape-once is not repeated, so the setting can only come back
        // through the text.
        const Read again = read_text(text);
        EXPECT_EQ(again.errors, "") << text;
        EXPECT_TRUE(same(again.opcoes, o)) << text;
        // Every setting is written out.
        for (const char* line : {"up = ", "gamepad = ", "fps = ", "close_button = ",
                                 "escape_once = ", "gamepads = ", "deadzone = "})
            EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(ConfigurationFile, ThePlaceFollowsTheXdgRule)
{
    // A null pointer stands for a variable that is not set and "" for one set to nothing; the
    // table expects the same place for both.
    struct Case {
        const char* xdg;
        const char* home;
        const char* place; // nullptr: no file
    };
    const Case cases[] = {
        {"/x/cfg", "/home/p", "/x/cfg/barcos/barcos.cfg"},
        {nullptr, "/home/p", "/home/p/.config/barcos/barcos.cfg"},
        {"", "/home/p", "/home/p/.config/barcos/barcos.cfg"},
        {"relative/cfg", "/home/p", "/home/p/.config/barcos/barcos.cfg"},
        {"~/cfg", "/home/p", "/home/p/.config/barcos/barcos.cfg"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
        {"rel", "also-rel", nullptr},
        {"/x", nullptr, "/x/barcos/barcos.cfg"},
    };
    for (const Case& c : cases) {
        // A std::string cannot be made from a null pointer, so an unset variable is given a text
        // of its own.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        // An absolute xdg wins, even without a home. Otherwise an absolute home is used with
        // .config below it, and with neither there is no place. "~/cfg" does not start with a
        // slash, so it counts as relative and is not expanded.
        const auto place = caminho_da_configuracao(c.xdg, c.home);
        if (c.place)
            EXPECT_EQ(place, std::optional<std::string>(c.place));
        else
            EXPECT_FALSE(place);
    }
}

// The second argument tells whether the file was asked for by name. It decides one thing here: a
// missing file is silent when false and a fault when true. The other refusals are reported in
// either case.
TEST(ConfigurationFile, FilesThatCannotBeReadOrAreTooLarge)
{
    TempDir dir;
    const std::string missing = (dir.path() / "none.cfg").string();
    EXPECT_TRUE(ler_arquivo_de_configuracao(missing, false).erros.empty());
    const auto named = ler_arquivo_de_configuracao(missing, true).erros;
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], missing + ": cannot be read (No such file or directory)");

    // The folder exists, so this is a fault even for a file nobody named: only absence is
    // forgiven.
    const auto folder = ler_arquivo_de_configuracao(dir.path().string(), false).erros;
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_NE(folder[0].find("cannot be read (Is a directory)"), std::string::npos);

    // Refused at once, never waited on.
    const std::string fifo = (dir.path() / "fifo.cfg").string();
    // Opening a FIFO to read normally waits until something opens it to write. Nothing does here,
    // so a reader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (bool named : {false, true}) {
        const auto pipe = ler_arquivo_de_configuracao(fifo, named).erros;
        ASSERT_EQ(pipe.size(), 1u);
        EXPECT_EQ(pipe[0], fifo + ": cannot be read (a FIFO, not a regular file)");
    }
    // This device never comes to an end, so reading it whole would not finish; the kind of file
    // has to be found out before its contents are read.
    const auto device = ler_arquivo_de_configuracao("/dev/zero", true).erros;
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0], "/dev/zero: cannot be read (a device, not a regular file)");
    // A name with control characters is shown escaped.
    const auto odd = ler_arquivo_de_configuracao((dir.path() / "a\x1b[2Jb").string(), true).erros;
    ASSERT_EQ(odd.size(), 1u);
    // The escape byte is expected as the four characters \x1b, so that printing the message cannot
    // send a control sequence to the terminal.
    EXPECT_NE(odd[0].find("a\\x1b[2Jb: cannot be read"), std::string::npos) << odd[0];

    std::string big = "[options]\n";
    // Padded with # into one long comment line, so the text has no fault but its size, which is
    // one byte past the most.
    big.resize(max_configuracao + 1, '#');
    const std::string path = dir.write("big.cfg", {big.begin(), big.end()});
    const auto large = ler_arquivo_de_configuracao(path, false).erros;
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large[0], path + ": larger than 64 KiB, which no configuration needs");

    // One byte less is exactly the most allowed, and has to be read without a message: the limit
    // itself is within bounds.
    big.resize(max_configuracao);
    const std::string fits = dir.write("fits.cfg", {big.begin(), big.end()});
    EXPECT_TRUE(ler_arquivo_de_configuracao(fits, true).erros.empty());
}

} // namespace
