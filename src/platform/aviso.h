#ifndef AVISO_H
#define AVISO_H

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// A fault that stops the game, told to the player: always on stderr, and in
// the library's message box too when the process has no terminal at all
// (started from a desktop, where nobody reads stderr). The box waits for OK,
// for `prazo` at most; a SIGINT, SIGTERM or SIGHUP meanwhile closes it and
// ends the program at once by that signal. Either way the box is closed by
// ending the programs this process started (the library runs one for it).
void avisar(const std::string& texto, std::chrono::milliseconds prazo = std::chrono::seconds(30));

// The text broken at spaces into lines of at most `largura` columns (a word
// longer than that is cut), for the box, which breaks no line itself.
std::string quebrar_linhas(std::string_view texto, std::size_t largura);

// How wide the box's lines are.
constexpr std::size_t largura_do_aviso = 60;

#endif
