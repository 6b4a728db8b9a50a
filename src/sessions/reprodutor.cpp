#include "sessions/reprodutor.h"

#include <cstdio>

#include "sessions/estado.h"
#include "loop/saida.h"

std::string hex(std::uint64_t v, int digitos)
{
    char t[24];
    std::snprintf(t, sizeof t, "%0*llx", digitos, static_cast<unsigned long long>(v));
    return t;
}

Reprodutor::Reprodutor(Leitor& l, bool vivo) : leitor_(l), ao_vivo_(vivo), resumo_(resumo_inicial) {}

void Reprodutor::diferir(const std::string& o_que)
{
    if (estado_ != SEGUINDO)
        return;
    estado_ = DIFERE;
    mensagem_ = leitor_.nome() + ": pass " + std::to_string(n_) + " (" +
                nome_do_laco(atual_->laco) + ") differs: " + o_que;
}

std::int32_t Reprodutor::resposta(int p)
{
    if (estado_ == SEGUINDO) {
        if (k_ < atual_->respostas.size() && atual_->respostas[k_].pergunta == p)
            return atual_->respostas[k_++].valor;
        if (k_ >= atual_->respostas.size())
            diferir("it reads " + std::string(nome_da_pergunta(p)) + " after the " +
                    std::to_string(k_) + " answers recorded");
        else
            diferir("its answer " + std::to_string(k_ + 1) + " is " + nome_da_pergunta(p) +
                    ", the file recorded " + nome_da_pergunta(atual_->respostas[k_].pergunta));
    }
    // Winding down: every loop leaves at its next look, and no zone is pointed at.
    if (p == static_cast<int>(Acao::ESC) || p == P_SAIDA)
        return 1;
    return pergunta_de_numero(p) ? -1 : 0;
}

bool Reprodutor::fechar()
{
    if (estado_ != SEGUINDO)
        return false;
    if (n_ == 0)
        return true;
    if (k_ != atual_->respostas.size())
        diferir("it read " + std::to_string(k_) + " answers, the file recorded " +
                std::to_string(atual_->respostas.size()) + " (the next was " +
                nome_da_pergunta(atual_->respostas[k_].pergunta) + ")");
    resumo_ = resumo_do_estado(resumo_, atual_->laco);
    if (estado_ == SEGUINDO && tem_marco_) {
        if (static_cast<std::uint32_t>(resumo_) != marco_)
            diferir("the state after it is not the recorded one (summary " +
                    hex(static_cast<std::uint32_t>(resumo_), 8) + ", recorded " +
                    hex(marco_, 8) + "; it agreed after pass " + std::to_string(conferido_) +
                    ")");
        else
            conferido_ = n_;
    }
    return estado_ == SEGUINDO;
}

void Reprodutor::falha_de_leitura(Leitor::Resultado r)
{
    estado_ = r == Leitor::CORTADO ? CORTADO : RUIM;
    mensagem_ = leitor_.erro();
}

void Reprodutor::vigiar()
{
    if (ao_vivo_ && estado_ == SEGUINDO &&
        (fonte_ao_vivo().acao(Acao::ESC) || saida_pedida()))
        estado_ = PARADO;
}

void Reprodutor::passo(Laco laco)
{
    vigiar();
    if (!fechar())
        return;
    switch (const Leitor::Resultado r = leitor_.proxima(atual_, tem_marco_, marco_)) {
    case Leitor::PASSADA:
        ++n_;
        k_ = 0;
        if (atual_->laco != laco)
            diferir(std::string("the game runs ") + nome_do_laco(laco));
        break;
    case Leitor::FIM:
        diferir("the recorded session ends here, the game goes on to " +
                std::string(nome_do_laco(laco)));
        break;
    case Leitor::CORTADO:
    case Leitor::RUIM:
        falha_de_leitura(r);
        break;
    }
}

void Reprodutor::terminar()
{
    if (!fechar())
        return;
    const Passada* resto = nullptr;
    bool marco = false;
    std::uint32_t m = 0;
    switch (const Leitor::Resultado r = leitor_.proxima(resto, marco, m)) {
    case Leitor::FIM:
        if (resumo_ != leitor_.resumo_final())
            diferir("the final state is " + hex(resumo_, 16) + ", the file recorded " +
                    hex(leitor_.resumo_final(), 16));
        else
            estado_ = CONFERE;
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
