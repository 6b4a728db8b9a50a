#ifndef AJUSTES_H
#define AJUSTES_H

#include <string>
#include <string_view>
#include <vector>

#include "settings/opcoes.h"

// The settings: one table shared by the configuration file, the command
// line and --print-config. Each setting has a section and a name in the
// file ("[options]" "fps"), and some have an option on the command line
// ("--fps"). Every setting not given keeps the default of Opcoes.

// One setting as given, and where, for the messages.
struct Definicao {
    std::string secao;
    std::string nome;
    std::string valor;
    std::string onde; // "FILE:LINE", or "the command line"
};

// Names, sections and words are matched in any letter case: this is the
// form they are compared in.
std::string minusculas(std::string_view s);

// The sections the file may have.
bool secao_conhecida(std::string_view secao);

// What a setting is to a recorded session, which is the one rule for the
// options of the command line: a setting of presentation (the pace, the
// scale, full screen, the close button, the latency) changes how a session
// is shown, so --replay takes it from the command line over the recorded
// one; a setting of the rules or of the inputs changes what the game does,
// so a replay takes it from its file only and refuses it on the command
// line. A new setting says which it is in the table.
enum class Papel { APRESENTACAO, REGRA };

// A setting that the command line can give, found by its option.
struct Ajuste;
const Ajuste* ajuste_da_opcao(std::string_view opcao);
// A switch ("--close-button") takes no value; the others take one. Every
// switch can also be turned off: "--no-close-button".
bool leva_valor(const Ajuste& a);
// The option of the setting given ("--fps", "--computer"), for the
// messages, and its kind.
std::string opcao_de(const Definicao& d);
Papel papel_de(const Definicao& d);
// What the option takes, in words ("a whole number from 1 to 1000").
std::string o_que_a_opcao_leva(const Ajuste& a);
// The error for a value given to the option, or "" when it will do.
std::string erro_da_opcao(const Ajuste& a, std::string_view opcao, std::string_view valor);
// The option's setting, with the value given ("yes" for a switch).
Definicao definicao_da_opcao(const Ajuste& a, std::string_view valor);

// The options that the settings make, in order, a later one of the same
// setting replacing an earlier one, and one message per fault ("WHERE:
// what is wrong"): an unknown setting, a bad value, a key bound twice.
struct Ajustes {
    Opcoes opcoes;
    std::vector<std::string> erros;
};
Ajustes resolver(const std::vector<Definicao>& definicoes);

// The options of a replay: the recorded ones, with the command line's
// settings of presentation over them. --modern brings its own values of
// presentation but the pace, which stays the recorded one unless --fps is
// given; its settings of the rules are not taken.
Opcoes opcoes_da_reproducao(const Opcoes& gravadas, const std::vector<Definicao>& linha);

// Every setting, as the file writes it: read back, it gives the same options.
std::string escrever_ajustes(const Opcoes& o);

#endif
