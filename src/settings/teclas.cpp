/*
 * Translates between key names and Allegro's KEY_ codes, in both directions, over one constant
 * table. Each lookup walks the table from the top and returns at the first match. The codes are
 * compile-time constants, so lookups need no keyboard installed.
 */
#include "settings/teclas.h"

#include <allegro.h>

#include <cctype>

namespace {

struct Nome {
    const char* nome;
    int codigo;
};

// Names must be written in capitals: iguais folds only the name it is given, so a lower-case entry
// would not be found. Should a name or code appear twice, the earlier entry wins.
constexpr Nome nomes[] = {
    {"A", KEY_A},
    {"B", KEY_B},
    {"C", KEY_C},
    {"D", KEY_D},
    {"E", KEY_E},
    {"F", KEY_F},
    {"G", KEY_G},
    {"H", KEY_H},
    {"I", KEY_I},
    {"J", KEY_J},
    {"K", KEY_K},
    {"L", KEY_L},
    {"M", KEY_M},
    {"N", KEY_N},
    {"O", KEY_O},
    {"P", KEY_P},
    {"Q", KEY_Q},
    {"R", KEY_R},
    {"S", KEY_S},
    {"T", KEY_T},
    {"U", KEY_U},
    {"V", KEY_V},
    {"W", KEY_W},
    {"X", KEY_X},
    {"Y", KEY_Y},
    {"Z", KEY_Z},
    {"0", KEY_0},
    {"1", KEY_1},
    {"2", KEY_2},
    {"3", KEY_3},
    {"4", KEY_4},
    {"5", KEY_5},
    {"6", KEY_6},
    {"7", KEY_7},
    {"8", KEY_8},
    {"9", KEY_9},
    {"0_PAD", KEY_0_PAD},
    {"1_PAD", KEY_1_PAD},
    {"2_PAD", KEY_2_PAD},
    {"3_PAD", KEY_3_PAD},
    {"4_PAD", KEY_4_PAD},
    {"5_PAD", KEY_5_PAD},
    {"6_PAD", KEY_6_PAD},
    {"7_PAD", KEY_7_PAD},
    {"8_PAD", KEY_8_PAD},
    {"9_PAD", KEY_9_PAD},
    {"F1", KEY_F1},
    {"F2", KEY_F2},
    {"F3", KEY_F3},
    {"F4", KEY_F4},
    {"F5", KEY_F5},
    {"F6", KEY_F6},
    {"F7", KEY_F7},
    {"F8", KEY_F8},
    {"F9", KEY_F9},
    {"F10", KEY_F10},
    {"F11", KEY_F11},
    {"F12", KEY_F12},
    {"ESC", KEY_ESC},
    {"TILDE", KEY_TILDE},
    {"MINUS", KEY_MINUS},
    {"EQUALS", KEY_EQUALS},
    {"BACKSPACE", KEY_BACKSPACE},
    {"TAB", KEY_TAB},
    {"OPENBRACE", KEY_OPENBRACE},
    {"CLOSEBRACE", KEY_CLOSEBRACE},
    {"ENTER", KEY_ENTER},
    {"COLON", KEY_COLON},
    {"QUOTE", KEY_QUOTE},
    {"BACKSLASH", KEY_BACKSLASH},
    {"BACKSLASH2", KEY_BACKSLASH2},
    {"COMMA", KEY_COMMA},
    {"STOP", KEY_STOP},
    {"SLASH", KEY_SLASH},
    {"SPACE", KEY_SPACE},
    {"INSERT", KEY_INSERT},
    {"DEL", KEY_DEL},
    {"HOME", KEY_HOME},
    {"END", KEY_END},
    {"PGUP", KEY_PGUP},
    {"PGDN", KEY_PGDN},
    {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},
    {"UP", KEY_UP},
    {"DOWN", KEY_DOWN},
    {"SLASH_PAD", KEY_SLASH_PAD},
    {"ASTERISK", KEY_ASTERISK},
    {"MINUS_PAD", KEY_MINUS_PAD},
    {"PLUS_PAD", KEY_PLUS_PAD},
    {"DEL_PAD", KEY_DEL_PAD},
    {"ENTER_PAD", KEY_ENTER_PAD},
    {"PRTSCR", KEY_PRTSCR},
    {"PAUSE", KEY_PAUSE},
    {"ABNT_C1", KEY_ABNT_C1},
    {"YEN", KEY_YEN},
    {"KANA", KEY_KANA},
    {"CONVERT", KEY_CONVERT},
    {"NOCONVERT", KEY_NOCONVERT},
    {"AT", KEY_AT},
    {"CIRCUMFLEX", KEY_CIRCUMFLEX},
    {"COLON2", KEY_COLON2},
    {"KANJI", KEY_KANJI},
    {"EQUALS_PAD", KEY_EQUALS_PAD},
    {"BACKQUOTE", KEY_BACKQUOTE},
    {"SEMICOLON", KEY_SEMICOLON},
    {"COMMAND", KEY_COMMAND},
    {"UNKNOWN1", KEY_UNKNOWN1},
    {"UNKNOWN2", KEY_UNKNOWN2},
    {"UNKNOWN3", KEY_UNKNOWN3},
    {"UNKNOWN4", KEY_UNKNOWN4},
    {"UNKNOWN5", KEY_UNKNOWN5},
    {"UNKNOWN6", KEY_UNKNOWN6},
    {"UNKNOWN7", KEY_UNKNOWN7},
    {"UNKNOWN8", KEY_UNKNOWN8},
    {"LSHIFT", KEY_LSHIFT},
    {"RSHIFT", KEY_RSHIFT},
    {"LCONTROL", KEY_LCONTROL},
    {"RCONTROL", KEY_RCONTROL},
    {"ALT", KEY_ALT},
    {"ALTGR", KEY_ALTGR},
    {"LWIN", KEY_LWIN},
    {"RWIN", KEY_RWIN},
    {"MENU", KEY_MENU},
    {"SCRLOCK", KEY_SCRLOCK},
    {"NUMLOCK", KEY_NUMLOCK},
    {"CAPSLOCK", KEY_CAPSLOCK},
};

// Folds `a`, which needs no closing null, to capitals one character at a time; `b` is compared as
// it stands.
bool iguais(std::string_view a, const char* b)
{
    std::size_t i = 0;
    // The test for the end of `b` comes first: "F10" against "F1" stops at index 2 instead of
    // reading past the null. toupper takes an unsigned char's value, as other negative values than
    // EOF are undefined for it.
    for (; i < a.size(); ++i)
        if (b[i] == '\0' ||
            std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i]))
            return false;
    // `a` is used up, so `b` must end here too: "F1" against "F10" still has a '0' left and fails.
    return b[i] == '\0';
}

} // namespace

int tecla_pelo_nome(std::string_view nome)
{
    for (const Nome& n : nomes)
        if (iguais(nome, n.nome))
            return n.codigo;
    // Allegro numbers its keys from 1, so 0 stands for none; an empty name ends here too.
    return 0;
}

// The string belongs to the table: it lasts the whole run and must not be freed.
const char* nome_da_tecla(int codigo)
{
    for (const Nome& n : nomes)
        if (n.codigo == codigo)
            return n.nome;
    return nullptr;
}
