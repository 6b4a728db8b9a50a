// The signals that ask the program to leave, each case in a death-test child
// of its own, since the handlers are the process's.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"

namespace {

class Signals : public testing::TestWithParam<int> {};

// The first signal only asks to leave and is remembered; a second one,
// whichever of the three, ends the process at once by itself.
TEST_P(Signals, FirstAsksToLeaveSecondEndsTheProgram)
{
    const int s = GetParam();
    EXPECT_EXIT(
        {
            instalar_sinais(pedir_saida);
            raise(s);
            if (!saida_pedida() || sinal_recebido() != s)
                std::exit(3);
            raise(s == SIGINT ? SIGTERM : SIGINT);
            std::exit(4);
        },
        testing::KilledBySignal(s == SIGINT ? SIGTERM : SIGINT), "");
}

// After the teardown the program ends by the signal that asked it to leave,
// with the default action, whatever handler stood before.
TEST_P(Signals, TheProgramEndsByTheSignalThatAskedItToLeave)
{
    const int s = GetParam();
    EXPECT_EXIT(
        {
            instalar_sinais(pedir_saida);
            raise(s);
            terminar_pelo_sinal();
            std::exit(4);
        },
        testing::KilledBySignal(s), "");
}

INSTANTIATE_TEST_SUITE_P(Options, Signals, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& i) { return std::string(sigabbrev_np(i.param)); });

// With no signal, nothing happens, and a close-button request leaves no
// signal behind.
TEST(Leaving, WithoutASignalTheProgramEndsAsUsual)
{
    EXPECT_EXIT(
        {
            esquecer_saida();
            pedir_saida();
            if (!saida_pedida() || sinal_recebido() != 0)
                std::exit(3);
            terminar_pelo_sinal();
            esquecer_saida();
            std::exit(saida_pedida() ? 5 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// The teardown gives the signals their default actions back before it looks
// for one: a signal that comes after that look ends the program by itself
// instead of being recorded where nobody reads it any more.
TEST(Leaving, ASignalAfterTheLastLookIsNotLost)
{
    EXPECT_EXIT(
        {
            esquecer_saida();
            instalar_sinais(pedir_saida);
            terminar_pelo_sinal();
            raise(SIGTERM);
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
