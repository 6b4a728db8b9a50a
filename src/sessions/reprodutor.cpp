/*
 * Feeds recorded commands to the game's loops and checks the state they lead to. A pass can be
 * checked only once it has run, so each request for a command first closes the pass before it,
 * then reads the next. The last pass has no request after it and is closed by terminar(). The
 * first outcome other than SEGUINDO stands, and from then on encher() hands out only the leaving
 * command.
 */
#include "sessions/reprodutor.h"

#include <cstdio>

#include "loop/contexto.h"
#include "state/resumo.h"
#include "input/ao_vivo.h"
#include "input/saida.h"

std::string hex(std::uint64_t v, int digitos)
{
    char t[24];
    std::snprintf(t, sizeof t, "%0*llx", digitos, static_cast<unsigned long long>(v));
    return t;
}

Reprodutor::Reprodutor(Leitor& l, bool vivo) : leitor_(l), ao_vivo_(vivo), resumo_(resumo_inicial) {}

void Reprodutor::diferir(const std::string& o_que)
{
    if (andamento_ != SEGUINDO)
        return;
    andamento_ = DIFERE;
    mensagem_ = leitor_.nome() + ": pass " + std::to_string(n_) + " (" +
                nome_do_laco(laco_) + ") differs: " + o_que;
}

bool Reprodutor::fechar()
{
    if (andamento_ != SEGUINDO)
        return false;
    // Before the first command no pass has run, so there is no state to add to the summary.
    if (n_ == 0)
        return true;
    // Chained: each summary starts from the one before, so every pass must be added once and in
    // order, even those with no stored mark.
    resumo_ = resumo_do_estado(resumo_, estado_em_curso());
    if (andamento_ == SEGUINDO && tem_marco_) {
        if (static_cast<std::uint32_t>(resumo_ ^ mistura_) != marco_)
            diferir("the state after it is not the recorded one (summary " +
                    hex(static_cast<std::uint32_t>(resumo_ ^ mistura_), 8) + ", recorded " +
                    hex(marco_, 8) + "; it agreed after pass " + std::to_string(conferido_) +
                    ")");
        else
            conferido_ = n_;
    }
    return andamento_ == SEGUINDO;
}

void Reprodutor::falha_de_leitura(Leitor::Resultado r)
{
    andamento_ = r == Leitor::CORTADO ? CORTADO : RUIM;
    mensagem_ = leitor_.erro();
}

Comando Reprodutor::encher(Laco laco, bool)
{
    // Winding down: every loop leaves at its next look, and no zone is pointed at.
    Comando fim;
    fim.esc = true;
    fim.saida = true;
    fim.ponteiro_x = -1;
    fim.ponteiro_y = -1;
    // Looked at before fechar(), which then returns false: a stopped replay leaves the pass in
    // hand out of resumo_, though n_ counts it.
    if (ao_vivo_ && andamento_ == SEGUINDO &&
        (fonte_ao_vivo().acao(Acao::ESC) || saida_pedida()))
        andamento_ = PARADO;
    if (!fechar())
        return fim;
    Comando c;
    // This overwrites tem_marco_ and marco_, which belong to the pass just closed, so it must come
    // after fechar().
    switch (const Leitor::Resultado r = leitor_.proxima(c, tem_marco_, marco_)) {
    case Leitor::PASSADA:
        ++n_;
        laco_ = laco;
        return c;
    case Leitor::FIM:
        diferir("the recorded session ends here, the game goes on to " +
                std::string(nome_do_laco(laco)));
        break;
    case Leitor::CORTADO:
    case Leitor::RUIM:
        falha_de_leitura(r);
        break;
    }
    return fim;
}

void Reprodutor::terminar()
{
    if (!fechar())
        return;
    Comando resto;
    bool marco = false;
    std::uint32_t m = 0;
    switch (const Leitor::Resultado r = leitor_.proxima(resto, marco, m)) {
    case Leitor::FIM:
        // The whole 64 bits are compared here, and this also covers the passes since the last
        // mark.
        if ((resumo_ ^ mistura_) != leitor_.resumo_final())
            diferir("the final state is " + hex(resumo_ ^ mistura_, 16) + ", the file recorded " +
                    hex(leitor_.resumo_final(), 16));
        else
            andamento_ = CONFERE;
        break;
    case Leitor::PASSADA:
        diferir("the game ended after it, the file goes on");
        break;
    case Leitor::CORTADO:
    case Leitor::RUIM:
        falha_de_leitura(r);
        break;
    }
}
